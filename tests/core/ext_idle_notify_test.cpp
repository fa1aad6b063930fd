// The ext_idle_notifier_v1 backend against a compositor of the tests' own (fakes/fake_compositor.h),
// reached the way a session reaches it: WAYLAND_DISPLAY in XDG_RUNTIME_DIR.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "fakes/fake_compositor.h"
#include "platform/ext_idle_notify.h"

namespace brv {
namespace {

constexpr const char* kSocketName = "wayland-test";

class ExtIdleNotify : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/brv-wayland-XXXXXX";  // mkdtemp makes it mode 0700, as a runtime directory is
    ASSERT_NE(mkdtemp(dir), nullptr);
    runtimeDir_ = dir;
    keep("XDG_RUNTIME_DIR", runtimeDir_.c_str());
    keep("WAYLAND_DISPLAY", kSocketName);
    keep("WAYLAND_SOCKET", nullptr);
  }

  void TearDown() override {
    compositor_.reset();
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::filesystem::remove_all(runtimeDir_);
  }

  fake::FakeCompositor& startCompositor(fake::CompositorGlobals globals = {}) {
    compositor_.emplace(runtimeDir_, kSocketName, globals);
    return *compositor_;
  }

  std::string runtimeDir_;
  std::optional<fake::FakeCompositor> compositor_;

 private:
  void keep(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ExtIdleNotify, OpensOnlyWithDisplayNotifierAndSeat) {
  struct Case {
    const char* what;
    bool compositor;
    fake::CompositorGlobals globals;
    bool opens;
  };
  const Case cases[] = {
      {"no compositor", false, {}, false},
      {"no ext_idle_notifier_v1", true, {.seat = true, .idleNotifier = false}, false},
      {"no seat", true, {.seat = false, .idleNotifier = true}, false},
      {"seat and notifier", true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.compositor) startCompositor(c.globals);
    const std::unique_ptr<ActivityProbe> probe = openExtIdleNotifier();
    EXPECT_EQ(probe != nullptr, c.opens);
    if (c.compositor) {
      // One notification whose timeout is the recorder's tick interval, 3 s: input between two
      // ticks then always shows at the later one.
      const std::vector<std::uint32_t> expected =
          c.opens ? std::vector<std::uint32_t>{3000} : std::vector<std::uint32_t>{};
      EXPECT_EQ(compositor_->notificationTimeouts(), expected);
      compositor_.reset();
    }
  }
}

TEST_F(ExtIdleNotify, InputWhenResumedSinceTheLastCallOrNotIdleNow) {
  fake::FakeCompositor& compositor = startCompositor();
  const std::unique_ptr<ActivityProbe> probe = openExtIdleNotifier();
  ASSERT_NE(probe, nullptr);
  struct Step {
    const char* events;  // sent by the compositor before the call: I idled, R resumed
    bool input;
  };
  const Step steps[] = {
      {"", true},      // a new notification is not idle
      {"", true},      // nor is it later without events
      {"I", false},    // idle
      {"", false},     // still idle, no event
      {"RI", true},    // input between two calls, idle again at the call
      {"", false},     // that input counts once
      {"RIRI", true},  // several times in one interval: once
      {"R", true},     // not idle at the call
      {"", true},      // still not idle
      {"I", false},
  };
  int n = 0;
  for (const Step& step : steps) {
    for (const char* e = step.events; *e != '\0'; ++e) {
      if (*e == 'I') {
        compositor.sendIdled();
      } else {
        compositor.sendResumed();
      }
    }
    EXPECT_EQ(probe->inputSinceLastCall(), step.input) << "step " << n << " (\"" << step.events << "\")";
    ++n;
  }
}

TEST_F(ExtIdleNotify, CompositorGoneMeansNoInput) {
  fake::FakeCompositor& compositor = startCompositor();
  const std::unique_ptr<ActivityProbe> probe = openExtIdleNotifier();
  ASSERT_NE(probe, nullptr);
  ASSERT_TRUE(probe->inputSinceLastCall());  // not idle
  compositor.stop();
  // The last state was "not idle", which must not outlive the connection.
  EXPECT_FALSE(probe->inputSinceLastCall());
  EXPECT_FALSE(probe->inputSinceLastCall());
}

// A compositor that accepts the connection but never answers (hung, or not a compositor) is taken
// as absent once the answer time is over.
TEST_F(ExtIdleNotify, SilentCompositorDoesNotHoldUpTheStart) {
  const std::string path = runtimeDir_ + "/" + kSocketName;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  EXPECT_EQ(openExtIdleNotifier(std::chrono::milliseconds(200)), nullptr);
  close(fd);
}

}  // namespace
}  // namespace brv
