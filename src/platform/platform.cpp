// The session kind as the environment tells it.
#include "platform/platform.h"

#include <cstdlib>
#include <string_view>

namespace brv {

SessionKind detectSession(const char* display, const char* waylandDisplay, const char* sessionType) {
  auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (set(waylandDisplay) || (sessionType != nullptr && std::string_view(sessionType) == "wayland"))
    return SessionKind::Wayland;
  return set(display) ? SessionKind::X11 : SessionKind::None;
}

SessionKind detectSession() {
  return detectSession(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                       std::getenv("XDG_SESSION_TYPE"));
}

}  // namespace brv
