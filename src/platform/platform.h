#pragma once
// Process-level services of Linux the program needs, and the session kind read from the environment.
// Which probes and backends run is chosen in session/session_setup.cpp alone.

#include <memory>
#include <string>
#include <string_view>

#include "shared/session.h"

namespace brv {

// From the environment: WAYLAND_DISPLAY set or XDG_SESSION_TYPE "wayland" is a Wayland session,
// otherwise DISPLAY set is an X11 session. Null and empty values count as unset.
SessionKind detectSession(const char* display, const char* waylandDisplay, const char* sessionType);
SessionKind detectSession();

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
