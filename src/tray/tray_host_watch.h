#pragma once
// Who can show the tray icon: a StatusNotifierItem host (D-Bus) or an XEmbed tray (X11). Qt's
// QSystemTrayIcon picks one of the two once per process, when the first icon is made: the
// StatusNotifierItem way if a host is registered then, otherwise XEmbed for good. So the icon is
// made only once a host is there, and this watch says when that is. The session's own watch is
// SessionTrayHosts (session/tray_hosts.h); tests give the icon a fake.

#include <QObject>

namespace brv {

enum class TrayHost { None, StatusNotifier, XEmbed };

class TrayHostWatch : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // True when a StatusNotifierItem host is registered with the session bus's watcher.
  virtual bool statusNotifierHost() = 0;
  // True when an XEmbed tray owns the tray selection of the X screen.
  virtual bool xembedHost() = 0;

  // The host Qt's icon would use if it were made now: a StatusNotifierItem host before XEmbed.
  TrayHost currentHost();
  bool present(TrayHost host);

 signals:
  // A host may have come up; listeners ask again.
  void hostAppeared();
};

}  // namespace brv
