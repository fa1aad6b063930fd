#include "report/report_output.h"

#include <cstdio>

#include "evaluation/arbeitszeit_csv.h"
#include "shared/calendar.h"

namespace brv::report {

using namespace std::chrono;

namespace {

int yearOf(const year_month_day& d) {
  return static_cast<int>(d.year());
}
int monthOf(const year_month_day& d) {
  return static_cast<int>(static_cast<unsigned>(d.month()));
}
int dayNumber(const year_month_day& d) {
  return static_cast<int>(static_cast<unsigned>(d.day()));
}

std::string_view kindKey(PeriodKind kind) {
  switch (kind) {
    case PeriodKind::Day:
      return "tag";
    case PeriodKind::Week:
      return "woche";
    case PeriodKind::Year:
      return "jahr";
    case PeriodKind::Month:
      break;
  }
  return "monat";
}

}  // namespace

std::string isoDate(const year_month_day& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yearOf(d), monthOf(d), dayNumber(d));
  return text;
}

std::string weekdayAndDate(const year_month_day& d) {
  const int w = weekday(yearOf(d), monthOf(d), dayNumber(d));
  return std::string(germanWeekdayName(w)) + " " + germanDate(d);
}

year_month_day dayOf(const Period& period, std::size_t index) {
  return year_month_day{period.first + days{static_cast<int>(index)}};
}

std::string heading(const Period& p, std::string_view what) {
  const year_month_day first{p.first}, last{p.last};
  const std::string span = " (" + germanDate(first) + " bis " + germanDate(last) + ")";
  const std::string w(what);
  switch (p.kind) {
    case PeriodKind::Day:
      return w + " am " + weekdayAndDate(first);
    case PeriodKind::Week:
      return w + " in der Woche " + p.name + span;
    case PeriodKind::Year:
      return w + " im Jahr " + p.name + span;
    case PeriodKind::Month:
      break;
  }
  return w + " im " + germanMonthName(monthOf(first)) + " " + std::to_string(yearOf(first)) + span;
}

void writeJsonPeriod(Sink& out, const Period& p) {
  out << "{\n  \"zeitraum\": {\"art\": \"" << kindKey(p.kind) << "\", \"name\": \"" << p.name
      << "\", \"von\": \"" << isoDate(year_month_day{p.first}) << "\", \"bis\": \""
      << isoDate(year_month_day{p.last}) << "\"},\n";
}

void appendRight(std::string& row, std::string_view s, std::size_t width) {
  if (s.size() < width) row.append(width - s.size(), ' ');
  row += s;
}

void endRow(Sink& out, std::string& row) {
  row.erase(row.find_last_not_of(' ') + 1);
  out << row << "\n";
  row.clear();
}

std::string csvField(std::string_view text, char separator) {
  return csvFeld(text, separator);
}

std::string jsonString(std::string_view text) {
  std::string s = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      s += escaped;
    } else {
      s += c;
    }
  }
  return s += '"';
}

}  // namespace brv::report
