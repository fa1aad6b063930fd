#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/platform.h"

namespace brv {
namespace {

TEST(Session, KindFromTheEnvironment) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* type;
    SessionKind kind;
  };
  const Case cases[] = {
      {":0", nullptr, nullptr, SessionKind::X11},
      {":0", "", "x11", SessionKind::X11},
      {":0", "wayland-0", nullptr, SessionKind::Wayland},  // Xwayland
      {":0", nullptr, "wayland", SessionKind::Wayland},
      {nullptr, "wayland-0", "wayland", SessionKind::Wayland},
      {"", nullptr, "tty", SessionKind::None},
      {nullptr, nullptr, nullptr, SessionKind::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detectSession(c.display, c.wayland, c.type), c.kind)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.type ? c.type : "-");
  }
}

constexpr const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(DefaultRoute, ReadsBothRoutingTables) {
  const std::string v4Default = std::string(kV4Header) +
                                "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                                "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const std::string v4LocalOnly =
      std::string(kV4Header) + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const std::string v4DefaultDown =
      std::string(kV4Header) + "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
  const std::string zeros(32, '0');
  const std::string v6Default = zeros + " 00 " + zeros +
                                " 00 fe800000000000000000000000000001 00000400 "
                                "00000001 00000000 00000003 wlan0\n";
  // The kernel keeps an unreachable default route on loopback when IPv6 has no real one.
  const std::string v6Reject =
      zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200 lo\n";
  EXPECT_TRUE(hasDefaultRoute(v4Default, ""));
  EXPECT_FALSE(hasDefaultRoute(v4LocalOnly, v6Reject));
  EXPECT_FALSE(hasDefaultRoute(v4DefaultDown, ""));
  EXPECT_TRUE(hasDefaultRoute(v4LocalOnly, v6Default));
  EXPECT_FALSE(hasDefaultRoute("", ""));
  EXPECT_FALSE(hasDefaultRoute(std::string(kV4Header) + "eth0\t00000000\tzz\tnothex\n", ""));
}

TEST(InstanceLock, SecondAcquireInAnotherProcessFailsAndCrashReleases) {
  char tmpl[] = "/tmp/brv-lock-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  {
    auto first = InstanceLock::acquire(dir);
    ASSERT_TRUE(first);
    const pid_t child = fork();
    if (child == 0) _exit(InstanceLock::acquire(dir) ? 1 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "second instance got the lock";
  }
  // A holder that dies without cleaning up does not block the next start.
  const pid_t holder = fork();
  if (holder == 0) {
    auto lock = InstanceLock::acquire(dir);
    abort();
  }
  int status = 0;
  waitpid(holder, &status, 0);
  EXPECT_TRUE(InstanceLock::acquire(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brv
