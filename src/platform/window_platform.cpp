#include "platform/window_platform.h"

#include <string_view>

namespace brv {

namespace {
bool set(const char* v) {
  return v != nullptr && *v != '\0';
}
}  // namespace

const char* windowPlatformFor(SessionKind session, const char* qpaPlatform, const char* display, int argc,
                              const char* const* argv) {
  if (session != SessionKind::Wayland || set(qpaPlatform) || !set(display)) return nullptr;
  // Qt reads "-platform NAME" and, as for all its options, "--platform NAME" too.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) break;
    const std::string_view arg(argv[i]);
    if (arg == "-platform" || arg == "--platform") return nullptr;
  }
  return "xcb";
}

}  // namespace brv
