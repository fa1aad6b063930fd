// The month chart drawn into a canvas of the month window's size: the frame (GRAFIK) and the month
// read from a year log file on disk (DATEILESEN), for a month recorded in every minute and for an
// empty month. The canvas keeps its replay record (for printouts) unless a name says "WithoutRecord":
// the month window draws so on the screen.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "canvas/twip_canvas.h"
#include "fakes/fakes.h"
#include "month/month_chart.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"

namespace {

using namespace brv;

struct Fixture {
  std::filesystem::path dir;
  PosixFileSystem files;
  fake::FakeClock clock;
  MonthState state;
  // Inner size of the month window, 11018 x 8339 twips, at 96 dpi.
  TwipCanvas canvas{QSize(735, 556)};

  explicit Fixture(std::uint8_t minuteByte) {
    char tmpl[] = "/tmp/brv-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    Var_Setzen(dir.string());
    clock.t = {2004, 3, 17, 12, 0, 0};
    // March 2004, 31 days, every minute holding `minuteByte`.
    std::vector<char> bytes(kYearFileSize, 0);
    const std::size_t from = dayOffset(dayOfYear(2004, 3, 1));
    std::fill(bytes.begin() + static_cast<long>(from),
              bytes.begin() + static_cast<long>(from + 31 * kMinutesPerDay), static_cast<char>(minuteByte));
    std::ofstream(dir / "Brvo_04.log", std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    state.GrafJahr = 2004;
    state.GrafMonat = 3;
    canvas.setBackColour(rgb(192, 255, 255));
  }
  ~Fixture() { std::filesystem::remove_all(dir); }
};

void run(benchmark::State& st, std::uint8_t minuteByte, bool frame, bool bars, bool record = true) {
  Fixture f(minuteByte);
  f.canvas.setReplayKept(record);
  MonthChart chart(f.state, f.canvas, f.files, f.clock);
  chart.GRAFIK();
  for (auto _ : st) {
    if (frame) chart.GRAFIK();
    if (bars) chart.DATEILESEN();
    benchmark::DoNotOptimize(f.canvas.image().constBits());
  }
}

void BM_MonthChart_Full(benchmark::State& st) {
  run(st, 240, true, true);
}
void BM_MonthChart_FullWithoutRecord(benchmark::State& st) {
  run(st, 240, true, true, false);
}
void BM_MonthChart_Empty(benchmark::State& st) {
  run(st, 0, true, true);
}
void BM_Grafik(benchmark::State& st) {
  run(st, 0, true, false);
}
void BM_Dateilesen_Full(benchmark::State& st) {
  run(st, 240, false, true);
}
void BM_Dateilesen_FullWithoutRecord(benchmark::State& st) {
  run(st, 240, false, true, false);
}

BENCHMARK(BM_MonthChart_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthChart_FullWithoutRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthChart_Empty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grafik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dateilesen_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dateilesen_FullWithoutRecord)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);  // fonts need the application object
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
