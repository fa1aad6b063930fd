#pragma once
// The one place where start-up decides what the program runs on. It tries, in order: the session
// kind from the environment; keys and pointer from the X server (X11 sessions), or the session's
// own activity backend (Wayland: GNOME's idle monitor, then ext_idle_notifier_v1); the watch for a
// tray host; and Qt's window platform. main() only wires what comes back.

#include <memory>

#include "shared/probes.h"
#include "shared/session.h"
#include "tray/tray_host_watch.h"

namespace brv {

struct SessionSetup {
  SessionKind session = SessionKind::None;
  InputRecording recording = InputRecording::None;
  // True when there is a window system to show windows on: a reachable X server, a Wayland
  // display, or a Qt platform chosen by the user (QT_QPA_PLATFORM).
  bool graphical = false;
  // True when QT_QPA_PLATFORM was set here for the application object only (windowPlatformFor);
  // main() removes it again once that object exists, so programs started later do not inherit it.
  bool windowPlatformChosen = false;
  // True when QT_XCB_NO_XI2 was set here for the application object only (qtXInputOffFor: Qt's X11
  // plugin on Xwayland); main() removes it with QT_QPA_PLATFORM.
  bool qtXInputOff = false;

  std::unique_ptr<Clock> clock;
  std::unique_ptr<KeyProbe> keys;         // inert (never pressed) without an X11 session
  std::unique_ptr<PointerProbe> pointer;  // inert (never moves) without an X11 session
  std::unique_ptr<ConnectionProbe> connection;
  std::unique_ptr<UserNameProbe> user;
  std::unique_ptr<ActivityProbe> activity;   // Wayland sessions with a backend, after finishSession
  std::unique_ptr<TrayHostWatch> trayHosts;  // graphical sessions, after finishSession
};

// Before the application object exists: session kind, clock, connection, user name, keys and
// pointer, and Qt's window platform (sets QT_QPA_PLATFORM when it chooses one, and QT_XCB_NO_XI2
// where Qt's X11 plugin runs on Xwayland).
SessionSetup chooseSession(int argc, const char* const* argv);

// After the application object exists (D-Bus and Qt's X connection need it): the activity backend
// of a Wayland session, which fixes `recording`, and the tray host watch.
void finishSession(SessionSetup& setup);

}  // namespace brv
