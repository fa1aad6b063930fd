#include "tray/intray.h"

#include <QAction>
#include <QTimer>
#include <cstdio>

#include "shared/settings.h"
#include "texts/tray_texts.h"
#include "ui/message_box.h"
#include "ui/program_icons.h"

namespace brv {

namespace {
// How long start-up waits for a tray host before it says on stderr that there is none.
constexpr int kHostWaitMs = 10000;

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

  if (!hosts_) {
    putUpIcon();
    return;
  }
  connect(hosts_, &TrayHostWatch::hostAppeared, this, &InTray::onHostAppeared);
  if (hosts_->currentHost() != TrayHost::None) {
    putUpIcon();
    return;
  }
  // Qt would choose the kind of icon now, for the life of the process: wait for a host instead.
  // The recorder goes on meanwhile; the event loop brings the host's arrival.
  QTimer::singleShot(kHostWaitMs, this, [this] {
    if (!icon_)
      std::fprintf(stderr,
                   "Brenvolat: Kein Benachrichtigungsfeld gefunden - die Aufzeichnung läuft weiter. Ein "
                   "erneuter Start des Programms öffnet die Monatsübersicht; das Symbol erscheint, sobald "
                   "ein Benachrichtigungsfeld da ist.\n");
  });
}

void InTray::onHostAppeared() {
  if (!icon_ && hosts_ && hosts_->currentHost() != TrayHost::None) putUpIcon();
}

void InTray::putUpIcon() {
  // The same test Qt makes when the icon is created, so hasIcon asks the host the icon uses.
  iconHost_ = hosts_ ? hosts_->currentHost() : TrayHost::None;
  icon_ = std::make_unique<QSystemTrayIcon>(clockIconSet());
  icon_->setToolTip(qs(kTrayTip));
  icon_->setContextMenu(menu_.get());
  connect(icon_.get(), &QSystemTrayIcon::activated, this, &InTray::onActivated);
  // A failed show (the XEmbed tray went away again) is not an error: the icon embeds once a tray
  // comes up.
  icon_->show();
  if (!pendingText_.isEmpty()) {
    showTrayMessage(pendingTitle_, pendingText_);
    pendingTitle_.clear();
    pendingText_.clear();
  }
}

bool InTray::hasIcon() {
  if (!icon_) return false;
  return !hosts_ || hosts_->present(iconHost_);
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
  // Chosen again while the box is open, the menu entry brings that box to the front.
  messageBoxes().showSingle(QStringLiteral("tray-info"), QString::fromStdString(infoBoxText(s, recording_)),
                            QString::fromStdString(infoBoxTitle(s)), MsgIcon::Information);
}

void InTray::removeIcon() {
  if (icon_) icon_->hide();
}

void InTray::showTrayMessage(const QString& title, const QString& text) {
  if (!icon_) {
    pendingTitle_ = title;
    pendingText_ = text;
    return;
  }
  if (icon_->isVisible()) icon_->showMessage(title, text, QSystemTrayIcon::Warning, 15000);
}

}  // namespace brv
