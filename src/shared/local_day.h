#pragma once
// How the local clock runs through a calendar day. The year log file has one byte per wall-clock
// minute; where summer time begins or ends, wall-clock minutes and real minutes part: an hour the
// clock skips has no real minute, an hour it shows twice has two real minutes per byte.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace brv {

// The real minutes of one local calendar day in the order they pass, each given as the wall-clock
// minute of the day it shows (0 = 00:00 .. 1439 = 23:59). A day without a change of the clock is
// 0, 1, .., 1439. In Central Europe the day summer time begins lacks 120..179 (02:00-02:59, 1380
// real minutes), and the day it ends runs 0..179, 120..179, 180..1439 (1500 real minutes).
using DayClock = std::vector<std::int16_t>;

// 0, 1, .., 1439.
const DayClock& regularDay();

// How the clock runs through `day` in the process's time zone (TZ, else /etc/localtime), as the C
// library's localtime_r and mktime tell it. A day on which the clock is not changed costs two
// mktime calls; only a day of change is walked minute by minute.
DayClock localDayClock(std::chrono::year_month_day day);

// Where the clock of a day comes from: the process's time zone (localDayClock), or in tests a rule
// of their own.
using DayClockSource = std::function<DayClock(std::chrono::year_month_day)>;

}  // namespace brv
