#include "shared/local_day.h"

#include <ctime>

namespace brv {

const DayClock& regularDay() {
  static const DayClock day = [] {
    DayClock d(24 * 60);
    for (std::size_t k = 0; k < d.size(); ++k) d[k] = static_cast<std::int16_t>(k);
    return d;
  }();
  return day;
}

namespace {

// The real time of 00:00 local time on `day`, or -1. Where the clock skips midnight itself, mktime
// moves it by the skipped span; the walk below does not rely on it being exact.
std::time_t localMidnight(std::chrono::year_month_day day) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(day.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

DayClock localDayClock(std::chrono::year_month_day day) {
  using namespace std::chrono;
  const std::time_t from = localMidnight(day);
  const std::time_t to = localMidnight(year_month_day{sys_days{day} + days{1}});
  constexpr std::time_t kDay = 24 * 60 * 60;
  if (from == -1 || to == -1 || to - from == kDay) return regularDay();
  // A day of change: every real minute from well before to well after it, kept where it shows
  // this day's date.
  constexpr std::time_t kMargin = 3 * 60 * 60;
  const int y = static_cast<int>(day.year()) - 1900;
  const int m = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
  const int d = static_cast<int>(static_cast<unsigned>(day.day()));
  DayClock clock;
  clock.reserve(static_cast<std::size_t>((to - from) / 60 + 60));
  for (std::time_t t = from - kMargin; t < to + kMargin; t += 60) {
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) continue;
    if (tm.tm_year == y && tm.tm_mon == m && tm.tm_mday == d)
      clock.push_back(static_cast<std::int16_t>(tm.tm_hour * 60 + tm.tm_min));
  }
  return clock.empty() ? regularDay() : clock;
}

}  // namespace brv
