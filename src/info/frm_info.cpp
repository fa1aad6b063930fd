#include "info/frm_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "canvas/farbverlauf.h"
#include "print/pdf_file.h"
#include "shared/settings.h"
#include "ui/message_box.h"
#include "ui/save_file_dialog.h"

namespace brv {

namespace {

QFont sansSerif() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  return f;
}

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

const QString kPrintingSuffix = QStringLiteral("               DRUCKEN");

}  // namespace

QString printFailureText(PrintOutcome outcome) {
  switch (outcome) {
    case PrintOutcome::Printed:
      return QString();
    case PrintOutcome::NoPrinter:
      return QStringLiteral(
          "Es ist kein Standarddrucker eingerichtet.\nDer Text wurde nicht gedruckt.\n\n"
          "Bitte richten Sie in der Druckerverwaltung Ihres Systems einen Standarddrucker ein.");
    case PrintOutcome::PainterRefused:
      return QStringLiteral("Der Drucker konnte nicht geöffnet werden.\nDer Text wurde nicht gedruckt.");
    case PrintOutcome::JobFailed:
      return QStringLiteral(
          "Beim Drucken ist ein Fehler aufgetreten.\nDer Text wurde nicht oder nicht vollständig gedruckt.");
  }
  return QString();
}

frmInfo::frmInfo(QWidget* parent)
    : ProgramWindow(WindowKind::FixedToolWindow, parent),
      Text1(addControl<QPlainTextEdit>("Text1")),
      Text2(addControl<QLineEdit>("Text2", QStringLiteral("Text2"))),
      cmdDruck(addButton("cmdDruck", QStringLiteral("&Drucken"))),
      cmdUnload(addButton("cmdUnload", QStringLiteral("&Schliessen"))),
      cmdZeitenPCein(addButton("cmdZeitenPCein", QStringLiteral("&PC - Ein"))),
      cmdLiesmich(addButton("cmdLiesmich", QStringLiteral("&Liesmich.txt"))),
      cmdBestellTxt(addButton("cmdBestellTxt", QStringLiteral("&Bestell.txt"))),
      cmdPdf(addButton("cmdPdf", QStringLiteral("Als &PDF speichern …"))) {
  setObjectName(QStringLiteral("frmInfo"));
  setFont(sansSerif());
  canvas().setBackColour(rgb(255, 255, 192));
  setOuterSizeTwips(kWidthTwips, kHeightTwips);
  canvas().cls();

  Text1->setReadOnly(true);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text1->setFont(sansSerif());
  QPalette pal = Text1->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Base, QColor(192, 255, 192));
    pal.setColor(g, QPalette::Text, Qt::black);
  }
  // The selection stays visible when the box loses the focus.
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
               pal.color(QPalette::Active, QPalette::HighlightedText));
  Text1->setPalette(pal);
  Text2->setReadOnly(true);
  Text2->setFont(sansSerif());
  for (QPushButton* b : {cmdDruck, cmdUnload, cmdPdf}) b->setFont(sansSerif());

  place(Text1, 120, 0, 6015, 4035);
  place(Text2, 120, 0, 6015, 285);
  place(cmdDruck, 120, 5280, 1095, 375);
  place(cmdUnload, 5040, 5280, 1095, 375);
  place(cmdZeitenPCein, 120, 4860, 975, 375);
  place(cmdLiesmich, 1320, 5280, 975, 375);
  place(cmdBestellTxt, 2520, 5280, 975, 375);
  // Where the hidden "&Liesmich.txt" and "&Bestell.txt" would stand.
  place(cmdPdf, 1320, 5280, 2175, 375);
  cmdLiesmich->hide();

  name(Text1, QStringLiteral("Hilfetext"));
  name(Text2, QStringLiteral("Hinweis"));
  name(cmdDruck, QStringLiteral("Drucken"), QStringLiteral("Druckt den Hilfetext auf dem Standarddrucker"));
  name(cmdUnload, QStringLiteral("Schließen"));
  name(cmdZeitenPCein, QStringLiteral("PC-Einschaltzeiten"));
  name(cmdLiesmich, QStringLiteral("Liesmich-Text"));
  name(cmdBestellTxt, QStringLiteral("Bestelltext"));
  name(cmdPdf, QStringLiteral("Als PDF speichern"), QStringLiteral("Speichert den Hilfetext als PDF-Datei"));
  setAccessibleName(QStringLiteral("Info"));
  // Escape closes the window as "&Schliessen" does.
  setCancelButton(cmdUnload);
  connect(cmdDruck, &QPushButton::clicked, this, &frmInfo::cmdDruck_Click);
  connect(cmdUnload, &QPushButton::clicked, this, &frmInfo::cmdUnload_Click);
  connect(cmdPdf, &QPushButton::clicked, this, &frmInfo::Pdf_Click);
  auto* pdf = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
  connect(pdf, &QShortcut::activated, this, [this] {
    if (cmdPdf->isVisible()) Pdf_Click();
  });
}

