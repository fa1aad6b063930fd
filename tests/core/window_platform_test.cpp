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

// Qt's X11 plugin on Xwayland crashes when a virtual pointer appears unless it stays off the X
// input extension: the start-up sets QT_XCB_NO_XI2=1 wherever the windows go through Xwayland.
TEST(WindowPlatform, QtOffXInputWhereverXcbRunsOnWayland) {
  struct Case {
    SessionKind session;
    const char* chosen;  // what windowPlatformFor chose
    const char* qpa;     // QT_QPA_PLATFORM
    const char* noXi2;   // QT_XCB_NO_XI2
    std::vector<const char*> args;
    bool expected;
  };
  const Case cases[] = {
      {SessionKind::Wayland, "xcb", nullptr, nullptr, {}, true},            // the program's own choice
      {SessionKind::Wayland, nullptr, "xcb", nullptr, {}, true},            // the user's choice crashes alike
      {SessionKind::Wayland, nullptr, "xcb:nograb", nullptr, {}, true},     // with plugin options
      {SessionKind::Wayland, nullptr, "xcb;wayland", nullptr, {}, true},    // xcb first in Qt's list
      {SessionKind::Wayland, nullptr, "wayland;xcb", nullptr, {}, true},    // xcb where wayland is missing
      {SessionKind::Wayland, nullptr, "wayland;xcbx", nullptr, {}, false},  // another plugin's name
      {SessionKind::Wayland, nullptr, "wayland", nullptr, {}, false},
      {SessionKind::Wayland, nullptr, "offscreen", nullptr, {}, false},
      {SessionKind::Wayland, nullptr, nullptr, nullptr, {"-platform", "xcb"}, true},
      {SessionKind::Wayland, nullptr, "xcb", nullptr, {"--platform", "wayland"}, false},  // argument wins
      {SessionKind::Wayland, nullptr, nullptr, nullptr, {"-platform"}, false},  // no name: nothing to keep
                                                                                // off
      {SessionKind::Wayland, "xcb", nullptr, "0", {}, false},                   // the user's value stays
      {SessionKind::Wayland, "xcb", nullptr, "", {}, false},         // Qt counts an empty value as set
      {SessionKind::Wayland, nullptr, nullptr, nullptr, {}, false},  // no Xwayland: Qt's own choice
      {SessionKind::X11, nullptr, nullptr, nullptr, {}, false},      // X11 keeps wheel, touch and tablet
      {SessionKind::X11, nullptr, "xcb", nullptr, {}, false},
      {SessionKind::None, nullptr, nullptr, nullptr, {}, false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"brenvolat"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const bool got =
        qtXInputOffFor(c.session, c.chosen, c.qpa, c.noXi2, static_cast<int>(argv.size()), argv.data());
    std::string what = std::to_string(static_cast<int>(c.session)) +
                       " chosen=" + (c.chosen ? c.chosen : "-") + " qpa=" + (c.qpa ? c.qpa : "-") +
                       " noxi2=" + (c.noXi2 ? c.noXi2 : "-");
    for (const char* a : c.args) what += std::string(" ") + a;
    EXPECT_EQ(got, c.expected) << what;
  }
}

}  // namespace
}  // namespace brv
