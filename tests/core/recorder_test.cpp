#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "fakes/fakes.h"
#include "recorder/recorder.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

using fake::FakeClock;
using fake::FakeConnection;
using fake::FakeFileSystem;
using fake::FakeKeys;
using fake::FakePointer;

class Observer final : public WriteObserver {
 public:
  std::vector<std::string> failures;
  int recoveries = 0;
  void writeFailed(const std::string& path, const std::string& error) override {
    failures.push_back(path + ": " + error);
  }
  void writeRecovered() override { ++recoveries; }
  std::vector<std::string> vanished;
  void fileVanished(const std::string& path) override { vanished.push_back(path); }
};

constexpr const char* kDir = "/prog/";

class RecorderTest : public ::testing::Test {
 protected:
  FakeClock clock;
  FakeKeys keys;
  FakePointer pointer;
  FakeConnection connection;
  FakeFileSystem fs;
  Observer observer;
  Recorder recorder{{clock, keys, pointer, connection}, fs, kDir, &observer};

  void tickAt(int y, int mo, int d, int h, int mi, int s) {
    clock.t = {y, mo, d, h, mi, s};
    recorder.tick();
  }
  std::uint8_t byteAt(int year, int minute) const { return fs.at(Jahresdatei(kDir, year), minute); }
};

TEST_F(RecorderTest, StartUpWritesTheMinuteBeforeTheFirstTick) {
  tickAt(2026, 3, 2, 10, 0, 33);  // started at 10:00:30
  const int m0959 = Minutenindex({2026, 3, 2, 9, 59, 0});
  EXPECT_EQ(byteAt(2026, m0959), PcAn);
  EXPECT_EQ(fs.writes, 1);
  for (int s = 36; s < 60; s += 3) tickAt(2026, 3, 2, 10, 0, s);
  EXPECT_EQ(fs.writes, 1);  // nothing more until 10:01
  keys.pressed = true;
  tickAt(2026, 3, 2, 10, 1, 0);
  EXPECT_EQ(byteAt(2026, m0959 + 1), PcAn | Taste);  // pointer stood still since the first tick
  EXPECT_EQ(fs.writes, 2);
}

TEST_F(RecorderTest, PointerAtLeftEdgeAndVerticalMovesSetNoMouseFlag) {
  pointer.x = 0;
  tickAt(2026, 6, 1, 8, 0, 3);
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 6, 1, 7, 59, 0})), PcAn);
  // Only x is sampled: a purely vertical move looks like no move at all.
  tickAt(2026, 6, 1, 8, 0, 6);
  connection.up = true;
  tickAt(2026, 6, 1, 8, 1, 0);
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 6, 1, 8, 0, 0})), PcAn | Online);
}

// All non-zero bytes of all files, as (year, minute, value).
std::vector<std::tuple<int, int, int>> nonZeroBytes(const FakeFileSystem& fs, const std::set<int>& years) {
  std::vector<std::tuple<int, int, int>> out;
  for (int y : years) {
    const auto it = fs.files.find(Jahresdatei(kDir, y));
    if (it == fs.files.end()) continue;
    for (std::size_t k = 0; k < it->second.size(); ++k)
      if (it->second[k] != 0) out.emplace_back(y, static_cast<int>(k), it->second[k]);
  }
  return out;
}

