#include "platform/window_platform.h"

#include <cstddef>
#include <string_view>

namespace brv {

namespace {
bool set(const char* v) {
  return v != nullptr && *v != '\0';
}

// True when a platform value names Qt's X11 plugin: "xcb", with options ("xcb:option=value") or as
// one entry of a list Qt tries in order ("wayland;xcb" falls back to xcb where the Wayland plugin is
// not installed).
bool namesXcb(const char* value) {
  std::string_view rest = value != nullptr ? std::string_view(value) : std::string_view();
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string_view entry = rest.substr(0, end);
    if (entry.substr(0, entry.find(':')) == "xcb") return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

// The value of the last "-platform NAME" (or "--platform NAME") argument, null without one.
const char* platformArgument(int argc, const char* const* argv) {
  const char* found = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) break;
    const std::string_view arg(argv[i]);
    if (arg == "-platform" || arg == "--platform") found = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
  }
  return found;
}
}  // namespace

const char* windowPlatformFor(SessionKind session, const char* qpaPlatform, const char* display, int argc,
                              const char* const* argv) {
  if (session != SessionKind::Wayland || set(qpaPlatform) || !set(display)) return nullptr;
  // Qt reads "-platform NAME" and, as for all its options, "--platform NAME" too.
  if (platformArgument(argc, argv) != nullptr) return nullptr;
  return "xcb";
}

bool qtXInputOffFor(SessionKind session, const char* chosen, const char* qpaPlatform, const char* noXi2,
                    int argc, const char* const* argv) {
  if (session != SessionKind::Wayland || noXi2 != nullptr) return false;
  // Qt takes the argument before the environment variable.
  const char* platform = platformArgument(argc, argv);
  if (platform == nullptr) platform = set(chosen) ? chosen : qpaPlatform;
  return namesXcb(platform);
}

}  // namespace brv
