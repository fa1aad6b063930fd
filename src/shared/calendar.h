#pragma once
// Gregorian calendar arithmetic on local dates, as the year log file and the charts need it.

namespace brv {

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
