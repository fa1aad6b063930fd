#pragma once
// The report command's work without the process around it: its arguments (report_arguments.h),
// reading a period from the year log files of one or more folders (report_data.h), and writing it in
// the chosen mode as a German table, CSV or JSON. Each mode has its own writers: the day sums
// (report_day_sums.h, the month chart's own counting), the minute rows (report_minutes.h) and the
// working time (report_arbeitszeit.h, the rule the windows use too; report_zeitblatt.h where the time
// sheet is in force, and its year with a row per month). A new mode is one more value of
// ReportMode, its writers and one case in writeReport.

#include <optional>
#include <ostream>
#include <string>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/zeitblatt.h"
#include "report/report_arbeitszeit.h"
#include "report/report_arguments.h"
#include "report/report_data.h"
#include "report/report_day_sums.h"
#include "report/report_minutes.h"
#include "report/report_output.h"
#include "report/report_period.h"
#include "report/report_zeitblatt.h"

namespace brv::report {

// What the writers read besides the minute bytes.
struct ReportInputs {
  ArbeitszeitRule rule;  // the working-time modes' rule (settings file and --pause, --soll)
  // The working-time modes' time sheet of the period (readZeitblatt); where it is not in force the
  // working time is written as it always was. Without it the year mode computes one from the minute
  // bytes and the rule alone.
  std::optional<Zeitblatt> sheet;
};

// Writes the report of `data` in `mode` and `form`.
void writeReport(std::ostream& out, ReportMode mode, const OutputForm& form, const PeriodData& data,
                 const ReportInputs& inputs);

// The working time of the period as the bytes of a spreadsheet file (--format xlsx): the time sheet
// where it is in force, else the plain working time, with the same rows as the CSV. False and the
// German reason in `error` when the file cannot be made.
bool arbeitszeitXlsx(const PeriodData& data, const ReportInputs& inputs, std::string& bytes,
                     std::string& error);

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
