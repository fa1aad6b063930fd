// The one place where the platform is chosen.
#include "platform/platform.h"

#include <cstdlib>
#include <string_view>

#if defined(__linux__)
#include "platform/linux_platform.h"
#include "platform/x11_input.h"
#else
#error "Brenvolat is built for Linux with X11."
#endif

namespace brv {

namespace {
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
}  // namespace

SessionKind detectSession(const char* display, const char* waylandDisplay, const char* sessionType) {
  auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (set(waylandDisplay) || (sessionType != nullptr && std::string_view(sessionType) == "wayland"))
    return SessionKind::Wayland;
  return set(display) ? SessionKind::X11 : SessionKind::None;
}

SessionKind detectSession() {
  return detectSession(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

Platform makePlatform(bool withInput) {
  Platform p;
  p.session = detectSession();
  if (p.session == SessionKind::Wayland) withInput = false;
  p.clock = std::make_unique<SystemClock>();
  p.connection = std::make_unique<RouteConnectionProbe>();
  p.user = std::make_unique<AccountUserName>();
  std::shared_ptr<X11Input> x = withInput ? std::shared_ptr<X11Input>(X11Input::open()) : nullptr;
  if (x) {
    p.keys = std::make_unique<SharedKeys>(x);
    p.pointer = std::make_unique<SharedPointer>(x);
    p.inputAvailable = true;
    p.recording = InputRecording::KeysAndMouse;
  } else {
    p.keys = std::make_unique<NoKeys>();
    p.pointer = std::make_unique<NoPointer>();
  }
  return p;
}

}  // namespace brv
