// The crash watcher's decisions, without any process: how a child ended (and whether the watcher
// was asked to stop) against restart, end and give up, and the crash-loop window.

#include "platform/crash_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using brv::AfterChild;
using brv::ChildEnd;
using brv::CrashLoop;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::steady_clock;

struct EndCase {
  const char* name;
  ChildEnd end;
  bool stopRequested;
  AfterChild expected;
};

TEST(CrashWatch, HowTheChildEndedDecidesOnARestart) {
  const EndCase cases[] = {
      {"normal end (Beenden, a signal handled by the program)", {0, 0, true}, false, AfterChild::End},
      {"exit 1: Qt ends so when the X server goes away at log-out", {0, 1, true}, false, AfterChild::End},
      {"SIGSEGV", {SIGSEGV, 0, true}, false, AfterChild::Restart},
      {"SIGABRT (qFatal, std::terminate)", {SIGABRT, 0, true}, false, AfterChild::Restart},
      {"SIGBUS", {SIGBUS, 0, true}, false, AfterChild::Restart},
      {"SIGFPE", {SIGFPE, 0, true}, false, AfterChild::Restart},
      {"SIGILL", {SIGILL, 0, true}, false, AfterChild::Restart},
      {"SIGTRAP (GLib's fatal errors)", {SIGTRAP, 0, true}, false, AfterChild::Restart},
      {"SIGKILL comes from outside", {SIGKILL, 0, true}, false, AfterChild::End},
      {"SIGTERM sent to the child alone", {SIGTERM, 0, true}, false, AfterChild::End},
      {"SIGQUIT (Ctrl+\\) is the user's", {SIGQUIT, 0, true}, false, AfterChild::End},
      {"a crash while the watcher was asked to stop (log-out, update)",
       {SIGSEGV, 0, true},
       true,
       AfterChild::End},
      {"a crash before the child was up would repeat", {SIGABRT, 0, false}, false, AfterChild::End},
  };
  for (const EndCase& c : cases) {
    CrashLoop loop;
    EXPECT_EQ(loop.decide(c.end, c.stopRequested, steady_clock::now()), c.expected) << c.name;
  }
}

// Crash times in seconds from the first; the decision expected after each.
struct LoopCase {
  const char* name;
  std::vector<int> at;
  std::vector<AfterChild> expected;
};

TEST(CrashWatch, GivesUpAfterMoreThanFiveCrashesInTenMinutes) {
  constexpr auto R = AfterChild::Restart;
  constexpr auto G = AfterChild::GiveUp;
  const LoopCase cases[] = {
      {"six crashes in a minute: the sixth gives up", {0, 10, 20, 30, 40, 50}, {R, R, R, R, R, G}},
      {"the sixth 10 minutes after the first: the first has left the window",
       {0, 10, 20, 30, 40, 600},
       {R, R, R, R, R, R}},
      {"the sixth a second earlier: still within", {0, 10, 20, 30, 40, 599}, {R, R, R, R, R, G}},
      {"one crash every two and a half minutes goes on for ever",
       {0, 150, 300, 450, 600, 750, 900, 1050, 1200},
       {R, R, R, R, R, R, R, R, R}},
      {"a burst after a calm hour", {0, 3600, 3601, 3602, 3603, 3604, 3605}, {R, R, R, R, R, R, G}},
  };
  const ChildEnd segv{SIGSEGV, 0, true};
  for (const LoopCase& c : cases) {
    CrashLoop loop;
    const auto t0 = steady_clock::now();
    for (size_t i = 0; i < c.at.size(); ++i)
      EXPECT_EQ(loop.decide(segv, false, t0 + seconds(c.at[i])), c.expected[i])
          << c.name << ", crash " << i + 1;
  }
}

TEST(CrashWatch, NormalEndsDoNotCountAsCrashes) {
  CrashLoop loop;
  const auto t0 = steady_clock::now();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(loop.decide({SIGSEGV, 0, true}, false, t0 + seconds(i)), AfterChild::Restart);
  EXPECT_EQ(loop.decide({SIGKILL, 0, true}, false, t0 + seconds(5)), AfterChild::End);
  EXPECT_EQ(loop.recentCrashes(), 5);
}

class CrashNote : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brv-crash-note.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(CrashNote, IsReadOnceAndRemoved) {
  EXPECT_FALSE(brv::takeCrashNote(dir_));
  const std::string text = brv::crashNoteText(6, "13.12.2026 um 15:50");
  std::ofstream(dir_ + brv::kCrashNoteName) << text << "\n";
  EXPECT_EQ(brv::takeCrashNote(dir_), text);
  EXPECT_FALSE(std::filesystem::exists(dir_ + brv::kCrashNoteName));
  EXPECT_FALSE(brv::takeCrashNote(dir_));
}

TEST_F(CrashNote, ALinkInItsPlaceIsNotFollowed) {
  std::ofstream(dir_ + "elsewhere") << "not the note\n";
  std::filesystem::create_symlink(dir_ + "elsewhere", dir_ + brv::kCrashNoteName);
  EXPECT_FALSE(brv::takeCrashNote(dir_));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "elsewhere"));
}

}  // namespace
