#include "app/viewer_windows.h"

namespace brv {

ViewerWindows::ViewerWindows(FileSystem& files, Clock& clock, UserNameProbe& user)
    : files_(files), clock_(clock), user_(user) {}

ViewerWindows::~ViewerWindows() {
  delete month_.data();
  deleteInfoWindows();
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
  closeInfoWindows();
}

}  // namespace brv
