#include "session/desktop_notifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include "shared/about.h"

namespace brv {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

void sendDesktopNotification(const QString& summary, const QString& body, std::function<void()> undelivered) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    QTimer::singleShot(0, QCoreApplication::instance(), [undelivered] {
      if (undelivered) undelivered();
    });
    return;
  }
  const QString appId =
      QString::fromLatin1(kApplicationId.data(), static_cast<qsizetype>(kApplicationId.size()));
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), appId);  // the desktop file the daemon may group by
  // app_name, replaces_id, app_icon (the installed icon is named by the application ID), summary,
  // body, actions, hints, expire_timeout (-1: the daemon's default).
  call << QStringLiteral("Brenvolat") << uint{0} << appId << summary << body << QStringList{} << hints
       << int{-1};
  auto* watcher =
      new QDBusPendingCallWatcher(bus.asyncCall(call, kNotifyTimeoutMs), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [undelivered](QDBusPendingCallWatcher* w) {
                     const QDBusPendingReply<uint> reply = *w;
                     if (reply.isError() && undelivered) undelivered();
                     w->deleteLater();
                   });
}

}  // namespace brv
