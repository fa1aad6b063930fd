#include "session/tray_hosts.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <string>

namespace brv {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that does not answer in time counts as none; start-up must not hang on it.
constexpr int kCallTimeoutMs = 1000;

QNativeInterface::QX11Application* x11() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

std::uint32_t internAtom(xcb_connection_t* c, const std::string& name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
  if (!r) return 0;
  const std::uint32_t atom = r->atom;
  std::free(r);
  return atom;
}

// The screen number of DISPLAY, the screen Qt's connection opened.
int defaultScreen() {
  char* host = nullptr;
  int display = 0;
  int screen = 0;
  if (!xcb_parse_display(nullptr, &host, &display, &screen)) return 0;
  std::free(host);
  return screen;
}

}  // namespace

SessionTrayHosts::SessionTrayHosts(QObject* parent) : TrayHostWatch(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    watcher_ = new QDBusServiceWatcher(kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &TrayHostWatch::hostAppeared);
    // A watcher may own its name before a host registers with it.
    bus.connect(QString(), kWatcherPath, kWatcherService, QStringLiteral("StatusNotifierHostRegistered"),
                this, SLOT(onStatusNotifierHostRegistered()));
  }
  if (auto* x = x11()) {
    xcb_connection_t* c = x->connection();
    managerAtom_ = internAtom(c, "MANAGER");
    trayAtom_ = internAtom(c, "_NET_SYSTEM_TRAY_S" + std::to_string(defaultScreen()));
    // Qt selects structure events on the root window, which is where a tray announces itself.
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

SessionTrayHosts::~SessionTrayHosts() {
  if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool SessionTrayHosts::statusNotifierHost() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  get.setAutoStartService(false);
  const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

bool SessionTrayHosts::xembedHost() {
  auto* x = x11();
  if (!x || trayAtom_ == 0) return false;
  xcb_connection_t* c = x->connection();
  xcb_get_selection_owner_reply_t* r =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, trayAtom_), nullptr);
  if (!r) return false;
  const bool owned = r->owner != XCB_WINDOW_NONE;
  std::free(r);
  return owned;
}

bool SessionTrayHosts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || managerAtom_ == 0) return false;
  const auto* ev = static_cast<const xcb_generic_event_t*>(message);
  if ((ev->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* cm = static_cast<const xcb_client_message_event_t*>(message);
  if (cm->type == managerAtom_ && cm->format == 32 && cm->data.data32[1] == trayAtom_) {
    // Told from the event loop, not from within Qt's event processing.
    QTimer::singleShot(0, this, &TrayHostWatch::hostAppeared);
  }
  return false;
}

void SessionTrayHosts::onStatusNotifierHostRegistered() {
  emit hostAppeared();
}

}  // namespace brv
