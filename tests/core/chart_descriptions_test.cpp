#include "texts/chart_descriptions.h"

#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(ChartDescriptions, MonthLeavesOutDaysWithoutRecordAndSaysWhenThereIsNone) {
  EXPECT_EQ(monthChartDescription(2026, 2, {}, SeriesCounts{}), "Monat Februar 2026. Keine Aufzeichnung.");
  // A day without a computer-on minute is no record, whatever else it holds.
  EXPECT_EQ(monthChartDescription(2026, 2, {{3, SeriesCounts{0, 0, 0}}}, SeriesCounts{}),
            "Monat Februar 2026. Keine Aufzeichnung.");
  const std::vector<DescribedDay> days = {{1, {605, 0, 5}}, {28, {60, 59, 0}}};
  EXPECT_EQ(
      monthChartDescription(2026, 2, days, SeriesCounts{665, 59, 5}),
      "Monat Februar 2026. Tagessummen in Stunden:Minuten. 1. Februar: PC an 10:05, Taste und Maus 0:00, "
      "Online 0:05. 28. Februar: PC an 1:00, Taste und Maus 0:59, Online 0:00. Monatssumme: PC an 11:05, "
      "Taste und Maus 0:59, Online 0:05.");
}

TEST(ChartDescriptions, MagnifierSpan) {
  const struct {
    int span;
    const char* text;
  } cases[] = {
      {-1, "Tageslupe: 1. bis 3. Dezember 2026, Stunden 0 bis 2."},
      {0, "Tageslupe: 1. bis 3. Dezember 2026, Stunden 0 bis 2. Gemessene Spanne 0:00 (Stunden:Minuten)."},
      {65, "Tageslupe: 1. bis 3. Dezember 2026, Stunden 0 bis 2. Gemessene Spanne 1:05 (Stunden:Minuten)."},
      {180, "Tageslupe: 1. bis 3. Dezember 2026, Stunden 0 bis 2. Gemessene Spanne 3:00 (Stunden:Minuten)."}};
  for (const auto& c : cases) EXPECT_EQ(magnifierDescription(2026, 12, 1, 3, 0, 2, c.span), c.text) << c.span;
}

TEST(ChartDescriptions, YearSeriesAndTotal) {
  EXPECT_EQ(yearChartDescription(2004, 1, 600, true),
            "Jahresdiagramm 2004, Reihe PC ein. Jahressumme = 10 Std 0 Min.");
  EXPECT_EQ(yearChartDescription(2004, 3, 0, true),
            "Jahresdiagramm 2004, Reihe Maus + Taste. Jahressumme = 0 Std 0 Min.");
  EXPECT_EQ(yearChartDescription(2004, 4, 61, false), "Jahresdiagramm 2004, Reihe Online. Wird gelesen.");
}

}  // namespace
}  // namespace brv
