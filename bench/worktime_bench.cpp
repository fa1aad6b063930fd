// The working-time window: from Ctrl+A in the month window to the month's table drawn and the window
// exposed, on a year file with every minute of the year recorded (the most work a month can give);
// and the same for December with the time sheet: holidays, a hundred entries and a balance running
// from 1 January, so that the whole year is read and evaluated for the balance carried in.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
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
// With `sheet`, also a settings file with the time sheet's keys and an entries file of a hundred
// entries (absences and corrections spread over the year).
struct FullYear {
  std::string dir;
  explicit FullYear(bool sheet = false) {
    char tmpl[] = "/tmp/brv-worktime-bench-XXXXXX";
    dir = std::string(mkdtemp(tmpl)) + "/";
    std::ofstream(dir + "Brvo_24.log", std::ios::binary) << std::string(kYearFileSize, char(16 | 32 | 64));
    Var_Setzen(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);  // no settings file: the defaults
    if (!sheet) return;
    mkdir((dir + "brenvolat").c_str(), 0700);
    std::ofstream(dir + "brenvolat/brenvolat.ini")
        << "[Arbeitszeit]\nSoll=8:00\nBundesland=BY\nFreie_Tage=24.12., 31.12.\nSaldo_Start=+3:30\n"
           "Saldo_ab=2024-01-01\nUrlaubstage=30\n";
    std::ofstream entries(dir + "Arbeitszeit_24.txt");
    static const char* const kinds[] = {"Urlaub",
                                        "½ Urlaub",
                                        "Krank",
                                        "Gleittag",
                                        "Frei",
                                        "+18:00-20:00 Kundentermin",
                                        "-12:00-12:30 privat"};
    for (int i = 0; i < 100; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "2024-%02d-%02d %s\n", 1 + i % 12, 1 + (i * 11) % 28, kinds[i % 7]);
      entries << line;
    }
  }
  ~FullYear() {
    std::remove((dir + "Brvo_24.log").c_str());
    std::remove((dir + "Arbeitszeit_24.txt").c_str());
    std::remove((dir + "brenvolat/brenvolat.ini").c_str());
    std::remove((dir + "brenvolat").c_str());
    std::remove(dir.c_str());
  }
};

void BM_CtrlAToDrawnWorkTimeWindow(benchmark::State& state) {
  const bool sheet = state.range(0) != 0;
  FullYear year(sheet);
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2024, sheet ? 12 : 3, 20, 10, 0, 0};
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
    if (w && w->table().zeitblatt != sheet) state.SkipWithError("the time sheet is not as prepared");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    month->activateWindow();
    if (!QTest::qWaitForWindowActive(month, 5000)) state.SkipWithError("month window not active again");
    state.ResumeTiming();
  }
}
// 0: March, no settings file; 1: December of the time sheet.
BENCHMARK(BM_CtrlAToDrawnWorkTimeWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// main: bench/window_bench_main.cpp
