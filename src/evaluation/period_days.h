#pragma once
// Reading the minute bytes of consecutive days from the year log files of one or more folders. The
// report command and the working-time window read their days here, so they read the same bytes.

#include <chrono>
#include <string>
#include <vector>

#include "shared/file_system.h"
#include "shared/year_log.h"

namespace brv {

struct DaysRead {
  std::vector<DayBlock> days;      // one per day from `first` to `last`, in order
  std::vector<std::string> notes;  // German notes: year files that do not exist
  std::vector<int> missingYears;   // the years whose file was missing in some folder
};

// Reads the days `first` .. `last` (included) from the year log files in `folders` (each with a
// closing '/'). Each minute's byte is the OR of its bytes in all folders, so a minute recorded on two
// computers counts once; a folder named twice is read once. A year file that does not exist reads as
// nothing recorded and leaves a note; bytes beyond the end of a short file read as 0. False with a
// German `error` when a file exists but cannot be opened or read.
bool readDays(FileSystem& files, const std::vector<std::string>& folders, std::chrono::sys_days first,
              std::chrono::sys_days last, DaysRead& out, std::string& error);

}  // namespace brv
