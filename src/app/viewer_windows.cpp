#include "app/viewer_windows.h"

#include <QFileInfo>
#include <algorithm>

#include "evaluation/arbeitszeit_settings.h"

namespace brv {

ViewerWindows::ViewerWindows(FileSystem& files, Clock& clock, UserNameProbe& user)
    : files_(files), clock_(clock), user_(user) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettingsSettleMs);
  QObject::connect(&settle_, &QTimer::timeout, [this] { settingsChanged(); });
  const auto changed = [this] {
    watchSettings();  // a replaced file is a new one to watch
    settle_.start();
  };
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, changed);
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, changed);
  watchSettings();
}

ViewerWindows::~ViewerWindows() {
  delete lupe_.data();
  delete month_.data();
  deleteInfoWindows();
  delete year_.data();
  delete worktime_.data();
  delete settings_.data();
}

void ViewerWindows::Viewer_Starten() {
  if (month_) {
    month_->bringToFront();
    return;
  }
  month_ = new frmGrafik(files_, clock_, user_, *this);
  month_->setAttribute(Qt::WA_DeleteOnClose, true);
  month_->Form_Load();
  // The window was asked for by a click: it takes the keyboard focus, so Enter and Escape reach it.
  month_->bringToFront();
}

void ViewerWindows::showTrayInfo() {
  if (trayInfo_) trayInfo_();
}

void ViewerWindows::monthWindowClosing() {
  // In this order: the info window, the magnifier, the empty form, the caption clock.
  if (info_) info_->close();
  closeMagnifier();
  closeInfoWindows();
  if (captUhr_) captUhr_->Unload();
}

void ViewerWindows::lupenform(const LupenArgs& a) {
  if (!lupe_) {
    lupe_ = new frmLupe(files_, month_);
    lupe_->setAttribute(Qt::WA_DeleteOnClose, true);
    lupe_->setAnchor(month_);
    // A closed magnifier is gone for the owner at once, before Qt deletes it.
    QObject::connect(lupe_, &frmLupe::closing, lupe_, [this, w = lupe_.data()] {
      if (lupe_ == w) lupe_ = nullptr;
    });
  }
  lupe_->lupenform(a);
}

bool ViewerWindows::magnifierVisible() {
  return lupe_ && lupe_->isVisible();
}

void ViewerWindows::closeMagnifier() {
  if (lupe_) lupe_->close();
}

QWidget* ViewerWindows::visibleMagnifier() {
  return lupe_ && lupe_->isVisible() ? lupe_.data() : nullptr;
}

// --- Year window and caption clock -------------------------------------------------------------

void ViewerWindows::showYearWindow(int year) {
  // A window closed during its read is still finishing; the new request gets a window of its own.
  if (!year_ || year_->unloaded()) {
    year_ = new frmDia(files_, clock_);
    QObject::connect(year_, &frmDia::formUnloaded, year_, &QObject::deleteLater);
    year_->Form_Load();
  }
  year_->VAR_ANMELDEN(year);
}

void ViewerWindows::showWorkTimeWindow(int year, int month) {
  if (!worktime_) {
    worktime_ = new frmArbeitszeit(files_, clock_);
    worktime_->setAttribute(Qt::WA_DeleteOnClose);
    worktime_->setEinstellungenOeffnen([this] { showSettingsWindow(); });
  }
  worktime_->showMonth(year, month);
}

void ViewerWindows::showSettingsWindow() {
  if (!settings_) {
    settings_ = new frmEinstellungen(files_);
    settings_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(settings_, &frmEinstellungen::saved, settings_, [this] { settingsChanged(); });
  } else if (settings_->isVisible()) {
    settings_->bringToFront();  // the values typed stay
    return;
  }
  settings_->open();
}

void ViewerWindows::settingsChanged() {
  if (worktime_) worktime_->reloadSettings();
}

void ViewerWindows::watchSettings() {
  const QFileInfo file(QString::fromStdString(arbeitszeitSettingsPath()));
  if (file.filePath().isEmpty()) return;
  // A folder that does not exist yet (the settings window creates it) is told by its parent.
  QStringList paths = {file.filePath(),
                       QFileInfo::exists(file.path()) ? file.path() : QFileInfo(file.path()).path()};
  paths.erase(std::remove_if(paths.begin(), paths.end(),
                             [this](const QString& p) {
                               return !QFileInfo::exists(p) || watcher_.files().contains(p) ||
                                      watcher_.directories().contains(p);
                             }),
              paths.end());
  if (!paths.isEmpty()) watcher_.addPaths(paths);
}

CaptUhr& ViewerWindows::captionClock() {
  if (!captUhr_) captUhr_ = std::make_unique<CaptUhr>(clock_);
  return *captUhr_;
}

}  // namespace brv
