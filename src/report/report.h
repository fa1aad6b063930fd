#pragma once
// The report command's work without the process around it: its arguments, reading a period from the
// year log files of one or more folders, and writing it as a German table, CSV or JSON. Day sums come
// from the month chart's own counting (daySums in month/month_core.h), working time from the rule
// the windows use too (arbeitszeitOfPeriod in evaluation/arbeitszeit.h).

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/month_core.h"
#include "evaluation/period_days.h"
#include "report/report_period.h"
#include "shared/calendar.h"
#include "shared/file_system.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv::report {

inline constexpr std::string_view kCommandName = "brenvolat-report";

enum class Format { Text, Csv, Json };

struct Options {
  std::vector<std::string> dirs;  // --dir, once or more, in order; none: the command's default folder
  Period period;                  // --day, --week, --month or --year; default: the current month
  Format format = Format::Text;
  bool minutes = false;
  bool arbeitszeit = false;  // --arbeitszeit: working time per day instead of the day sums
  std::optional<int> pause;  // --pause MIN, overrides the settings file's Pause
  std::optional<int> soll;   // --soll H:MM, overrides the settings file's Soll for Monday to Friday
  bool help = false;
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

// The flags one minute row shows, one 0/1 column each, in this order. A new kind of input is one
// more entry here (and, for the day sums, one more bit in kBitsTasteMaus). Eingabe, input the
// session could not tell as key or mouse, comes last so that the earlier columns keep their places.
struct MinuteColumn {
  std::string_view heading;  // text and CSV column heading
  std::string_view key;      // JSON key
  std::uint8_t bit;          // bit of the minute byte
};
inline constexpr std::array<MinuteColumn, 5> kMinuteColumns = {{
    {"PC-an", "pc_an", PcAn},
    {"Taste", "taste", Taste},
    {"Maus", "maus", Maus},
    {"Online", "online", Online},
    {"Eingabe", "eingabe", Eingabe},
}};

// The minute bytes of every day of a period, in order.
struct PeriodData {
  Period period;
  std::vector<DayBlock> days;
  std::vector<std::string> notes;  // German notes for stderr: year files that do not exist
};

// Reads the days of `period` from the year log files in `folder` (with a closing '/'). A year file
// that does not exist reads as nothing recorded and leaves a note; bytes beyond the end of a short
// file read as 0. False with a German `error` when a file exists but cannot be opened or read.
bool loadPeriod(FileSystem& files, const std::string& folder, const Period& period, PeriodData& out,
                std::string& error);
// The same over several folders (each with a closing '/'), for year files synchronised from other
// computers: each minute's byte is the OR of its bytes in all folders, so a minute recorded on two
// computers counts once. A folder named twice is read once; a year file missing in one folder reads
// as nothing recorded there, with a note.
bool loadPeriod(FileSystem& files, const std::vector<std::string>& folders, const Period& period,
                PeriodData& out, std::string& error);

// One row per day of the period.
struct DayRow {
  std::chrono::year_month_day date;
  SeriesCounts sums;
};
std::vector<DayRow> dayRows(const PeriodData& data);

// Writes the report: one row per day, or with `minutes` one row per minute, in `format`.
void writeReport(std::ostream& out, const PeriodData& data, Format format, bool minutes);

// Writes the working time of each day of the period under `rule` in `format`.
void writeArbeitszeitReport(std::ostream& out, const PeriodData& data, Format format,
                            const ArbeitszeitRule& rule);

// The balance note and the hour formats are the working-time window's too (evaluation).
using ::brv::clockTime;
using ::brv::hoursMinutes;
using ::brv::kSaldoNote;
using ::brv::signedHoursMinutes;

}  // namespace brv::report
