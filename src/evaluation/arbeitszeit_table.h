#pragma once
// The working time of a month as the window shows it: one row of texts per day and the footer lines.
// Worked out here, without a window, from arbeitszeitOfPeriod, so the window and the report show the
// same figures in the same formats.

#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"

namespace brv {

// Says which days the balance covers.
inline constexpr std::string_view kSaldoNote =
    "Der Saldo zählt nur Tage mit Arbeitszeit; Tage ohne Eingabe (Feiertage, Urlaub, Krankheit) "
    "zählen nicht gegen ihn.";

// Minutes as hours and minutes: 485 -> "8:05", 0 -> "0:00", 527040 -> "8784:00".
std::string hoursMinutes(int minutes);
// A balance in hours and minutes with its sign: 149 -> "+2:29", -1 -> "-0:01", 0 -> "0:00".
std::string signedHoursMinutes(int minutes);
// A minute of the day as HH:MM: 483 -> "08:03", 1440 -> "24:00".
std::string clockTime(int minuteOfDay);

// One day of the month; a text is empty where the day has no figure.
struct ArbeitszeitRow {
  int day = 1;           // day of the month
  std::string weekday;   // "Mo" .. "So"
  bool weekend = false;  // Saturday or Sunday
  std::string beginn, ende, pausen, arbeitszeit, soll, saldo;
};

struct ArbeitszeitMonthTable {
  int year = 0;
  int month = 0;
  bool hasSoll = false;  // the Soll and Saldo columns are shown
  std::vector<ArbeitszeitRow> rows;
  ArbeitszeitTotals totals;
  // The average working time per day with working time, rounded to the nearest minute (a half up);
  // 0 without such a day.
  int average = 0;
  // Footer lines: working days, total, average and (with a Soll) the balance with its note.
  std::vector<std::string> footer;
};

// The table of `year`/`month` from the month's day blocks (one per day, in order) under `rule`.
ArbeitszeitMonthTable arbeitszeitMonthTable(int year, int month, const std::vector<DayBlock>& days,
                                            const ArbeitszeitRule& rule);

}  // namespace brv
