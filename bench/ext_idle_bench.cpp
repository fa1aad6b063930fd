// Cost of a recorder tick on a Wayland session with the ext_idle_notifier_v1 backend, against the
// tests' compositor (tests/fakes/fake_compositor.h) on a socket in a temporary runtime directory:
// the backend's call alone, with and without events waiting, and a whole tick as the program makes
// it there (keys and pointer inert, routing tables, the state machine).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fakes/fake_compositor.h"
#include "fakes/fakes.h"
#include "platform/ext_idle_notify.h"
#include "platform/linux_platform.h"
#include "recorder/recorder.h"
#include "tick_support.h"

namespace brv {
namespace {

using bench::FixedClock;
using bench::NoFiles;

// The usual tick: nothing came from the compositor since the previous one.
void BM_ExtIdleQuiet(benchmark::State& state, ActivityProbe* probe) {
  for (auto _ : state) benchmark::DoNotOptimize(probe->inputSinceLastCall());
}

// A tick after input: `resumed` and `idled` wait in the socket and are read and dispatched.
void BM_ExtIdleAfterInput(benchmark::State& state, ActivityProbe* probe, fake::FakeCompositor* compositor) {
  for (auto _ : state) {
    state.PauseTiming();
    compositor->sendResumed();
    compositor->sendIdled();
    state.ResumeTiming();
    benchmark::DoNotOptimize(probe->inputSinceLastCall());
  }
}

// One tick as the program makes it on such a session.
void BM_TickExtIdle(benchmark::State& state, ActivityProbe* probe) {
  FixedClock clock;
  fake::FakeKeys keys;
  fake::FakePointer pointer;
  RouteConnectionProbe route;
  NoFiles files;
  Recorder recorder({clock, keys, pointer, route, probe}, files, "/prog/");
  recorder.tick();
  for (auto _ : state) recorder.tick();
}

}  // namespace
}  // namespace brv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char dir[] = "/tmp/brv-wayland-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  setenv("XDG_RUNTIME_DIR", dir, 1);
  setenv("WAYLAND_DISPLAY", "wayland-bench", 1);
  unsetenv("WAYLAND_SOCKET");
  int status = 0;
  {
    brv::fake::FakeCompositor compositor(dir, "wayland-bench");
    const std::unique_ptr<brv::ActivityProbe> probe = brv::openExtIdleNotifier();
    if (probe) {
      // Idle first, as between a user's key presses.
      compositor.sendIdled();
      benchmark::RegisterBenchmark("BM_ExtIdleQuiet", brv::BM_ExtIdleQuiet, probe.get());
      benchmark::RegisterBenchmark("BM_ExtIdleAfterInput", brv::BM_ExtIdleAfterInput, probe.get(),
                                   &compositor);
      benchmark::RegisterBenchmark("BM_TickExtIdle", brv::BM_TickExtIdle, probe.get());
      benchmark::RunSpecifiedBenchmarks();
    } else {
      std::fprintf(stderr, "The backend did not open on the test compositor.\n");
      status = 1;
    }
  }
  std::filesystem::remove_all(dir);
  benchmark::Shutdown();
  return status;
}
