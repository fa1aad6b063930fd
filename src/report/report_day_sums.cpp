#include "report/report_day_sums.h"

#include <string>

#include "evaluation/arbeitszeit_table.h"

namespace brv::report {
namespace {

constexpr std::size_t kTextDayLabel = 14, kTextDayColumn = 10;

void writeText(Sink& out, const Period& period, const std::vector<DayRow>& rows, const SeriesCounts& total) {
  out << heading(period) << "\n\n";
  out.left("Tag", kTextDayLabel)
          .right("PC-an", kTextDayColumn)
          .right("T + M", kTextDayColumn)
          .right("Online", kTextDayColumn)
      << "\n";
  for (const DayRow& r : rows) {
    out.left(weekdayAndDate(r.date), kTextDayLabel)
            .right(hoursMinutes(r.sums.pcAn), kTextDayColumn)
            .right(hoursMinutes(r.sums.tasteMaus), kTextDayColumn)
            .right(hoursMinutes(r.sums.online), kTextDayColumn)
        << "\n";
  }
  out << std::string(kTextDayLabel + 3 * kTextDayColumn, '-') << "\n";
  out.left("Summe", kTextDayLabel)
          .right(hoursMinutes(total.pcAn), kTextDayColumn)
          .right(hoursMinutes(total.tasteMaus), kTextDayColumn)
          .right(hoursMinutes(total.online), kTextDayColumn)
      << "\n";
}

// No field needs quotes, whatever the separator.
void writeCsv(Sink& out, const std::vector<DayRow>& rows, const SeriesCounts& total, char sep) {
  out << "Datum" << sep << "PC-an" << sep << "T+M" << sep << "Online" << kCsvLineEnd;
  for (const DayRow& r : rows)
    out << isoDate(r.date) << sep << r.sums.pcAn << sep << r.sums.tasteMaus << sep << r.sums.online
        << kCsvLineEnd;
  out << "Summe" << sep << total.pcAn << sep << total.tasteMaus << sep << total.online << kCsvLineEnd;
}

void writeJsonSums(Sink& out, const SeriesCounts& s) {
  out << "\"pc_an\": " << s.pcAn << ", \"t_m\": " << s.tasteMaus << ", \"online\": " << s.online;
}

void writeJson(Sink& out, const Period& period, const std::vector<DayRow>& rows, const SeriesCounts& total) {
  writeJsonPeriod(out, period);
  out << "  \"tage\": [\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out << "    {\"datum\": \"" << isoDate(rows[i].date) << "\", ";
    writeJsonSums(out, rows[i].sums);
    out << (i + 1 < rows.size() ? "},\n" : "}\n");
  }
  out << "  ],\n  \"summe\": {";
  writeJsonSums(out, total);
  out << "}\n}\n";
}

}  // namespace

std::vector<DayRow> dayRows(const PeriodData& data) {
  std::vector<DayRow> rows;
  rows.reserve(data.days.size());
  for (std::size_t i = 0; i < data.days.size(); ++i)
    rows.push_back({dayOf(data.period, i), daySums(data.days[i])});
  return rows;
}

void writeDaySums(Sink& out, const PeriodData& data, const OutputForm& form) {
  const std::vector<DayRow> rows = dayRows(data);
  SeriesCounts total;
  for (const DayRow& r : rows) total.add(r.sums);
  switch (form.format) {
    case Format::Text:
      return writeText(out, data.period, rows, total);
    case Format::Csv:
      return writeCsv(out, rows, total, form.separator);
    case Format::Json:
      return writeJson(out, data.period, rows, total);
  }
}

}  // namespace brv::report
