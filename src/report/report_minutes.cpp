#include "report/report_minutes.h"

#include <string>

#include "evaluation/arbeitszeit_table.h"

namespace brv::report {
namespace {

constexpr std::size_t kMinuteLabel = 16, kMinuteColumn = 8;

using ColumnTotals = std::array<int, kMinuteColumns.size()>;

// "YYYY-MM-DD HH:MM" of minute k of a day whose ISO date is `date`.
std::string_view minuteTime(char (&text)[17], const std::string& date, int k) {
  date.copy(text, 10);
  const int h = k / 60, m = k % 60;
  text[10] = ' ';
  text[11] = static_cast<char>('0' + h / 10);
  text[12] = static_cast<char>('0' + h % 10);
  text[13] = ':';
  text[14] = static_cast<char>('0' + m / 10);
  text[15] = static_cast<char>('0' + m % 10);
  return std::string_view(text, 16);
}

// Calls row(time, byte) for every minute of the period and returns the minutes counted per column.
template <typename Row>
ColumnTotals forEachMinute(const PeriodData& data, Row row) {
  std::array<int, 256> perByte{};
  char text[17];
  for (std::size_t i = 0; i < data.days.size(); ++i) {
    const std::string date = isoDate(dayOf(data.period, i));
    const DayBlock& block = data.days[i];
    for (int k = 0; k < kMinutesPerDay; ++k) {
      const std::uint8_t b = block[static_cast<std::size_t>(k)];
      ++perByte[b];
      row(minuteTime(text, date, k), b);
    }
  }
  ColumnTotals totals{};
  for (unsigned b = 0; b < perByte.size(); ++b)
    for (std::size_t c = 0; c < kMinuteColumns.size(); ++c)
      if (b & kMinuteColumns[c].bit) totals[c] += perByte[b];
  return totals;
}

// The columns of a minute row for each of the 256 byte values, built once from cell(column, set),
// so that writing a row is a few appends whatever the number of columns.
template <typename Cell>
std::array<std::string, 256> rowCells(Cell cell) {
  std::array<std::string, 256> cells;
  for (unsigned b = 0; b < cells.size(); ++b)
    for (const MinuteColumn& c : kMinuteColumns) cells[b] += cell(c, (b & c.bit) != 0);
  return cells;
}

void writeText(Sink& out, const PeriodData& data) {
  out << heading(data.period) << "\n\n";
  out.left("Zeit", kMinuteLabel);
  for (const MinuteColumn& c : kMinuteColumns) out.right(c.heading, kMinuteColumn);
  out << "\n";
  const auto cells = rowCells(
      [](const MinuteColumn&, bool set) { return std::string(kMinuteColumn - 1, ' ') + (set ? "1" : "0"); });
  const ColumnTotals totals =
      forEachMinute(data, [&](std::string_view time, std::uint8_t b) { out << time << cells[b] << "\n"; });
  out << std::string(kMinuteLabel + kMinuteColumns.size() * kMinuteColumn, '-') << "\n";
  out.left("Summe", kMinuteLabel);
  for (int t : totals) out.right(hoursMinutes(t), kMinuteColumn);
  out << "\n";
}

// No field needs quotes, whatever the separator.
void writeCsv(Sink& out, const PeriodData& data, char sep) {
  out << "Zeit";
  for (const MinuteColumn& c : kMinuteColumns) out << sep << c.heading;
  out << kCsvLineEnd;
  const auto cells = rowCells([sep](const MinuteColumn&, bool set) {
    return std::string{sep, set ? '1' : '0'};
  });
  const ColumnTotals totals = forEachMinute(
      data, [&](std::string_view time, std::uint8_t b) { out << time << cells[b] << kCsvLineEnd; });
  out << "Summe";
  for (int t : totals) out << sep << t;
  out << kCsvLineEnd;
}

void writeJson(Sink& out, const PeriodData& data) {
  writeJsonPeriod(out, data.period);
  out << "  \"minuten\": [\n";
  const auto cells = rowCells([](const MinuteColumn& c, bool set) {
    return ", \"" + std::string(c.key) + "\": " + (set ? "1" : "0");
  });
  const std::size_t count = data.days.size() * kMinutesPerDay;
  std::size_t written = 0;
  const ColumnTotals totals = forEachMinute(data, [&](std::string_view time, std::uint8_t b) {
    out << "    {\"zeit\": \"" << time << "\"" << cells[b] << (++written < count ? "},\n" : "}\n");
  });
  out << "  ],\n  \"summe\": {";
  for (std::size_t c = 0; c < kMinuteColumns.size(); ++c)
    out << (c ? ", \"" : "\"") << kMinuteColumns[c].key << "\": " << totals[c];
  out << "}\n}\n";
}

}  // namespace

void writeMinutes(Sink& out, const PeriodData& data, const OutputForm& form) {
  switch (form.format) {
    case Format::Text:
      return writeText(out, data);
    case Format::Csv:
      return writeCsv(out, data, form.separator);
    case Format::Json:
      return writeJson(out, data);
  }
}

}  // namespace brv::report
