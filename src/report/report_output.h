#pragma once
// What the writers of every report mode share: the output buffer, dates and headings in German and
// ISO form, the CSV field rules and the JSON period object.

#include <charconv>
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "evaluation/arbeitszeit_table.h"
#include "report/report_period.h"

namespace brv::report {

enum class Format { Text, Csv, Json };

// How a report is written: its format and, for CSV, the field separator.
struct OutputForm {
  Format format = Format::Text;
  char separator = ',';
};

// Collects the output in pieces of about 64 KiB, so that a year of minute rows never sits in memory.
class Sink {
 public:
  explicit Sink(std::ostream& out) : out_(out) { buf_.reserve(kChunk + 1024); }
  ~Sink() { flush(); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  Sink& operator<<(std::string_view s) {
    buf_.append(s);
    if (buf_.size() >= kChunk) flush();
    return *this;
  }
  Sink& operator<<(char c) { return *this << std::string_view(&c, 1); }
  Sink& operator<<(int n) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    return *this << std::string_view(text, static_cast<std::size_t>(end - text));
  }
  // `s` right-aligned in `width` places.
  Sink& right(std::string_view s, std::size_t width) {
    if (s.size() < width) buf_.append(width - s.size(), ' ');
    return *this << s;
  }
  // `s` left-aligned in `width` places.
  Sink& left(std::string_view s, std::size_t width) {
    *this << s;
    if (s.size() < width) buf_.append(width - s.size(), ' ');
    return *this;
  }
  void flush() {
    out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    buf_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  std::ostream& out_;
  std::string buf_;
};

// "2026-03-02"
std::string isoDate(const std::chrono::year_month_day& d);
// "02.03.2026" (the working-time window's format)
using ::brv::germanDate;
// "Mo 02.03.2026"
std::string weekdayAndDate(const std::chrono::year_month_day& d);
// The date of day `index` of `period`.
std::chrono::year_month_day dayOf(const Period& period, std::size_t index);

// "Aufgezeichnete Zeit im Februar 2026 (01.02.2026 bis 28.02.2026)", with `what` in front.
std::string heading(const Period& p, std::string_view what = "Aufgezeichnete Zeit");

// Opens the JSON object with its "zeitraum" member and the comma after it.
void writeJsonPeriod(Sink& out, const Period& p);

// A text table's row: `s` right-aligned in `width` places appended to `row`; endRow writes the row
// without the blanks that empty cells at its end would leave.
void appendRight(std::string& row, std::string_view s, std::size_t width);
void endRow(Sink& out, std::string& row);

// CSV as RFC 4180 describes it: lines end with CR LF, fields are separated by `separator` (a comma,
// or a semicolon for German spreadsheets), and a field holding the separator, a quote or a line
// break is put in quotes with its quotes doubled.
inline constexpr std::string_view kCsvLineEnd = "\r\n";
std::string csvField(std::string_view text, char separator);

// `text` as a JSON string with its quotes; quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);

}  // namespace brv::report
