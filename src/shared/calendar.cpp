#include "shared/calendar.h"

#include <chrono>

#include "shared/settings.h"

namespace brv {

bool isLeapYear(int year) {
  return (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
}

std::string germanMonthName(int month) {
  return month >= 1 && month <= 12 ? std::string(kGermanMonthNames[static_cast<std::size_t>(month)])
                                   : std::string();
}

std::string germanMonthNameUpper(int month) {
  std::string name = germanMonthName(month);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'a' && c <= 'z') {
      name[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == '\xC3' && i + 1 < name.size()) {
      // UTF-8 ä ö ü (C3 A4, C3 B6, C3 BC) to Ä Ö Ü (C3 84, C3 96, C3 9C).
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next == 0xA4 || next == 0xB6 || next == 0xBC) name[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return name;
}

std::string_view germanWeekdayName(int weekday) {
  const int fromSunday = ((weekday % 7) + 7) % 7;  // 0 Saturday, 1 Sunday .. 6 Friday
  return kGermanWeekdayNames[static_cast<std::size_t>((fromSunday + 5) % 7)];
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
