#include "worktime/frm_arbeitszeit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cmath>

#include "evaluation/arbeitszeit_csv.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/zeitblatt.h"
#include "print/pdf_file.h"
#include "print/print_service.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "spreadsheet/arbeitszeit_xlsx.h"
#include "ui/message_box.h"
#include "ui/save_file_dialog.h"
#include "worktime/frm_arbeitstag.h"

namespace brv {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// `text`, cut at its end with "…" where it is wider than `room` twips.
QString elided(const TwipCanvas& c, const QString& text, double room) {
  if (c.textWidth(text) <= room) return text;
  QString cut = text;
  while (!cut.isEmpty() && c.textWidth(cut + QStringLiteral("…")) > room) cut.chop(1);
  return cut.trimmed() + QStringLiteral("…");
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
      cmdTabelle(addButton("cmdTabelle", QStringLiteral("Als &Tabelle speichern …"))),
      cmdEinstellungen(addButton("cmdEinstellungen", QStringLiteral("&Einstellungen …"))),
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
  cmdTabelle->setAccessibleName(QStringLiteral("Als Tabelle speichern"));
  cmdEinstellungen->setAccessibleName(QStringLiteral("Einstellungen"));
  cmdSchliessen->setAccessibleName(QStringLiteral("Schließen"));
  connect(cmdDrucken, &QPushButton::clicked, this, &frmArbeitszeit::Drucken_Click);
  connect(cmdPdf, &QPushButton::clicked, this, &frmArbeitszeit::Pdf_Click);
  connect(cmdTabelle, &QPushButton::clicked, this, &frmArbeitszeit::Tabelle_Click);
  connect(cmdEinstellungen, &QPushButton::clicked, this, [this] {
    if (einstellungenOeffnen_) einstellungenOeffnen_();
  });
  connect(cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes; no default button, and the window itself takes the focus when it opens, so Enter
  // does nothing until the user has chosen a button or a day.
  setCancelButton(cmdSchliessen);
  setFocusPolicy(Qt::StrongFocus);

  layOut();

  timer_.setParent(this);  // found among the window's children
  timer_.setObjectName(QStringLiteral("refreshTimer"));
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &frmArbeitszeit::refreshTick);
}

frmArbeitszeit::~frmArbeitszeit() = default;

void frmArbeitszeit::showMonth(int year, int month) {
  if (year != year_ || month != month_) selectedDay_ = 0;
  year_ = year;
  month_ = month;
  readFailureTold_ = false;
  settings_ = readArbeitszeitSettings(arbeitszeitSettingsPath());
  const bool wasVisible = isVisible();
  setWindowTitle(QStringLiteral("Brenvolat - Arbeitszeit ") + monthAndYear(year, month));
  setAccessibleName(QStringLiteral("Arbeitszeit ") + monthAndYear(year, month));
  // The month's footer sets the window's height, so it is read before the window is placed.
  readMonth();
  layOut();
  if (!wasVisible) centreOnScreen();
  draw();
  timer_.start();
  if (!wasVisible) setFocus();
  bringToFront();
  if (!settings_.problems.empty()) {
    QString text = QStringLiteral(
        "In der Einstellungsdatei gilt nicht alles; an Stelle der genannten Zeilen gilt "
        "die Vorgabe:");
    for (const std::string& p : settings_.problems) text += QLatin1Char('\n') + qs(p);
    messageBoxes().show(text, kAppTitle, MsgIcon::Information);
  }
  // The entries files' bad lines (file and line), told like the settings file's, once per opening.
  if (!table_.notes.empty()) {
    QString text = QStringLiteral("In den Einträgen zur Arbeitszeit gilt nicht alles:");
    for (const std::string& n : table_.notes) text += QLatin1Char('\n') + qs(n);
    messageBoxes().show(text, kAppTitle, MsgIcon::Information);
  }
}

void frmArbeitszeit::refreshTick() {
  const LocalDateTime now = clock_.now();
  if (now.year == year_ && now.month == month_) redraw();
}

void frmArbeitszeit::redraw() {
  readMonth();
  layOut();
  draw();
}

void frmArbeitszeit::reloadSettings() {
  if (month_ == 0) return;  // not opened yet: the opening reads the file
  settings_ = readArbeitszeitSettings(arbeitszeitSettingsPath());
  redraw();
}

double frmArbeitszeit::buttonTop() const {
  const int lines = std::max(kFooterLines, static_cast<int>(footerLines_.size()));
  return kFooterTop + (lines + 1) * kFooterLine + 90;
}

void frmArbeitszeit::layOut() {
  TwipCanvas& c = canvas();
  c.setFontName(QStringLiteral("Arial"));
  c.setFontSize(8.25);
  c.setFontBold(false);
  // A line wider than the window is broken after the last "; " that leaves a first part that fits,
  // else after the last blank that does; the rest is broken the same way.
  wide_ = table_.zeitblatt || std::any_of(table_.rows.begin(), table_.rows.end(),
                                          [](const ArbeitszeitRow& r) { return !r.bemerkung().empty(); });
  const double room = layoutWidth() - 2 * kMargin;
  const auto cutIn = [&c, room](const QString& text) -> qsizetype {
    for (const QLatin1String mark : {QLatin1String("; "), QLatin1String(" ")})
      for (qsizetype at = text.lastIndexOf(mark); at > 0; at = text.lastIndexOf(mark, at - 1))
        if (c.textWidth(text.left(at + mark.size() - 1)) <= room) return at + mark.size() - 1;
    return -1;
  };
  const auto addBroken = [&](QString text) {
    for (qsizetype cut = 0; c.textWidth(text) > room && (cut = cutIn(text)) > 0; text = text.mid(cut + 1))
      footerLines_ << text.left(cut);
    footerLines_ << text;
  };
  // The hint list's days (the footer's last lines, one per day in the table) are packed side by side.
  const std::vector<std::string>& hints = table_.hinweisZeilen;
  std::size_t listed = 0;
  QStringList hintPieces;
  footerLines_.clear();
  for (const std::string& lineText : table_.footer) {
    if (listed < hints.size() && lineText == hints[listed]) {
      hintPieces << qs(hints[listed++]);
      continue;
    }
    addBroken(qs(lineText));
  }
  packHints(hintPieces, room);
  if (table_.zeitblatt && !table_.bundeslandHinweis.empty()) addBroken(qs(table_.bundeslandHinweis));

  placeButtons();
}

void frmArbeitszeit::placeButtons() {
  // Each button as wide as its caption needs (at least 1100 twips), left to right, "&Schließen" at
  // the right edge; where the row is too narrow for all of them, the last two go into a second row.
  const std::array<QPushButton*, 5> buttons = {cmdDrucken, cmdPdf, cmdTabelle, cmdEinstellungen,
                                               cmdSchliessen};
  std::array<double, 5> widths{};
  double sum = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    widths[i] = std::max(1100.0, std::ceil(buttons[i]->sizeHint().width() * tppX()) + 60);
    sum += widths[i];
  }
  const double room = layoutWidth() - 2 * kMargin;
  buttonRows_ = sum + (buttons.size() - 1) * kButtonGap <= room ? 1 : 2;
  setOuterSizeTwips(layoutWidth(), layoutHeight());
  const double top = buttonTop();
  double left = kMargin;
  for (std::size_t i = 0; i < 3; ++i) {
    place(buttons[i], left, top, widths[i], kButtonHeight);
    left += widths[i] + kButtonGap;
  }
  const double secondTop = buttonRows_ == 1 ? top : top + kButtonHeight + kButtonGap;
  if (buttonRows_ == 2) left = kMargin;
  place(cmdEinstellungen, left, secondTop, widths[3], kButtonHeight);
  place(cmdSchliessen, layoutWidth() - kMargin - widths[4], secondTop, widths[4], kButtonHeight);
}

