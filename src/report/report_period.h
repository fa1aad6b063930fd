#pragma once
// The periods a report covers: one day, one ISO week, one month or one calendar year, read from the
// forms YYYY-MM-DD, YYYY-Www, YYYY-MM and YYYY.

#include <chrono>
#include <string>
#include <string_view>

namespace brv::report {

enum class PeriodKind { Day, Week, Month, Year };

struct Period {
  PeriodKind kind = PeriodKind::Month;
  std::string name;             // the period in its own form: "2026-03-05", "2026-W01", "2026-03", "2026"
  std::chrono::sys_days first;  // first day of the period
  std::chrono::sys_days last;   // last day of the period, included
};

// Each parser fills `out` and returns true, or returns false with a German description of what is
// wrong with `text` in `error`. Years run from 1 to 9999, written with four digits.
bool parseDay(std::string_view text, Period& out, std::string& error);
bool parseWeek(std::string_view text, Period& out, std::string& error);
bool parseMonth(std::string_view text, Period& out, std::string& error);
bool parseYear(std::string_view text, Period& out, std::string& error);

Period monthPeriod(int year, int month);

// Monday of ISO week 1 of `year`: the week that holds 4 January.
std::chrono::sys_days isoWeekOneMonday(int year);
// Number of ISO weeks of `year`, 52 or 53.
int isoWeeksInYear(int year);

}  // namespace brv::report
