// Cost of a year's time sheet as the report and the working-time window gather it: the year file, an
// entries file of a hundred entries, Bayern's holidays and the running balance from 1 January, read
// through the real file system from a temporary folder (the page cache holds it after the first run).
// Measured for the whole year with its twelve-month overview and for December's table, whose balance
// carried in needs the eleven months before.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/zeitblatt.h"
#include "posixfs/posix_file_system.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

using namespace std::chrono;

const DayClockSource kRegular = [](year_month_day) { return regularDay(); };

// A data folder with 2026 recorded on every weekday (08:00-12:00, 12:45-17:10) and a hundred entries.
struct Data {
  std::string folder;
  ArbeitszeitSettings settings;
  Data() {
    folder = (std::filesystem::temp_directory_path() / ("brv_zeitblatt_bench_" + std::to_string(::getpid())))
                 .string() +
             "/";
    std::filesystem::create_directories(folder);
    std::vector<char> year(kYearFileSize, 0);
    std::string entries = "# Urlaub, Krankheit und Termine 2026\n";
    int count = 0;
    for (sys_days d{2026y / 1 / 1}; d <= sys_days{2026y / 12 / 31}; d += days{1}) {
      const weekday wd{d};
      if (wd == Saturday || wd == Sunday) continue;
      const auto offset = static_cast<std::size_t>((d - sys_days{2026y / 1 / 1}).count()) * kMinutesPerDay;
      for (int m = 8 * 60; m < 17 * 60 + 10; ++m)
        if (m < 12 * 60 || m >= 12 * 60 + 45) year[offset + static_cast<std::size_t>(m)] = PcAn | Taste;
      const unsigned day = static_cast<unsigned>(year_month_day{d}.day());
      if (count < 100 && day % 3 == 0) {
        ArbeitszeitEintrag e;
        e.datum = year_month_day{d};
        if (count % 4 == 0) {
          e.art = ArbeitszeitEintrag::Art::Korrektur;
          e.korrektur = {true, 17 * 60 + 30, 19 * 60, "Kundentermin"};
        } else if (count % 4 == 1) {
          e.art = ArbeitszeitEintrag::Art::Korrektur;
          e.korrektur = {false, 12 * 60 + 45, 13 * 60 + 15, "privat"};
        } else {
          e.abwesenheit = count % 4 == 2 ? Abwesenheit::Urlaub : Abwesenheit::Krank;
          e.halb = count % 8 == 3;
        }
        entries += formatEintrag(e) + "\n";
        ++count;
      }
    }
    std::ofstream(Jahresdatei(folder, 2026), std::ios::binary)
        .write(year.data(), static_cast<long>(year.size()));
    std::ofstream(arbeitszeitDatei(folder, 2026), std::ios::binary) << entries;
    for (std::size_t d = 0; d < 5; ++d) settings.rule.soll[d] = 8 * 60;
    settings.bundesland = Bundesland::BY;
    settings.freieTage = parseFreieTage("24.12., 31.12.").tage;
    settings.saldoStart = 3 * 60 + 30;
    settings.saldoAb = 2026y / 1 / 1;
    settings.urlaubstageHalbe = 60;
  }
  ~Data() { std::filesystem::remove_all(folder); }
};

const Data& data() {
  static const Data d;
  return d;
}

void BM_ZeitblattJahr(benchmark::State& state) {
  PosixFileSystem fs;
  for (auto _ : state) {
    Zeitblatt z;
    std::string error;
    if (!readZeitblatt(fs, {data().folder}, data().settings, sys_days{2026y / 1 / 1},
                       sys_days{2026y / 12 / 31}, sys_days{2026y / 12 / 13}, z, error, kRegular))
      state.SkipWithError(error.c_str());
    ZeitblattJahr j = zeitblattJahr(z);
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_ZeitblattJahr)->Unit(benchmark::kMillisecond);

void BM_ZeitblattDezember(benchmark::State& state) {
  PosixFileSystem fs;
  for (auto _ : state) {
    Zeitblatt z;
    std::string error;
    if (!readZeitblatt(fs, {data().folder}, data().settings, sys_days{2026y / 12 / 1},
                       sys_days{2026y / 12 / 31}, sys_days{2026y / 12 / 13}, z, error, kRegular))
      state.SkipWithError(error.c_str());
    ArbeitszeitMonthTable t = arbeitszeitMonthTable(2026, 12, std::move(z));
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_ZeitblattDezember)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brv

BENCHMARK_MAIN();
