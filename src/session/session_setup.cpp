#include "session/session_setup.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstdlib>

#include "platform/ext_idle_notify.h"
#include "platform/linux_platform.h"
#include "platform/platform.h"
#include "platform/window_hints.h"
#include "platform/window_platform.h"
#include "platform/x11_input.h"
#include "session/session_activity.h"
#include "session/tray_hosts.h"
#include "ui/window_hints.h"

namespace brv {

namespace {

// On an X server (X11 sessions, Xwayland) through Qt's own connection; elsewhere nothing.
void x11TaskbarHint(QWindow& window) {
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    keepOutOfTaskbar(x11->connection(), static_cast<std::uint32_t>(window.winId()));
}

// Keys and pointer from one X connection, owned here and shared by the two probe slots.
class SharedKeys final : public KeyProbe {
 public:
  explicit SharedKeys(std::shared_ptr<X11Input> x) : x_(std::move(x)) {}
  bool anyKeyPressed() override { return x_->anyKeyPressed(); }

 private:
  std::shared_ptr<X11Input> x_;
};
class SharedPointer final : public PointerProbe {
 public:
  explicit SharedPointer(std::shared_ptr<X11Input> x) : x_(std::move(x)) {}
  int pointerX() override { return x_->pointerX(); }

 private:
  std::shared_ptr<X11Input> x_;
};

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

SessionSetup chooseSession(int argc, const char* const* argv) {
  SessionSetup s;
  s.session = detectSession();
  s.clock = std::make_unique<SystemClock>();
  s.connection = std::make_unique<RouteConnectionProbe>();
  s.user = std::make_unique<AccountUserName>();
  // On a Wayland session the X server (Xwayland) sees input only while an X11 window has the
  // focus: keys and pointer stay inert there, and finishSession looks for an activity backend.
  std::shared_ptr<X11Input> x =
      s.session == SessionKind::X11 ? std::shared_ptr<X11Input>(X11Input::open()) : nullptr;
  if (x) {
    s.keys = std::make_unique<SharedKeys>(x);
    s.pointer = std::make_unique<SharedPointer>(x);
    s.recording = InputRecording::KeysAndMouse;
  } else {
    s.keys = std::make_unique<NoKeys>();
    s.pointer = std::make_unique<NoPointer>();
  }
  s.graphical = x != nullptr || envSet("QT_QPA_PLATFORM") || envSet("WAYLAND_DISPLAY");
  if (s.graphical) {
    const char* chosen =
        windowPlatformFor(s.session, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), argc, argv);
    s.windowPlatformChosen = chosen != nullptr && ::setenv("QT_QPA_PLATFORM", chosen, 1) == 0;
    s.qtXInputOff = qtXInputOffFor(s.session, chosen, std::getenv("QT_QPA_PLATFORM"),
                                   std::getenv("QT_XCB_NO_XI2"), argc, argv) &&
                    ::setenv("QT_XCB_NO_XI2", "1", 1) == 0;
  }
  return s;
}

void finishSession(SessionSetup& s) {
  if (s.session == SessionKind::Wayland) {
    s.activity = openSessionActivity();
    s.recording = s.activity ? InputRecording::AnyInput : InputRecording::None;
    // ext_idle_notifier_v1 before version 2 counts a program that keeps the screen awake as input.
    if (const auto* extIdle = dynamic_cast<const ExtIdleProbe*>(s.activity.get()))
      s.recording = extIdle->recording();
  }
  s.trayHosts = std::make_unique<SessionTrayHosts>();
  setTaskbarHint(&x11TaskbarHint);
}

}  // namespace brv
