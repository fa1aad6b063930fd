// Cost of the once-a-minute look of the reminders before a limit of the working day, on a real data
// folder in /tmp (the page cache holds it after the first run): a 2026 year file with 08:00-12:00 and
// 12:45-17:10 recorded on every weekday, and an entries file of a hundred lines. Measured: the core's
// reading of today alone, and the program's whole look (ErinnerungsDienst::minuteWritten) with the
// reminders off (the settings file's stat) and on.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/erinnerungs_dienst.h"
#include "evaluation/erinnerungen.h"
#include "fakes/fakes.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

struct Data {
  std::string folder;
  Data() {
    folder =
        (std::filesystem::temp_directory_path() / ("brv_erinnerungen_bench_" + std::to_string(::getpid())))
            .string() +
        "/";
    std::filesystem::create_directories(folder);
    std::vector<char> year(kYearFileSize, 0);
    std::string entries = "# Termine 2026\n";
    for (int d = 1; d <= 365; ++d) {
      const int wd = weekday(2026, 1, 1) + d - 1;  // 1 = Sunday
      if (wd % 7 == 1 || wd % 7 == 0) continue;    // Sunday, Saturday
      const auto offset = static_cast<std::size_t>(d - 1) * kMinutesPerDay;
      for (int m = 8 * 60; m < 17 * 60 + 10; ++m)
        if (m < 12 * 60 || m >= 12 * 60 + 45) year[offset + static_cast<std::size_t>(m)] = PcAn | Taste;
    }
    for (int i = 0; i < 100; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "2026-%02d-%02d +17:30-19:00 Kundentermin\n", 1 + i / 9,
                    1 + (i % 9) * 3);
      entries += line;
    }
    std::ofstream(Jahresdatei(folder, 2026), std::ios::binary)
        .write(year.data(), static_cast<long>(year.size()));
    std::ofstream(arbeitszeitDatei(folder, 2026), std::ios::binary) << entries;
  }
  ~Data() { std::filesystem::remove_all(folder); }
};

const Data& data() {
  static const Data d;
  return d;
}

// Today's working time and breaks as the reminders read them: 16:00 on Monday 7 December (the
// entries file read whole, the day's 1440 bytes, the rule twice).
void BM_ErinnerungStand(benchmark::State& state) {
  PosixFileSystem fs;
  const LocalDateTime jetzt{2026, 12, 7, 16, 0, 0};
  for (auto _ : state) {
    std::optional<ArbeitstagStand> s = leseArbeitstagStand(fs, data().folder, jetzt);
    if (!s) state.SkipWithError("today could not be read");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ErinnerungStand)->Unit(benchmark::kMicrosecond);

// The program's look after a written minute, each iteration a new minute of the clock: with the
// reminders off (0) only the settings file's stat; on (1) the stat and today read.
void BM_ErinnerungsDienst(benchmark::State& state) {
  PosixFileSystem fs;
  fake::FakeClock clock;
  const std::string ini = data().folder + "brenvolat.ini";
  std::ofstream(ini) << "[Arbeitszeit]\nErinnerungen=" << (state.range(0) ? "ja" : "nein") << "\n";
  int sent = 0;
  ErinnerungsDienst dienst(fs, clock, data().folder, ini,
                           [&](const QString&, const QString&, std::function<void()>) { ++sent; });
  long i = 0;
  for (auto _ : state) {
    const int m = static_cast<int>(i++ % 60);
    clock.t = {2026, 12, 7, 16, m, 0};
    dienst.minuteWritten();
  }
  benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_ErinnerungsDienst)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brv

BENCHMARK_MAIN();