TEST(RecorderPause, FlagsGatheredBeforeAPauseGoToTheLastMinuteBeforeIt) {
  struct Case {
    const char* what;
    LocalDateTime before;  // the last tick before the machine sleeps
    LocalDateTime wake;    // the first tick after it
  };
  const Case cases[] = {
      {"stand-by from minute 100 to minute 500", {2026, 6, 1, 1, 40, 3}, {2026, 6, 1, 8, 20, 0}},
      {"asleep over new year", {2026, 12, 31, 20, 0, 3}, {2027, 1, 1, 8, 0, 0}},
      {"asleep from the last minute of a year", {2024, 12, 31, 23, 59, 3}, {2025, 1, 1, 0, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    FakeKeys keys;
    FakePointer pointer;
    FakeConnection connection;
    FakeFileSystem fs;
    Recorder recorder{{clock, keys, pointer, connection}, fs, kDir};
    auto tickAt = [&](LocalDateTime t) {
      clock.t = t;
      recorder.tick();
    };
    LocalDateTime start = c.before;
    start.second = 0;
    tickAt(start);  // start-up: writes the minute before
    keys.pressed = true;
    tickAt(c.before);  // a key in the minute before the pause
    keys.pressed = false;
    pointer.x = 700;  // the pointer stands elsewhere when the machine wakes
    tickAt(c.wake);
    LocalDateTime next = c.wake;
    next.minute += 1;
    tickAt(next);

    const int y0 = c.before.year, m0 = Minutenindex(c.before);
    const int y1 = c.wake.year, m1 = Minutenindex(c.wake);
    // The minute before the pause keeps its key and nothing of the wake-up; the minute of the
    // wake-up has the computer on only (the first tick after a pause is the pointer's reference);
    // the pause stays 0.
    const std::vector<std::tuple<int, int, int>> expected = {
        {y0, m0 - 1, PcAn}, {y0, m0, PcAn | Taste}, {y1, m1, PcAn}};
    const std::vector<std::tuple<int, int, int>> got = nonZeroBytes(fs, {y0, y1});
    EXPECT_EQ(got, expected);
  }
}

// Nobody touched the machine: the pointer standing away from 0 at a session's first tick, standing
// elsewhere after a stand-by, or input the desktop reports for the wake-up itself is no use of the
// mouse or input. Only a movement between two samples of the same run, or input reported by a later
// tick, counts.
TEST(RecorderReference, TheFirstTickOfARunIsOnlyTheReference) {
  struct Tick {
    int hour, minute, second;
    int x;
    bool input;  // the session reports input of unknown kind since the previous tick
  };
  struct Case {
    const char* what;
    std::vector<Tick> ticks;
    std::vector<std::tuple<int, int>> bytes;  // (minute of the day, value) of every written minute
  };
  const Case cases[] = {
      {"start with the pointer away from 0",
       {{10, 0, 33, 640, false}, {10, 0, 36, 640, false}, {10, 1, 0, 640, false}},
       {{599, PcAn}, {600, PcAn}}},
      {"a move between the first two samples",
       {{10, 0, 33, 640, false}, {10, 0, 36, 660, false}, {10, 1, 0, 660, false}},
       {{599, PcAn}, {600, PcAn | Maus}}},
      {"the pointer elsewhere after a stand-by",
       {{10, 0, 3, 640, false}, {10, 0, 57, 640, false}, {14, 0, 0, 900, false}, {14, 1, 0, 900, false}},
       {{599, PcAn}, {600, PcAn}, {840, PcAn}}},
      {"a move after the stand-by's first tick",
       {{10, 0, 3, 640, false},
        {10, 0, 57, 640, false},
        {14, 0, 0, 900, false},
        {14, 0, 3, 910, false},
        {14, 1, 0, 910, false}},
       {{599, PcAn}, {600, PcAn}, {840, PcAn | Maus}}},
      {"the wake-up reported as input",
       {{10, 0, 3, 640, false}, {10, 0, 57, 640, false}, {14, 0, 0, 640, true}, {14, 1, 0, 640, false}},
       {{599, PcAn}, {600, PcAn}, {840, PcAn}}},
      {"input reported by the tick after the wake-up",
       {{10, 0, 3, 640, false},
        {10, 0, 57, 640, false},
        {14, 0, 0, 640, true},
        {14, 0, 3, 640, true},
        {14, 1, 0, 640, false}},
       {{599, PcAn}, {600, PcAn}, {840, PcAn | Eingabe}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    FakeKeys keys;
    FakePointer pointer;
    FakeConnection connection;
    fake::FakeActivity activity;
    FakeFileSystem fs;
    Recorder recorder{{clock, keys, pointer, connection, &activity}, fs, kDir};
    for (const Tick& t : c.ticks) {
      clock.t = {2026, 6, 1, t.hour, t.minute, t.second};
      pointer.x = t.x;
      activity.seen = t.input;
      recorder.tick();
    }
    const int day = Minutenindex({2026, 6, 1, 0, 0, 0});
    std::vector<std::tuple<int, int>> got;
    for (const auto& [y, m, v] : nonZeroBytes(fs, {2026})) got.emplace_back(m - day, v);
    EXPECT_EQ(got, c.bytes);
  }
}

TEST_F(RecorderTest, StartDuringMinuteZeroWritesNothingUntilMinuteOne) {
  tickAt(2027, 1, 1, 0, 0, 10);
  EXPECT_EQ(fs.writes, 0);
  tickAt(2027, 1, 1, 0, 1, 0);
  EXPECT_EQ(byteAt(2027, 0), PcAn);
}

TEST_F(RecorderTest, YearCrossingWritesOldFileLastOffsetThenCreatesNewFile) {
  struct Case {
    int oldYear;
    int lastOffset;
  };
  for (const Case c : {Case{2026, 525'599}, Case{2024, 527'039}}) {
    SCOPED_TRACE(c.oldYear);
    fs.files.clear();
    tickAt(c.oldYear, 12, 31, 23, 59, 57);
    tickAt(c.oldYear + 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(byteAt(c.oldYear, c.lastOffset), PcAn);
    EXPECT_FALSE(fs.exists(Jahresdatei(kDir, c.oldYear + 1)));
    tickAt(c.oldYear + 1, 1, 1, 0, 0, 3);
    tickAt(c.oldYear + 1, 1, 1, 0, 1, 0);
    ASSERT_TRUE(fs.exists(Jahresdatei(kDir, c.oldYear + 1)));
    EXPECT_EQ(fs.files[Jahresdatei(kDir, c.oldYear + 1)].size(), kYearFileSize);
    EXPECT_EQ(byteAt(c.oldYear + 1, 0), PcAn);
  }
}

TEST_F(RecorderTest, RepeatedMinutesAfterClockGoesBackAreMerged) {
  // Daylight saving ends: 02:59 is followed by 02:00 again.
  pointer.x = 5;
  tickAt(2026, 10, 25, 2, 0, 0);
  keys.pressed = true;
  tickAt(2026, 10, 25, 2, 0, 30);
  keys.pressed = false;
  tickAt(2026, 10, 25, 2, 1, 0);  // 02:00 gets PcAn | Taste
  tickAt(2026, 10, 25, 2, 59, 57);
  tickAt(2026, 10, 25, 2, 0, 0);  // the clock goes back: 02:59 is written, 02:00 begins again
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 10, 25, 2, 59, 0})), PcAn);
  connection.up = true;
  tickAt(2026, 10, 25, 2, 1, 0);  // the repeated 02:00 adds PcAn | Online
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 10, 25, 2, 0, 0})), PcAn | Taste | Online);
}

