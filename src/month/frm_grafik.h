#pragma once
// The month window: one month of the year log file as a chart, with month and year navigation, the
// program's own caption bar and a refresh of today's row every 59 seconds.
//
// The window is a frameless CanvasWidget whose controls are placed in twips of its inner area. Its
// load handler (Form_Load) sets the layout values and the shown month in monthState(), places the
// controls, puts up the caption bar, shows the window, draws the chart and starts the refresh timer.
// The magnifier, info window and website launcher are other windows; the month window reaches them
// through ViewerHooks, which the program fills as those windows exist.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "canvas/canvas_widget.h"
#include "month/month_chart.h"
#include "month/month_core.h"
#include "platform/probes.h"
#include "shared/file_system.h"

class QLabel;
class QPushButton;

namespace brv {

class FarbCapt3;

// The arguments of a magnifier call: where it should stand relative to the month window (twips), the
// day and hour under the click, and the shown month.
struct LupenArgs {
  int x1 = 0;
  int y1 = 0;
  int tag = 0;
  int std = 0;
  int a_m = 0;
  int jahr = 0;
  int tim = 0;
  std::string uhr_dat;
};

struct ViewerHooks {
  // Opens the magnifier, or draws it anew, for a day and hour.
  std::function<void(const LupenArgs&)> lupenform;
  std::function<bool()> magnifierVisible;
  // Hides and closes the magnifier if it is open.
  std::function<void()> closeMagnifier;
  // "&Info": the readme text in the info window.
  std::function<void()> showInfoWindow;
  // The link label: the maker's web page.
  std::function<void()> openWebsite;
  // Closing the viewer also closes these windows (info window, magnifier and the like).
  std::function<void()> closeOtherViewers;
  // The tray's information box, for a click into the top-left corner.
  std::function<void()> showTrayInfo;
};

class frmGrafik : public CanvasWidget {
  Q_OBJECT

 public:
  frmGrafik(FileSystem& files, Clock& clock, UserNameProbe& user, ViewerHooks hooks = {},
            QWidget* parent = nullptr);
  ~frmGrafik() override;

  // The load handler: layout values, shown month, controls, caption bar, chart, refresh timer.
  void Form_Load();
  // Closes the viewer: the other viewer windows, then this window. The recorder goes on.
  void Form_Unload();

  void Log_Dat_Name(int j);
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

  // The 59-second timer: refreshes today's row while the current month is shown.
  void Timer1_Timer();
  void AKT_DATUM_LS();

  MonthState& state() { return state_; }
  MonthChart& chart() { return chart_; }
  FarbCapt3* caption() const { return caption_; }
  QTimer& Timer1() { return timer1_; }
  ViewerHooks& hooks() { return hooks_; }
  // A control by its name ("Command1", "cmdMonatVor", "Label6", ...), or null.
  QWidget* control(const QString& name) const;

  static constexpr int kRefreshMs = 59000;
  static constexpr double kWidthTwips = 11018;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void placeControls();
  void place(QWidget* w, double left, double top, double width, double height);
  double tpp() const { return canvas().twipsPerPixelX(); }
  void stepMonth(int delta);
  void stepYear(int delta);
  void drawMonth();

  FileSystem& files_;
  Clock& clock_;
  UserNameProbe& user_;
  ViewerHooks hooks_;
  MonthState& state_;
  MonthChart chart_;
  FarbCapt3* caption_ = nullptr;
  QTimer timer1_;
  bool missingFileBoxOpen_ = false;
  bool unloading_ = false;

  QPushButton* command1_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command9_ = nullptr;
  QPushButton* cmdJahrZurück_ = nullptr;
  QPushButton* cmdMonatZurück_ = nullptr;
  QPushButton* cmdMonatVor_ = nullptr;
  QPushButton* cmdJahrVor_ = nullptr;
  QLabel* label6_ = nullptr;
};

// Opens the month window from the tray: shows the open one, or creates and loads a new one at the
// current month.
class ViewerStarter {
 public:
  ViewerStarter(FileSystem& files, Clock& clock, UserNameProbe& user)
      : files_(files), clock_(clock), user_(user) {}
  ~ViewerStarter();
  ViewerStarter(const ViewerStarter&) = delete;
  ViewerStarter& operator=(const ViewerStarter&) = delete;
  void Viewer_Starten();
  frmGrafik* window() const { return window_; }
  ViewerHooks hooks;

 private:
  FileSystem& files_;
  Clock& clock_;
  UserNameProbe& user_;
  QPointer<frmGrafik> window_;
};

}  // namespace brv
