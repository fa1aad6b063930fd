#pragma once
// The minute bytes a report is made of: every day of a period, read from the year log files of one
// or more folders.

#include <string>
#include <vector>

#include "evaluation/period_days.h"
#include "report/report_period.h"
#include "shared/file_system.h"
#include "shared/year_log.h"

namespace brv::report {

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

}  // namespace brv::report
