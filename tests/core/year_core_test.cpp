// The year window's evaluation: day counts per series, bars, the statistics line, text places and
// the reader of one year log file.

#include <gtest/gtest.h>

#include "evaluation/year_core.h"
#include "fakes/fakes.h"
#include "shared/minute_flags.h"

using namespace brv;

TEST(YearCore, BytesCountForTheirSeries) {
  struct Case {
    std::uint8_t byte;
    SeriesCounts expected;
  };
  const Case cases[] = {
      {16, {1, 0, 0}},   // computer on alone
      {80, {1, 1, 0}},   // computer on and mouse
      {240, {1, 1, 1}},  // all four flags
      {32, {0, 1, 0}},   // a key without computer on still counts as key use
      {128, {0, 0, 1}},
      {7, {0, 0, 0}},        // low bits other than 8 carry nothing
      {Eingabe, {0, 1, 0}},  // input of unknown kind is series 3
      {PcAn | Eingabe | Online, {1, 1, 1}},
      {15, {0, 1, 0}},  // the value 8 among the low bits
  };
  for (const Case& c : cases) {
    DayBlock block{};
    block[10] = c.byte;
    block[1439] = c.byte;
    const SeriesCounts got = countDay(block);
    EXPECT_EQ(got.pcAn, 2 * c.expected.pcAn) << int(c.byte);
    EXPECT_EQ(got.tasteMaus, 2 * c.expected.tasteMaus) << int(c.byte);
    EXPECT_EQ(got.online, 2 * c.expected.online) << int(c.byte);
    EXPECT_EQ(seriesMinutes(got, 1), got.pcAn);
    EXPECT_EQ(seriesMinutes(got, 3), got.tasteMaus);
    EXPECT_EQ(seriesMinutes(got, 4), got.online);
  }
}

TEST(YearCore, DayBarsAroundTwelveHours) {
  struct Case {
    int month, day, minutes;
    int x, base;
    std::optional<int> cyanTop;
    int blueTop;
  };
  const Case cases[] = {
      {1, 1, 720, 1395, 3840, std::nullopt, 3840 - 2880},  // exactly 12 hours: blue only
      {1, 31, 721, 2745, 3840, 960, 3836},                 // one minute more: full cyan, 4 twips blue
      {7, 1, 1440, 1395, 7560, 4680, 4680},                // a whole day: blue over the full cyan
      {12, 5, 1, 7500 + 1350 + 225, 7560, std::nullopt, 7556},
  };
  for (const Case& c : cases) {
    const DayBar bar = dayBar(c.month, c.day, c.minutes);
    EXPECT_EQ(bar.x, c.x) << c.minutes;
    EXPECT_EQ(bar.base, c.base) << c.minutes;
    EXPECT_EQ(bar.cyanTop, c.cyanTop) << c.minutes;
    EXPECT_EQ(bar.blueTop, c.blueTop) << c.minutes;
  }
}

TEST(YearCore, StatisticsLineAndAverageHalfToEven) {
  const StatisticsLine s = statisticsLine(125, 2);
  EXPECT_EQ(s.total, "2:05");
  EXPECT_EQ(s.days, "   2");
  EXPECT_EQ(s.average, "   1:02");  // 62.5 minutes: the half goes to the even minute
  EXPECT_DOUBLE_EQ(s.lineHeight, 250);

  EXPECT_EQ(statisticsLine(298, 5).average, "   1:00");  // 59.6 minutes
  EXPECT_EQ(statisticsLine(3127, 1).total, "52:07");
  struct Case {
    int total, days, expected;
  };
  const Case cases[] = {{5, 2, 2},  {7, 2, 4},  {1, 2, 0}, {3, 2, 2},
                        {10, 4, 2}, {14, 4, 4}, {2, 3, 1}, {44640, 31, 1440}};
  for (const Case& c : cases)
    EXPECT_EQ(roundedAverage(c.total, c.days), c.expected) << c.total << "/" << c.days;
}

TEST(YearCore, TextPlaces) {
  EXPECT_EQ(characterCount("Brenvolat    Jahres-Übersicht 2004"), 34);
  EXPECT_DOUBLE_EQ(titleX(11100, 34), 3165);
  EXPECT_EQ(characterCount("MÄRZ"), 4);
  EXPECT_EQ(monthNameX(5, 3), 6000 + 1845);  // MAI
  EXPECT_EQ(monthNameX(9, 9), 3000 + 1485);  // SEPTEMBER
  EXPECT_EQ(statisticsPosition(1).x, 1500);
  EXPECT_EQ(statisticsPosition(1).y, 765);
  EXPECT_EQ(statisticsPosition(6).x, 9000);
  EXPECT_EQ(statisticsPosition(7).x, 1500);
  EXPECT_EQ(statisticsPosition(12).y, 765 + 3720);
  EXPECT_EQ(yearTotalCaption(0), "Jahressumme = 0 Std 0 Min ");
  EXPECT_EQ(yearTotalCaption(61), "Jahressumme = 1 Std 1 Min ");
  EXPECT_EQ(yearTotalCaption(600), "Jahressumme = 10 Std 0 Min ");
}