double frmArbeitszeit::tableRight() const {
  return wide_ ? kWideWidth - kMargin : table_.hasSoll ? kWidth - kMargin : kColumns[3].right + 150;
}

void frmArbeitszeit::packHints(const QStringList& pieces, double room) {
  // Greedy: each line takes the days that fit. Days beyond kHinweisLines lines are counted at the end
  // of the last line, which gives back days until the count fits too.
  const TwipCanvas& c = canvas();
  const QString gap = QStringLiteral("     ");
  QStringList lines;
  qsizetype used = 0;
  for (; used < pieces.size(); ++used) {
    const QString joined = lines.isEmpty() ? QString() : lines.last() + gap + pieces[used];
    if (!lines.isEmpty() && c.textWidth(joined) <= room) {
      lines.last() = joined;
    } else if (lines.size() < kHinweisLines) {
      lines << pieces[used];
    } else {
      break;
    }
  }
  if (used < pieces.size()) {
    QStringList last = lines.last().split(gap);
    const auto rest = [&] {
      const qsizetype more = pieces.size() - used;
      return QStringLiteral("… und %1 weitere %2 (siehe Bemerkung)")
          .arg(more)
          .arg(more == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage"));
    };
    while (last.size() > 1 && c.textWidth(last.join(gap) + gap + rest()) > room) {
      last.removeLast();
      --used;
    }
    lines.last() = last.join(gap) + gap + rest();
  }
  footerLines_ << lines;
}

void frmArbeitszeit::readMonth() {
  using namespace std::chrono;
  const auto ym = std::chrono::year{year_} / std::chrono::month{static_cast<unsigned>(month_)};
  const LocalDateTime now = clock_.now();
  const sys_days today{std::chrono::year{now.year} / std::chrono::month{static_cast<unsigned>(now.month)} /
                       std::chrono::day{static_cast<unsigned>(now.day)}};
  Zeitblatt sheet;
  std::string error;
  missingNote_.clear();
  if (!readZeitblatt(files_, {Var_Deklar().ProgPfad}, settings_, sys_days{ym / 1}, sys_days{ym / last}, today,
                     sheet, error)) {
    // The rows stay empty; the next refresh tries again, but the failure is told once per opening:
    // the refresh must not stack a box every 59 seconds.
    table_ = arbeitszeitMonthTable(
        year_, month_, std::vector<DayBlock>(static_cast<std::size_t>(daysInMonth(year_, month_))),
        settings_.rule);
    if (!readFailureTold_) {
      readFailureTold_ = true;
      tellFailure(qs(error));
    }
    return;
  }
  if (std::find(sheet.missingYears.begin(), sheet.missingYears.end(), year_) != sheet.missingYears.end())
    missingNote_ = "Die Jahresdatei für " + std::to_string(year_) + " gibt es nicht: nichts aufgezeichnet.";
  table_ = arbeitszeitMonthTable(year_, month_, std::move(sheet));
}

void frmArbeitszeit::draw() {
  TwipCanvas& c = canvas();
  c.cls();
  c.setFontName(QStringLiteral("Arial"));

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
              .arg(rule().pause)
              .arg(rule().pause == 1 ? "Minute" : "Minuten"));
  if (!missingNote_.empty()) {
    c.setForeColour(paletteColour(4));
    c.setCurrentPos(kMargin, kNoteTop);
    c.print(qs(missingNote_));
    c.setForeColour(paletteColour(0));
  }

  const bool soll = table_.hasSoll;
  const std::size_t columns = soll ? kColumns.size() : 4;
  const double tableRight = this->tableRight();
  const double markRoom = tableRight - kMarkLeft;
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
  if (wide_) {
    c.setCurrentPos(kMarkLeft, kHeaderTop);
    c.print(QStringLiteral("Bemerkung"));
  }
  c.setFontBold(false);
  c.line(kMargin, kRowTop - 30, tableRight, kRowTop - 30, paletteColour(8));

  // One row per day; Saturday, Sunday and a holiday or free day filled like the month chart's weekend
  // rows.
  for (const ArbeitszeitRow& row : table_.rows) {
    const double top = kRowTop + (row.day - 1) * kRowHeight;
    if (row.weekend || !row.feiertag.empty())
      c.filledBox(kMargin, top, tableRight, top + kRowHeight - 15, paletteColour(11));
    const double textTop = top + 15;
    rightAligned(QString::number(row.day) + QLatin1Char('.'), kDayRight, textTop);
    c.setCurrentPos(kWeekdayLeft, textTop);
    c.print(qs(row.weekday));
    const std::array<const std::string*, 6> cells = {&row.beginn,      &row.ende, &row.pausen,
                                                     &row.arbeitszeit, &row.soll, &row.saldo};
    for (std::size_t k = 0; k < columns; ++k)
      if (!cells[k]->empty()) rightAligned(qs(*cells[k]), kColumns[k].right, textTop);
    const QString mark = qs(row.bemerkung());
    if (wide_ && !mark.isEmpty()) {
      // What needs the user's eye ("offen", a hint) in the colour of the window's other warnings.
      c.setForeColour(row.offen || !row.hinweise.empty() ? paletteColour(4) : paletteColour(0));
      c.setCurrentPos(kMarkLeft, textTop);
      c.print(elided(c, mark, markRoom));
      c.setForeColour(paletteColour(0));
    }
  }
  // The chosen day's frame, on the screen only.
  const bool chosen = !onPage_ && selectedDay_ >= 1 && selectedDay_ <= static_cast<int>(table_.rows.size());
  if (chosen)
    c.box(kMargin - 45, rowTop(selectedDay_) - 15, tableRight + 45, rowTop(selectedDay_) + kRowHeight,
          paletteColour(1));
  const double tableBottom = kRowTop + static_cast<double>(table_.rows.size()) * kRowHeight;
  c.line(kMargin, tableBottom + 15, tableRight, tableBottom + 15, paletteColour(8));

  // Footer: the sums under their columns, then the lines.
  c.setFontBold(true);
  c.setCurrentPos(kMargin, tableBottom + 45);
  c.print(QStringLiteral("Summe"));
  rightAligned(qs(hoursMinutes(table_.totals.pausen)), kColumns[2].right, tableBottom + 45);
  rightAligned(qs(hoursMinutes(table_.totals.arbeitszeit)), kColumns[3].right, tableBottom + 45);
  if (soll) {
    // With the time sheet the day rows' Soll and Saldo are the sheet's, and so are their sums.
    const int sollSum = table_.zeitblatt ? table_.sheet.summen.soll : table_.totals.soll;
    const int saldoSum = table_.zeitblatt ? table_.sheet.summen.saldo : table_.totals.saldo;
    rightAligned(qs(hoursMinutes(sollSum)), kColumns[4].right, tableBottom + 45);
    rightAligned(qs(signedHoursMinutes(saldoSum)), kColumns[5].right, tableBottom + 45);
  }
  c.setFontBold(false);
  double y = kFooterTop + kFooterLine;
  for (const QString& part : footerLines_) {
    c.setCurrentPos(kMargin, y);
    c.print(part);
    y += kFooterLine;
  }
  if (onPage_) {
    // Where the window has its buttons, the page has the line to sign on.
    const double rule = buttonTop() + kSignatureRuleDown;
    c.line(kMargin, rule, kMargin + kSignatureWidth, rule, paletteColour(0));
    c.setCurrentPos(kMargin, rule + 30);
    c.print(kSignatureCaption);
  }
  QString summary;
  if (chosen) {
    const ArbeitszeitRow& row = table_.rows[static_cast<std::size_t>(selectedDay_ - 1)];
    summary = QStringLiteral("Gewählt: %1, %2.: ").arg(qs(row.weekday)).arg(row.day) +
              qs(arbeitszeitZeile(row)) + QLatin1Char('\n');
  }
  for (const std::string& lineText : table_.footer) summary += qs(lineText) + QLatin1Char('\n');
  if (table_.zeitblatt) summary += qs(table_.bundeslandHinweis);
  setAccessibleDescription(summary.trimmed());
  c.refresh();
}

