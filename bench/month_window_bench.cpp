// The month window opened as a left click on the tray icon opens it: the window created and loaded
// (layout, caption bar, GRAFIK, DATEILESEN of a fully recorded month) and shown until the window
// system has exposed it and it has painted. Runs on whatever Qt platform the environment selects:
// under Xvfb (DISPLAY set) that is the real X11 path, without a display the offscreen one.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"

namespace {

using namespace brv;

void BM_TrayClickToDrawnWindow(benchmark::State& state) {
  char tmpl[] = "/tmp/brv-bench-window-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  Var_Setzen(dir.string());
  {
    // Every minute of December recorded with all four flags.
    std::vector<char> bytes(kYearFileSize, 0);
    for (std::uint64_t i = dayOffset(dayOfYear(2026, 12, 1)); i < dayOffset(366); ++i) bytes[i] = char(240);
    std::ofstream(dir / "Brvo_26.log", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2026, 12, 31, 12, 0, 0};
  fake::FakeUserName user;
  user.name = "anna";
  for (auto _ : state) {
    ViewerWindows viewer(files, clock, user);
    viewer.Viewer_Starten();
    if (!QTest::qWaitForWindowExposed(viewer.monthWindow(), 5000)) state.SkipWithError("window not exposed");
    QCoreApplication::processEvents();
    state.PauseTiming();
    viewer.monthWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TrayClickToDrawnWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// main: bench/window_bench_main.cpp