TEST_F(RecorderTest, FailedWritesAreKeptAndWrittenWhenWritingWorksAgain) {
  fs.failWrite = "Read-only file system";
  tickAt(2026, 6, 1, 9, 0, 0);
  tickAt(2026, 6, 1, 9, 1, 0);
  tickAt(2026, 6, 1, 9, 2, 0);
  EXPECT_EQ(recorder.pendingCount(), 3u);
  ASSERT_EQ(observer.failures.size(), 1u);  // told once per episode
  EXPECT_EQ(observer.failures[0], "/prog/Brvo_26.log: Read-only file system");

  fs.failWrite.clear();
  tickAt(2026, 6, 1, 9, 3, 0);
  EXPECT_EQ(recorder.pendingCount(), 0u);
  EXPECT_EQ(observer.recoveries, 1);
  const int base = Minutenindex({2026, 6, 1, 9, 0, 0});
  for (int k = -1; k <= 2; ++k) EXPECT_EQ(byteAt(2026, base + k), PcAn) << k;

  // A second episode is reported again.
  fs.failCreate = "No space left on device";
  tickAt(2027, 1, 1, 0, 0, 0);  // after a gap: 09:03 goes into the existing file
  tickAt(2027, 1, 1, 0, 1, 0);  // minute 0 needs the new year's file
  EXPECT_EQ(observer.failures.size(), 2u);
}