void frmArbeitszeit::tellFailure(const QString& text) {
  messageBoxes().show(text, kAppTitle, MsgIcon::Critical);
}

void frmArbeitszeit::printPage(const std::function<void()>& takePage) {
  // The page shows the table without the buttons and with the signature line; the window comes back
  // as it was whatever the printer did.
  busy_ = true;
  const std::array<QPushButton*, 5> buttons = {cmdDrucken, cmdPdf, cmdTabelle, cmdEinstellungen,
                                               cmdSchliessen};
  for (QPushButton* b : buttons) b->hide();
  onPage_ = true;
  draw();
  const auto restore = qScopeGuard([&] {
    onPage_ = false;
    draw();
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

QString frmArbeitszeit::suggestedTablePath() const {
  return brv::suggestedPdfPath(QStringLiteral("Arbeitszeit_%1-%2.xlsx")
                                   .arg(year_, 4, 10, QLatin1Char('0'))
                                   .arg(month_, 2, 10, QLatin1Char('0')));
}

void frmArbeitszeit::Tabelle_Click() {
  if (busy_) return;
  QPointer<frmArbeitszeit> self(this);
  saveFileDialog().askSaveFileName(this, QStringLiteral("Arbeitszeit als Tabelle speichern"),
                                   suggestedTablePath(), kTableFilter, [self](const QString& path) {
                                     if (self && !path.isEmpty()) self->saveTable(path);
                                   });
}

bool frmArbeitszeit::saveTable(const QString& path) {
  if (busy_) return false;
  std::string text, error;
  if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
    text = arbeitszeitTabellenDatei(table_.sheet);
  } else if (!xlsxDatei(arbeitszeitXlsxTabelle(table_.sheet), text, error)) {
    tellFailure(saveFailureText(QStringLiteral("Die Arbeitszeit"), QStringLiteral("als Tabelle"), path,
                                QString::fromStdString(error)));
    return false;
  }
  const QString reason = writeFileSafely(path, [&text](QIODevice& file) {
    const auto size = static_cast<qint64>(text.size());
    return file.write(text.data(), size) == size ? QString() : file.errorString();
  });
  if (reason.isEmpty()) return true;
  tellFailure(
      saveFailureText(QStringLiteral("Die Arbeitszeit"), QStringLiteral("als Tabelle"), path, reason));
  return false;
}

void frmArbeitszeit::selectDay(int day) {
  const int days = static_cast<int>(table_.rows.size());
  if (days == 0) return;
  selectedDay_ = std::clamp(day, 1, days);
  draw();
}

frmArbeitstag* frmArbeitszeit::dayDialog() const {
  // A closed dialog is deleted at the next pass of the event loop; until then it is no longer open.
  return dayDialog_ && dayDialog_->isVisible() ? dayDialog_.data() : nullptr;
}

void frmArbeitszeit::openDay(int day) {
  if (busy_ || day < 1 || day > static_cast<int>(table_.rows.size())) return;
  if (dayDialog()) {
    dayDialog_->raise();
    dayDialog_->activateWindow();
    return;
  }
  selectDay(day);
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year_} / std::chrono::month{static_cast<unsigned>(month_)} /
                            std::chrono::day{static_cast<unsigned>(day)}};
  const LocalDateTime now = clock_.now();
  const sys_days today{std::chrono::year{now.year} / std::chrono::month{static_cast<unsigned>(now.month)} /
                       std::chrono::day{static_cast<unsigned>(now.day)}};
  auto* dialog = new frmArbeitstag(files_, Var_Deklar().ProgPfad, settings_, date, today,
                                   table_.rows[static_cast<std::size_t>(day - 1)], this);
  std::string error;
  if (!dialog->readEntries(error)) {
    delete dialog;
    tellFailure(QStringLiteral("Die Einträge des Tages können nicht gelesen werden:\n") + qs(error));
    return;
  }
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &frmArbeitstag::saved, this, &frmArbeitszeit::redraw);
  dayDialog_ = dialog;
  dialog->open();
}

