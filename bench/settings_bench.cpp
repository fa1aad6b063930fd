// Reading the working-time settings file at its worst: the window reads it at each opening on the
// thread of the recorder's ticks, so even a hostile file must cost far less than a tick (3 s).
// A line of nearly 64 KiB (the largest file read) of escape characters, a file of 30,000 bad lines,
// and a file too large, refused after fstat.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "evaluation/arbeitszeit_settings.h"

namespace brv {
namespace {

class SettingsFiles {
 public:
  SettingsFiles() {
    char tmpl[] = "/tmp/brv-settings-bench.XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::ofstream(path("one-line.ini"))
        << "[Arbeitszeit]\nSoll=" << std::string(kMaxSettingsFileBytes - 30, '\x1b') << "\n";
    std::ofstream many(path("many-lines.ini"));
    many << "[Arbeitszeit]\n";
    for (int i = 0; i < 30000; ++i) many << "x\n";
    many.close();
    std::ofstream(path("too-large.ini")) << "[Arbeitszeit]\n";
    std::filesystem::resize_file(path("too-large.ini"), 100 * 1024 * 1024);  // sparse
  }
  ~SettingsFiles() { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

void readFile(benchmark::State& state, const char* name) {
  static const SettingsFiles files;
  const std::string p = files.path(name);
  for (auto _ : state) {
    ArbeitszeitSettings s = readArbeitszeitSettings(p);
    benchmark::DoNotOptimize(s);
  }
}

void BM_LineOf64KiB(benchmark::State& state) {
  readFile(state, "one-line.ini");
}
void BM_ThirtyThousandBadLines(benchmark::State& state) {
  readFile(state, "many-lines.ini");
}
void BM_FileOf100MiB(benchmark::State& state) {
  readFile(state, "too-large.ini");
}
BENCHMARK(BM_LineOf64KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThirtyThousandBadLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileOf100MiB)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brv

BENCHMARK_MAIN();
