// The ext_idle_notifier_v1 backend against a compositor of the tests' own (fakes/fake_compositor.h),
// reached the way a session reaches it: WAYLAND_DISPLAY in XDG_RUNTIME_DIR.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "fakes/fake_compositor.h"
#include "platform/ext_idle_notify.h"
#include "shared/settings.h"
#include "texts/tray_texts.h"

namespace brv {
namespace {

constexpr const char* kSocketName = "wayland-test";

using std::chrono::milliseconds;
using std::chrono::seconds;

// Past a new notification's start period: its timeout plus the margin, and a little more.
constexpr milliseconds kPastStart = milliseconds(kExtIdleTimeoutMs) + kExtIdleStartMargin + milliseconds(1);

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

  // The backend on the tests' clock, which moves only when a test says so.
  std::unique_ptr<ExtIdleProbe> open() {
    ExtIdleOptions options;
    options.now = [this] { return now_; };
    return openExtIdleNotifier(options);
  }

  // Calls the backend every 3 s of the tests' clock, as the recorder's ticks do, for `span`; true
  // when any call reported input.
  bool anyInputOver(ActivityProbe& probe, std::chrono::steady_clock::duration span) {
    bool any = false;
    for (const auto end = now_ + span; now_ < end;) {
      now_ += seconds(3);
      any = probe.inputSinceLastCall() || any;
    }
    return any;
  }

  std::string runtimeDir_;
  std::optional<fake::FakeCompositor> compositor_;
  std::chrono::steady_clock::time_point now_{seconds(1000)};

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
  for (const std::uint32_t version : {1u, 2u}) {
    SCOPED_TRACE("version " + std::to_string(version));
    fake::FakeCompositor& compositor = startCompositor({.notifierVersion = version});
    const std::unique_ptr<ExtIdleProbe> probe = open();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->notifierVersion(), version);
    now_ += kPastStart;  // the start period is the next test's
    struct Step {
      const char* events;  // sent by the compositor before the call: I idled, R resumed
      bool input;
    };
    const Step steps[] = {
        {"", true},      // a notification that was never idle is not idle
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
      now_ += seconds(3);
      EXPECT_EQ(probe->inputSinceLastCall(), step.input) << "step " << n << " (\"" << step.events << "\")";
      ++n;
    }
    compositor_.reset();
  }
}

// The first calls after start: "not idle" before the compositor's timer has run is no input, a
// `resumed` is. Input in a quiet first minute shows only through `resumed`.
TEST_F(ExtIdleNotify, TheStartPeriodCountsOnlyResumed) {
  struct Case {
    const char* what;
    milliseconds after;  // since the notification was made
    const char* events;
    bool input;
  };
  const milliseconds startPeriod = milliseconds(kExtIdleTimeoutMs) + kExtIdleStartMargin;
  const Case cases[] = {
      {"at once", milliseconds(0), "", false},
      {"one tick in", milliseconds(3000), "", false},
      {"at the end of the start period", startPeriod, "", false},
      {"just after it", startPeriod + milliseconds(1), "", true},
      {"idled at once, then input", milliseconds(3000), "IR", true},
      {"idled, no input", startPeriod + milliseconds(1), "I", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake::FakeCompositor& compositor = startCompositor();
    const std::unique_ptr<ExtIdleProbe> probe = open();
    ASSERT_NE(probe, nullptr);
    for (const char* e = c.events; *e != '\0'; ++e) {
      if (*e == 'I') {
        compositor.sendIdled();
      } else {
        compositor.sendResumed();
      }
    }
    now_ += c.after;
    EXPECT_EQ(probe->inputSinceLastCall(), c.input);
    compositor_.reset();
  }
}

// A quiet start: the compositor's timer runs out after 3 s, the backend is asked every 3 s; the
// first minute holds no input.
TEST_F(ExtIdleNotify, AQuietFirstMinuteHasNoInput) {
  fake::FakeCompositor& compositor = startCompositor();
  const std::unique_ptr<ExtIdleProbe> probe = open();
  ASSERT_NE(probe, nullptr);
  now_ += seconds(3);
  EXPECT_FALSE(probe->inputSinceLastCall());  // before the timer ran out
  compositor.sendIdled();
  EXPECT_FALSE(anyInputOver(*probe, seconds(57)));
}

// A film evening: a player inhibits idle and nobody touches keys or mouse. Version 2's notification
// follows input alone; version 1's is held "not idle", which counts as input, and the information
// box says so.
TEST_F(ExtIdleNotify, AnIdleInhibitorCountsAsInputOnlyWithVersion1) {
  struct Case {
    std::uint32_t offered;
    bool input;  // in the minutes of the film
    InputRecording recording;
  };
  const Case cases[] = {
      {1, true, InputRecording::AnyInputKeptAwake},
      {2, false, InputRecording::AnyInput},
  };
  ProgramSettings settings;
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.offered));
    fake::FakeCompositor& compositor = startCompositor({.notifierVersion = c.offered});
    const std::unique_ptr<ExtIdleProbe> probe = open();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->recording(), c.recording);
    const std::string box = infoBoxText(settings, probe->recording());
    EXPECT_EQ(box.find(kKeptAwakeCountsAsInput) != std::string::npos, c.offered == 1) << box;
    EXPECT_NE(box.find(kRecordsAnyInput), std::string::npos) << box;

    // Idle before the film starts.
    compositor.sendIdled();
    EXPECT_FALSE(anyInputOver(*probe, seconds(60)));
    // The player takes its inhibitor; the seat's idle timer keeps running out.
    compositor.setInhibited(true);
    now_ += seconds(3);
    probe->inputSinceLastCall();  // the film's first tick, which version 1 may see resumed
    bool input = false;
    for (int minute = 0; minute < 10; ++minute) {
      compositor.sendIdled();
      input = anyInputOver(*probe, seconds(60)) || input;
    }
    EXPECT_EQ(input, c.input);
    // Real input during the film counts with either version.
    compositor.sendResumed();
    compositor.sendIdled();
    now_ += seconds(3);
    EXPECT_TRUE(probe->inputSinceLastCall());
    compositor_.reset();
  }
}

