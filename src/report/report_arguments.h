#pragma once
// The report command's arguments and its German help text. A mode is what the report shows (one
// value of ReportMode, written by its own set of writers); the format how it is written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/feiertage.h"
#include "report/report_output.h"
#include "report/report_period.h"
#include "shared/calendar.h"

namespace brv::report {

inline constexpr std::string_view kCommandName = "brenvolat-report";

// What the report shows: one row per day with the day sums, one row per minute with its flags, the
// working time per day (the time sheet where its settings are in force), or the time sheet of a year
// with one row per month.
enum class ReportMode { DaySums, Minutes, Arbeitszeit, ArbeitszeitJeMonat };

struct Options {
  std::vector<std::string> dirs;  // --dir, once or more, in order; none: the command's default folder
  Period period;                  // --day, --week, --month or --year; default: the current month
  Format format = Format::Text;
  // --format xlsx: the working time as a spreadsheet file (spreadsheet/arbeitszeit_xlsx.h) instead of
  // `format`; only with --arbeitszeit (per day) and --output.
  bool xlsx = false;
  std::string output;                     // --output DATEI: the report goes into this file instead of stdout
  char separator = ',';                   // --trennzeichen: the CSV field separator, ',' or ';'
  ReportMode mode = ReportMode::DaySums;  // --minutes, --arbeitszeit (with --je-monat); default: day sums
  std::optional<int> pause;               // --pause MIN, overrides the settings file's Pause
  std::optional<int> soll;  // --soll H:MM, overrides the settings file's Soll for Monday to Friday
  std::optional<Bundesland> bundesland;  // --bundesland XX, overrides the settings file's Bundesland
  bool help = false;

  OutputForm form() const { return {format, separator}; }
};

struct ParsedArguments {
  bool ok = false;
  Options options;
  std::string error;  // German, when !ok
};

// Reads the arguments after the command name; `today` gives the default month.
ParsedArguments parseArguments(const std::vector<std::string_view>& args, const LocalDateTime& today);

// The German usage text of --help.
std::string usageText();

}  // namespace brv::report
