#pragma once
// The day sums mode: one row per day with the minutes the computer was on (PC-an), with key or mouse
// (T+M) and online, counted as the month chart counts them (daySums in evaluation/month_core.h).

#include <chrono>
#include <vector>

#include "evaluation/month_core.h"
#include "report/report_data.h"
#include "report/report_output.h"

namespace brv::report {

// One row per day of the period.
struct DayRow {
  std::chrono::year_month_day date;
  SeriesCounts sums;
};
std::vector<DayRow> dayRows(const PeriodData& data);

void writeDaySums(Sink& out, const PeriodData& data, const OutputForm& form);

}  // namespace brv::report
