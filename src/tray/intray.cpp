#include "tray/intray.h"

#include <QAction>

#include "shared/settings.h"
#include "tray/tray_texts.h"
#include "ui/message_box.h"
#include "ui/program_icons.h"

namespace brv {

namespace {
QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

InTray::InTray(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("InTray"));
}

InTray::~InTray() = default;

void InTray::FormStart(const QString& LName, const QString& VName) {
  lName_ = LName;
  vName_ = VName;
  menu_ = std::make_unique<QMenu>(qs(kMenuTitle));
  menu_->setObjectName(QStringLiteral("mnuDatei"));
  QAction* info = menu_->addAction(qs(kMenuInfo));
  info->setObjectName(QStringLiteral("mnuInfo"));
  connect(info, &QAction::triggered, this, &InTray::mnuInfo_Click);

  icon_ = std::make_unique<QSystemTrayIcon>(QIcon(clockIcon()));
  icon_->setToolTip(qs(kTrayTip));
  icon_->setContextMenu(menu_.get());
  connect(icon_.get(), &QSystemTrayIcon::activated, this, &InTray::onActivated);
  // A failed show (no tray host yet) is not an error: the icon appears once a host comes up.
  icon_->show();
}

void InTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:  // left button down
      lblStatus_ = QStringLiteral("Linksklick");
      Viewer_Starten();
      break;
    case QSystemTrayIcon::Context:  // right button down; Qt opens the context menu itself
      lblStatus_ = QStringLiteral("Rechtsklick");
      break;
    default:  // double clicks, middle button: the first click of a double click already acted
      break;
  }
}

void InTray::Viewer_Starten() {
  if (viewerStarter_) viewerStarter_();
}

void InTray::mnuInfo_Click() {
  const ProgramSettings& s = Var_Deklar();
  messageBoxes().show(QString::fromStdString(infoBoxText(s)), QString::fromStdString(infoBoxTitle(s)),
                      MsgIcon::Information);
}

void InTray::removeIcon() {
  if (icon_) icon_->hide();
}

void InTray::showTrayMessage(const QString& title, const QString& text) {
  if (icon_ && icon_->isVisible()) icon_->showMessage(title, text, QSystemTrayIcon::Warning, 15000);
}

}  // namespace brv
