#pragma once
// Gregorian calendar arithmetic on local dates, as the year log file and the charts need it, and
// the German month and weekday names every window, text and report uses.

#include <array>
#include <string>
#include <string_view>

namespace brv {

// German month names, 1 = "Januar" .. 12 = "Dezember"; index 0 is empty.
inline constexpr std::array<std::string_view, 13> kGermanMonthNames = {
    "",     "Januar", "Februar",   "März",    "April",    "Mai",     "Juni",
    "Juli", "August", "September", "Oktober", "November", "Dezember"};
// Two-letter German weekday names, Monday first (the order of the working-time rule's days).
inline constexpr std::array<std::string_view, 7> kGermanWeekdayNames = {"Mo", "Di", "Mi", "Do",
                                                                        "Fr", "Sa", "So"};

// The month's German name ("März"); empty outside 1..12.
std::string germanMonthName(int month);
// The same in capitals ("MÄRZ"), as the month chart's and the year window's headings show it.
std::string germanMonthNameUpper(int month);
// The weekday's two-letter name for a number as weekday() gives it, 1 = Sunday ("So") .. 7 =
// Saturday ("Sa"); taken modulo 7, so 0 is Saturday too.
std::string_view germanWeekdayName(int weekday);

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

bool isLeapYear(int year);
// Days of `month` in `year`, February of leap years included.
int daysInMonth(int year, int month);
// Day of the year, 1 for 1 January.
int dayOfYear(int year, int month, int day);
// Days of the year before the first of `month` (0 for January, 59 or 60 for March).
int daysBeforeMonth(int year, int month);
// Weekday number, 1 = Sunday .. 7 = Saturday.
int weekday(int year, int month, int day);
int minutesInYear(int year);
// Whole minutes since 00:00 on 1 January of the moment's own year.
int Minutenindex(const LocalDateTime& t);

}  // namespace brv