TEST_F(RecorderTest, StartUpCreatesTheYearFileBeforeTheFirstTick) {
  clock.t = {2027, 1, 1, 0, 0, 10};  // minute 0: the first write is a minute away
  recorder.createYearFile();
  ASSERT_TRUE(fs.exists(Jahresdatei(kDir, 2027)));
  EXPECT_EQ(fs.files[Jahresdatei(kDir, 2027)].size(), kYearFileSize);
  EXPECT_EQ(fs.writes, 0);

  // An existing file is left as it is.
  fs.files[Jahresdatei(kDir, 2027)] = {PcAn, Taste};
  recorder.createYearFile();
  EXPECT_EQ(fs.files[Jahresdatei(kDir, 2027)], (std::vector<std::uint8_t>{PcAn, Taste}));
  EXPECT_TRUE(observer.failures.empty());
}

TEST_F(RecorderTest, StartUpCreationFailureIsReportedLikeAFailedWrite) {
  fs.failCreate = "Permission denied";
  clock.t = {2026, 6, 1, 9, 0, 0};
  recorder.createYearFile();
  EXPECT_FALSE(fs.exists(Jahresdatei(kDir, 2026)));
  ASSERT_EQ(observer.failures.size(), 1u);
  EXPECT_EQ(observer.failures[0], "/prog/Brvo_26.log: Permission denied");
  tickAt(2026, 6, 1, 9, 0, 3);  // the first write fails too: the same episode
  EXPECT_EQ(observer.failures.size(), 1u);
  EXPECT_EQ(recorder.pendingCount(), 1u);
  fs.failCreate.clear();
  tickAt(2026, 6, 1, 9, 1, 0);
  EXPECT_EQ(observer.recoveries, 1);
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 6, 1, 8, 59, 0})), PcAn);
}

TEST_F(RecorderTest, AYearFileDeletedWhileRunningIsToldOnceAndCreatedAnew) {
  const std::string file = Jahresdatei(kDir, 2026);
  tickAt(2026, 6, 1, 9, 0, 0);
  tickAt(2026, 6, 1, 9, 1, 0);
  fs.files.erase(file);
  tickAt(2026, 6, 1, 9, 2, 0);
  ASSERT_EQ(observer.vanished, std::vector<std::string>{file});
  EXPECT_EQ(fs.files[file].size(), kYearFileSize);
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 6, 1, 9, 1, 0})), PcAn);
  tickAt(2026, 6, 1, 9, 3, 0);
  EXPECT_EQ(observer.vanished.size(), 1u);  // in place again: nothing more to tell
  EXPECT_TRUE(observer.failures.empty());

  // Gone while it cannot be created: told once as gone, once as a failure, and the minutes wait.
  fs.files.erase(file);
  fs.failCreate = "Read-only file system";
  tickAt(2026, 6, 1, 9, 4, 0);
  tickAt(2026, 6, 1, 9, 5, 0);
  EXPECT_EQ(observer.vanished.size(), 2u);
  EXPECT_EQ(observer.failures.size(), 1u);
  EXPECT_EQ(recorder.pendingCount(), 2u);
  fs.failCreate.clear();
  tickAt(2026, 6, 1, 9, 6, 0);
  EXPECT_EQ(observer.vanished.size(), 2u);
  for (int mi = 3; mi <= 5; ++mi) EXPECT_EQ(byteAt(2026, Minutenindex({2026, 6, 1, 9, mi, 0})), PcAn) << mi;
}

