#include "report/report_data.h"

#include <utility>

namespace brv::report {

bool loadPeriod(FileSystem& files, const std::string& folder, const Period& period, PeriodData& out,
                std::string& error) {
  return loadPeriod(files, std::vector<std::string>{folder}, period, out, error);
}

bool loadPeriod(FileSystem& files, const std::vector<std::string>& folders, const Period& period,
                PeriodData& out, std::string& error) {
  out = PeriodData{};
  out.period = period;
  DaysRead read;
  if (!readDays(files, folders, period.first, period.last, read, error)) return false;
  out.days = std::move(read.days);
  out.notes = std::move(read.notes);
  return true;
}

}  // namespace brv::report