bool frmArbeitszeit::event(QEvent* event) {
  // Enter opens the chosen day while the window itself has the focus (on a button it clicks it).
  if (event->type() == QEvent::ShortcutOverride && selectedDay_ > 0 &&
      (!focusWidget() || focusWidget() == this)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return ProgramWindow::event(event);
}

void frmArbeitszeit::keyPressEvent(QKeyEvent* event) {
  const int days = static_cast<int>(table_.rows.size());
  const LocalDateTime now = clock_.now();
  // The first step goes to today in the current month, else to the first day.
  const int start = now.year == year_ && now.month == month_ ? now.day : 1;
  switch (event->key()) {
    case Qt::Key_Down:
      selectDay(selectedDay_ == 0 ? start : selectedDay_ + 1);
      break;
    case Qt::Key_Up:
      selectDay(selectedDay_ == 0 ? start : selectedDay_ - 1);
      break;
    case Qt::Key_Home:
      selectDay(1);
      break;
    case Qt::Key_End:
      selectDay(days);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (selectedDay_ > 0) openDay(selectedDay_);
      break;
    default:
      ProgramWindow::keyPressEvent(event);
  }
}

void frmArbeitszeit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return ProgramWindow::mousePressEvent(event);
  const double x = event->position().x() * tppX(), y = event->position().y() * tppY();
  if (x < kMargin || x > tableRight() || y < kRowTop) return;
  const int day = static_cast<int>(std::floor((y - kRowTop) / kRowHeight)) + 1;
  if (day <= static_cast<int>(table_.rows.size())) openDay(day);
}

void frmArbeitszeit::closeEvent(QCloseEvent* event) {
  timer_.stop();
  event->accept();
}

}  // namespace brv
