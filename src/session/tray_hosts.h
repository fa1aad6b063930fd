#pragma once
// The tray host watch of the real session (tray/tray_host_watch.h): the session bus and the X
// server tell when a StatusNotifierItem host or an XEmbed tray is there.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

#include "tray/tray_host_watch.h"

class QDBusServiceWatcher;

namespace brv {

// The watch on the real session: the session bus (the watcher's name and its host signal) and the
// X server's MANAGER messages for the tray selection, both through the event loop.
class SessionTrayHosts final : public TrayHostWatch, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  explicit SessionTrayHosts(QObject* parent = nullptr);
  ~SessionTrayHosts() override;

  bool statusNotifierHost() override;
  bool xembedHost() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private slots:
  void onStatusNotifierHostRegistered();

 private:
  QDBusServiceWatcher* watcher_ = nullptr;
  std::uint32_t managerAtom_ = 0;
  std::uint32_t trayAtom_ = 0;
};

}  // namespace brv
