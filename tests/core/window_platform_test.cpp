#include "platform/window_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brv {
namespace {

TEST(WindowPlatform, XwaylandOnWaylandUnlessTheUserChose) {
  struct Case {
    SessionKind session;
    const char* qpa;
    const char* display;
    std::vector<const char*> args;
    const char* expected;
  };
  const Case cases[] = {
      {SessionKind::Wayland, nullptr, ":0", {}, "xcb"},
      {SessionKind::Wayland, "", ":0", {}, "xcb"},  // empty counts as unset
      {SessionKind::Wayland, "wayland", ":0", {}, nullptr},
      {SessionKind::Wayland, "xcb", ":0", {}, nullptr},  // already chosen: left alone
      {SessionKind::Wayland, nullptr, ":0", {"-platform", "wayland"}, nullptr},
      {SessionKind::Wayland, nullptr, ":0", {"--platform", "wayland"}, nullptr},
      {SessionKind::Wayland, nullptr, ":0", {"-platformtheme", "gtk3"}, "xcb"},  // another option
      {SessionKind::Wayland, nullptr, nullptr, {}, nullptr},  // no Xwayland: xcb could not start
      {SessionKind::Wayland, nullptr, "", {}, nullptr},
      {SessionKind::X11, nullptr, ":0", {}, nullptr},  // Qt picks xcb there by itself
      {SessionKind::None, nullptr, nullptr, {}, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"brenvolat"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const char* got =
        windowPlatformFor(c.session, c.qpa, c.display, static_cast<int>(argv.size()), argv.data());
    std::string what = std::to_string(static_cast<int>(c.session)) + " qpa=" + (c.qpa ? c.qpa : "-") +
                       " display=" + (c.display ? c.display : "-");
    for (const char* a : c.args) what += std::string(" ") + a;
    EXPECT_STREQ(got, c.expected) << what;
  }
}

}  // namespace
}  // namespace brv
