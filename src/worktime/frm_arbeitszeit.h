#pragma once
// The working-time window ("Arbeitszeit") of one month: a row per day with Beginn, Ende, Pausen and
// Arbeitszeit (and Soll and Saldo when the settings give a Soll), weekend rows marked as in the month
// chart, and a footer with the working days, the month's total, the average per working day and the
// balance.
//
// The figures come from the core (evaluation/arbeitszeit_table.h): the time sheet of the month
// (evaluation/zeitblatt.h) from the year log files and the entries files (Arbeitszeit_JJ.txt) through
// readZeitblatt, under the settings file, read at each opening; this class draws them on its twip
// canvas. With the time sheet in force a row also names its holiday, absence, correction, "offen"
// mark and hints in a "Bemerkung" column, and the footer gives the balance carried in and out, the
// leave and the hint list; without any of its settings and entries the window is the plain one. "&Drucken"
// prints the window as one page through the print service, "Als &PDF speichern …" asks for a file name
// (saveFileDialog()) and writes the same page as PDF through a QSaveFile, so the file appears (or replaces an
// older one) only when complete. "Als &Tabelle speichern …" writes the month's figures the same safe way
// as a spreadsheet file with typed cells (spreadsheet/arbeitszeit_xlsx.h), or, for a name ending in
// .csv (the dialog's second choice), as a CSV file for German spreadsheet programs
// (evaluation/arbeitszeit_csv.h). While the current
// month is shown, a timer redraws it every 59 seconds, so today's row grows.
//
// A day is chosen with a click on its row, or with the arrow keys (Home and End: the first and the
// last day) and Enter; the choice is framed on the screen only, never on paper. The click and Enter
// open the day dialog (frm_arbeitstag.h), which writes the day's entries; the window then reads the
// month again. "&Einstellungen …" calls what setEinstellungenOeffnen gave.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/arbeitszeit_table.h"
#include "print/print_service.h"
#include "shared/file_system.h"
#include "shared/probes.h"
#include "ui/program_window.h"

class QPushButton;

namespace brv {

class frmArbeitstag;

// frm (form) + Arbeitszeit (working time): the working-time window.
class frmArbeitszeit : public ProgramWindow {
  Q_OBJECT

 public:
  frmArbeitszeit(FileSystem& files, Clock& clock, QWidget* parent = nullptr);
  ~frmArbeitszeit() override;

  // Opens the window for `year`/`month` (or switches an open one to it): reads the settings file (a
  // bad value is told once, its default used), reads the month, draws it and shows the window.
  void showMonth(int year, int month);
  // Reads the shown month again and draws it with the rule read at the opening.
  void redraw();
  // Reads the settings file again and draws the shown month with it, without raising the window and
  // without a message (the settings window and a hand edit of the file lead here).
  void reloadSettings();
  // The refresh timer's tick: redraws while the clock's month is the shown one.
  void refreshTick();

  // "&Drucken": the window as one page on the default printer, without its buttons.
  void Drucken_Click();
  // "Als &PDF speichern …": asks for the file name, then savePdf.
  void Pdf_Click();
  // Writes the page as PDF to `path`; on failure a German message and nothing under `path`.
  bool savePdf(const QString& path);
  // The file name the PDF dialog suggests: Arbeitszeit_JJJJ-MM.pdf in the documents folder.
  QString suggestedPdfPath() const;
  // "Als &Tabelle speichern …": asks for the file name, then saveTable.
  void Tabelle_Click();
  // Writes the month shown to `path`: a CSV file where the name ends in .csv, else an .xlsx file; on
  // failure a German message and nothing under `path`.
  bool saveTable(const QString& path);
  // Arbeitszeit_JJJJ-MM.xlsx in the documents folder.
  QString suggestedTablePath() const;
  // The save question's choices: the spreadsheet file first, CSV second.
  static inline const QString kTableFilter =
      QStringLiteral("Excel-Arbeitsmappe (*.xlsx);;CSV-Dateien (*.csv)");

  // "&Einstellungen …" calls `open` (nothing while none is given).
  void setEinstellungenOeffnen(std::function<void()> open) { einstellungenOeffnen_ = std::move(open); }

  // The chosen day (0: none), framed on the screen.
  int selectedDay() const { return selectedDay_; }
  void selectDay(int day);
  // Opens the day dialog of `day` of the month shown (a failure to read its entries: a German
  // message, no dialog).
  void openDay(int day);
  // The open day dialog, or null.
  frmArbeitstag* dayDialog() const;
  // The top of the row of `day`, in twips.
  static double rowTop(int day) { return kRowTop + (day - 1) * kRowHeight; }

