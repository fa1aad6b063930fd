#pragma once
// The year window's evaluation, without any drawing: one month of the year log file summed per day
// for the three series, the month's statistics line (total, active days, average per active day),
// the average line, the day bars and the places of the texts of the two half-year tables.
//
// All lengths are twips of the year window. Months 1 to 6 stand in the upper table, 7 to 12 in the
// lower one; a month's column offset is (column - 1) x 1500 and its bars grow upwards from the bar
// base, 4 twips per minute, 12 hours (2880 twips) high.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "evaluation/month_core.h"
#include "shared/calendar.h"
#include "shared/file_system.h"
#include "shared/year_log.h"

namespace brv {

inline constexpr int kDiaRaster = 15;
inline constexpr int kDiaLinksRand = 85 * kDiaRaster;   // 1275
inline constexpr double kDiaWidth = 740 * kDiaRaster;   // 11100
inline constexpr double kDiaHeight = 558 * kDiaRaster;  // 8370
inline constexpr int kTableTopUpper = 450;              // MY of the upper table
inline constexpr int kTableTopLower = 4170;             // MY of the lower table
inline constexpr int kBarTwipsPerMinute = 4;
inline constexpr int kTableHeight = 2880;  // 12 hours of bar

// The series of a code (1 computer on, 3 key or mouse, 4 online); 0 for any other code.
int seriesMinutes(const SeriesCounts& counts, int code);

// The minutes of each series in one day block: a byte counts for series 1 when its flags have
// computer on, for 3 with key, mouse or input of unknown kind (kBitsTasteMaus), for 4 with online; a
// byte of 0 counts for nothing.
SeriesCounts countDay(const DayBlock& block);

// Column offset C and bar base Yb of a month (1..12).
int monthColumnOffset(int month);
int monthBarBase(int month);

// A day's bar: a light cyan box of 12 hours under a longer day, and the light blue box above the
// base. Boxes run from (x, base) to (x + 15, top).
struct DayBar {
  int x = 0;
  int base = 0;
  std::optional<int> cyanTop;  // set when the day has more than 12 hours
  int blueTop = 0;
};
DayBar dayBar(int month, int day, int minutes);

// The statistics line of a month with `total` minutes of the series on `activeDays` days (> 0).
struct StatisticsLine {
  std::string total;      // "52:07": hours, ':' and two-digit minutes
  std::string days;       // "   2": three blanks and the number of active days
  std::string average;    // "   1:02": three blanks and the average per active day, to the minute
  double lineHeight = 0;  // 4 x total / days: the average line above the bar base
};
StatisticsLine statisticsLine(int total, int activeDays);
// total / days to the nearest whole number, an exact half to the even one (exact, in integers).
int roundedAverage(int total, int days);
// Height of the average line above the bar base when the month has no active day.
inline constexpr double kNoAverageHeight = -15;

// The text position of the statistics line of the n-th month read (1..12) of one year read.
struct TextPos {
  int x = 0;
  int y = 0;
};
TextPos statisticsPosition(int month);

// x of the window title of `characters` characters on a window `windowWidth` twips wide.
double titleX(double windowWidth, int characters);
// x of the month name of `characters` characters in its column.
int monthNameX(int month, int characters);
// Number of characters of a UTF-8 text (code points).
int characterCount(const std::string& utf8);

// "Jahressumme = 10 Std 0 Min ".
std::string yearTotalCaption(int minutes);

// One month evaluated for one series: the minutes of the series per day (index 1..31), the month's
// counts of all three series, the active days and the total of the series.
struct MonthYearRead {
  std::array<int, 32> dayMinutes{};
  SeriesCounts counts;
  int activeDays = 0;
  int days = 0;    // days of the month
  int series = 1;  // the code the month was read for
  int total() const { return seriesMinutes(counts, series); }
};

// Reads the months of one year log file. The file is opened at the first month read and stays open
// for later reads (the recorder can still write it: the file system opens it for reading only) until
// close() or the next year. A missing file is never created: its months read empty. A file that
// cannot be opened or a day that cannot be read reads as empty; failed() says so, once per year read.
class YearReader {
 public:
  explicit YearReader(FileSystem& files) : files_(files) {}

  // Starts a read of `year` from `path`: closes a file left open by an earlier read.
  void startYear(const std::string& path, int year);
  // Reads month `month` (1..12) of the started year for the series `code`. `dayDone` is called
  // after each day with the day's number and its minutes of the series.
  template <class DayDone>
  MonthYearRead readMonth(int month, int code, DayDone&& dayDone);
  MonthYearRead readMonth(int month, int code) {
    return readMonth(month, code, [](int, int) {});
  }
  void close() { file_.reset(); }
  bool isOpen() const { return file_ != nullptr; }

  // Why the year read so far could not be read in full: empty when it could. The file's absence is
  // reported as missing(), not here.
  const std::string& failure() const { return failure_; }
  bool missing() const { return missing_; }

 private:
  bool openIfNeeded();
  bool readDayBlock(int dayOfYear, DayBlock& block);

  FileSystem& files_;
  std::string path_;
  int year_ = 0;
  std::unique_ptr<ReadableFile> file_;
  bool triedOpen_ = false;
  bool missing_ = false;
  std::string failure_;
};

template <class DayDone>
MonthYearRead YearReader::readMonth(int month, int code, DayDone&& dayDone) {
  MonthYearRead r;
  r.series = code;
  r.days = daysInMonth(year_, month);
  const bool open = openIfNeeded();
  const int before = daysBeforeMonth(year_, month);
  DayBlock block{};
  for (int d = 1; d <= r.days; ++d) {
    int minutes = 0;
    if (open && readDayBlock(before + d, block)) {
      const SeriesCounts day = countDay(block);
      r.counts.add(day);
      minutes = seriesMinutes(day, code);
    }
    r.dayMinutes[static_cast<std::size_t>(d)] = minutes;
    if (minutes > 0) ++r.activeDays;
    dayDone(d, minutes);
  }
  return r;
}

}  // namespace brv
