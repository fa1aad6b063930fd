// Input activity on GNOME: the compositor's idle monitor on the session bus.
//
// The monitor offers a "user-active watch": a one-shot watch that fires (signal WatchFired, sent
// to the connection that added it) at the first input of any kind after it was added, and is gone
// once it has fired. The probe keeps one such watch armed. A fired watch means input since the
// previous tick; the next tick adds a new watch, so however much input there is, the compositor
// sends at most one signal per tick.
//
// Why not the idle time (GetIdletime) at each tick: that is a blocking round trip to the
// compositor every 3 seconds, also while nobody is at the machine, and it adds nothing the watch
// misses. The only input the watch cannot see falls between its firing and the next tick's new
// watch, and that time belongs to an interval the fired watch already counts as input. So a tick
// without input costs no D-Bus message at all, and a tick after input one asynchronous call.
//
// The compositor may go away and come back (a crash, a restart of the shell). Its watches go with
// it; the probe sees the name change owner and adds a watch at the new owner. While the name has
// no owner, nothing is armed and the probe reports no input.

#include <cstdint>
#include <optional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

#include "platform/user_active_watch.h"
#include "session/session_activity.h"

namespace brv {

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

// The first call, made at start-up, blocks the program's start at most this long.
constexpr int kOpenTimeoutMs = 1000;
// A later call that gets no answer in this time is given up; the next tick tries again.
constexpr int kCallTimeoutMs = 2000;

QDBusMessage addUserActiveWatch() {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("AddUserActiveWatch"));
}

class GnomeIdleMonitor final : public QObject, public ActivityProbe {
  Q_OBJECT

 public:
  explicit GnomeIdleMonitor(const QDBusConnection& bus)
      : bus_(bus), owner_(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
    connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this, &GnomeIdleMonitor::ownerChanged);
  }

  // Connects to the signal and arms the first watch, waiting for the answer. False when the
  // service does not answer.
  bool open() {
    // Qt follows the owner of the well-known name: after a restart signals from the new owner
    // arrive here as well.
    if (!bus_.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                      SLOT(watchFired(uint))))
      return false;
    const QDBusMessage reply = bus_.call(addUserActiveWatch(), QDBus::Block, kOpenTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return false;
    watch_.answered(watch_.asked(), reply.arguments().constFirst().toUInt());
    return true;
  }

  bool inputSinceLastCall() override {
    const bool input = watch_.takeInput();
    if (watch_.wantsWatch()) arm();
    return input;
  }

 private slots:
  void watchFired(uint id) { watch_.fired(id); }

  void ownerChanged(const QString&, const QString&, const QString& newOwner) {
    watch_.ownerChanged(!newOwner.isEmpty());
    if (watch_.wantsWatch()) arm();
  }

 private:
  void arm() {
    const unsigned call = watch_.asked();
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(addUserActiveWatch(), kCallTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, call] {
      pending->deleteLater();
      const QDBusPendingReply<uint> reply = *pending;
      watch_.answered(call, reply.isValid() ? std::optional<std::uint32_t>(reply.value()) : std::nullopt);
    });
  }

  QDBusConnection bus_;
  QDBusServiceWatcher owner_;
  UserActiveWatch watch_;
};

}  // namespace

std::unique_ptr<ActivityProbe> openGnomeIdleMonitor() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  auto monitor = std::make_unique<GnomeIdleMonitor>(bus);
  if (!monitor->open()) return nullptr;
  return monitor;
}

}  // namespace brv

#include "gnome_idle_monitor.moc"
