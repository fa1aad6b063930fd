#include "info/frm_online.h"

#include <QPushButton>

#include "shared/about.h"
#include "ui/url_opener.h"

namespace brv {

frmOnline::frmOnline(QWidget* parent)
    : ProgramWindow(WindowKind::FixedDialog, parent),
      Command1(addButton("Command1", QStringLiteral("Start"))),
      Command2(addButton("Command2", QStringLiteral("Ende"))) {
  setObjectName(QStringLiteral("frmOnline"));
  setWindowTitle(QStringLiteral("Online - Star"));
  setOuterSizeTwips(3495, 915);
  moveToTwips(60, 345);
  place(Command1, 120, 360, 1455, 495);
  place(Command2, 1920, 360, 1455, 495);
}

void frmOnline::OnlineStart() {
  // Whether the handler started is not looked at: the user sees the browser or nothing.
  StartURL(QString::fromUtf8(kMakerUrl.data(), static_cast<qsizetype>(kMakerUrl.size())));
  close();
}

bool frmOnline::StartURL(const QString& URL) {
  return urlOpener().open(URL);
}

}  // namespace brv
