#pragma once
// The owner of the viewer windows. It creates each window on demand, keeps track of it while it is
// open and connects the windows with each other: what one window does to another (the month window
// opens the magnifier, closing the month window closes the windows that go with it) is written here
// once, as the ViewerLinks the windows are given.

#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "magnifier/frm_lupe.h"

#include "info/frm_info.h"
#include "info/liesmich.h"

#include "caption/capt_uhr.h"
#include "month/frm_grafik.h"
#include "settings/frm_einstellungen.h"
#include "shared/file_system.h"
#include "shared/probes.h"
#include "ui/viewer_links.h"
#include "worktime/frm_arbeitszeit.h"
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
  // The open magnifier, or null.
  frmLupe* magnifier() const { return lupe_; }

  // What the tray's information box is (the tray object lives beside this owner).
  void setTrayInfo(std::function<void()> showInfo) { trayInfo_ = std::move(showInfo); }

  // ViewerLinks
  void showTrayInfo() override;
  void monthWindowClosing() override;
  // The magnifier: created at the first call, next to the month window; closing it ends it, so the
  // next call starts a new one with nothing stored.
  void lupenform(const LupenArgs& a) override;
  bool magnifierVisible() override;
  void closeMagnifier() override;
  // The magnifier while it is on the screen: the month printout prints it instead of the month.
  QWidget* visibleMagnifier() override;

  // --- Info window, help text and website (viewer_windows_info.cpp) ---
  // "&Info": loads the help text once (Liesmich stays loaded, hidden), closes the magnifier, fills
  // a newly loaded info window and shows it modally. Returns at once; the window stays open.
  void showInfoWindow() override;
  // The link label: the maker's web page through a website launcher that is never shown.
  void openWebsite() override;
  // The open info window, the loaded help-text window, the loaded empty form (or null).
  frmInfo* infoWindow() const { return info_; }
  Liesmich* readmeWindow() const { return liesmich_; }
  frmLesen* lesenWindow() const { return lesen_; }

  // --- Year window and caption clock ---------------------------------------------------------
  // Ctrl+J in the month window: the year window for `year`, with series 1. It stays open when the
  // month window closes.
  void showYearWindow(int year) override;
  // The open year window, or null.
  frmDia* yearWindow() const { return year_; }
  // Ctrl+A in the month window: the working-time window for the shown month. Like the year window
  // it stays open when the month window closes; closing it deletes it.
  void showWorkTimeWindow(int year, int month) override;
  // The open working-time window, or null.
  frmArbeitszeit* workTimeWindow() const { return worktime_; }
  // Ctrl+E in the month window: the settings window, one at a time (deleted on close).
  void showSettingsWindow() override;
  // The open settings window, or null.
  frmEinstellungen* settingsWindow() const { return settings_; }
  // The settings file was saved or changed on disk: the open working-time window reads it again and
  // redraws (the month chart shows nothing of these settings).
  void settingsChanged();
  // Watches the settings file and its folder (an editor that saves by renaming, and the settings
  // window's atomic replace, give the file a new inode); a change leads to settingsChanged after a
  // short pause, so one save that touches the file several times reads it once.
  QFileSystemWatcher& settingsWatcher() { return watcher_; }
  static constexpr int kSettingsSettleMs = 150;

  // The caption clock; nothing starts it, closing the month window stops it.
  CaptUhr& captionClock();
  // The caption clock if something has made it, else null (it is no window: the figures log asks).
  CaptUhr* captionClockIfMade() const { return captUhr_.get(); }

 private:
  FileSystem& files_;
  Clock& clock_;
  UserNameProbe& user_;
  std::function<void()> trayInfo_;
  QPointer<frmGrafik> month_;
  QPointer<frmLupe> lupe_;

  // Info window, help text and website.
  void closeInfoWindows();
  void deleteInfoWindows();
  QPointer<frmInfo> info_;
  QPointer<Liesmich> liesmich_;
  QPointer<frmLesen> lesen_;  // nothing in the program loads it; closed with the month window

  QPointer<frmDia> year_;
  QPointer<frmArbeitszeit> worktime_;
  QPointer<frmEinstellungen> settings_;
  void watchSettings();
  QFileSystemWatcher watcher_;
  QTimer settle_;
  std::unique_ptr<CaptUhr> captUhr_;
};

}  // namespace brv
