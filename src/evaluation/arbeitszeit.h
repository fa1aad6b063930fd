#pragma once
// Working time of a calendar day, read from its minute bytes: when input began and ended, the breaks
// between, and how the day stands against the hours owed on its weekday. The month window and the
// report command both take their figures from arbeitszeitOfDay / arbeitszeitOfPeriod, so they cannot
// disagree.
//
// The rule: an input minute is one whose byte has a key, a mouse movement or input of unknown kind
// (the value 8), whether or not the computer-on bit is set. Beginn is the first input minute of the
// day, Ende the minute after the last one. Every run of minutes without input between them that is
// at least `pause` minutes long is a break (Pausen); shorter gaps count as working time. Arbeitszeit
// is Ende - Beginn - Pausen. A day without any input minute has no working time at all and does not
// count towards the balance (Saldo), whatever its weekday owes: holidays, leave and illness leave no
// input and must not show as hours missing.
//
// Durations are real time; Beginn and Ende are wall-clock times. On the day summer time begins the
// hour the clock skips is neither work nor break; on the day it ends the hour the clock shows twice
// lasts two hours, and its minutes share their bytes in the year file, so which pass an input in it
// belonged to cannot be known. The rule assumes the passes that join it to the day's other input:
// with input before and after that hour both passes hold the hour's input, with input on one side
// only the pass next to it, without other input the first pass.

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "shared/local_day.h"
#include "shared/year_log.h"

namespace brv {

// Shortest run of minutes without input that counts as a break, unless the user chose otherwise.
inline constexpr int kPauseDefault = 15;
// The range a break length may be given in: a day has 1440 minutes.
inline constexpr int kPauseMin = 1;
inline constexpr int kPauseMax = kMinutesPerDay;

// Index of a weekday in ArbeitszeitRule::soll: Monday 0 .. Sunday 6.
inline constexpr std::size_t sollIndex(std::chrono::weekday wd) {
  return wd.iso_encoding() - 1;
}

struct ArbeitszeitRule {
  int pause = kPauseDefault;
  // Minutes owed per weekday, Monday first; unset: that weekday owes nothing.
  std::array<std::optional<int>, 7> soll{};

  // True when any weekday has a Soll: only then is a balance computed and shown.
  bool hasSoll() const {
    for (const auto& s : soll)
      if (s) return true;
    return false;
  }
  bool operator==(const ArbeitszeitRule&) const = default;
};

// What the rule makes of one calendar day. Minutes of the day: 0 = 00:00, 1440 = 24:00.
struct ArbeitszeitDay {
  // The four figures of a day with input; unset on a day without any input minute.
  struct Worked {
    int beginn = 0;       // first input minute, 0..1439 (wall clock)
    int ende = 0;         // the minute after the last input minute, 1..1440 (wall clock)
    int pausen = 0;       // sum of the breaks, in real minutes
    int arbeitszeit = 0;  // the real minutes from beginn to ende, less pausen
    bool operator==(const Worked&) const = default;
  };
  std::optional<Worked> worked;
  std::optional<int> soll;   // the weekday's Soll, when it has one
  std::optional<int> saldo;  // arbeitszeit - soll (an unset Soll as 0); only on a day with input and
                             // only when the rule has any Soll
  bool operator==(const ArbeitszeitDay&) const = default;
};

// The sums over a period. Soll and Saldo cover the days with working time only, so that
// arbeitszeit - soll == saldo holds for the sums too.
struct ArbeitszeitTotals {
  int pausen = 0;
  int arbeitszeit = 0;
  int soll = 0;        // Soll of the days with working time
  int saldo = 0;       // meaningful only when the rule has a Soll
  int workedDays = 0;  // days with working time: the days the balance is taken over

  void add(const ArbeitszeitDay& day);
  bool operator==(const ArbeitszeitTotals&) const = default;
};

// The rule applied to one day's minute bytes; `wd` is the day's weekday, `clock` how the local clock
// ran through it.
ArbeitszeitDay arbeitszeitOfDay(const DayBlock& block, std::chrono::weekday wd, const ArbeitszeitRule& rule,
                                const DayClock& clock = regularDay());

// The runs of work of a day: input minutes and the gaps shorter than `pause` between them, as
// arbeitszeitOfDay counts working time; a gap of at least `pause` minutes ends a run. Real minutes;
// the runs of a day add up to its Arbeitszeit under the same `pause`. Both 0 on a day without input.
struct ArbeitszeitLaeufe {
  int laengster = 0;  // the longest run
  int letzter = 0;    // the last run, up to the day's last input minute
  bool operator==(const ArbeitszeitLaeufe&) const = default;
};
ArbeitszeitLaeufe arbeitszeitLaeufe(const DayBlock& block, int pause, const DayClock& clock = regularDay());

struct ArbeitszeitPeriod {
  std::vector<ArbeitszeitDay> days;  // one per block, in order
  ArbeitszeitTotals totals;
};

// The rule applied to consecutive days, the first of which is `first`; each day's clock from
// `clocks` (by default the process's time zone).
ArbeitszeitPeriod arbeitszeitOfPeriod(std::chrono::sys_days first, std::span<const DayBlock> blocks,
                                      const ArbeitszeitRule& rule,
                                      const DayClockSource& clocks = localDayClock);

}  // namespace brv
