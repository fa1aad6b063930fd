#include "evaluation/month_core.h"

#include <cstdio>

#include "shared/minute_flags.h"

namespace brv {

void MonthState::setLayout(int raster) {
  Raster = raster;
  ZeilenHoehe = 13 * raster;
  StundenBreite = 20 * raster;
  LinksRand = 5 * raster;
  ObenRand = 42 * raster;
}

MonthState& monthState() {
  static MonthState state;
  return state;
}

DayWalk walkDay(const DayBlock& block, ZeroByte zero) {
  DayWalk walk;
  unsigned pair = 0;  // OR of the flags of the minutes of the pair being collected
  for (int k = 0; k < kMinutesPerDay; ++k) {
    const std::uint8_t b = block[static_cast<std::size_t>(k)];
    if (b == 0) {
      if (zero == ZeroByte::ClearsPair) pair = 0;
      continue;
    }
    const unsigned f = decodeMinutenbyte(b);
    if (f & kBitPcAn) ++walk.counts.pcAn;
    if (f & kBitsTasteMaus) ++walk.counts.tasteMaus;
    if (f & kBitOnline) ++walk.counts.online;
    pair |= f;
    if (k % 2 == 1) {
      walk.pairFlags[static_cast<std::size_t>(k / 2)] = static_cast<std::uint8_t>(pair);
      pair = 0;
    }
  }
  return walk;
}

SeriesCounts daySums(const DayWalk& walk) {
  return walk.counts.pcAn != 0 ? walk.counts : SeriesCounts{};
}

SeriesCounts daySums(const DayBlock& block) {
  return daySums(walkDay(block, ZeroByte::ClearsPair));
}

double barX(const MonthState& s, int hour, int minute) {
  return s.LinksRand + 43.5 * s.Raster + hour * s.StundenBreite + s.Raster * (minute + 1) / 3.0;
}

double dayRowTop(const MonthState& s, int day) {
  return s.ObenRand - 2.0 * s.Raster + static_cast<double>(day) * s.ZeilenHoehe;
}

BarSpan barSpan(const MonthState& s, int code, int day) {
  const double base = s.ObenRand + static_cast<double>(day) * s.ZeilenHoehe;
  const double r = s.Raster;
  switch (code) {
    case kCodeTasteMaus:
      return {base + 2 * r, base + 8 * r};
    case kCodeOnline:
      return {base + 3 * r, base + 7 * r};
    default:
      return {base, base + 10 * r};
  }
}

std::string daySumText(int minutes) {
  const int hours = minutes / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%s%d:%02d", hours < 10 ? "  " : "", hours, minutes % 60);
  return text;
}

std::string monthSumText(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%3d:%02d", minutes / 60, minutes % 60);
  return text;
}

}  // namespace brv
