#include "report/report_period.h"

#include <cstdio>

#include "evaluation/arbeitszeit_settings.h"
#include "shared/calendar.h"

namespace brv::report {
namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits from text at `pos`; false if any of them is no digit.
bool readNumber(std::string_view text, std::size_t pos, std::size_t digits, int& value) {
  if (pos + digits > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// An argument in a message: cut short, control characters and bytes that are not UTF-8 escaped, so
// that whatever was typed or passed by a script neither floods nor steers the terminal.
std::string quoted(std::string_view text) {
  return "\"" + shortQuote(text) + "\"";
}

bool yearInRange(int year, std::string_view text, std::string& error) {
  if (year >= 1) return true;
  error = "Das Jahr " + quoted(text) + " gibt es nicht (erlaubt sind 0001 bis 9999).";
  return false;
}

sys_days dateOf(int year, int month, int day) {
  return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
}

std::string fourDigits(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

}  // namespace

sys_days isoWeekOneMonday(int year) {
  const sys_days jan4 = dateOf(year, 1, 4);
  return jan4 - days{std::chrono::weekday{jan4}.iso_encoding() - 1};
}

int isoWeeksInYear(int year) {
  return static_cast<int>((isoWeekOneMonday(year + 1) - isoWeekOneMonday(year)).count() / 7);
}

Period monthPeriod(int year, int month) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d-%02d", year, month);
  return {PeriodKind::Month, name, dateOf(year, month, 1), dateOf(year, month, daysInMonth(year, month))};
}

bool parseDay(std::string_view text, Period& out, std::string& error) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !readNumber(text, 0, 4, y) ||
      !readNumber(text, 5, 2, m) || !readNumber(text, 8, 2, d)) {
    error = "Kein Tag in der Form JJJJ-MM-TT: " + quoted(text) + ".";
    return false;
  }
  if (!yearInRange(y, text, error)) return false;
  if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) {
    error = "Den Tag " + quoted(text) + " gibt es nicht.";
    return false;
  }
  out = {PeriodKind::Day, std::string(text), dateOf(y, m, d), dateOf(y, m, d)};
  return true;
}

bool parseWeek(std::string_view text, Period& out, std::string& error) {
  int y = 0, w = 0;
  if (text.size() != 8 || text[4] != '-' || text[5] != 'W' || !readNumber(text, 0, 4, y) ||
      !readNumber(text, 6, 2, w)) {
    error = "Keine Woche in der Form JJJJ-Www (etwa 2026-W01): " + quoted(text) + ".";
    return false;
  }
  if (!yearInRange(y, text, error)) return false;
  const int weeks = isoWeeksInYear(y);
  if (w < 1 || w > weeks) {
    error = "Die Woche " + quoted(text) + " gibt es nicht: " + fourDigits(y) + " hat die Wochen 01 bis " +
            std::to_string(weeks) + ".";
    return false;
  }
  const sys_days monday = isoWeekOneMonday(y) + days{7 * (w - 1)};
  if (year_month_day{monday + days{6}}.year() > std::chrono::year{9999}) {
    error = "Die Woche " + quoted(text) + " reicht über das Jahr 9999 hinaus.";
    return false;
  }
  out = {PeriodKind::Week, std::string(text), monday, monday + days{6}};
  return true;
}

bool parseMonth(std::string_view text, Period& out, std::string& error) {
  int y = 0, m = 0;
  if (text.size() != 7 || text[4] != '-' || !readNumber(text, 0, 4, y) || !readNumber(text, 5, 2, m)) {
    error = "Kein Monat in der Form JJJJ-MM: " + quoted(text) + ".";
    return false;
  }
  if (!yearInRange(y, text, error)) return false;
  if (m < 1 || m > 12) {
    error = "Den Monat " + quoted(text) + " gibt es nicht.";
    return false;
  }
  out = monthPeriod(y, m);
  return true;
}

bool parseYear(std::string_view text, Period& out, std::string& error) {
  int y = 0;
  if (text.size() != 4 || !readNumber(text, 0, 4, y)) {
    error = "Kein Jahr in der Form JJJJ: " + quoted(text) + ".";
    return false;
  }
  if (!yearInRange(y, text, error)) return false;
  out = {PeriodKind::Year, std::string(text), dateOf(y, 1, 1), dateOf(y, 12, 31)};
  return true;
}

}  // namespace brv::report
