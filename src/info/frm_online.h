#pragma once
// The website launcher: opens the maker's web page in the user's default browser through the
// desktop's URL handler (ui/url_opener.h). The window itself is never shown; it exists for the call of
// OnlineStart and is closed at its end. A failure to open the page is not reported.

#include <QString>

#include "ui/program_window.h"

class QPushButton;

namespace brv {

// frm (form) + Online: the website launcher.
class frmOnline : public ProgramWindow {
  Q_OBJECT

 public:
  explicit frmOnline(QWidget* parent = nullptr);

  // Opens the maker's web page, then closes the window.
  void OnlineStart();
  // Hands `URL` to the desktop's URL handler; true when the handler could be started.
  bool StartURL(const QString& URL);

  // Two buttons that do nothing.
  QPushButton* const Command1;
  QPushButton* const Command2;
};

}  // namespace brv
