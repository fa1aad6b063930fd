#include "spreadsheet/arbeitszeit_xlsx.h"

#include <cstdio>

#include "evaluation/arbeitszeit_csv.h"
#include "evaluation/arbeitszeit_table.h"
#include "shared/calendar.h"

namespace brv {
namespace {

std::string deutschesDatum(const std::chrono::year_month_day& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(d.day()),
                static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
  return text;
}

}  // namespace

std::string zeitraumText(const Zeitblatt& z) {
  if (z.tage.empty()) return std::string();
  const std::chrono::year_month_day erster = z.tage.front().datum, letzter = z.tage.back().datum;
  if (erster == letzter) return deutschesDatum(erster);
  const std::chrono::year_month_day_last monatsende{erster.year(),
                                                    std::chrono::month_day_last{erster.month()}};
  if (erster.day() == std::chrono::day{1} && letzter == std::chrono::year_month_day{monatsende})
    return germanMonthName(static_cast<int>(static_cast<unsigned>(erster.month()))) + " " +
           std::to_string(static_cast<int>(erster.year()));
  return deutschesDatum(erster) + " bis " + deutschesDatum(letzter);
}

XlsxTabelle arbeitszeitXlsxTabelle(const Zeitblatt& z) {
  XlsxTabelle t;
  t.blatt = "Arbeitszeit";
  t.titel = "Arbeitszeit " + zeitraumText(z);
  if (z.bundesland) t.kopf.emplace_back("Bundesland", std::string(bundeslandName(*z.bundesland)));
  if (z.hasSoll) t.kopf.emplace_back("Hinweis", std::string(z.inForce ? kZeitblattNote : kSaldoNote));
  t.zeilen = arbeitszeitCsvZeilen(z, CsvDauer::Minuten, CsvText::WieGeschrieben);
  return t;
}

}  // namespace brv
