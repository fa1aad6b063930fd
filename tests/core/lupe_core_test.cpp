// The magnifier's arithmetic: limits of window, day and hour, labels, spans, the buttons and the
// measuring state table.

#include <gtest/gtest.h>

#include "evaluation/lupe_core.h"

namespace brv::lupe {
namespace {

TEST(LupeLimits, WindowOffset) {
  const struct {
    int x1, y1, x, y;
  } cases[] = {
      {0, 0, 480, 975},         {479, 974, 480, 975},     {480, 975, 480, 975},     {4800, 4800, 4800, 4800},
      {4801, 4801, 4830, 5300}, {-3000, -2250, 480, 975}, {2000, 3000, 2000, 3000},
  };
  for (const auto& c : cases) {
    const Offset o = windowOffset(c.x1, c.y1);
    EXPECT_EQ(o.x, c.x) << c.x1;
    EXPECT_EQ(o.y, c.y) << c.y1;
  }
}

TEST(LupeLimits, MiddleDayAndHour) {
  EXPECT_EQ(middleDay(1, 31), 2);
  EXPECT_EQ(middleDay(0, 31), 2);
  EXPECT_EQ(middleDay(31, 31), 30);
  EXPECT_EQ(middleDay(32, 31), 30);
  EXPECT_EQ(middleDay(31, 28), 27);  // "&Lupe" on 31 March with February shown
  EXPECT_EQ(middleDay(15, 30), 15);
  EXPECT_EQ(middleHour(0), 1);
  EXPECT_EQ(middleHour(-3), 1);
  EXPECT_EQ(middleHour(23), 22);
  EXPECT_EQ(middleHour(29), 22);
  EXPECT_EQ(middleHour(9), 9);
}

TEST(LupeLimits, DayBaseOfMarchAndInvalidMonths) {
  EXPECT_EQ(dayBase(2024, 3), 60);
  EXPECT_EQ(dayBase(2026, 3), 59);
  EXPECT_EQ(dayBase(2026, 1), 0);
  EXPECT_FALSE(dayBase(2026, 0));
  EXPECT_FALSE(dayBase(2026, 13));
}

TEST(LupeLayout, ColumnsRowsAndLabels) {
  EXPECT_EQ(minuteColumnX(-1, 1), 600);
  EXPECT_EQ(minuteColumnX(1, 60) + kLupenRaster, 6000);
  EXPECT_EQ(rowTop(-1), 510);
  EXPECT_EQ(rowTop(0), 960);
  EXPECT_EQ(rowTop(1), 1410);
  EXPECT_EQ(dayLabelX(9), 120);
  EXPECT_EQ(dayLabelX(10), 30);
  EXPECT_EQ(monthSuffix(3), ".03");
  EXPECT_EQ(monthSuffix(12), ".12");
}

TEST(LupeMeasure, MinuteIndexAndLabelPositions) {
  EXPECT_EQ(minuteIndex(584), -1);
  EXPECT_EQ(minuteIndex(585), 0);
  EXPECT_EQ(minuteIndex(6014), 180);
  EXPECT_EQ(minuteIndex(6015), 181);
  EXPECT_EQ(pressIndex(0), 0);
  EXPECT_EQ(pressIndex(9000), 180);
  EXPECT_EQ(labelX(4), 570);
  EXPECT_EQ(labelX(5), 748);
  EXPECT_EQ(labelX(10), 918);
  EXPECT_EQ(labelX(75), 3128);
  EXPECT_EQ(labelX(173), 6460);
  EXPECT_EQ(labelX(174), 5660);
}

TEST(LupeMeasure, SpanText) {
  EXPECT_EQ(spanText(65), " 1 :05");
  EXPECT_EQ(spanText(0), " 0 :00");
  EXPECT_EQ(spanText(180), " 3 :00");
  EXPECT_EQ(spanText(59), " 0 :59");
}

TEST(LupeButtons, HourAndDayStayInTheMonth) {
  EXPECT_EQ(hourBack(1), 1);
  EXPECT_EQ(hourBack(2), 1);
  EXPECT_EQ(hourBack(10), 9);
  EXPECT_EQ(hourForward(22), 22);
  EXPECT_EQ(hourForward(21), 22);
  EXPECT_EQ(hourForward(10), 11);
  // A stored 1 or tim shows as 2 or tim - 1: one press moves one day on screen.
  EXPECT_EQ(dayForward(1, 31), 3);
  EXPECT_EQ(dayForward(29, 31), 30);
  EXPECT_EQ(dayForward(30, 31), 30);
  EXPECT_EQ(dayBack(31, 31), 29);
  EXPECT_EQ(dayBack(3, 31), 2);
  EXPECT_EQ(dayBack(2, 31), 2);
  EXPECT_EQ(dayBack(1, 31), 2);
}

TEST(LupeMeasure, PointerMovesOutsideTheChartChangeNothing) {
  Measure m;
  for (double x : {0.0, 584.0, 6015.0, 9000.0}) {
    const MoveStep s = pointerMove(m, x);
    EXPECT_FALSE(s.draw) << x;
    EXPECT_FALSE(s.forgetLine) << x;
  }
  EXPECT_TRUE(m.LinieNeu);
  const MoveStep first = pointerMove(m, 600);
  EXPECT_TRUE(first.draw);
  EXPECT_TRUE(first.forgetLine);
  EXPECT_EQ(m.LinieX, -17);
  EXPECT_FALSE(pointerMove(m, 6014).forgetLine);
}

TEST(LupeMeasure, StateTable) {
  Measure m;
  // Above y = 445 a press changes nothing, in any state.
  EXPECT_EQ(press(m, 1000, 444).kind, PressStep::Kind::Nothing);

  // following -> measuring: the start label at index 10.
  PressStep s = press(m, 585 + 10 * 30, 900);
  EXPECT_EQ(s.kind, PressStep::Kind::Start);
  EXPECT_EQ(s.labelX, 918);
  EXPECT_EQ(m.StartGesetzt, 1);
  EXPECT_EQ(m.MessStart, 10);
  EXPECT_TRUE(m.LinieNeu);
  EXPECT_TRUE(pointerMove(m, 2000).draw);  // the line follows; the start mark stays

  // measuring -> finished: end label at 75, span 65 minutes.
  s = press(m, 585 + 75 * 30 + 29, 900);
  EXPECT_EQ(s.kind, PressStep::Kind::End);
  EXPECT_EQ(s.labelX, 3128);
  EXPECT_TRUE(s.endLabel);
  EXPECT_EQ(s.span, 65);
  EXPECT_EQ(m.MessungFertig, 1);
  EXPECT_EQ(m.StartGesetzt, 0);
  EXPECT_EQ(m.MessStart, 0);
  EXPECT_FALSE(pointerMove(m, 3000).draw);  // finished: nothing is drawn
  EXPECT_EQ(press(m, 1000, 444).kind, PressStep::Kind::Nothing);

  // finished -> a press only wipes; the redraw puts the window back into following.
  EXPECT_EQ(press(m, 1000, 900).kind, PressStep::Kind::Wipe);
  m.redrawn();
  EXPECT_EQ(press(m, 1000, 900).kind, PressStep::Kind::Start);
}

TEST(LupeMeasure, SpanEdges) {
  const struct {
    const char* what;
    double x1, x2;
    int span;
    bool endLabel;
  } cases[] = {
      {"same place", 1000, 1000, 0, false},
      {"8 minutes: no end label", 600, 600 + 8 * 30, 8, false},
      {"9 minutes: end label", 600, 600 + 9 * 30, 9, true},
      {"backwards", 600 + 20 * 30, 600, 20, true},
      {"left and right of the chart", 0, 9000, 180, true},
  };
  for (const auto& c : cases) {
    Measure m;
    press(m, c.x1, 900);
    const PressStep s = press(m, c.x2, 900);
    EXPECT_EQ(s.span, c.span) << c.what;
    EXPECT_EQ(s.endLabel, c.endLabel) << c.what;
  }
}

}  // namespace
}  // namespace brv::lupe
