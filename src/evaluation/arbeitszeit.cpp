#include "evaluation/arbeitszeit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

namespace {

// Which real minutes of the day hold input. A wall-clock minute the clock shows twice (the end of
// summer time) has one byte for both passes; its input goes to the first pass when the day has
// input before the repeated span or none after it, and to the second pass when it has input after.
std::vector<bool> inputByRealMinute(const DayBlock& block, const DayClock& clock) {
  std::array<std::uint8_t, kMinutesPerDay> shown{};  // how often the clock shows each minute
  for (const std::int16_t w : clock) ++shown[static_cast<std::size_t>(w)];
  auto input = [&](std::size_t p) { return tasteOderMaus(block[static_cast<std::size_t>(clock[p])]); };
  auto repeated = [&](std::size_t p) { return shown[static_cast<std::size_t>(clock[p])] > 1; };

  std::size_t firstRepeated = clock.size();
  for (std::size_t p = 0; p < clock.size() && firstRepeated == clock.size(); ++p)
    if (repeated(p)) firstRepeated = p;
  bool before = false, after = false;
  for (std::size_t p = 0; p < clock.size(); ++p) {
    if (repeated(p) || !input(p)) continue;
    (p < firstRepeated ? before : after) = true;
  }
  const bool firstPass = before || !after;
  const bool secondPass = after;

  std::vector<bool> out(clock.size());
  std::array<bool, kMinutesPerDay> passed{};  // the first pass of a repeated minute has gone by
  for (std::size_t p = 0; p < clock.size(); ++p) {
    if (!repeated(p)) {
      out[p] = input(p);
      continue;
    }
    const auto w = static_cast<std::size_t>(clock[p]);
    out[p] = input(p) && (passed[w] ? secondPass : firstPass);
    passed[w] = true;
  }
  return out;
}

}  // namespace

ArbeitszeitDay arbeitszeitOfDay(const DayBlock& block, std::chrono::weekday wd, const ArbeitszeitRule& rule,
                                const DayClock& clock) {
  ArbeitszeitDay day;
  day.soll = rule.soll[sollIndex(wd)];

  // Walks the real minutes of the day: every length below is real time.
  const std::vector<bool> input = inputByRealMinute(block, clock);
  int first = -1, last = -1;  // real minute of the first and the last input
  int pausen = 0;
  int gap = 0;  // minutes without input since the last input minute
  for (int k = 0; k < static_cast<int>(input.size()); ++k) {
    if (!input[static_cast<std::size_t>(k)]) {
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
  w.beginn = clock[static_cast<std::size_t>(first)];
  w.ende = clock[static_cast<std::size_t>(last)] + 1;
  w.pausen = pausen;
  w.arbeitszeit = last + 1 - first - pausen;
  day.worked = w;
  if (rule.hasSoll()) day.saldo = w.arbeitszeit - day.soll.value_or(0);
  return day;
}

ArbeitszeitLaeufe arbeitszeitLaeufe(const DayBlock& block, int pause, const DayClock& clock) {
  const std::vector<bool> input = inputByRealMinute(block, clock);
  ArbeitszeitLaeufe out;
  int start = -1, last = -1;  // real minutes: the first input of the current run, the last input
  const auto endRun = [&] {
    out.letzter = last + 1 - start;
    out.laengster = std::max(out.laengster, out.letzter);
  };
  for (int k = 0; k < static_cast<int>(input.size()); ++k) {
    if (!input[static_cast<std::size_t>(k)]) continue;
    if (start < 0) {
      start = k;
    } else if (k - last - 1 >= pause) {
      endRun();
      start = k;
    }
    last = k;
  }
  if (start >= 0) endRun();
  return out;
}

ArbeitszeitPeriod arbeitszeitOfPeriod(std::chrono::sys_days first, std::span<const DayBlock> blocks,
                                      const ArbeitszeitRule& rule, const DayClockSource& clocks) {
  ArbeitszeitPeriod period;
  period.days.reserve(blocks.size());
  std::chrono::sys_days date = first;
  for (const DayBlock& block : blocks) {
    period.days.push_back(
        arbeitszeitOfDay(block, std::chrono::weekday{date}, rule, clocks(std::chrono::year_month_day{date})));
    period.totals.add(period.days.back());
    date += std::chrono::days{1};
  }
  return period;
}

}  // namespace brv
