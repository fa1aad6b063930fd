#pragma once
// A ViewerLinks fake for window tests: remembers what a window asked of the other windows.

#include <utility>
#include <vector>

#include "ui/viewer_links.h"

namespace brv::fake {

class RecordingLinks final : public ViewerLinks {
 public:
  std::vector<LupenArgs> lupen;
  bool magnifierShown = false;
  int magnifierClosed = 0;
  int infoWindows = 0;
  int websites = 0;
  int trayInfos = 0;
  int monthClosings = 0;
  std::vector<int> yearWindows;
  std::vector<std::pair<int, int>> workTimeWindows;  // year, month
  int settingsWindows = 0;
  QWidget* magnifier = nullptr;  // what visibleMagnifier() answers

  void lupenform(const LupenArgs& a) override {
    lupen.push_back(a);
    magnifierShown = true;
  }
  bool magnifierVisible() override { return magnifierShown; }
  void closeMagnifier() override {
    magnifierShown = false;
    ++magnifierClosed;
  }
  void showInfoWindow() override { ++infoWindows; }
  void openWebsite() override { ++websites; }
  void showTrayInfo() override { ++trayInfos; }
  void monthWindowClosing() override { ++monthClosings; }
  void showYearWindow(int year) override { yearWindows.push_back(year); }
  void showWorkTimeWindow(int year, int month) override { workTimeWindows.emplace_back(year, month); }
  void showSettingsWindow() override { ++settingsWindows; }
  QWidget* visibleMagnifier() override { return magnifier; }
};

}  // namespace brv::fake
