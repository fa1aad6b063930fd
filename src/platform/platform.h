#pragma once
// The Linux implementations of the probes and the few process-level services the program needs.
// The choice of platform is made in platform.cpp alone.

#include <memory>
#include <string>
#include <string_view>

#include "platform/probes.h"

namespace brv {

// What kind of graphical session the program runs in. Xwayland counts as Wayland: an X11 client
// there sees input only while an X11 window has the focus, so the X11 probes would miss most of it.
enum class SessionKind { None, X11, Wayland };

// From the environment: WAYLAND_DISPLAY set or XDG_SESSION_TYPE "wayland" is a Wayland session,
// otherwise DISPLAY set is an X11 session. Null and empty values count as unset.
SessionKind detectSession(const char* display, const char* waylandDisplay, const char* sessionType);
SessionKind detectSession();

// What the session lets the recorder tell apart.
enum class InputRecording {
  KeysAndMouse,       // keys and mouse movements apart (X11)
  AnyInput,           // that input happened, not which kind (value 8)
  AnyInputKeptAwake,  // as AnyInput, but a program that keeps the screen awake may count as input
  None,               // computer on and online only
};

// Everything the recorder and the windows ask of the machine. When no graphical session is
// reachable, keys and pointer are inert (never pressed, never moved).
struct Platform {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<KeyProbe> keys;
  std::unique_ptr<PointerProbe> pointer;
  std::unique_ptr<ConnectionProbe> connection;
  std::unique_ptr<UserNameProbe> user;
  bool inputAvailable = false;
  SessionKind session = SessionKind::None;
  InputRecording recording = InputRecording::None;
};

// `withInput` false skips opening a connection to the window system. On a Wayland session keys and
// pointer are inert: input there comes from the session's own activity backend (session_activity.h).
Platform makePlatform(bool withInput);

// Directory of the running executable, without a closing slash (except for the root "/").
std::string executableDirectory();

// One running instance per program directory. Held while the object lives; the kernel drops it
// when the process ends in any way, so a crashed instance never blocks the next start.
class InstanceLock {
 public:
  // Null when another process holds the lock for this directory.
  static std::unique_ptr<InstanceLock> acquire(const std::string& directory);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

// Connection state from the kernel's routing tables: true when a default route exists on an
// interface other than loopback, is up and is not a reject route. Takes the texts of
// /proc/net/route and /proc/net/ipv6_route.
bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

}  // namespace brv
