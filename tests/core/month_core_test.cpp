#include <gtest/gtest.h>

#include "evaluation/month_core.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"

namespace brv {
namespace {

TEST(GradientBand, ChartBackgroundBands) {
  const Colour from = paletteColour(11), to = rgb(100, 255, 120);
  EXPECT_EQ(gradientBand(from, to, 1), rgb(2, 255, 253));
  EXPECT_EQ(gradientBand(from, to, 2), rgb(3, 255, 251));
  EXPECT_EQ(gradientBand(from, to, 32), rgb(50, 255, 188));  // blue 187.5 goes to the even 188
  EXPECT_EQ(gradientBand(from, to, 63), rgb(98, 255, 122));
  EXPECT_EQ(gradientBand(from, to, 64), to);
}

TEST(GradientBand, HalvesGoToEvenAndEqualColoursStay) {
  // Red rises by 2.5 per band: 2.5 -> 2, 7.5 -> 8, 12.5 -> 12.
  const Colour from = rgb(0, 0, 0), to = rgb(160, 0, 0);
  EXPECT_EQ(redOf(gradientBand(from, to, 1)), 2);
  EXPECT_EQ(redOf(gradientBand(from, to, 3)), 8);
  EXPECT_EQ(redOf(gradientBand(from, to, 5)), 12);
  for (int i = 1; i <= 64; ++i)
    EXPECT_EQ(gradientBand(paletteColour(7), paletteColour(7), i), paletteColour(7));
}

// A day block with the given bytes at the given minutes, zero elsewhere.
DayBlock block(std::initializer_list<std::pair<int, std::uint8_t>> minutes) {
  DayBlock b{};
  for (auto [k, v] : minutes) b[static_cast<std::size_t>(k)] = v;
  return b;
}

TEST(WalkDay, PairRules) {
  const std::uint8_t pcOnly = PcAn, all = PcAn | Taste | Maus | Online;
  const struct Case {
    const char* what;
    DayBlock day;
    int pair;             // pair to look at
    unsigned flags;       // flags it is drawn with (0: not drawn)
    SeriesCounts counts;  // counts of the whole day
    unsigned keptFlags;   // the same pair when a zero byte keeps the pair
  } cases[] = {
      {"empty day", block({}), 0, 0, {0, 0, 0}, 0},
      {"first minute alone is counted, not drawn", block({{0, all}}), 0, 0, {1, 1, 1}, 0},
      {"second minute alone draws its own flags", block({{1, Online}}), 0, kBitOnline, {0, 0, 1}, kBitOnline},
      {"key then computer on draws both",
       block({{120, Taste}, {121, pcOnly}}),
       60,
       kBitPcAn | kBitTaste,
       {1, 1, 0},
       kBitPcAn | kBitTaste},
      {"two computer-on minutes", block({{58, pcOnly}, {59, pcOnly}}), 29, kBitPcAn, {2, 0, 0}, kBitPcAn},
      {"two full minutes", block({{1438, all}, {1439, all}}), 719, 15, {2, 2, 2}, 15},
      {"mouse counts as key or mouse",
       block({{3, Maus | PcAn}}),
       1,
       kBitMaus | kBitPcAn,
       {1, 1, 0},
       kBitMaus | kBitPcAn},
      // Minute 4 has flags, minute 5 is 0: the loader drops them, the refresh carries them on to the
      // pair (6, 7).
      {"dropped flags of an unfinished pair",
       block({{4, Online}, {7, pcOnly}}),
       3,
       kBitPcAn,
       {1, 0, 1},
       kBitPcAn | kBitOnline},
      {"low bits other than 8: counted nowhere, drawn with nothing", block({{9, 7}}), 4, 0, {0, 0, 0}, 0},
      // Input of unknown kind is key-or-mouse time; alone (no computer on) it is drawn and counted
      // like a key alone.
      {"input of unknown kind alone", block({{9, Eingabe}}), 4, kBitEingabe, {0, 1, 0}, kBitEingabe},
      {"input of unknown kind with computer on and online",
       block({{10, PcAn | Eingabe | Online}, {11, pcOnly}}),
       5,
       kBitPcAn | kBitOnline | kBitEingabe,
       {2, 1, 1},
       kBitPcAn | kBitOnline | kBitEingabe},
      {"all low bits are input of unknown kind", block({{11, 15}}), 5, kBitEingabe, {0, 1, 0}, kBitEingabe},
  };
  for (const Case& c : cases) {
    const DayWalk loaded = walkDay(c.day, ZeroByte::ClearsPair);
    EXPECT_EQ(loaded.pairFlags[static_cast<std::size_t>(c.pair)], c.flags) << c.what;
    EXPECT_EQ(loaded.counts, c.counts) << c.what;
    const DayWalk refreshed = walkDay(c.day, ZeroByte::KeepsPair);
    EXPECT_EQ(refreshed.pairFlags[static_cast<std::size_t>(c.pair)], c.keptFlags) << c.what;
    EXPECT_EQ(refreshed.counts, c.counts) << c.what;
    // No other pair is drawn.
    int drawn = 0;
    for (auto f : loaded.pairFlags) drawn += f != 0;
    EXPECT_EQ(drawn, c.flags != 0 ? 1 : 0) << c.what;
  }
}

TEST(WalkDay, FullDayCountsEveryMinute) {
  DayBlock b;
  b.fill(240);
  const DayWalk w = walkDay(b, ZeroByte::ClearsPair);
  EXPECT_EQ(w.counts, (SeriesCounts{1440, 1440, 1440}));
  for (auto f : w.pairFlags) EXPECT_EQ(f, 15);
}

TEST(MonthLayout, BarPositionsAndExtents) {
  MonthState s;
  EXPECT_NEAR(barX(s, 0, 1), 835.833, 0.001);
  EXPECT_DOUBLE_EQ(barX(s, 0, 59), 1164.5);
  EXPECT_DOUBLE_EQ(barX(s, 23, 59), 1164.5 + 23 * 340);
  EXPECT_DOUBLE_EQ(dayRowTop(s, 1), 901);
  const struct {
    int code;
    double top, bottom;
  } day1[] = {{kCodePcAn, 935, 1105}, {kCodeTasteMaus, 969, 1071}, {kCodeOnline, 986, 1054}};
  for (const auto& c : day1) {
    EXPECT_DOUBLE_EQ(barSpan(s, c.code, 1).top, c.top) << c.code;
    EXPECT_DOUBLE_EQ(barSpan(s, c.code, 1).bottom, c.bottom) << c.code;
    EXPECT_DOUBLE_EQ(barSpan(s, c.code, 31).top, c.top + 30 * 221) << c.code;
  }
  MonthState t;
  t.setLayout(17);
  EXPECT_EQ(t.ZeilenHoehe, 221);
  EXPECT_EQ(t.StundenBreite, 340);
  EXPECT_EQ(t.LinksRand, 85);
  EXPECT_EQ(t.ObenRand, 714);
}

TEST(MonthLayout, FirstDayOffsets) {
  EXPECT_EQ(dayOffset(daysBeforeMonth(2004, 3) + 1), 86'400u);
  EXPECT_EQ(dayOffset(daysBeforeMonth(2003, 3) + 1), 84'960u);
  EXPECT_EQ(dayOffset(daysBeforeMonth(2004, 1) + 1), 0u);
  EXPECT_EQ(dayOffset(daysBeforeMonth(2004, 12) + 1), 482'400u);
}

TEST(SumTexts, DayAndMonthFormats) {
  const struct {
    int minutes;
    const char* day;
    const char* month;
  } cases[] = {
      {0, "  0:00", "  0:00"},    {59, "  0:59", "  0:59"},    {485, "  8:05", "  8:05"},
      {605, "10:05", " 10:05"},   {1440, "24:00", " 24:00"},   {2705, "45:05", " 45:05"},
      {7385, "123:05", "123:05"}, {44640, "744:00", "744:00"}, {60000, "1000:00", "1000:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(daySumText(c.minutes), c.day) << c.minutes;
    EXPECT_EQ(monthSumText(c.minutes), c.month) << c.minutes;
  }
}

}  // namespace
}  // namespace brv
