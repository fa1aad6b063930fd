#include "app/viewer_windows.h"

namespace brv {

ViewerWindows::ViewerWindows(FileSystem& files, Clock& clock, UserNameProbe& user)
    : files_(files), clock_(clock), user_(user) {}

ViewerWindows::~ViewerWindows() {
  delete lupe_.data();
  delete month_.data();
  deleteInfoWindows();
  delete year_.data();
  delete worktime_.data();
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
  }
  worktime_->showMonth(year, month);
}

CaptUhr& ViewerWindows::captionClock() {
  if (!captUhr_) captUhr_ = std::make_unique<CaptUhr>(clock_);
  return *captUhr_;
}

}  // namespace brv
