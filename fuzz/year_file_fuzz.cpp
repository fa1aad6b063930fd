// A year log file of any length and any bytes, read by the month chart's, the year window's, the
// day magnifier's and the working-time window's readers, through the real file system.
//
// Input: byte 0 picks the year (2000 + b mod 40, so leap years and both changes of summer time in
// Europe/Berlin come up), byte 1 the month, byte 2 where the rest lies (even: from the month's
// first minute; odd: from the file's start), byte 3 the working-time rule. The rest is the file's
// content at that place; the file ends where the input ends, so every length is tried.
//
// What must hold: no day counts more than its 1440 minutes, no month more than its days' minutes,
// the year window's month total is the sum of its day bars, a working day's figures lie inside the
// day and its real minutes, and the sums are the sums of the days.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/lupe_core.h"
#include "evaluation/month_core.h"
#include "evaluation/period_days.h"
#include "evaluation/year_core.h"
#include "fuzz_checks.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/local_day.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace {

using brv::fuzz::require;

std::string gFolder;

bool writeFile(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::ftruncate(fd, static_cast<off_t>(offset + content.size())) == 0;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    const ssize_t n =
        ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(offset + done));
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

void checkMonthChart(brv::ReadableFile& file, int year, int month) {
  using namespace brv;
  const int days = daysInMonth(year, month);
  SeriesCounts sum;
  DayBlock block{};
  for (int d = 1; d <= days; ++d) {
    require(static_cast<bool>(readDay(file, daysBeforeMonth(year, month) + d, block)),
            "a day of the file reads");
    for (ZeroByte zero : {ZeroByte::ClearsPair, ZeroByte::KeepsPair}) {
      const DayWalk walk = walkDay(block, zero);
      for (std::uint8_t f : walk.pairFlags) require(f < 32, "a pair's flags are bits of a decoded byte");
      const SeriesCounts c = walk.counts;
      require(c.pcAn >= 0 && c.pcAn <= kMinutesPerDay, "computer-on minutes of a day within 0..1440");
      require(c.tasteMaus >= 0 && c.tasteMaus <= kMinutesPerDay, "key-or-mouse minutes within 0..1440");
      require(c.online >= 0 && c.online <= kMinutesPerDay, "online minutes within 0..1440");
    }
    const SeriesCounts day = daySums(block);
    require(day == daySums(walkDay(block, ZeroByte::ClearsPair)), "a day's sums are those of its walk");
    require(day == SeriesCounts{} || day.pcAn > 0, "a day without computer-on time adds nothing");
    sum.add(day);
  }
  const int most = days * kMinutesPerDay;
  require(sum.pcAn <= most && sum.tasteMaus <= most && sum.online <= most,
          "a month's sums within its minutes");
  // The month sum's text: hours, ':' and two digits.
  const std::string text = monthSumText(sum.pcAn);
  require(text.size() >= 6 && text[text.size() - 3] == ':', "a month sum reads H:MM");
}

void checkYearWindow(int year, int month, const std::string& path) {
  using namespace brv;
  PosixFileSystem files;
  YearReader reader(files);
  reader.startYear(path, year);
  for (int code : {kCodePcAn, kCodeTasteMaus, kCodeOnline}) {
    int bars = 0;
    const MonthYearRead r = reader.readMonth(month, code, [&](int day, int minutes) {
      require(day >= 1 && day <= 31, "a day of the month");
      require(minutes >= 0 && minutes <= kMinutesPerDay, "a day bar within 0..1440 minutes");
      const DayBar bar = dayBar(month, day, minutes);
      require(bar.blueTop <= bar.base && bar.base - bar.blueTop <= kTableHeight,
              "a day bar stands in its table");
      require(bar.cyanTop.has_value() == (minutes > 720), "the cyan box marks a day over 12 hours");
      bars += minutes;
    });
    require(r.total() == bars, "the month total is the sum of the day bars");
    require(r.total() <= r.days * kMinutesPerDay, "a month total within its minutes");
    require(r.activeDays >= 0 && r.activeDays <= r.days, "active days within the month");
    if (r.activeDays > 0) {
      const StatisticsLine line = statisticsLine(r.total(), r.activeDays);
      require(line.lineHeight >= 0 && line.lineHeight <= kBarTwipsPerMinute * kMinutesPerDay,
              "the average line within a day's height");
    }
  }
  require(reader.failure().empty(), "a readable file reads in full");
  require(!reader.missing(), "the file is there");
}

