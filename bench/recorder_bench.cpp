// Cost of one recorder tick on the core alone, with fake probes: the ordinary tick (no file
// access), the first tick of a minute writing into an in-memory file, and the same writing a real
// year log file (open, read, write, fdatasync, close).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fakes/fakes.h"
#include "posixfs/posix_file_system.h"
#include "recorder/recorder.h"

namespace brv {
namespace {

struct Fakes {
  fake::FakeClock clock;
  fake::FakeKeys keys;
  fake::FakePointer pointer;
  fake::FakeConnection connection;
  RecorderProbes probes() { return {clock, keys, pointer, connection}; }
};

// A tick inside the minute of the last write: sample, OR the flags, done.
void BM_TickSameMinute(benchmark::State& state) {
  Fakes f;
  fake::FakeFileSystem fs;
  Recorder recorder(f.probes(), fs, "/prog/");
  f.clock.t = {2026, 6, 15, 10, 0, 30};
  recorder.tick();  // the first tick writes the minute before
  for (auto _ : state) {
    f.pointer.x ^= 1;
    f.keys.pressed = !f.keys.pressed;
    recorder.tick();
  }
}
BENCHMARK(BM_TickSameMinute);

// Sets the fake clock to minute i of a day in June, so that every iteration is a new minute.
void setMinute(fake::FakeClock& clock, long i) {
  const int m = static_cast<int>(i % 1440);
  clock.t = {2026, 6, 15, m / 60, m % 60, 0};
}

void BM_TickNewMinuteInMemory(benchmark::State& state) {
  Fakes f;
  fake::FakeFileSystem fs;
  Recorder recorder(f.probes(), fs, "/prog/");
  long i = 1;
  setMinute(f.clock, 0);
  recorder.tick();
  for (auto _ : state) {
    setMinute(f.clock, i++);
    recorder.tick();
  }
}
BENCHMARK(BM_TickNewMinuteInMemory);

void BM_TickNewMinuteRealFile(benchmark::State& state) {
  char dirTemplate[] = "/tmp/brv-bench.XXXXXX";
  const char* dir = ::mkdtemp(dirTemplate);
  if (!dir) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  Fakes f;
  PosixFileSystem fs;
  Recorder recorder(f.probes(), fs, std::string(dir) + "/");
  long i = 1;
  setMinute(f.clock, 0);
  recorder.tick();  // creates the year log file, outside the measurement
  for (auto _ : state) {
    setMinute(f.clock, i++);
    recorder.tick();
  }
  if (recorder.failing()) state.SkipWithError("writing the year log file failed");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TickNewMinuteRealFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brv

BENCHMARK_MAIN();
