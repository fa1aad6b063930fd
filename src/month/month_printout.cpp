// The month window's printout and its ways to the year window, the working-time window and the
// settings window.
//
// The printout draws the month anew for paper: the ten buttons hidden, the title label at the top,
// white background, the chart's print form (no gradient) with pale weekend rows, one page through
// the print service; then everything is put back and the month drawn anew for the screen, whatever
// failed on the way. With the magnifier open, the magnifier's picture is printed instead and the
// month window is left as it is. Ctrl+Shift+P writes the same page as a PDF file instead.

#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <array>
#include <exception>
#include <functional>

#include "month/frm_grafik.h"
#include "print/pdf_file.h"
#include "print/print_service.h"
#include "shared/settings.h"
#include "ui/message_box.h"
#include "ui/save_file_dialog.h"

namespace brv {

namespace {

// The weekend rows on paper: RGB(192, 255, 255).
constexpr Colour kPrintWeekend = 16777152;

void tellMonthPrintFailed() {
  messageBoxes().show(QStringLiteral("Kann die Monatsübersicht nicht drucken."), QStringLiteral("FEHLER"),
                      MsgIcon::Critical);
}

}  // namespace

void frmGrafik::connectPrintAndYear() {
  connect(Command7, &QPushButton::clicked, this, &frmGrafik::Command7_Click);
  connect(Command2, &QPushButton::clicked, this, &frmGrafik::Command2_Click);
  // The two buttons stay hidden on the screen; these keys lead to them.
  auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(print, &QShortcut::activated, this, &frmGrafik::Command7_Click);
  auto* year = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
  connect(year, &QShortcut::activated, this, &frmGrafik::Command2_Click);
  // Ctrl+Shift+P: the page of Ctrl+P as a PDF file.
  auto* pdf = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
  connect(pdf, &QShortcut::activated, this, &frmGrafik::Pdf_Click);
  // Ctrl+A: the working time of the shown month.
  auto* worktime = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
  connect(worktime, &QShortcut::activated, this,
          [this] { links_.showWorkTimeWindow(state_.GrafJahr, state_.GrafMonat); });
  // Ctrl+E: the settings window.
  auto* settings = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
  connect(settings, &QShortcut::activated, this, [this] { links_.showSettingsWindow(); });
}

void frmGrafik::Command2_Click() {
  links_.closeMagnifier();
  links_.showYearWindow(state_.GrafJahr);
}

void frmGrafik::Command7_Click() {
  if (QWidget* magnifier = links_.visibleMagnifier()) {
    printService().printWindow(*magnifier, [](PrintResult result) {
      if (result.ok()) return;
      messageBoxes().show(QStringLiteral("Kann die Lupe nicht drucken."), QStringLiteral("FEHLER"),
                          MsgIcon::Critical);
    });
    return;
  }
  // The page is taken in print mode; the printer's answer comes after the window is back.
  withMonthPage([this] {
    printService().printWindow(*this, [](PrintResult result) {
      if (!result.ok()) tellMonthPrintFailed();
    });
  });
}

QString frmGrafik::suggestedPdfPath() const {
  const QString month = QStringLiteral("%1-%2")
                            .arg(state_.GrafJahr, 4, 10, QLatin1Char('0'))
                            .arg(state_.GrafMonat, 2, 10, QLatin1Char('0'));
  return brv::suggestedPdfPath(links_.visibleMagnifier() ? QStringLiteral("Brenvolat_Lupe_%1.pdf").arg(month)
                                                         : QStringLiteral("Brenvolat_%1.pdf").arg(month));
}

void frmGrafik::Pdf_Click() {
  QPointer<frmGrafik> self(this);
  const QString title = links_.visibleMagnifier() ? QStringLiteral("Lupe als PDF speichern")
                                                  : QStringLiteral("Monatsübersicht als PDF speichern");
  saveFileDialog().askSaveFileName(this, title, suggestedPdfPath(), kPdfFilter, [self](const QString& path) {
    if (self && !path.isEmpty()) self->savePdf(path);
  });
}

bool frmGrafik::savePdf(const QString& path) {
  QString reason;
  QString subject;
  if (QWidget* magnifier = links_.visibleMagnifier()) {
    subject = QStringLiteral("Die Lupe");
    reason = writePdfFile(
        path, [magnifier](QIODevice& file) { return printService().printWindowToPdf(*magnifier, file); });
  } else {
    subject = QStringLiteral("Die Monatsübersicht");
    withMonthPage([&] {
      reason = writePdfFile(path,
                            [this](QIODevice& file) { return printService().printWindowToPdf(*this, file); });
    });
  }
  if (reason.isEmpty()) return true;
  messageBoxes().show(pdfFailureText(subject, path, reason), kAppTitle, MsgIcon::Critical);
  return false;
}

void frmGrafik::withMonthPage(const std::function<void()>& takePage) {
  const std::array<QWidget*, 10> buttons = {Command1,       Command2,   Command4,      Command7,
                                            Command9,       Command10,  cmdJahrZurück, cmdJahrVor,
                                            cmdMonatZurück, cmdMonatVor};
  for (QWidget* b : buttons) b->hide();

  const ProgramSettings& settings = Var_Deklar();
  const QString title =
      QString::fromStdString(settings.ProgTitel) + QStringLiteral("  -  Monats-Übersicht   ") +
      QString::fromStdString(settings.MonatName[static_cast<std::size_t>(state_.GrafMonat)]) +
      QStringLiteral("  ") + QString::number(state_.GrafJahr);
  const QPalette keptLabelPalette = Label5->palette();
  const QFont keptLabelFont = Label5->font();
  const QRect keptLabelGeometry = Label5->geometry();
  QPalette pal = keptLabelPalette;
  pal.setColor(QPalette::Window, QColor::fromRgb(toQRgb(paletteColour(15))));
  pal.setColor(QPalette::WindowText, QColor::fromRgb(toQRgb(paletteColour(1))));
  Label5->setPalette(pal);
  Label5->setAutoFillBackground(true);
  QFont labelFont = font();
  labelFont.setPointSizeF(14);
  Label5->setFont(labelFont);
  place(Label5, 70 * state_.Raster, 0, 7635, 330);
  Label5->setText(title);
  // Above the caption bar, which also lies at the top of the window.
  Label5->raise();
  Label5->show();

  const Colour keptBack = canvas().backColour();
  const Colour keptWeekend = state_.WochenendFarbe;
  // From here on the window comes back to the screen whatever fails: colours, print mode, label,
  // the month drawn for the screen, the ten buttons and the focus.
  const auto restore = qScopeGuard([&] {
    canvas().setBackColour(keptBack);
    Label5->hide();
    Label5->setPalette(keptLabelPalette);
    Label5->setFont(keptLabelFont);
    Label5->setGeometry(keptLabelGeometry);
    state_.DruckModus = 0;
    state_.WochenendFarbe = keptWeekend;
    try {
      drawMonth();
    } catch (const std::exception&) {
      tellMonthPrintFailed();
    }
    for (QWidget* b : buttons) b->show();
    Command4->setFocus();
  });

  canvas().setBackColour(paletteColour(15));
  state_.DruckModus = 1;
  state_.WochenendFarbe = kPrintWeekend;
  try {
    drawMonth();
  } catch (const std::exception&) {
    tellMonthPrintFailed();  // the drawing is given up; the page shows what was drawn
  }
  takePage();
}

}  // namespace brv