void checkMagnifier(brv::ReadableFile& file, int year, int month, int dayPick, int hourPick) {
  using namespace brv;
  const auto base = lupe::dayBase(year, month);
  require(base.has_value(), "a month of the year has a day base");
  const int d = lupe::middleDay(dayPick, daysInMonth(year, month));
  const int h = lupe::middleHour(hourPick);
  for (int k = -1; k <= 1; ++k) {
    DayBlock block{};
    require(static_cast<bool>(readDay(file, *base + d + k, block)), "a day of the magnifier reads");
    for (int col = -1; col <= 1; ++col) {
      for (int m = 1; m <= 60; ++m) {
        const int index = (h + col) * 60 + m - 1;
        require(index >= 0 && index < kMinutesPerDay, "a shown minute lies in its day");
        const unsigned flags = decodeMinutenbyte(block[static_cast<std::size_t>(index)]);
        const double x = lupe::minuteColumnX(col, m);
        require(x >= 0 && x + lupe::kLupenRaster <= lupe::kOuterWidth, "a minute column on the canvas");
        for (const lupe::BarKind& bar : lupe::kBars)
          if (flags & bar.flag)
            require(lupe::rowTop(k) + bar.bottom <= lupe::kOuterHeight, "a bar on the canvas");
      }
    }
  }
}

void checkWorkingTime(const std::string& folder, int year, int month, std::uint8_t ruleByte) {
  using namespace brv;
  using namespace std::chrono;
  const year_month ym{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}};
  PosixFileSystem files;
  DaysRead read;
  std::string error;
  require(readDays(files, {folder}, sys_days{ym / 1}, sys_days{ym / last}, read, error),
          "the working-time days read");
  require(read.days.size() == static_cast<std::size_t>(daysInMonth(year, month)), "one block per day");
  ArbeitszeitRule rule;
  rule.pause = 1 + (ruleByte & 0x3F) * 23;  // 1 .. 1450, limited below
  if (rule.pause > kPauseMax) rule.pause = kPauseMax;
  if (ruleByte & 0x40) rule.soll = {480, 480, 480, 480, 360, std::nullopt, std::nullopt};
  if (ruleByte & 0x80) rule.soll[6] = kMinutesPerDay;

  const sys_days first{ym / 1};
  const ArbeitszeitPeriod period = arbeitszeitOfPeriod(first, read.days, rule);
  ArbeitszeitTotals sums;
  for (std::size_t i = 0; i < period.days.size(); ++i) {
    const ArbeitszeitDay& day = period.days[i];
    sums.add(day);
    if (!day.worked) {
      require(!day.saldo, "a day without input has no balance");
      continue;
    }
    const auto& w = *day.worked;
    const DayClock clock = localDayClock(year_month_day{first + days{static_cast<int>(i)}});
    const int real = static_cast<int>(clock.size());
    require(w.beginn >= 0 && w.beginn < kMinutesPerDay, "Beginn within the day");
    require(w.ende >= 1 && w.ende <= kMinutesPerDay, "Ende within the day");
    require(w.beginn < w.ende, "Beginn before Ende");
    require(w.pausen >= 0 && w.arbeitszeit >= 0, "no negative time");
    require(w.pausen + w.arbeitszeit <= real, "work and breaks within the day's real minutes");
    if (rule.hasSoll()) require(day.saldo == w.arbeitszeit - day.soll.value_or(0), "balance = work - Soll");
  }
  require(sums == period.totals, "the totals are the sums of the days");
  require(period.totals.arbeitszeit - period.totals.soll == period.totals.saldo || !rule.hasSoll(),
          "the balance of the sums");

  const ArbeitszeitMonthTable table = arbeitszeitMonthTable(year, month, read.days, rule);
  require(table.rows.size() == read.days.size(), "one table row per day");
  require(table.totals == period.totals, "the window's totals are the rule's");
  require(!table.footer.empty(), "the table has its footer");
  require(table.average >= 0 && table.average <= kMinutesPerDay + 60, "an average within a day");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Summer time changes as the program's users see them.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const char* tmp = std::getenv("TMPDIR");
  std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
  char pattern[256];
  std::snprintf(pattern, sizeof pattern, "%s/brv-fuzz-year.XXXXXX", base.c_str());
  if (!::mkdtemp(pattern)) std::abort();
  gFolder = std::string(pattern) + "/";
  std::atexit([] { ::rmdir(gFolder.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  if (size < 4) return 0;
  const int year = 2000 + data[0] % 40;
  const int month = 1 + data[1] % 12;
  const bool atMonth = (data[2] & 1) == 0;
  const std::span<const std::uint8_t> content(data + 4, size - 4);
  const std::uint64_t offset = atMonth ? dayOffset(daysBeforeMonth(year, month) + 1) : 0;
  const std::string path = Jahresdatei(gFolder, year);
  require(writeFile(path, offset, content), "the fuzz file is written");

  PosixFileSystem files;
  IoStatus status;
  const auto file = files.openForReading(path, status);
  require(file != nullptr, "a regular file opens");
  checkMonthChart(*file, year, month);
  checkMagnifier(*file, year, month, data[2] >> 1, data[3] % 24);
  checkYearWindow(year, month, path);
  checkWorkingTime(gFolder, year, month, data[3]);
  ::unlink(path.c_str());
  return 0;
}
