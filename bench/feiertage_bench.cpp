// Cost of the public holidays of a year: building a state's year with a few extra free days (what a
// month view or the report does once), and that plus one look-up for every day of the year.

#include <benchmark/benchmark.h>

#include <chrono>

#include "evaluation/feiertage.h"

namespace brv {
namespace {

using namespace std::chrono;

const FreieTage& extraDays() {
  static const FreieTage extra = parseFreieTage("24.12., 31.12., 08.08. Augsburger Friedensfest, 2026-06-19");
  return extra;
}

void BM_FeiertageJahr(benchmark::State& state) {
  for (auto _ : state) {
    FeiertageJahr jahr(Bundesland::BY, 2026, extraDays().tage);
    benchmark::DoNotOptimize(jahr);
  }
}
BENCHMARK(BM_FeiertageJahr);

void BM_FeiertageJahrEveryDay(benchmark::State& state) {
  for (auto _ : state) {
    FeiertageJahr jahr(Bundesland::BY, 2026, extraDays().tage);
    int found = 0;
    for (sys_days d{2026y / January / 1}; d <= sys_days{2026y / December / 31}; d += days{1})
      if (jahr.find(year_month_day{d})) ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FeiertageJahrEveryDay);

}  // namespace
}  // namespace brv

BENCHMARK_MAIN();