// A program built against a newer protocol than the compositor's is bound at the compositor's
// version; one that knows less than a compositor offers at its own.
TEST_F(ExtIdleNotify, BindsTheHighestVersionBothKnow) {
  for (const std::uint32_t offered : {1u, 2u}) {
    startCompositor({.notifierVersion = offered});
    const std::unique_ptr<ExtIdleProbe> probe = open();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->notifierVersion(), std::min(offered, kExtIdleNotifierVersion));
    compositor_.reset();
  }
}

TEST_F(ExtIdleNotify, CompositorGoneMeansNoInput) {
  fake::FakeCompositor& compositor = startCompositor();
  const std::unique_ptr<ExtIdleProbe> probe = open();
  ASSERT_NE(probe, nullptr);
  now_ += kPastStart;
  ASSERT_TRUE(probe->inputSinceLastCall());  // not idle
  compositor.stop();
  // The last state was "not idle", which must not outlive the connection.
  EXPECT_FALSE(probe->inputSinceLastCall());
  EXPECT_EQ(probe->notifierVersion(), 0u);
  EXPECT_FALSE(anyInputOver(*probe, seconds(300)));
}

// The compositor restarts (a crashed KWin): no input while it is gone, and without a new start of
// the program the backend connects again, at most once per interval, and records input again.
TEST_F(ExtIdleNotify, ReconnectsToARestartedCompositor) {
  startCompositor();
  const std::unique_ptr<ExtIdleProbe> probe = open();
  ASSERT_NE(probe, nullptr);
  now_ += kPastStart;
  ASSERT_TRUE(probe->inputSinceLastCall());
  compositor_.reset();  // gone: connection closed, socket removed
  const auto lost = now_ + seconds(3);
  EXPECT_FALSE(anyInputOver(*probe, seconds(30)));
  // Back within the interval: no connection before the interval since the loss is over.
  fake::FakeCompositor& compositor = startCompositor();
  while (now_ + seconds(3) < lost + kExtIdleReconnectEvery) {
    now_ += seconds(3);
    EXPECT_FALSE(probe->inputSinceLastCall());
    ASSERT_TRUE(compositor.notificationTimeouts().empty()) << "connected again too early";
  }
  // The first call after the interval connects; the next ones complete the handshake from the
  // compositor's answers without waiting for them (here a millisecond of real time between calls,
  // where the recorder has 3 s).
  now_ += seconds(3);
  EXPECT_FALSE(probe->inputSinceLastCall());
  int calls = 1;
  for (; calls < 2000 && probe->notifierVersion() == 0; ++calls) {
    usleep(1000);
    EXPECT_FALSE(probe->inputSinceLastCall());  // a new notification: its start period
  }
  ASSERT_EQ(probe->notifierVersion(), 2u);
  EXPECT_GE(calls, 2);  // the first call did not wait for the answers
  EXPECT_EQ(compositor.notificationTimeouts(), std::vector<std::uint32_t>{kExtIdleTimeoutMs});
  // Input is recorded again, and idle time is not.
  compositor.sendIdled();
  EXPECT_FALSE(anyInputOver(*probe, seconds(30)));
  compositor.sendResumed();
  now_ += seconds(3);
  EXPECT_TRUE(probe->inputSinceLastCall());
}

// While the compositor stays away, a connection is tried once per interval and no more.
TEST_F(ExtIdleNotify, TriesAtMostOncePerInterval) {
  startCompositor();
  const std::unique_ptr<ExtIdleProbe> probe = open();
  ASSERT_NE(probe, nullptr);
  compositor_.reset();
  EXPECT_FALSE(probe->inputSinceLastCall());  // sees the loss
  // A listener that counts connection attempts in the compositor's place.
  const std::string path = runtimeDir_ + "/" + kSocketName;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 16), 0);
  int attempts = 0;
  const auto countAttempts = [&] {
    for (int c; (c = accept(fd, nullptr, nullptr)) >= 0;) {
      ++attempts;
      close(c);
    }
  };
  // Ten minutes of ticks: about ten attempts, each one interval after the previous.
  for (int tick = 0; tick < 200; ++tick) {
    now_ += seconds(3);
    EXPECT_FALSE(probe->inputSinceLastCall());
    countAttempts();
  }
  EXPECT_EQ(attempts, 10);
  close(fd);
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
