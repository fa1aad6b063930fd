#include "evaluation/arbeitszeit.h"

#include "shared/minute_flags.h"

namespace brv {

void ArbeitszeitTotals::add(const ArbeitszeitDay& day) {
  if (!day.worked) return;
  ++workedDays;
  pausen += day.worked->pausen;
  arbeitszeit += day.worked->arbeitszeit;
  soll += day.soll.value_or(0);
  saldo += day.saldo.value_or(0);
}

ArbeitszeitDay arbeitszeitOfDay(const DayBlock& block, std::chrono::weekday wd, const ArbeitszeitRule& rule) {
  ArbeitszeitDay day;
  day.soll = rule.soll[sollIndex(wd)];

  int first = -1, last = -1;  // first and last input minute
  int pausen = 0;
  int gap = 0;  // minutes without input since the last input minute
  for (int k = 0; k < kMinutesPerDay; ++k) {
    if (!tasteOderMaus(block[static_cast<std::size_t>(k)])) {
      ++gap;
      continue;
    }
    if (first < 0) {
      first = k;
    } else if (gap >= rule.pause) {
      pausen += gap;  // a gap that ends in input lies between Beginn and Ende
    }
    last = k;
    gap = 0;
  }
  if (first < 0) return day;

  ArbeitszeitDay::Worked w;
  w.beginn = first;
  w.ende = last + 1;
  w.pausen = pausen;
  w.arbeitszeit = w.ende - w.beginn - pausen;
  day.worked = w;
  if (rule.hasSoll()) day.saldo = w.arbeitszeit - day.soll.value_or(0);
  return day;
}

ArbeitszeitPeriod arbeitszeitOfPeriod(std::chrono::sys_days first, std::span<const DayBlock> blocks,
                                      const ArbeitszeitRule& rule) {
  ArbeitszeitPeriod period;
  period.days.reserve(blocks.size());
  std::chrono::weekday wd{first};
  for (const DayBlock& block : blocks) {
    period.days.push_back(arbeitszeitOfDay(block, wd, rule));
    period.totals.add(period.days.back());
    ++wd;
  }
  return period;
}

}  // namespace brv
