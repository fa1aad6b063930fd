#include "worktime/frm_arbeitszeit.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <array>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/period_days.h"
#include "print/pdf_file.h"
#include "print/print_service.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "ui/message_box.h"
#include "ui/save_file_dialog.h"

namespace brv {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

QString monthAndYear(int year, int month) {
  return QString::fromStdString(germanMonthName(month)) + QLatin1Char(' ') + QString::number(year);
}

// A column of the table: its heading and where it stands (right edge; the weekday's left edge).
struct Column {
  const char* heading;
  double right;
};
constexpr double kDayRight = 520;
constexpr double kWeekdayLeft = 640;
constexpr std::array<Column, 6> kColumns = {{
    {"Beginn", 1800},
    {"Ende", 2750},
    {"Pausen", 3700},
    {"Arbeitszeit", 4850},
    {"Soll", 5900},
    {"Saldo", 7000},
}};

}  // namespace

frmArbeitszeit::frmArbeitszeit(FileSystem& files, Clock& clock, QWidget* parent)
    : ProgramWindow(WindowKind::FixedDialog, parent),
      cmdDrucken(addButton("cmdDrucken", QStringLiteral("&Drucken"))),
      cmdPdf(addButton("cmdPdf", QStringLiteral("Als &PDF speichern …"))),
      cmdSchliessen(addButton("cmdSchliessen", QStringLiteral("&Schließen"))),
      files_(files),
      clock_(clock) {
  setObjectName(QStringLiteral("frmArbeitszeit"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  setFont(f);
  canvas().setBackColour(paletteColour(15));
  cmdDrucken->setAccessibleName(QStringLiteral("Drucken"));
  cmdPdf->setAccessibleName(QStringLiteral("Als PDF speichern"));
  cmdSchliessen->setAccessibleName(QStringLiteral("Schließen"));
  connect(cmdDrucken, &QPushButton::clicked, this, &frmArbeitszeit::Drucken_Click);
  connect(cmdPdf, &QPushButton::clicked, this, &frmArbeitszeit::Pdf_Click);
  connect(cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes; no default button, and the window itself takes the focus when it opens, so Enter
  // does nothing until the user has chosen a button.
  setCancelButton(cmdSchliessen);
  setFocusPolicy(Qt::StrongFocus);

  setOuterSizeTwips(kWidth, kHeight);
  place(cmdDrucken, kMargin, kButtonTop, 1400, 375);
  place(cmdPdf, kMargin + 1550, kButtonTop, 2300, 375);
  place(cmdSchliessen, kWidth - kMargin - 1400, kButtonTop, 1400, 375);

  timer_.setObjectName(QStringLiteral("refreshTimer"));
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &frmArbeitszeit::refreshTick);
}

frmArbeitszeit::~frmArbeitszeit() = default;

void frmArbeitszeit::showMonth(int year, int month) {
  year_ = year;
  month_ = month;
  readFailureTold_ = false;
  const ArbeitszeitSettings s = readArbeitszeitSettings(arbeitszeitSettingsPath());
  rule_ = s.rule;
  const bool wasVisible = isVisible();
  if (!wasVisible) centreOnScreen();
  setWindowTitle(QStringLiteral("Brenvolat - Arbeitszeit ") + monthAndYear(year, month));
  setAccessibleName(QStringLiteral("Arbeitszeit ") + monthAndYear(year, month));
  redraw();
  timer_.start();
  if (!wasVisible) setFocus();
  bringToFront();
  if (!s.problems.empty()) {
    QString text = QStringLiteral(
        "In der Einstellungsdatei gilt nicht alles; an Stelle der genannten Zeilen gilt "
        "die Vorgabe:");
    for (const std::string& p : s.problems) text += QLatin1Char('\n') + qs(p);
    messageBoxes().show(text, kAppTitle, MsgIcon::Information);
  }
}

void frmArbeitszeit::refreshTick() {
  const LocalDateTime now = clock_.now();
  if (now.year == year_ && now.month == month_) redraw();
}

void frmArbeitszeit::redraw() {
  readMonth();
  draw();
}

void frmArbeitszeit::readMonth() {
  using namespace std::chrono;
  const auto ym = std::chrono::year{year_} / std::chrono::month{static_cast<unsigned>(month_)};
  DaysRead read;
  std::string error;
  missingNote_.clear();
  if (!readDays(files_, {Var_Deklar().ProgPfad}, sys_days{ym / 1}, sys_days{ym / last}, read, error)) {
    // The rows stay empty; the next refresh tries again, but the failure is told once per opening:
    // the refresh must not stack a box every 59 seconds.
    read.days.assign(static_cast<std::size_t>(daysInMonth(year_, month_)), DayBlock{});
    if (!readFailureTold_) {
      readFailureTold_ = true;
      tellFailure(qs(error));
    }
  }
  if (!read.missingYears.empty())
    missingNote_ = "Die Jahresdatei für " + std::to_string(year_) + " gibt es nicht: nichts aufgezeichnet.";
  table_ = arbeitszeitMonthTable(year_, month_, read.days, rule_);
}

void frmArbeitszeit::draw() {
  TwipCanvas& c = canvas();
  c.cls();
  c.setFontName(QStringLiteral("Arial"));
  const double right = kWidth - kMargin;

  c.setFontBold(true);
  c.setFontSize(14);
  c.setForeColour(paletteColour(5));
  c.setCurrentPos(kMargin, 120);
  c.print(QStringLiteral("Arbeitszeit  ") + monthAndYear(year_, month_));
  c.setFontBold(false);
  c.setFontSize(8.25);
  c.setForeColour(paletteColour(0));
  c.setCurrentPos(kMargin, kRuleTop);
  c.print(QStringLiteral("Pausen: Lücken ohne Eingabe ab %1 %2")
              .arg(rule_.pause)
              .arg(rule_.pause == 1 ? "Minute" : "Minuten"));
  if (!missingNote_.empty()) {
    c.setForeColour(paletteColour(4));
    c.setCurrentPos(kMargin, kNoteTop);
    c.print(qs(missingNote_));
    c.setForeColour(paletteColour(0));
  }

  const bool soll = table_.hasSoll;
  const std::size_t columns = soll ? kColumns.size() : 4;
  const double tableRight = soll ? right : kColumns[3].right + 150;
  const auto rightAligned = [&c](const QString& text, double rightEdge, double top) {
    c.setCurrentPos(rightEdge - c.textWidth(text), top);
    c.print(text);
  };

  // Headings.
  c.setFontBold(true);
  c.setCurrentPos(kMargin, kHeaderTop);
  c.print(QStringLiteral("Tag"));
  for (std::size_t k = 0; k < columns; ++k)
    rightAligned(QString::fromUtf8(kColumns[k].heading), kColumns[k].right, kHeaderTop);
  c.setFontBold(false);
  c.line(kMargin, kRowTop - 30, tableRight, kRowTop - 30, paletteColour(8));

  // One row per day; Saturday and Sunday filled like the month chart's weekend rows.
  for (const ArbeitszeitRow& row : table_.rows) {
    const double top = kRowTop + (row.day - 1) * kRowHeight;
    if (row.weekend) c.filledBox(kMargin, top, tableRight, top + kRowHeight - 15, paletteColour(11));
    const double textTop = top + 15;
    rightAligned(QString::number(row.day) + QLatin1Char('.'), kDayRight, textTop);
    c.setCurrentPos(kWeekdayLeft, textTop);
    c.print(qs(row.weekday));
    const std::array<const std::string*, 6> cells = {&row.beginn,      &row.ende, &row.pausen,
                                                     &row.arbeitszeit, &row.soll, &row.saldo};
    for (std::size_t k = 0; k < columns; ++k)
      if (!cells[k]->empty()) rightAligned(qs(*cells[k]), kColumns[k].right, textTop);
  }
  const double tableBottom = kRowTop + static_cast<double>(table_.rows.size()) * kRowHeight;
  c.line(kMargin, tableBottom + 15, tableRight, tableBottom + 15, paletteColour(8));

  // Footer: the sums under their columns, then the lines.
  c.setFontBold(true);
  c.setCurrentPos(kMargin, tableBottom + 45);
  c.print(QStringLiteral("Summe"));
  rightAligned(qs(hoursMinutes(table_.totals.pausen)), kColumns[2].right, tableBottom + 45);
  rightAligned(qs(hoursMinutes(table_.totals.arbeitszeit)), kColumns[3].right, tableBottom + 45);
  if (soll) {
    rightAligned(qs(hoursMinutes(table_.totals.soll)), kColumns[4].right, tableBottom + 45);
    rightAligned(qs(signedHoursMinutes(table_.totals.saldo)), kColumns[5].right, tableBottom + 45);
  }
  c.setFontBold(false);
  double y = kFooterTop + kFooterLine;
  for (const std::string& lineText : table_.footer) {
    // The balance note is long; it is written as two lines, broken after its semicolon.
    const QString text = qs(lineText);
    const qsizetype cut = text.indexOf(QLatin1String("; "));
    const QStringList parts = cut > 0 && c.textWidth(text) > right - kMargin
                                  ? QStringList{text.left(cut + 1), text.mid(cut + 2)}
                                  : QStringList{text};
    for (const QString& part : parts) {
      c.setCurrentPos(kMargin, y);
      c.print(part);
      y += kFooterLine;
    }
  }
  QString summary;
  for (const std::string& lineText : table_.footer) summary += qs(lineText) + QLatin1Char('\n');
  setAccessibleDescription(summary.trimmed());
  c.refresh();
}

void frmArbeitszeit::tellFailure(const QString& text) {
  messageBoxes().show(text, kAppTitle, MsgIcon::Critical);
}

void frmArbeitszeit::printPage(const std::function<void()>& takePage) {
  // The page shows the table without the buttons; they come back whatever the printer did.
  busy_ = true;
  const std::array<QPushButton*, 3> buttons = {cmdDrucken, cmdPdf, cmdSchliessen};
  for (QPushButton* b : buttons) b->hide();
  const auto restore = qScopeGuard([&] {
    for (QPushButton* b : buttons) b->show();
    busy_ = false;
  });
  takePage();
}

void frmArbeitszeit::Drucken_Click() {
  if (busy_) return;
  // The page is taken while the buttons are hidden; the printer answers later.
  printPage([this] {
    // Told even when the window has been closed in the meantime.
    printService().printWindow(*this, [](PrintResult result) {
      if (result.ok()) return;
      messageBoxes().show(result.outcome == PrintOutcome::NoPrinter
                              ? QStringLiteral("Die Arbeitszeit kann nicht gedruckt werden: Es ist kein "
                                               "Standarddrucker eingerichtet.")
                              : QStringLiteral("Die Arbeitszeit kann nicht gedruckt werden."),
                          kAppTitle, MsgIcon::Critical);
    });
  });
}

QString frmArbeitszeit::suggestedPdfPath() const {
  return brv::suggestedPdfPath(QStringLiteral("Arbeitszeit_%1-%2.pdf")
                                   .arg(year_, 4, 10, QLatin1Char('0'))
                                   .arg(month_, 2, 10, QLatin1Char('0')));
}

void frmArbeitszeit::Pdf_Click() {
  if (busy_) return;
  QPointer<frmArbeitszeit> self(this);
  saveFileDialog().askSaveFileName(this, QStringLiteral("Arbeitszeit als PDF speichern"), suggestedPdfPath(),
                                   kPdfFilter, [self](const QString& path) {
                                     if (self && !path.isEmpty()) self->savePdf(path);
                                   });
}

bool frmArbeitszeit::savePdf(const QString& path) {
  if (busy_) return false;
  QString reason;
  printPage([&] {
    reason =
        writePdfFile(path, [this](QIODevice& file) { return printService().printWindowToPdf(*this, file); });
  });
  if (reason.isEmpty()) return true;
  tellFailure(pdfFailureText(QStringLiteral("Die Arbeitszeit"), path, reason));
  return false;
}

void frmArbeitszeit::closeEvent(QCloseEvent* event) {
  timer_.stop();
  event->accept();
}

}  // namespace brv
