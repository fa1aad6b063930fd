#pragma once
// The year window: one series of activity time (computer on, key or mouse, online) for a whole
// year, as twelve small charts in two half-year tables with a bar per day, a statistics line and an
// average line per month, and the year total; three buttons switch the series, "&Drucken" prints
// the window, "&S c h l i e ß e n" closes it. "Als &PDF speichern …" (the window's context menu and
// Ctrl+Shift+P) writes the printed page as a PDF file.
//
// The window is borderless and not in the task bar. VAR_ANMELDEN(year) is the way in: it loads the
// window if needed and starts reading the year for series 1. A year read draws the first month at
// once and each further month in its own pass of the event loop (a zero-interval timer), so the
// window grows visibly and stays usable; within a month it shows the new bars every third day,
// repainting only those. Requests that come during a read (a series button, another VAR_ANMELDEN)
// are kept: before its next month the read gives way and the newest request is read from the start,
// so the window always ends showing the last request. Closing during a read hides the window at
// once; the read stops before its next month and only then is the window unloaded (formUnloaded).
//
// The evaluation (counts, bars, statistics texts, positions) is year/year_core.h; this class draws it
// on its canvas in twips and shows the messages.

#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "evaluation/year_core.h"
#include "shared/file_system.h"
#include "shared/probes.h"
#include "ui/program_window.h"

class QAction;
class QLabel;
class QPushButton;

namespace brv {

// frm (form) + Dia (Diagramm): the year window.
class frmDia : public ProgramWindow {
  Q_OBJECT

 public:
  frmDia(FileSystem& files, Clock& clock, QWidget* parent = nullptr);
  ~frmDia() override;

  // The load handler: size, position, controls.
  void Form_Load();
  // Opens the window for year `jj` with series 1 and starts reading the year (or, during a running
  // read, makes that read give way to this request). The read goes on in the event loop; reading()
  // is true until it has ended.
  void VAR_ANMELDEN(int jj);

  // Log_Dat_Name (log file name): sets DiaDatei to the year log file of year j.
  void Log_Dat_Name(int j);
  // TAB_ERSTELLEN (Tabelle erstellen, make the table): draws the empty half of the diagram whose top
  // is MY twips.
  void TAB_ERSTELLEN(int MY);
  // KALENDER_FUELLEN (fill the calendar): month names and days per month from the settings.
  void KALENDER_FUELLEN();
  // Starts the read of the year DiaJahr for DiaReihe: tables, first month, then one month per pass.
  void Dia();
  // DATEILESEN (Datei lesen, read the file): reads and draws the month DiaMonat of DiaDatei.
  void DATEILESEN();
  // TAB_FUELLEN (fill the table): draws day tt's bar of `zeit` minutes and adds them to the month.
  void TAB_FUELLEN(int tt, int zeit);

  void Command4_Click();  // "&PC - ein": series 1
  void Command3_Click();  // "&Maus + Taste": series 3
  void Command2_Click();  // "&Online": series 4
  void Command5_Click();  // "&Drucken"
  // "Als &PDF speichern …" (context menu, Ctrl+Shift+P): asks for a file name, then savePdf.
  void Pdf_Click();
  // Writes the page "&Drucken" prints as a PDF file under `path`; on failure a German message and
  // nothing under `path`. During a read or a printout it writes nothing and returns false.
  bool savePdf(const QString& path);
  // The name the PDF question suggests in the documents folder: Brenvolat_Jahr_JJJJ.pdf.
  QString suggestedPdfPath() const;
  void Command1_Click();  // "&S c h l i e ß e n"

  bool reading() const { return reading_; }
  // Closed by the user: hidden, file closed, to be deleted by its owner once formUnloaded came.
  bool unloaded() const { return unloaded_; }
  YearReader& reader() { return reader_; }

  // The window state.
  int DiaJahr = 0;
  int DiaMonat = 0;
  int DiaReihe = 1;
  int DiaSpalte = 0;
  int DiaZeile = 0;
  std::string DiaDatei;
  std::array<int, 13> MonatsMinuten{};
  int JahresMinuten = 0;
  std::array<std::string, 13> monthNames;
  std::array<int, 13> monthDays{};

  QLabel* const Picture1;
  QPushButton* const Command4;
  QPushButton* const Command3;
  QPushButton* const Command2;
  QPushButton* const Command5;
  QPushButton* const Command1;
  QLabel* const Label1;   // the year total
  QAction* const actPdf;  // "Als &PDF speichern …"

  static constexpr double kLabelTop = 180;
  static constexpr double kLabelPrintTop = 7980;
  static constexpr double kLabelLeft = 7950;

 signals:
  // A read has ended: the year is drawn, or the read stopped for a close.
  void readEnded();
  // The window was closed and no read runs any more: its owner may delete it.
  void formUnloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Request {
    int year;
    int code;
  };
  void request(Request r);
  void startPending();
  void nextMonth();
  // Before the read goes on: ends it after a close or restarts it for a newer request (true then).
  bool gaveWay();
  void finishReading();
  void seriesHandler(int code);
  void reportReadFailure();
  void placeLabel(double top);
  // Runs `takePage` with the window as "&Drucken" prints it (buttons hidden, the total at the
  // bottom) and puts it back afterwards.
  void withYearPage(const std::function<void()>& takePage);

  FileSystem& files_;
  Clock& clock_;
  YearReader reader_;
  std::optional<Request> pending_;
  QTimer monthStep_;  // the next month of a running read
  bool reading_ = false;
  bool unloaded_ = false;
  bool printing_ = false;
  int reportedYear_ = 0;  // the year whose missing or unreadable file the user has been told of
};

}  // namespace brv