  int year() const { return year_; }
  int month() const { return month_; }
  const ArbeitszeitRule& rule() const { return settings_.rule; }
  const ArbeitszeitSettings& settings() const { return settings_; }
  const ArbeitszeitMonthTable& table() const { return table_; }
  QTimer& refreshTimer() { return timer_; }
  // The layout of the month shown: the footer's lines as drawn (a long one broken in two), and from
  // their number where the buttons stand and how tall the inner area is.
  const QStringList& footerLines() const { return footerLines_; }
  double buttonTop() const;
  double layoutWidth() const { return wide_ ? kWideWidth : kWidth; }
  int buttonRows() const { return buttonRows_; }
  double layoutHeight() const {
    return buttonTop() + buttonRows_ * kButtonHeight + (buttonRows_ - 1) * kButtonGap + 150;
  }

  // The layout in twips of the inner area. Every text has a line of its own, so all of them can be
  // read at once whichever are there: the rule's line and under it the note on a missing year file,
  // the headings, a row per day, the sums, and the footer's lines above the buttons. The window has
  // room for kFooterLines lines of the footer and grows downwards by a line for each line more, so
  // a month with few lines keeps the window's usual size. On the printed page the place of the
  // buttons holds the line for the date and signature.
  static constexpr double kWidth = 7800;
  // With the time sheet (holidays, absences, corrections, "offen" days, hints) the rows have a
  // "Bemerkung" column right of the Saldo, and the window is that much wider.
  static constexpr double kMarkLeft = 7200;
  static constexpr double kWideWidth = 11700;
  static constexpr double kMargin = 150;
  static constexpr double kLine = 225;  // a line of the 8.25-point text
  static constexpr double kRuleTop = 540;
  static constexpr double kNoteTop = kRuleTop + kLine;
  static constexpr double kHeaderTop = kNoteTop + kLine + 45;
  static constexpr double kRowTop = kHeaderTop + 240;  // top of the first day's row
  static constexpr double kRowHeight = kLine;
  static constexpr double kFooterTop = kRowTop + 31 * kRowHeight + 120;
  static constexpr double kFooterLine = kLine;
  // Working days, total, average, balance and the balance note in two lines.
  static constexpr int kFooterLines = 6;
  // The footer's list of the Working Hours Act hints packs the days side by side in at most this many
  // lines; the days beyond are counted in the last line (every row shows its own hints anyway).
  static constexpr int kHinweisLines = 3;
  static constexpr double kButtonTop = kFooterTop + (kFooterLines + 1) * kFooterLine + 90;
  static constexpr double kButtonHeight = 375;
  static constexpr double kButtonGap = 90;  // between two buttons, across and down
  static constexpr double kHeight = kButtonTop + kButtonHeight + 150;
  // The signature line of the printed page: the rule across and its caption under it.
  static constexpr double kSignatureRuleDown = 150;  // below the top of the buttons
  static constexpr double kSignatureWidth = 4200;
  static inline const QString kSignatureCaption = QStringLiteral("Datum, Unterschrift");
  static constexpr int kRefreshMs = 59000;

  QPushButton* const cmdDrucken;
  QPushButton* const cmdPdf;
  QPushButton* const cmdTabelle;
  QPushButton* const cmdEinstellungen;
  QPushButton* const cmdSchliessen;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Runs `takePage` with the buttons hidden and busy_ set, and puts both back afterwards.
  void printPage(const std::function<void()>& takePage);
  void readMonth();
  // Breaks the footer into the lines drawn and sizes the window and its buttons to them.
  void layOut();
  // Adds the hint list's days to footerLines_, side by side, in at most kHinweisLines lines.
  void packHints(const QStringList& pieces, double room);
  void draw();
  void tellFailure(const QString& text);
  // Puts the buttons in a row (two where one is too narrow for them).
  void placeButtons();
  double tableRight() const;

  FileSystem& files_;
  Clock& clock_;
  QTimer timer_;
  int year_ = 0;
  int month_ = 0;
  ArbeitszeitSettings settings_;
  ArbeitszeitMonthTable table_;
  std::string missingNote_;       // the year file does not exist
  bool readFailureTold_ = false;  // a failed read was told in this opening
  bool busy_ = false;             // printing or writing a PDF
  bool onPage_ = false;           // the drawing is the printed page's (with the signature line)
  QStringList footerLines_;
  bool wide_ = false;  // the "Bemerkung" column is shown
  int buttonRows_ = 1;
  int selectedDay_ = 0;
  std::function<void()> einstellungenOeffnen_;
  QPointer<frmArbeitstag> dayDialog_;
};

}  // namespace brv
