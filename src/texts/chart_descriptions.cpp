#include "texts/chart_descriptions.h"

#include "evaluation/year_core.h"

namespace brv {

namespace {

// A sum without the blanks the chart pads it with.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string sumsText(const SeriesCounts& c, std::string (*format)(int)) {
  return "PC an " + trimmed(format(c.pcAn)) + ", Taste und Maus " + trimmed(format(c.tasteMaus)) +
         ", Online " + trimmed(format(c.online));
}

}  // namespace

std::string monthChartDescription(int year, int month, const std::vector<DescribedDay>& days,
                                  const SeriesCounts& total) {
  const std::string name = germanMonthName(month);
  std::string text = "Monat " + name + " " + std::to_string(year) + ".";
  bool any = false;
  for (const DescribedDay& d : days) {
    if (d.sums.pcAn == 0) continue;
    if (!any) text += " Tagessummen in Stunden:Minuten.";
    any = true;
    text += " " + std::to_string(d.day) + ". " + name + ": " + sumsText(d.sums, daySumText) + ".";
  }
  if (!any) return text + " Keine Aufzeichnung.";
  return text + " Monatssumme: " + sumsText(total, monthSumText) + ".";
}

std::string magnifierDescription(int year, int month, int firstDay, int lastDay, int firstHour, int lastHour,
                                 int spanMinutes) {
  std::string text = "Tageslupe: " + std::to_string(firstDay) + ". bis " + std::to_string(lastDay) + ". " +
                     germanMonthName(month) + " " + std::to_string(year) + ", Stunden " +
                     std::to_string(firstHour) + " bis " + std::to_string(lastHour) + ".";
  if (spanMinutes >= 0)
    text += " Gemessene Spanne " + std::to_string(spanMinutes / 60) + ":" +
            (spanMinutes % 60 < 10 ? "0" : "") + std::to_string(spanMinutes % 60) + " (Stunden:Minuten).";
  return text;
}

std::string yearChartDescription(int year, int series, int totalMinutes, bool complete) {
  const char* name = series == 4 ? "Online" : series == 3 ? "Maus + Taste" : "PC ein";
  std::string text = "Jahresdiagramm " + std::to_string(year) + ", Reihe " + name + ".";
  if (!complete) return text + " Wird gelesen.";
  return text + " " + trimmed(yearTotalCaption(totalMinutes)) + ".";
}

}  // namespace brv
