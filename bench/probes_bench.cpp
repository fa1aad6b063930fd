// Cost of the real probes one recorder tick asks: keys and pointer from the X server, the
// routing tables, the clock; and a whole tick with all of them. The X11 benchmarks need an X
// server with XInput 2 (DISPLAY); without one they are left out and the program says so.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/linux_platform.h"
#include "platform/platform.h"
#include "platform/x11_input.h"
#include "recorder/recorder.h"
#include "tick_support.h"

namespace brv {
namespace {

using bench::NoFiles;

void BM_RouteProbe(benchmark::State& state) {
  RouteConnectionProbe probe;
  for (auto _ : state) benchmark::DoNotOptimize(probe.online());
}

void BM_SystemClock(benchmark::State& state) {
  SystemClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(clock.now());
}

void BM_X11Keys(benchmark::State& state, X11Input* x) {
  for (auto _ : state) benchmark::DoNotOptimize(x->anyKeyPressed());
}

void BM_X11Pointer(benchmark::State& state, X11Input* x) {
  for (auto _ : state) benchmark::DoNotOptimize(x->pointerX());
}

// One tick as the program makes it: X11 keys and pointer, routing tables, the state machine.
void BM_TickRealProbes(benchmark::State& state, X11Input* x) {
  fake::FakeClock clock;
  bench::standStill(clock);
  RouteConnectionProbe route;
  NoFiles files;
  Recorder recorder({clock, *x, *x, route}, files, "/prog/");
  recorder.tick();
  for (auto _ : state) recorder.tick();
}

}  // namespace
}  // namespace brv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_RouteProbe", brv::BM_RouteProbe);
  benchmark::RegisterBenchmark("BM_SystemClock", brv::BM_SystemClock);
  const std::unique_ptr<brv::X11Input> x = brv::X11Input::open();
  if (x) {
    benchmark::RegisterBenchmark("BM_X11Keys", brv::BM_X11Keys, x.get());
    benchmark::RegisterBenchmark("BM_X11Pointer", brv::BM_X11Pointer, x.get());
    benchmark::RegisterBenchmark("BM_TickRealProbes", brv::BM_TickRealProbes, x.get());
  } else {
    std::fprintf(stderr, "No X server with XInput 2 (DISPLAY): the X11 benchmarks are skipped.\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
