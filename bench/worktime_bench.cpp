// The working-time window: from Ctrl+A in the month window to the month's table drawn and the window
// exposed, on a year file with every minute of the year recorded (the most work a month can give).

#include <benchmark/benchmark.h>
#include <QtTest>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/file_system.h"
#include "shared/settings.h"
#include "shared/year_log.h"

namespace {

using namespace brv;

// A program folder with a 2024 year file whose every minute has key and mouse input.
struct FullYear {
  std::string dir;
  FullYear() {
    char tmpl[] = "/tmp/brv-worktime-bench-XXXXXX";
    dir = std::string(mkdtemp(tmpl)) + "/";
    std::ofstream(dir + "Brvo_24.log", std::ios::binary) << std::string(kYearFileSize, char(16 | 32 | 64));
    Var_Setzen(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);  // no settings file: the defaults
  }
  ~FullYear() {
    std::remove((dir + "Brvo_24.log").c_str());
    std::remove(dir.c_str());
  }
};

void BM_CtrlAToDrawnWorkTimeWindow(benchmark::State& state) {
  FullYear year;
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2024, 3, 20, 10, 0, 0};
  fake::FakeUserName user;
  user.name = "anna";
  ViewerWindows viewer(files, clock, user);
  viewer.Viewer_Starten();
  frmGrafik* month = viewer.monthWindow();
  if (!QTest::qWaitForWindowActive(month, 5000)) state.SkipWithError("month window not active");
  for (auto _ : state) {
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    frmArbeitszeit* w = viewer.workTimeWindow();
    if (!w || !QTest::qWaitForWindowExposed(w, 5000)) state.SkipWithError("working-time window not shown");
    QCoreApplication::processEvents();
    state.PauseTiming();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    month->activateWindow();
    if (!QTest::qWaitForWindowActive(month, 5000)) state.SkipWithError("month window not active again");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CtrlAToDrawnWorkTimeWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// main: bench/window_bench_main.cpp