frmInfo::~frmInfo() {
  if (printing_) qApp->removeEventFilter(this);
}

void frmInfo::Form_Load() {
  centreOnScreen();
  for (QPushButton* b : {cmdZeitenPCein, cmdLiesmich, cmdBestellTxt, cmdDruck, cmdPdf}) b->hide();
  Text2->show();
}

void frmInfo::LIESMICH_ANZEIGEN(const QString& S) {
  Text2->hide();
  setWindowTitle(QString::fromStdString(Var_Deklar().ProgTitel) + QStringLiteral("  -  INFO"));
  Text1->setFont(sansSerif());
  place(Text1, 120, 120, 6015, 5000);
  paintBackground(9, 7);
  Text1->clear();
  Text1->setPlainText(S);
  cmdDruck->show();
  cmdPdf->show();
}

void frmInfo::paintBackground(int from, int to) {
  FarbVerlauf(canvas(), paletteColour(from), paletteColour(to), 0, 0, 0, 0, 0);
}

void frmInfo::cmdDruck_Click() {
  // A second press while a print or its rest is under way does nothing.
  if (printing_) return;
  printing_ = true;
  // From the press until the rest is over, input meant for this window is dropped; the event loop
  // runs on, so the program's timers keep firing and the window paints.
  qApp->installEventFilter(this);
  paintBackground(7, 12);
  caption_ = windowTitle();
  setWindowTitle(caption_ + kPrintingSuffix);
  refresh();
  // The shading and the caption reach the screen in this pass of the event loop; the print follows
  // in the next.
  QTimer::singleShot(0, this, &frmInfo::print);
}

QFont frmInfo::printFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(12);
  return font;
}

void frmInfo::print() {
  const QFont font = printFont();
  // The printing system is asked off the event loop; the window stays shaded until it has answered.
  // Should the window be deleted meanwhile (its owner going away), nothing of it is touched.
  const QPointer<frmInfo> alive(this);
  printService().printText(Text1->toPlainText(), font, [alive](PrintResult result) {
    if (!alive) return;
    if (result.ok()) {
      alive->rest();
      return;
    }
    // The rest begins once the user has confirmed the message.
    messageBoxes().show(printFailureText(result.outcome), kAppTitle, MsgIcon::None, [alive] {
      if (alive) alive->rest();
    });
  });
}

void frmInfo::rest() {
  resting_ = true;
  QTimer::singleShot(kPrintRestMs, Qt::PreciseTimer, this, &frmInfo::endPrint);
}

void frmInfo::endPrint() {
  qApp->removeEventFilter(this);
  resting_ = false;
  paintBackground(7, 7);
  setWindowTitle(caption_);
  printing_ = false;
  emit printFinished();
  if (closeAfterRest_) {
    closeAfterRest_ = false;
    close();
  }
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event) {
  if (printing_ && isInput(event->type()) && watched->isWidgetType()) {
    const auto* w = static_cast<QWidget*>(watched);
    if (w == this || isAncestorOf(w)) return true;
  }
  return ProgramWindow::eventFilter(watched, event);
}

void frmInfo::Pdf_Click() {
  if (printing_) return;
  QPointer<frmInfo> self(this);
  saveFileDialog().askSaveFileName(this, QStringLiteral("Hilfetext als PDF speichern"), suggestedPdfPath(),
                                   kPdfFilter, [self](const QString& path) {
                                     if (self && !path.isEmpty()) self->savePdf(path);
                                   });
}

QString frmInfo::suggestedPdfPath() {
  return brv::suggestedPdfPath(QStringLiteral("Brenvolat_Hilfe.pdf"));
}

bool frmInfo::savePdf(const QString& path) {
  if (printing_) return false;
  const QString text = Text1->toPlainText();
  const QString reason = writePdfFile(
      path, [&text](QIODevice& file) { return printService().printTextToPdf(text, printFont(), file); });
  if (reason.isEmpty()) return true;
  messageBoxes().show(pdfFailureText(QStringLiteral("Der Hilfetext"), path, reason), kAppTitle,
                      MsgIcon::Critical);
  return false;
}

void frmInfo::cmdUnload_Click() {
  close();
}

void frmInfo::closeEvent(QCloseEvent* event) {
  // A close asked for while a print is under way happens when the print has ended.
  if (printing_) {
    closeAfterRest_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace brv
