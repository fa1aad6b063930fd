#include <gtest/gtest.h>

#include "shared/calendar.h"
#include "shared/settings.h"

namespace brv {
namespace {

struct MinuteCase {
  LocalDateTime t;
  int expected;
};

TEST(Minutenindex, FirstLastAndLeapDays) {
  const MinuteCase cases[] = {
      {{2004, 1, 1, 0, 0, 30}, 0},            // first minute of the year
      {{2004, 12, 31, 23, 59, 0}, 527'039},   // last minute of a leap year
      {{2003, 12, 31, 23, 59, 59}, 525'599},  // last minute of a common year
      {{2004, 2, 29, 12, 0, 0}, 85'680},      // day 60 of a leap year
      {{2003, 3, 1, 0, 0, 0}, 59 * 1440},     // 1 March of a common year is day 60
      {{2000, 3, 1, 0, 0, 0}, 60 * 1440},     // 2000 is a leap year (divisible by 400)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Minutenindex(c.t), c.expected) << c.t.year << "-" << c.t.month << "-" << c.t.day;
  }
}

TEST(Calendar, FebruaryLengthFollowsGregorianRule) {
  EXPECT_EQ(daysInMonth(2004, 2), 29);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2003, 2), 28);
  EXPECT_EQ(daysInMonth(2100, 2), 28);
  EXPECT_EQ(minutesInYear(2004), 527'040);
  EXPECT_EQ(minutesInYear(2003), 525'600);
}

TEST(Calendar, DaysBeforeMonth) {
  EXPECT_EQ(daysBeforeMonth(2004, 1), 0);
  EXPECT_EQ(daysBeforeMonth(2003, 3), 59);
  EXPECT_EQ(daysBeforeMonth(2004, 3), 60);
  EXPECT_EQ(daysBeforeMonth(2004, 12), 335);
}

TEST(Calendar, WeekdayMapsToTagName) {
  Var_Setzen("/opt/brenvolat");
  const auto& names = Var_Deklar().TagName;
  // 6 March 2004 was a Saturday, 7 March a Sunday, 12 March a Friday.
  EXPECT_EQ(weekday(2004, 3, 6), 7);
  EXPECT_EQ(names[weekday(2004, 3, 6) % 7], "Sa");
  EXPECT_EQ(names[weekday(2004, 3, 7) % 7], "So");
  EXPECT_EQ(names[weekday(2004, 3, 8) % 7], "Mo");
  EXPECT_EQ(names[weekday(2004, 3, 12) % 7], "Fr");
  EXPECT_EQ(weekday(1900, 1, 1), 2);  // a Monday
}

// The one table of names serves the month chart's and year window's capitals, the report and the
// working-time window alike; each keeps the bytes it always showed.
TEST(Calendar, GermanNamesKeepEveryByte) {
  const char* const upper[] = {"JANUAR", "FEBRUAR", "M\xC3\x84RZ", "APRIL",   "MAI",      "JUNI",
                               "JULI",   "AUGUST",  "SEPTEMBER",   "OKTOBER", "NOVEMBER", "DEZEMBER"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(germanMonthNameUpper(m), upper[m - 1]) << m;
  EXPECT_EQ(germanMonthName(3), "M\xC3\xA4rz");
  EXPECT_EQ(germanMonthName(0), "");
  EXPECT_EQ(germanMonthName(13), "");
  EXPECT_EQ(germanMonthNameUpper(13), "");
  const char* const fromSunday[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  for (int w = 1; w <= 7; ++w) EXPECT_EQ(germanWeekdayName(w), fromSunday[w - 1]) << w;
  EXPECT_EQ(germanWeekdayName(0), "Sa");
  Var_Setzen("/opt/brenvolat");
  EXPECT_EQ(Var_Deklar().TagName[0], "Sa");
}

TEST(Settings, ProgPfadHasExactlyOneClosingSlash) {
  EXPECT_EQ(progPfadFrom("/opt/brenvolat"), "/opt/brenvolat/");
  EXPECT_EQ(progPfadFrom("/opt/brenvolat/"), "/opt/brenvolat/");
  EXPECT_EQ(progPfadFrom("/"), "/");
}

TEST(Settings, VarSetzenFillsEveryValueAndIsRepeatable) {
  Var_Setzen("/home/anna/brv");
  const ProgramSettings first = Var_Deklar();
  Var_Setzen("/home/anna/brv");
  const ProgramSettings& s = Var_Deklar();
  EXPECT_EQ(s.ProgTitel, "Brenvolat ");
  EXPECT_EQ(s.ProgVersion, "4.3.23");
  EXPECT_EQ(s.ProgPfad, "/home/anna/brv/");
  EXPECT_EQ(s.MonatName[3], "MÄRZ");
  EXPECT_EQ(s.MonatName[0], "Null");
  EXPECT_EQ(s.MonatTage[0], 29);
  EXPECT_EQ(s.MonatTage[2], 28);
  EXPECT_EQ(s.ProgPfad, first.ProgPfad);
  EXPECT_EQ(s.MonatTage, first.MonatTage);
}

}  // namespace
}  // namespace brv
