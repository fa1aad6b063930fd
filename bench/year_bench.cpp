// The year window: the evaluation of a whole year alone (core), and a whole year read and drawn in
// the window as VAR_ANMELDEN does it (every minute of the year recorded with all four flags, real
// file in /tmp). Runs on whatever Qt platform the environment selects; without a display offscreen.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/viewer_windows.h"
#include "evaluation/year_core.h"
#include "fakes/fakes.h"
#include "posixfs/posix_file_system.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "year/frm_dia.h"

namespace {

using namespace brv;

struct FullYear {
  std::filesystem::path dir;
  FullYear() {
    char tmpl[] = "/tmp/brv-bench-year-XXXXXX";
    dir = mkdtemp(tmpl);
    Var_Setzen(dir.string());
    const std::vector<char> bytes(kYearFileSize, char(240));
    std::ofstream(dir / "Brvo_26.log", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  ~FullYear() { std::filesystem::remove_all(dir); }
  std::string file() const { return (dir / "Brvo_26.log").string(); }
};

// The read goes on in the event loop after VAR_ANMELDEN has returned: until its end.
void waitForRead(frmDia& window) {
  if (!window.reading()) return;
  QEventLoop loop;
  QObject::connect(&window, &frmDia::readEnded, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_YearEvaluationOnly(benchmark::State& state) {
  FullYear year;
  PosixFileSystem files;
  YearReader reader(files);
  for (auto _ : state) {
    reader.startYear(year.file(), 2026);
    int total = 0;
    for (int m = 1; m <= 12; ++m) total += reader.readMonth(m, 1).total();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_YearEvaluationOnly)->Unit(benchmark::kMillisecond);

void BM_YearReadAndDrawn(benchmark::State& state) {
  FullYear year;
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2026, 12, 31, 12, 0, 0};
  frmDia window(files, clock);
  window.Form_Load();
  for (auto _ : state) {
    window.VAR_ANMELDEN(2026);
    waitForRead(window);
    if (window.JahresMinuten != 525600) state.SkipWithError("the year was not read in full");
  }
}
BENCHMARK(BM_YearReadAndDrawn)->Unit(benchmark::kMillisecond);

// Ctrl+J in the month window to the year window drawn: the key through the window system's shortcut
// handling, the window created and exposed, the year read and drawn month by month in the event loop,
// and what is left to paint painted.
void BM_CtrlJToDrawnYearWindow(benchmark::State& state) {
  FullYear year;
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2026, 12, 31, 12, 0, 0};
  fake::FakeUserName user;
  user.name = "anna";
  ViewerWindows viewer(files, clock, user);
  viewer.Viewer_Starten();
  frmGrafik* month = viewer.monthWindow();
  if (!QTest::qWaitForWindowActive(month, 5000)) state.SkipWithError("month window not active");
  for (auto _ : state) {
    QTest::keyClick(month, Qt::Key_J, Qt::ControlModifier);
    frmDia* dia = viewer.yearWindow();
    if (!dia || !QTest::qWaitForWindowExposed(dia, 5000)) state.SkipWithError("year window not shown");
    waitForRead(*dia);
    QCoreApplication::processEvents();
    state.PauseTiming();
    dia->Command1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    month->activateWindow();
    if (!QTest::qWaitForWindowActive(month, 5000)) state.SkipWithError("month window not active again");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CtrlJToDrawnYearWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// main: bench/window_bench_main.cpp
