#include "evaluation/period_days.h"

#include <algorithm>
#include <memory>

#include "shared/calendar.h"

namespace brv {

using namespace std::chrono;

bool readDays(FileSystem& files, const std::vector<std::string>& folders, sys_days first, sys_days last,
              DaysRead& out, std::string& error) {
  out = DaysRead{};
  if (last < first) return true;
  const auto count = static_cast<std::size_t>((last - first).count() + 1);
  out.days.assign(count, DayBlock{});
  std::vector<std::string> done;
  DayBlock block;
  for (const std::string& folder : folders) {
    if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
    done.push_back(folder);
    std::unique_ptr<ReadableFile> file;  // the open year file; null while its year has none
    std::string path;
    int fileYear = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const year_month_day date{first + days{static_cast<int>(i)}};
      const int y = static_cast<int>(date.year());
      if (i == 0 || y != fileYear) {
        fileYear = y;
        file.reset();
        path = Jahresdatei(folder, y);
        if (!files.exists(path)) {
          out.notes.push_back("Hinweis: Die Jahresdatei " + path + " gibt es nicht; ihre Tage im Zeitraum (" +
                              std::to_string(y) + ") gelten als nicht aufgezeichnet.");
          if (std::find(out.missingYears.begin(), out.missingYears.end(), y) == out.missingYears.end())
            out.missingYears.push_back(y);
          continue;
        }
        IoStatus status;
        file = files.openForReading(path, status);
        if (!file) {
          error = "Kann die Jahresdatei " + path + " nicht öffnen: " + status.error;
          return false;
        }
      }
      if (!file) continue;
      const int day = dayOfYear(y, static_cast<int>(static_cast<unsigned>(date.month())),
                                static_cast<int>(static_cast<unsigned>(date.day())));
      if (IoStatus st = readDay(*file, day, block); !st) {
        error = "Kann die Jahresdatei " + path + " nicht lesen: " + st.error;
        return false;
      }
      DayBlock& merged = out.days[i];
      for (std::size_t k = 0; k < merged.size(); ++k) merged[k] |= block[k];
    }
  }
  return true;
}

}  // namespace brv
