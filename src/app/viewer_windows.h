#pragma once
// The owner of the viewer windows. It creates each window on demand, keeps track of it while it is
// open and connects the windows with each other: what one window does to another (the month window
// opens the magnifier, closing the month window closes the windows that go with it) is written here
// once, as the ViewerLinks the windows are given.

#include <QPointer>
#include <functional>
#include <memory>

#include "caption/capt_uhr.h"
#include "month/frm_grafik.h"
#include "platform/probes.h"
#include "shared/file_system.h"
#include "ui/viewer_links.h"
#include "year/frm_dia.h"

namespace brv {

class ViewerWindows final : public ViewerLinks {
 public:
  ViewerWindows(FileSystem& files, Clock& clock, UserNameProbe& user);
  ~ViewerWindows() override;
  ViewerWindows(const ViewerWindows&) = delete;
  ViewerWindows& operator=(const ViewerWindows&) = delete;

  // The tray's left click: brings the open month window to the front (restored if it was
  // minimised, the shown month kept), or creates and loads a new one at the current month.
  void Viewer_Starten();

  // The open month window, or null.
  frmGrafik* monthWindow() const { return month_; }

  // What the tray's information box is (the tray object lives beside this owner).
  void setTrayInfo(std::function<void()> showInfo) { trayInfo_ = std::move(showInfo); }

  // ViewerLinks
  void showTrayInfo() override;
  void monthWindowClosing() override;

  // --- Year window and caption clock ---------------------------------------------------------
  // Ctrl+J in the month window: the year window for `year`, with series 1. It stays open when the
  // month window closes.
  void showYearWindow(int year) override;
  // The open year window, or null.
  frmDia* yearWindow() const { return year_; }
  // The caption clock; nothing starts it, closing the month window stops it.
  CaptUhr& captionClock();

 private:
  FileSystem& files_;
  Clock& clock_;
  UserNameProbe& user_;
  std::function<void()> trayInfo_;
  QPointer<frmGrafik> month_;
  QPointer<frmDia> year_;
  std::unique_ptr<CaptUhr> captUhr_;
};

}  // namespace brv
