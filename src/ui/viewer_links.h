#pragma once
// What the viewer windows ask of each other. The month window opens the magnifier, the info window,
// the web page and the tray's information box, and closes the others when it closes; it does so
// through this interface, which the program's window owner (app/viewer_windows.h) implements. Each
// operation does nothing here, so a window can also stand alone (tests, benchmarks).

#include <string>

class QWidget;

namespace brv {

// The arguments of a magnifier call: where it should stand relative to the month window (twips),
// the day and hour under the click, and the shown month and its year log file.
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

class ViewerLinks {
 public:
  virtual ~ViewerLinks() = default;
  // Opens the magnifier, or draws it anew, for a day and hour.
  virtual void lupenform(const LupenArgs&) {}
  virtual bool magnifierVisible() { return false; }
  // Hides and closes the magnifier if it is open.
  virtual void closeMagnifier() {}
  // "&Info": the readme text in the info window, shown modally.
  virtual void showInfoWindow() {}
  // The link label: the maker's web page.
  virtual void openWebsite() {}
  // The tray's information box, for a click into the month window's top-left corner.
  virtual void showTrayInfo() {}
  // The month window closes: the windows that go with it close too (info window, magnifier and
  // the like).
  virtual void monthWindowClosing() {}

  // The year window for `year`, opened (or switched to that year) with its first series.
  virtual void showYearWindow(int /*year*/) {}
  // The working-time window for `month` (1..12) of `year`, opened or switched to that month.
  virtual void showWorkTimeWindow(int /*year*/, int /*month*/) {}
  // The settings window ("Einstellungen"), opened or brought to the front.
  virtual void showSettingsWindow() {}
  // The magnifier window while it is open and visible, else null: the month printout prints it
  // instead of the month.
  virtual QWidget* visibleMagnifier() { return nullptr; }
};

// Links that lead nowhere: for a window without others.
ViewerLinks& noViewerLinks();

}  // namespace brv
