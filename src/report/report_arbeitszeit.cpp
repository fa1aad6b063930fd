#include "report/report_arbeitszeit.h"

#include <optional>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_csv.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/zeitblatt.h"

namespace brv::report {
namespace {

constexpr std::size_t kTextDayLabel = 14, kTextTimeColumn = 8, kTextDurationColumn = 10,
                      kTextArbeitszeitColumn = 13;

std::string optionalHoursMinutes(const std::optional<int>& minutes) {
  return minutes ? hoursMinutes(*minutes) : std::string();
}

std::string optionalSigned(const std::optional<int>& minutes) {
  return minutes ? signedHoursMinutes(*minutes) : std::string();
}

void writeText(Sink& out, const Period& period, const ArbeitszeitPeriod& az, const ArbeitszeitRule& rule) {
  const bool soll = rule.hasSoll();
  out << heading(period, "Arbeitszeit") << "\n\n";
  std::string row;
  row.append("Tag").append(kTextDayLabel - 3, ' ');
  appendRight(row, "Beginn", kTextTimeColumn);
  appendRight(row, "Ende", kTextTimeColumn);
  appendRight(row, "Pausen", kTextDurationColumn);
  appendRight(row, "Arbeitszeit", kTextArbeitszeitColumn);
  if (soll) {
    appendRight(row, "Soll", kTextDurationColumn);
    appendRight(row, "Saldo", kTextDurationColumn);
  }
  const std::size_t width = row.size();
  endRow(out, row);
  for (std::size_t i = 0; i < az.days.size(); ++i) {
    const ArbeitszeitDay& d = az.days[i];
    row = weekdayAndDate(dayOf(period, i));
    row.resize(kTextDayLabel, ' ');
    appendRight(row, d.worked ? clockTime(d.worked->beginn) : "", kTextTimeColumn);
    appendRight(row, d.worked ? clockTime(d.worked->ende) : "", kTextTimeColumn);
    appendRight(row, d.worked ? hoursMinutes(d.worked->pausen) : "", kTextDurationColumn);
    appendRight(row, d.worked ? hoursMinutes(d.worked->arbeitszeit) : "", kTextArbeitszeitColumn);
    if (soll) {
      appendRight(row, optionalHoursMinutes(d.soll), kTextDurationColumn);
      appendRight(row, optionalSigned(d.saldo), kTextDurationColumn);
    }
    endRow(out, row);
  }
  out << std::string(width, '-') << "\n";
  const ArbeitszeitTotals& t = az.totals;
  row = "Summe";
  row.resize(kTextDayLabel + 2 * kTextTimeColumn, ' ');
  appendRight(row, hoursMinutes(t.pausen), kTextDurationColumn);
  appendRight(row, hoursMinutes(t.arbeitszeit), kTextArbeitszeitColumn);
  if (soll) {
    appendRight(row, hoursMinutes(t.soll), kTextDurationColumn);
    appendRight(row, signedHoursMinutes(t.saldo), kTextDurationColumn);
  }
  endRow(out, row);
  out << "\nPausen: Lücken ohne Eingabe von mindestens " << rule.pause
      << (rule.pause == 1 ? " Minute" : " Minuten") << "; kürzere zählen als Arbeitszeit.\n";
  if (soll) {
    out << "Tage mit Arbeitszeit: " << t.workedDays << ". Soll und Saldo der Summe gelten für diese Tage.\n"
        << kSaldoNote << "\n";
  }
}

// The table of evaluation/arbeitszeit_csv.h of the plain working time, durations in whole minutes.
void writeCsv(Sink& out, const PeriodData& data, const ArbeitszeitRule& rule, char sep) {
  ZeitblattEingabe in;
  in.settings.rule = rule;
  in.first = data.period.first;
  in.last = data.period.last;
  in.blocks = data.days;
  in.today = data.period.first;
  for (const std::vector<std::string>& row : arbeitszeitCsvZeilen(zeitblattOf(in), CsvDauer::Minuten))
    out << csvZeile(row, sep);
}

void writeJson(Sink& out, const Period& period, const ArbeitszeitPeriod& az, const ArbeitszeitRule& rule) {
  const bool soll = rule.hasSoll();
  const auto number = [&out](std::string_view key, const std::optional<int>& v) {
    out << ", \"" << key << "\": ";
    if (v)
      out << *v;
    else
      out << "null";
  };
  writeJsonPeriod(out, period);
  out << "  \"pause\": " << rule.pause << ",\n  \"tage\": [\n";
  for (std::size_t i = 0; i < az.days.size(); ++i) {
    const ArbeitszeitDay& d = az.days[i];
    out << "    {\"datum\": \"" << isoDate(dayOf(period, i)) << "\"";
    if (d.worked) {
      out << ", \"beginn\": \"" << clockTime(d.worked->beginn) << "\", \"ende\": \""
          << clockTime(d.worked->ende) << "\", \"pausen\": " << d.worked->pausen
          << ", \"arbeitszeit\": " << d.worked->arbeitszeit;
    } else {
      out << ", \"beginn\": null, \"ende\": null, \"pausen\": null, \"arbeitszeit\": null";
    }
    if (soll) {
      number("soll", d.soll);
      number("saldo", d.saldo);
    }
    out << (i + 1 < az.days.size() ? "},\n" : "}\n");
  }
  const ArbeitszeitTotals& t = az.totals;
  out << "  ],\n  \"summe\": {\"pausen\": " << t.pausen << ", \"arbeitszeit\": " << t.arbeitszeit;
  if (soll) out << ", \"soll\": " << t.soll << ", \"saldo\": " << t.saldo;
  out << ", \"tage_mit_arbeitszeit\": " << t.workedDays << "}";
  if (soll) out << ",\n  \"hinweis\": \"" << kSaldoNote << "\"";
  out << "\n}\n";
}

}  // namespace

void writeArbeitszeit(Sink& out, const PeriodData& data, const OutputForm& form,
                      const ArbeitszeitRule& rule) {
  const ArbeitszeitPeriod az = arbeitszeitOfPeriod(data.period.first, data.days, rule);
  switch (form.format) {
    case Format::Text:
      return writeText(out, data.period, az, rule);
    case Format::Csv:
      return writeCsv(out, data, rule, form.separator);
    case Format::Json:
      return writeJson(out, data.period, az, rule);
  }
}

}  // namespace brv::report
