#include "evaluation/arbeitszeit_table.h"

#include <cstdio>

#include "shared/calendar.h"

namespace brv {

using namespace std::chrono;

std::string hoursMinutes(int minutes) {
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string signedHoursMinutes(int minutes) {
  if (minutes == 0) return "0:00";
  return (minutes < 0 ? "-" : "+") + hoursMinutes(minutes < 0 ? -minutes : minutes);
}

std::string clockTime(int minuteOfDay) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
  return text;
}

ArbeitszeitMonthTable arbeitszeitMonthTable(int year, int month, const std::vector<DayBlock>& days,
                                            const ArbeitszeitRule& rule) {
  ArbeitszeitMonthTable t;
  t.year = year;
  t.month = month;
  t.hasSoll = rule.hasSoll();
  const sys_days first{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / 1};
  const ArbeitszeitPeriod p = arbeitszeitOfPeriod(first, days, rule);
  t.totals = p.totals;
  for (std::size_t i = 0; i < p.days.size(); ++i) {
    const ArbeitszeitDay& d = p.days[i];
    ArbeitszeitRow row;
    row.day = static_cast<int>(i) + 1;
    const int w = weekday(year, month, row.day);  // 1 = Sunday .. 7 = Saturday
    row.weekday = std::string(germanWeekdayName(w));
    row.weekend = w == 1 || w == 7;
    if (d.worked) {
      row.beginn = clockTime(d.worked->beginn);
      row.ende = clockTime(d.worked->ende);
      row.pausen = hoursMinutes(d.worked->pausen);
      row.arbeitszeit = hoursMinutes(d.worked->arbeitszeit);
    }
    if (t.hasSoll) {
      if (d.soll) row.soll = hoursMinutes(*d.soll);
      if (d.saldo) row.saldo = signedHoursMinutes(*d.saldo);
    }
    t.rows.push_back(std::move(row));
  }
  const ArbeitszeitTotals& s = t.totals;
  if (s.workedDays > 0) t.average = (2 * s.arbeitszeit + s.workedDays) / (2 * s.workedDays);
  t.footer.push_back("Arbeitstage: " + std::to_string(s.workedDays));
  t.footer.push_back("Summe: " + hoursMinutes(s.arbeitszeit));
  t.footer.push_back("Durchschnitt je Arbeitstag: " + (s.workedDays > 0 ? hoursMinutes(t.average) : "–"));
  if (t.hasSoll) {
    t.footer.push_back("Saldo: " + signedHoursMinutes(s.saldo) + " (Soll " + hoursMinutes(s.soll) + ")");
    t.footer.push_back(std::string(kSaldoNote));
  }
  return t;
}

}  // namespace brv
