// Cost of a recorder tick on a Wayland session with the ext_idle_notifier_v1 backend, against the
// tests' compositor (tests/fakes/fake_compositor.h) on a socket in a temporary runtime directory:
// the backend's call alone, with and without events waiting, on version 2 and on version 1 of the
// protocol, a whole tick as the program makes it there (keys and pointer inert, routing tables, the
// state machine), and the calls while the compositor is gone: those between attempts and an attempt
// to connect again (no socket file, or one nobody listens on).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fakes/fake_compositor.h"
#include "fakes/fakes.h"
#include "platform/ext_idle_notify.h"
#include "platform/linux_platform.h"
#include "recorder/recorder.h"
#include "tick_support.h"

namespace brv {
namespace {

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
  fake::FakeClock clock;
  bench::standStill(clock);
  fake::FakeKeys keys;
  fake::FakePointer pointer;
  RouteConnectionProbe route;
  NoFiles files;
  Recorder recorder({clock, keys, pointer, route, probe}, files, "/prog/");
  recorder.tick();
  for (auto _ : state) recorder.tick();
}

// Calls while the compositor is gone. `attempt` false: between two attempts (the clock stands
// still); true: every call is due to connect again (the clock moves by the interval each call).
// `stale`: the compositor left its socket file behind (a crash), so connecting is refused instead of
// finding no file.
void BM_ExtIdleGone(benchmark::State& state, bool attempt, bool stale) {
  const std::string name = "wayland-gone";
  const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name;
  const std::string display = std::getenv("WAYLAND_DISPLAY");
  setenv("WAYLAND_DISPLAY", name.c_str(), 1);
  std::chrono::steady_clock::time_point now{};
  ExtIdleOptions options;
  options.now = [&now] { return now; };
  std::unique_ptr<ExtIdleProbe> probe;
  {
    fake::FakeCompositor compositor(std::getenv("XDG_RUNTIME_DIR"), name);
    probe = openExtIdleNotifier(options);
  }
  if (stale) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) probe.reset();
    if (fd >= 0) close(fd);
  }
  if (probe) {
    probe->inputSinceLastCall();  // sees the loss
    for (auto _ : state) {
      if (attempt) now += options.reconnectEvery;
      benchmark::DoNotOptimize(probe->inputSinceLastCall());
    }
  } else {
    state.SkipWithError("the backend did not open, or no stale socket");
  }
  unlink(path.c_str());
  setenv("WAYLAND_DISPLAY", display.c_str(), 1);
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
    brv::fake::FakeCompositor compositorV1(dir, "wayland-bench-v1", {.notifierVersion = 1});
    const std::unique_ptr<brv::ActivityProbe> probe = brv::openExtIdleNotifier();
    setenv("WAYLAND_DISPLAY", "wayland-bench-v1", 1);
    const std::unique_ptr<brv::ActivityProbe> probeV1 = brv::openExtIdleNotifier();
    setenv("WAYLAND_DISPLAY", "wayland-bench", 1);
    if (probe && probeV1) {
      // Idle first, as between a user's key presses.
      compositor.sendIdled();
      compositorV1.sendIdled();
      benchmark::RegisterBenchmark("BM_ExtIdleQuiet/v2", brv::BM_ExtIdleQuiet, probe.get());
      benchmark::RegisterBenchmark("BM_ExtIdleQuiet/v1", brv::BM_ExtIdleQuiet, probeV1.get());
      benchmark::RegisterBenchmark("BM_ExtIdleAfterInput/v2", brv::BM_ExtIdleAfterInput, probe.get(),
                                   &compositor);
      benchmark::RegisterBenchmark("BM_ExtIdleAfterInput/v1", brv::BM_ExtIdleAfterInput, probeV1.get(),
                                   &compositorV1);
      benchmark::RegisterBenchmark("BM_TickExtIdle/v2", brv::BM_TickExtIdle, probe.get());
      benchmark::RegisterBenchmark("BM_TickExtIdle/v1", brv::BM_TickExtIdle, probeV1.get());
      benchmark::RegisterBenchmark("BM_ExtIdleGone/between_attempts", brv::BM_ExtIdleGone, false, false);
      benchmark::RegisterBenchmark("BM_ExtIdleGone/attempt_no_socket", brv::BM_ExtIdleGone, true, false);
      benchmark::RegisterBenchmark("BM_ExtIdleGone/attempt_stale_socket", brv::BM_ExtIdleGone, true, true);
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
