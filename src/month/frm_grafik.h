#pragma once
// The month window: one month of the year log file as a chart, with month and year navigation, the
// program's own caption bar and a refresh of today's row every 59 seconds.
//
// The window is a ProgramWindow (fixed dialog) whose controls are placed in twips of its inner area. Its
// load handler (Form_Load) sets the layout values and the shown month in monthState(), places the
// controls, puts up the caption bar, shows the window, draws the chart and starts the refresh timer.
// The magnifier, info window and website launcher are other windows; the month window reaches them
// through ViewerLinks (ui/viewer_links.h), which the program's window owner implements.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "caption/farbcapt3.h"
#include "evaluation/month_core.h"
#include "month/month_chart.h"
#include "shared/file_system.h"
#include "shared/probes.h"
#include "ui/program_window.h"
#include "ui/viewer_links.h"

class QLabel;
class QPushButton;

namespace brv {

class FarbCapt3;

// frm (form) + Grafik: the product's historical name of the month window, as frmLupe, frmDia, ... are.
class frmGrafik : public ProgramWindow {
  Q_OBJECT

 public:
  frmGrafik(FileSystem& files, Clock& clock, UserNameProbe& user, ViewerLinks& links = noViewerLinks(),
            QWidget* parent = nullptr);
  ~frmGrafik() override;

  // The load handler: layout values, shown month, controls, caption bar, chart, refresh timer.
  void Form_Load();
  // Closes the viewer: the other viewer windows, then this window. The recorder goes on.
  void Form_Unload();

  // Log_Dat_Name (log file name): sets GrafDatei to the year log file of year j.
  void Log_Dat_Name(int j);
  // JM_Button_ausbl / _einbl (blank out / in the J and M buttons): disable / enable the four year and
  // month arrows while a month is read.
  void JM_Button_ausbl();
  void JM_Button_einbl();

  void cmdMonatZurück_Click();
  void cmdMonatVor_Click();
  void cmdJahrZurück_Click();
  void cmdJahrVor_Click();
  void Command9_Click();
  void Command4_Click();
  void Label6_Click();
  // A press on the window's surface at (X, Y) twips of its inner area.
  void Form_MouseDown(double X, double Y);

  // --- Month printout and year window (month_printout.cpp) ---------------------------------------
  // "&Druck" and Ctrl+P: the month on paper (or the open magnifier instead).
  void Command7_Click();
  // "&Jahres-Diagr." and Ctrl+J: the year window for the shown year.
  void Command2_Click();
  // "Als PDF speichern" (Ctrl+Shift+P): asks for a file name, then savePdf.
  void Pdf_Click();
  // Writes the page Ctrl+P prints (the month, or the open magnifier) as a PDF file under `path`;
  // on failure a German message and nothing under `path`.
  bool savePdf(const QString& path);
  // The name the PDF question suggests in the documents folder: Brenvolat_JJJJ-MM.pdf, with the
  // magnifier open Brenvolat_Lupe_JJJJ-MM.pdf.
  QString suggestedPdfPath() const;

  // The 59-second timer: refreshes today's row while the current month is shown.
  void Timer1_Timer();
  // AKT_DATUM_LS (aktuelles Datum lesen, read the current date):
  // Draws today's row anew (bars and day sums) when the shown month is today's month of today's
  // year; otherwise nothing.
  void AKT_DATUM_LS();

  MonthState& state() { return state_; }
  MonthChart& chart() { return chart_; }
  FarbCapt3* caption() const { return FarbCapt3::of(*this); }
  QTimer& Timer1() { return timer1_; }

  static constexpr int kRefreshMs = 59000;
  static constexpr double kWidthTwips = 11018;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // The controls (the caption bar's are in caption()).
  QPushButton* const Command1;  // "&Beenden", the cancel button
  QPushButton* const Command4;  // "&Info", the default button
  QPushButton* const Command9;  // "&Lupe"
  QPushButton* const cmdJahrZurück;
  QPushButton* const cmdMonatZurück;
  QPushButton* const cmdMonatVor;
  QPushButton* const cmdJahrVor;
  QLabel* const Label6;  // the maker's web address
  QLabel* const Label1;  // legend "  PC-an"
  QLabel* const Label2;  // legend "   T + M "
  QLabel* const Label3;  // legend "Online"
  // Kept hidden on the screen.
  QPushButton* const Command7;   // "&Druck"
  QPushButton* const Command2;   // "&Jahres-Diagr."
  QPushButton* const Command10;  // "&Tabelle"
  QPushButton* const Command8;   // "&Starts  "
  QPushButton* const Command11;  // "&Kosten"
  QLabel* const lblCopyRight;
  QLabel* const Label5;  // the printout's title
  QLabel* const Label4;
  QWidget* const Picture1;

 private:
  void styleControls();
  void connectPrintAndYear();
  // Runs `takePage` with the window in its print form (buttons hidden, the title on top, the chart
  // drawn for paper) and brings it back for the screen afterwards, whatever failed.
  void withMonthPage(const std::function<void()>& takePage);
  void placeControls();
  void stepMonth(int delta);
  void stepYear(int delta);
  void drawMonth();
  // The chart's description for screen readers (MonthChart::description) on the window.
  void describeChart();

  FileSystem& files_;
  Clock& clock_;
  UserNameProbe& user_;
  ViewerLinks& links_;
  MonthState& state_;
  MonthChart chart_;
  QTimer timer1_;
  bool missingFileBoxOpen_ = false;
};

}  // namespace brv