TEST_F(RecorderTest, AFileThatWasNeverThereIsNotToldAsVanished) {
  tickAt(2026, 12, 31, 23, 59, 57);
  tickAt(2027, 1, 1, 0, 0, 0);
  tickAt(2027, 1, 1, 0, 1, 0);  // creates the new year's file
  EXPECT_TRUE(observer.vanished.empty());
  EXPECT_EQ(byteAt(2027, 0), PcAn);
}

TEST_F(RecorderTest, StartUpRemovesOnlyUnfinishedYearFiles) {
  for (const char* name :
       {"Brvo_26.log.a1B2c3", "Brvo_27.log.XXXXXX", "Brvo_26.log", "Brvo_26.log.bak", "Brvo_26.log.a1B2c",
        "Brvo_2x.log.a1B2c3", "Brvo_26.log.a1-2c3", "Notiz.log.a1B2c3"})
    fs.files[std::string(kDir) + name] = {1};
  fs.files["/elsewhere/Brvo_26.log.a1B2c3"] = {1};
  std::vector<std::string> removed = recorder.removeUnfinishedFiles();
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"Brvo_26.log.a1B2c3", "Brvo_27.log.XXXXXX"}));
  EXPECT_EQ(fs.files.size(), 7u);
  EXPECT_TRUE(fs.exists("/elsewhere/Brvo_26.log.a1B2c3"));
  EXPECT_TRUE(fs.exists("/prog/Brvo_26.log"));
}

// A session that tells only that input happened: the minute gets the value 8 and never a key or
// mouse flag guessed from it; the flag belongs to the minute whose ticks saw the input.
TEST(RecorderActivity, InputOfUnknownKindIsWrittenAsItsOwnValue) {
  FakeClock clock;
  FakeKeys keys;
  FakePointer pointer;
  FakeConnection connection;
  fake::FakeActivity activity;
  FakeFileSystem fs;
  Recorder recorder{{clock, keys, pointer, connection, &activity}, fs, kDir};
  auto tickAt = [&](int mi, int s) {
    clock.t = {2026, 5, 4, 9, mi, s};
    recorder.tick();
  };
  auto byteAt = [&](int mi) { return fs.at(Jahresdatei(kDir, 2026), Minutenindex({2026, 5, 4, 9, mi, 0})); };
  tickAt(10, 3);  // writes 9:09
  tickAt(10, 30);
  activity.seen = true;
  tickAt(10, 33);
  tickAt(10, 57);
  connection.up = true;
  tickAt(11, 0);  // closes 9:10
  tickAt(11, 57);
  tickAt(12, 0);  // closes 9:11: no input
  EXPECT_EQ(byteAt(10), PcAn | Eingabe | Online);
  EXPECT_EQ(byteAt(11), PcAn | Online);
  EXPECT_EQ(decodeMinutenbyte(byteAt(10)) & (kBitTaste | kBitMaus), 0u);  // never a guessed key or mouse
  EXPECT_TRUE(tasteOderMaus(byteAt(10)));
  EXPECT_FALSE(tasteOderMaus(byteAt(11)));
  EXPECT_EQ(activity.calls, 7);  // asked once per tick
}

TEST_F(RecorderTest, FlushWritesTheMinuteInProgress) {
  tickAt(2026, 6, 1, 9, 0, 0);
  EXPECT_EQ(fs.writes, 1);
  keys.pressed = true;
  tickAt(2026, 6, 1, 9, 0, 3);
  recorder.flush();
  EXPECT_EQ(byteAt(2026, Minutenindex({2026, 6, 1, 9, 0, 0})), PcAn | Taste);
  const int writes = fs.writes;
  recorder.flush();  // nothing gathered since
  EXPECT_EQ(fs.writes, writes);
}

}  // namespace
}  // namespace brv
