#include "shared/calendar.h"

#include <chrono>

#include "shared/settings.h"

namespace brv {

bool isLeapYear(int year) {
  return (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
}

int daysInMonth(int year, int month) {
  if (month == 2 && isLeapYear(year)) return kMonatTage[0];
  return kMonatTage[static_cast<unsigned>(month)];
}

int daysBeforeMonth(int year, int month) {
  int days = 0;
  for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
  return days;
}

int dayOfYear(int year, int month, int day) {
  return daysBeforeMonth(year, month) + day;
}

int weekday(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)};
  return static_cast<int>(std::chrono::weekday{date}.c_encoding()) + 1;  // c_encoding: 0 = Sunday
}

int minutesInYear(int year) {
  return (isLeapYear(year) ? 366 : 365) * 1440;
}

int Minutenindex(const LocalDateTime& t) {
  return (dayOfYear(t.year, t.month, t.day) - 1) * 1440 + t.hour * 60 + t.minute;
}

}  // namespace brv
