// The day magnifier: a full lupenform (read three days from a real year log file, draw the gradient,
// grid, labels and every bar of three hours of three fully recorded days, show the window) and one
// step of the measuring line under the pointer (restore, save and draw 91 points, readout). Runs on
// whatever Qt platform the environment selects; without a display the offscreen one.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <vector>

#include "magnifier/frm_lupe.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"

namespace {

using namespace brv;

// A temporary program directory with a 2026 year log file whose March has every flag in every minute.
struct RecordedMarch {
  std::filesystem::path dir;
  std::string file;
  RecordedMarch() {
    char tmpl[] = "/tmp/brv-bench-lupe-XXXXXX";
    dir = mkdtemp(tmpl);
    Var_Setzen(dir.string());
    file = (dir / "Brvo_26.log").string();
    std::vector<char> bytes(kYearFileSize, 0);
    for (std::uint64_t i = dayOffset(dayOfYear(2026, 3, 1)); i < dayOffset(dayOfYear(2026, 4, 1)); ++i)
      bytes[i] = char(240);
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  ~RecordedMarch() { std::filesystem::remove_all(dir); }
};

// A magnifier drawn once and shown, at 10:00 of 15 March of the recorded file.
struct ShownMagnifier {
  RecordedMarch march;
  PosixFileSystem files;
  frmLupe w{files};
  ShownMagnifier() {
    w.lupenform(1500, 2000, 15, 10, 3, 2026, 31, march.file);
    QCoreApplication::processEvents();
  }
};

void BM_Lupenform(benchmark::State& state) {
  ShownMagnifier shown;
  frmLupe& w = shown.w;
  const RecordedMarch& march = shown.march;
  for (auto _ : state) {
    w.lupenform(1500, 2000, 15, 10, 3, 2026, 31, march.file);
  }
}
BENCHMARK(BM_Lupenform)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveStep(benchmark::State& state) {
  ShownMagnifier shown;
  frmLupe& w = shown.w;
  double x = 600;
  for (auto _ : state) {
    w.Form_MouseMove(x, 900);
    x = x >= 5990 ? 600 : x + 15;  // one pixel further each step, as a moving pointer goes
  }
}
BENCHMARK(BM_PointerMoveStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// main: bench/window_bench_main.cpp
