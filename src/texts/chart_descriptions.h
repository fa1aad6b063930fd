#pragma once
// What the charts show, as text for a screen reader: the accessible descriptions of the month
// chart, the day magnifier and the year window. Each names the figures the chart draws, in the
// chart's own formats, so what is read and what is seen cannot disagree.

#include <string>
#include <vector>

#include "evaluation/month_core.h"
#include "shared/calendar.h"

namespace brv {

// One day row of the month chart with the three sums it shows.
struct DescribedDay {
  int day = 0;
  SeriesCounts sums;
};

// "Monat März 2026. Tagessummen in Stunden:Minuten. 2. März: PC an 8:05, Taste und Maus 2:10,
// Online 7:00. … Monatssumme: PC an 8:05, Taste und Maus 2:10, Online 7:00." Days without a
// computer-on minute are left out; without any day it says "Keine Aufzeichnung".
std::string monthChartDescription(int year, int month, const std::vector<DescribedDay>& days,
                                  const SeriesCounts& total);

// "Tageslupe: 14. bis 16. März 2026, Stunden 9 bis 11." and, after a measurement, " Gemessene Spanne
// 1:05 (Stunden:Minuten)." (`spanMinutes` below 0: nothing measured).
std::string magnifierDescription(int year, int month, int firstDay, int lastDay, int firstHour, int lastHour,
                                 int spanMinutes);

// "Jahresdiagramm 2026, Reihe PC ein. Jahressumme = 10 Std 0 Min." The series by its code: 1 (PC
// ein), 3 (Maus + Taste), 4 (Online); `complete` false while the year is being read.
std::string yearChartDescription(int year, int series, int totalMinutes, bool complete);

}  // namespace brv
