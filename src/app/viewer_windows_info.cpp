// The info window, the help text and the website launcher, as the month window reaches them.

#include "app/viewer_windows.h"
#include "info/frm_online.h"

namespace brv {

void ViewerWindows::showInfoWindow() {
  if (!liesmich_) {
    liesmich_ = new Liesmich;
    liesmich_->Form_Load();
  }
  closeMagnifier();
  // A new opening loads the window anew; an info window still open (the month window is blocked
  // while it is, so only a program call gets here) is filled again and brought forward.
  if (!info_) {
    // Over the month window: the window manager keeps it above and gives the focus back to the month
    // window when it closes.
    info_ = new frmInfo(month_);
    info_->setAttribute(Qt::WA_DeleteOnClose, true);
    info_->setWindowModality(Qt::ApplicationModal);
    info_->Form_Load();
  }
  info_->LIESMICH_ANZEIGEN(liesmich_->LMich);
  info_->bringToFront();
}

void ViewerWindows::openWebsite() {
  frmOnline launcher;
  launcher.OnlineStart();
}

void ViewerWindows::closeInfoWindows() {
  if (info_) info_->close();
  if (lesen_) lesen_->close();
}

void ViewerWindows::deleteInfoWindows() {
  delete info_.data();
  delete liesmich_.data();
  delete lesen_.data();
}

}  // namespace brv
