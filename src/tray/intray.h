#pragma once
// The tray icon: the user's only way into the viewer while the recorder runs unseen.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include <QMenu>
#include <QSystemTrayIcon>

#include "shared/session.h"
#include "tray/tray_host_watch.h"

namespace brv {

class InTray : public QObject {
  Q_OBJECT
 public:
  explicit InTray(QObject* parent = nullptr);
  ~InTray() override;

  // Stores the two names and puts up the icon with its tip and pop-up menu. With a host watch
  // (setHostWatch) the icon is put up only once a tray host is there: at once if there is one,
  // else as soon as one appears, however late.
  void FormStart(const QString& LName, const QString& VName);
  // Shows the month window; the window itself is supplied by setViewerStarter.
  void Viewer_Starten();
  // Shows the information box, or brings the one already open to the front.
  void mnuInfo_Click();
  // Takes the icon out of the notification area (used when the program ends).
  void removeIcon();
  // A balloon message at the icon, for news a hidden program must not block on.
  void showTrayMessage(const QString& title, const QString& text);

  void setViewerStarter(std::function<void()> starter) { viewerStarter_ = std::move(starter); }
  // Who may show the icon; without a watch the icon is put up at once. Set before FormStart.
  void setHostWatch(TrayHostWatch* hosts) { hosts_ = hosts; }
  // What this session records; the information box names it when it is not keys and mouse apart.
  void setRecording(InputRecording recording) { recording_ = recording; }

  // True while the icon is up and its host shows it: the user can reach the viewer through it.
  bool hasIcon();

  const QString& lblStatus() const { return lblStatus_; }
  const QString& LName() const { return lName_; }
  const QString& VName() const { return vName_; }
  QSystemTrayIcon* trayIcon() const { return icon_.get(); }
  QMenu* mnuDatei() const { return menu_.get(); }

  // The handler of the icon's mouse events, public so tests can drive it.
  void onActivated(QSystemTrayIcon::ActivationReason reason);

 private:
  void putUpIcon();
  void onHostAppeared();

  QString lName_;
  QString vName_;
  QString lblStatus_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::function<void()> viewerStarter_;
  TrayHostWatch* hosts_ = nullptr;
  TrayHost iconHost_ = TrayHost::None;
  InputRecording recording_ = InputRecording::KeysAndMouse;
  // A message asked for before the icon was up, shown when it is.
  QString pendingTitle_;
  QString pendingText_;
};

}  // namespace brv