class YearReaderTest : public ::testing::Test {
 protected:
  fake::FakeFileSystem fs;
  YearReader reader{fs};
  const std::string path = "/prog/Brvo_04.log";

  void SetUp() override { fs.files[path].assign(kYearFileSize, 0); }
  void put(int dayOfYear, int minute, std::uint8_t b, int count = 1) {
    for (int i = 0; i < count; ++i) fs.files[path][dayOffset(dayOfYear) + minute + i] = b;
  }
};

TEST_F(YearReaderTest, FebruaryLengths) {
  const std::pair<int, int> cases[] = {{2004, 29}, {1900, 28}, {2003, 28}, {2000, 29}};
  for (auto [year, days] : cases) {
    reader.startYear(path, year);
    EXPECT_EQ(reader.readMonth(2, 1).days, days) << year;
  }
}

TEST_F(YearReaderTest, FirstOfMarchRecords) {
  put(61, 0, PcAn, 3);  // 1 March of a leap year
  put(60, 0, PcAn, 5);  // 1 March of a common year, 29 February of a leap year
  reader.startYear(path, 2004);
  EXPECT_EQ(reader.readMonth(3, 1).dayMinutes[1], 3);
  EXPECT_EQ(reader.readMonth(2, 1).dayMinutes[29], 5);
  reader.startYear(path, 2003);
  EXPECT_EQ(reader.readMonth(3, 1).dayMinutes[1], 5);
}

TEST_F(YearReaderTest, MonthCountsActiveDaysAndEveryDay) {
  // 2 January: 125 minutes computer on with mouse (byte 80); 3 January: 16 bytes of key and online
  // without computer on; 5 January: 1440 bytes of 240.
  put(2, 100, 80, 125);
  put(3, 0, Taste | Online, 16);
  put(5, 0, 240, 1440);
  std::vector<std::pair<int, int>> seen;
  reader.startYear(path, 2004);
  const MonthYearRead r = reader.readMonth(1, 1, [&](int d, int m) { seen.emplace_back(d, m); });
  EXPECT_EQ(r.days, 31);
  EXPECT_EQ(r.activeDays, 2);
  EXPECT_EQ(r.total(), 125 + 1440);
  EXPECT_EQ(r.counts, (SeriesCounts{125 + 1440, 125 + 16 + 1440, 16 + 1440}));
  ASSERT_EQ(seen.size(), 31u);
  EXPECT_EQ(seen[1], std::make_pair(2, 125));
  EXPECT_EQ(seen[2], std::make_pair(3, 0));

  // The same month for the key-or-mouse series: the day without computer on counts too.
  const MonthYearRead keys = reader.readMonth(1, 3);
  EXPECT_EQ(keys.activeDays, 3);
  EXPECT_EQ(keys.dayMinutes[3], 16);
  EXPECT_EQ(keys.total(), 125 + 16 + 1440);
}

TEST_F(YearReaderTest, HandleStaysOpenUntilTheNextYearOrClose) {
  reader.startYear(path, 2004);
  reader.readMonth(1, 1);
  EXPECT_TRUE(reader.isOpen());
  reader.readMonth(12, 1);
  EXPECT_TRUE(reader.isOpen());
  reader.startYear(path, 2004);
  EXPECT_FALSE(reader.isOpen());
  reader.readMonth(1, 1);
  reader.close();
  EXPECT_FALSE(reader.isOpen());
}

TEST_F(YearReaderTest, MissingShortAndUnreadableFiles) {
  // Missing: read as empty, reported as missing, never created.
  const std::string gone = "/prog/Brvo_99.log";
  reader.startYear(gone, 1999);
  const MonthYearRead empty = reader.readMonth(1, 1);
  EXPECT_EQ(empty.activeDays, 0);
  EXPECT_TRUE(reader.missing());
  EXPECT_TRUE(reader.failure().empty());
  EXPECT_FALSE(fs.exists(gone));
  EXPECT_EQ(fs.creates, 0);

  // Short: the bytes beyond its end are 0, the days before it count.
  fs.files[path].assign(dayOffset(2) + 10, 0);
  fs.files[path][dayOffset(2) + 3] = PcAn;
  reader.startYear(path, 2004);
  const MonthYearRead shortFile = reader.readMonth(1, 1);
  EXPECT_EQ(shortFile.activeDays, 1);
  EXPECT_EQ(reader.readMonth(6, 1).activeDays, 0);
  EXPECT_FALSE(reader.missing());

  // Unreadable: empty months and the system's reason, kept once.
  fs.failOpen = "Permission denied";
  reader.startYear(path, 2004);
  EXPECT_EQ(reader.readMonth(1, 1).activeDays, 0);
  EXPECT_EQ(reader.failure(), "Permission denied");
  fs.failOpen.clear();
  fs.failRead = "Input/output error";
  reader.startYear(path, 2004);
  EXPECT_EQ(reader.readMonth(1, 1).activeDays, 0);
  EXPECT_EQ(reader.failure(), "Input/output error");
}
