// Public holidays by Bundesland against a second computation written per state, with literal dates
// as anchors; the state codes; the extra free days and the per-day lookup.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/feiertage.h"

namespace brv {
namespace {

using namespace std::chrono;

year_month_day ymd(int y, unsigned m, unsigned d) {
  return year{y} / m / d;
}

std::string iso(year_month_day d) {
  char s[16];
  std::snprintf(s, sizeof s, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return s;
}

// Easter Sunday after Gauss, in Lichtenberg's complete form: a different road from the program's.
year_month_day easterGauss(int x) {
  const int k = x / 100;
  const int m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
  const int s = 2 - (3 * k + 3) / 4;
  const int a = x % 19;
  const int d = (19 * a + m) % 30;
  const int r = (d + a / 11) / 29;
  const int og = 21 + d - r;
  const int sz = 7 - (x + x / 4 + s) % 7;
  const int oe = 7 - (og - sz) % 7;
  const int os = og + oe;  // days after the last of February
  return sys_days{year{x} / March / 1} + days{os - 1};
}

// Buß- und Bettag by looking for the Wednesday among 16 to 22 November.
year_month_day bussUndBettag(int y) {
  for (unsigned d = 16; d <= 22; ++d)
    if (weekday{sys_days{ymd(y, 11, d)}} == Wednesday) return ymd(y, 11, d);
  return {};
}

// The date of a holiday named as in the public lists.
year_month_day dateOf(std::string_view name, int y) {
  const sys_days easter{easterGauss(y)};
  const sys_days pentecost = easter + weeks{7};
  static const std::map<std::string_view, std::pair<unsigned, unsigned>> fixed = {
      {"Neujahr", {1, 1}},
      {"Heilige Drei Könige", {1, 6}},
      {"Internationaler Frauentag", {3, 8}},
      {"Tag der Arbeit", {5, 1}},
      {"Tag der Befreiung", {5, 8}},
      {"Mariä Himmelfahrt", {8, 15}},
      {"Weltkindertag", {9, 20}},
      {"Tag der Deutschen Einheit", {10, 3}},
      {"Reformationstag", {10, 31}},
      {"Allerheiligen", {11, 1}},
      {"1. Weihnachtstag", {12, 25}},
      {"2. Weihnachtstag", {12, 26}}};
  if (const auto it = fixed.find(name); it != fixed.end()) return ymd(y, it->second.first, it->second.second);
  if (name == "Karfreitag") return easter - days{2};
  if (name == "Ostersonntag") return easter;
  if (name == "Ostermontag") return easter + days{1};
  if (name == "Christi Himmelfahrt") return pentecost - days{10};  // Thursday, ten days before Pentecost
  if (name == "Pfingstsonntag") return pentecost;
  if (name == "Pfingstmontag") return pentecost + days{1};
  if (name == "Fronleichnam") return pentecost + weeks{1} + days{4};  // Thursday after Trinity Sunday
  if (name == "Buß- und Bettag") return bussUndBettag(y);
  ADD_FAILURE() << "no date for " << name;
  return {};
}

// What each state adds to the nine nationwide days, and from which year to which (0: no limit).
struct Extra {
  std::string_view name;
  int from = 0;
  int to = 0;
};
const std::map<std::string_view, std::vector<Extra>> kExtraDays = {
    {"BW", {{"Heilige Drei Könige"}, {"Fronleichnam"}, {"Allerheiligen"}, {"Reformationstag", 2017, 2017}}},
    {"BY", {{"Heilige Drei Könige"}, {"Fronleichnam"}, {"Allerheiligen"}, {"Reformationstag", 2017, 2017}}},
    {"BE",
     {{"Internationaler Frauentag", 2019},
      {"Tag der Befreiung", 2020, 2020},
      {"Tag der Befreiung", 2025, 2025},
      {"Reformationstag", 2017, 2017}}},
    {"BB", {{"Ostersonntag"}, {"Pfingstsonntag"}, {"Reformationstag"}}},
    {"HB", {{"Reformationstag", 2017}}},
    {"HH", {{"Reformationstag", 2017}}},
    {"HE", {{"Fronleichnam"}, {"Reformationstag", 2017, 2017}}},
    {"MV", {{"Internationaler Frauentag", 2023}, {"Reformationstag"}}},
    {"NI", {{"Reformationstag", 2017}}},
    {"NW", {{"Fronleichnam"}, {"Allerheiligen"}, {"Reformationstag", 2017, 2017}}},
    {"RP", {{"Fronleichnam"}, {"Allerheiligen"}, {"Reformationstag", 2017, 2017}}},
    {"SL", {{"Fronleichnam"}, {"Mariä Himmelfahrt"}, {"Allerheiligen"}, {"Reformationstag", 2017, 2017}}},
    {"SN", {{"Reformationstag"}, {"Buß- und Bettag"}}},
    {"ST", {{"Heilige Drei Könige"}, {"Reformationstag"}}},
    {"SH", {{"Reformationstag", 2017}}},
    {"TH", {{"Weltkindertag", 2019}, {"Reformationstag"}}}};

constexpr std::string_view kNationwide[] = {"Neujahr",
                                            "Karfreitag",
                                            "Ostermontag",
                                            "Tag der Arbeit",
                                            "Christi Himmelfahrt",
                                            "Pfingstmontag",
                                            "Tag der Deutschen Einheit",
                                            "1. Weihnachtstag",
                                            "2. Weihnachtstag"};

using DayName = std::pair<int, std::string>;  // days since the epoch, name

std::set<DayName> expected(std::string_view code, int y) {
  std::set<DayName> out;
  const auto add = [&](std::string_view name) {
    out.insert({sys_days{dateOf(name, y)}.time_since_epoch().count(), std::string(name)});
  };
  for (std::string_view name : kNationwide) add(name);
  for (const Extra& e : kExtraDays.at(code))
    if ((e.from == 0 || y >= e.from) && (e.to == 0 || y <= e.to)) add(e.name);
  return out;
}

// The program's list as (date, name) pairs, a shared date's joined names taken apart again.
std::set<DayName> computed(Bundesland land, int y) {
  std::set<DayName> out;
  for (const Feiertag& f : gesetzlicheFeiertage(land, y)) {
    EXPECT_TRUE(f.gesetzlich);
    std::string_view names = f.name;
    while (true) {
      const std::size_t sep = names.find(" / ");
      out.insert({sys_days{f.datum}.time_since_epoch().count(), std::string(names.substr(0, sep))});
      if (sep == std::string_view::npos) break;
      names.remove_prefix(sep + 3);
    }
  }
  return out;
}

TEST(Feiertage, EasterAgainstGaussAndKnownDates) {
  for (int y = 1583; y <= 9999; ++y) ASSERT_EQ(ostersonntag(y), easterGauss(y)) << y;
  // From printed calendars, the earliest and latest possible dates among them.
  for (const year_month_day known : {ymd(2024, 3, 31), ymd(2025, 4, 20), ymd(2026, 4, 5), ymd(2027, 3, 28),
                                     ymd(2038, 4, 25), ymd(2008, 3, 23), ymd(2285, 3, 22), ymd(1943, 4, 25)})
    EXPECT_EQ(ostersonntag(static_cast<int>(known.year())), known) << static_cast<int>(known.year());
}

TEST(Feiertage, EveryStateAgainstItsOwnTable) {
  for (Bundesland land : kBundeslaender) {
    const std::string_view code = bundeslandCode(land);
    for (int y = kFeiertageErstesJahr; y <= 2100; ++y) {
      const std::vector<Feiertag> list = gesetzlicheFeiertage(land, y);
      ASSERT_TRUE(std::is_sorted(
          list.begin(), list.end(),
          [](const Feiertag& a, const Feiertag& b) { return sys_days{a.datum} <= sys_days{b.datum}; }))
          << code << " " << y << ": not in date order or a date twice";
      ASSERT_EQ(computed(land, y), expected(code, y)) << code << " " << y;
    }
  }
}

// The number of public holidays each state has in 2024, as published.
TEST(Feiertage, CountsIn2024) {
  const std::map<std::string_view, std::size_t> counts = {
      {"BW", 12}, {"BY", 12}, {"BE", 10}, {"BB", 12}, {"HB", 10}, {"HH", 10}, {"HE", 10}, {"MV", 11},
      {"NI", 10}, {"NW", 11}, {"RP", 11}, {"SL", 12}, {"SN", 11}, {"ST", 11}, {"SH", 10}, {"TH", 11}};
  for (Bundesland land : kBundeslaender)
    EXPECT_EQ(gesetzlicheFeiertage(land, 2024).size(), counts.at(bundeslandCode(land)))
        << bundeslandCode(land);
}

TEST(Feiertage, FullYearsAsPrinted) {
  const auto list = [](Bundesland land, int y) {
    std::vector<std::pair<year_month_day, std::string>> out;
    for (const Feiertag& f : gesetzlicheFeiertage(land, y)) out.push_back({f.datum, f.name});
    return out;
  };
  const std::vector<std::pair<year_month_day, std::string>> bayern2026 = {
      {ymd(2026, 1, 1), "Neujahr"},
      {ymd(2026, 1, 6), "Heilige Drei Könige"},
      {ymd(2026, 4, 3), "Karfreitag"},
      {ymd(2026, 4, 6), "Ostermontag"},
      {ymd(2026, 5, 1), "Tag der Arbeit"},
      {ymd(2026, 5, 14), "Christi Himmelfahrt"},
      {ymd(2026, 5, 25), "Pfingstmontag"},
      {ymd(2026, 6, 4), "Fronleichnam"},
      {ymd(2026, 10, 3), "Tag der Deutschen Einheit"},
      {ymd(2026, 11, 1), "Allerheiligen"},
      {ymd(2026, 12, 25), "1. Weihnachtstag"},
      {ymd(2026, 12, 26), "2. Weihnachtstag"}};
  EXPECT_EQ(list(Bundesland::BY, 2026), bayern2026);
  const std::vector<std::pair<year_month_day, std::string>> brandenburg2008 = {
      {ymd(2008, 1, 1), "Neujahr"},
      {ymd(2008, 3, 21), "Karfreitag"},
      {ymd(2008, 3, 23), "Ostersonntag"},
      {ymd(2008, 3, 24), "Ostermontag"},
      {ymd(2008, 5, 1), "Tag der Arbeit / Christi Himmelfahrt"},
      {ymd(2008, 5, 11), "Pfingstsonntag"},
      {ymd(2008, 5, 12), "Pfingstmontag"},
      {ymd(2008, 10, 3), "Tag der Deutschen Einheit"},
      {ymd(2008, 10, 31), "Reformationstag"},
      {ymd(2008, 12, 25), "1. Weihnachtstag"},
      {ymd(2008, 12, 26), "2. Weihnachtstag"}};
  EXPECT_EQ(list(Bundesland::BB, 2008), brandenburg2008);
}

// Literal dates around the changes of the law and the days that need care; "" for an ordinary day.
TEST(Feiertage, DatesAroundTheChanges) {
  using enum Bundesland;
  const struct {
    Bundesland land;
    year_month_day date;
    std::string_view name;
  } cases[] = {
      {BE, ymd(2018, 3, 8), ""},
      {BE, ymd(2019, 3, 8), "Internationaler Frauentag"},
      {MV, ymd(2022, 3, 8), ""},
      {MV, ymd(2023, 3, 8), "Internationaler Frauentag"},
      {TH, ymd(2018, 9, 20), ""},
      {TH, ymd(2019, 9, 20), "Weltkindertag"},
      {NI, ymd(2016, 10, 31), ""},
      {NI, ymd(2017, 10, 31), "Reformationstag"},
      {HB, ymd(2018, 10, 31), "Reformationstag"},
      {BY, ymd(2017, 10, 31), "Reformationstag"},
      {BY, ymd(2018, 10, 31), ""},
      {BE, ymd(2020, 5, 8), "Tag der Befreiung"},
      {BE, ymd(2021, 5, 8), ""},
      {BE, ymd(2025, 5, 8), "Tag der Befreiung"},
      {BB, ymd(2020, 5, 8), ""},
      {SL, ymd(2026, 8, 15), "Mariä Himmelfahrt"},
      {BY, ymd(2026, 8, 15), ""},
      {SN, ymd(2022, 11, 16), "Buß- und Bettag"},  // 23 November a Wednesday: the week before
      {SN, ymd(2022, 11, 23), ""},
      {SN, ymd(2017, 11, 22), "Buß- und Bettag"},  // 22 November a Wednesday: that day
      {SN, ymd(2026, 11, 18), "Buß- und Bettag"},
      {SN, ymd(1995, 11, 22), "Buß- und Bettag"},
      {BY, ymd(1995, 11, 22), ""},
  };
  for (const auto& c : cases) {
    const FeiertageJahr jahr(c.land, static_cast<int>(c.date.year()));
    const Feiertag* f = jahr.find(c.date);
    EXPECT_EQ(f ? std::string_view(f->name) : "", c.name) << bundeslandCode(c.land) << " " << iso(c.date);
  }
}

TEST(Feiertage, YearRange) {
  EXPECT_FALSE(feiertageBerechnet(1994));
  EXPECT_TRUE(feiertageBerechnet(1995));
  EXPECT_TRUE(feiertageBerechnet(9999));
  EXPECT_FALSE(feiertageBerechnet(10000));
  for (Bundesland land : kBundeslaender) {
    EXPECT_TRUE(gesetzlicheFeiertage(land, 1994).empty()) << bundeslandCode(land);
    EXPECT_TRUE(FeiertageJahr(land, 1994).tage().empty()) << bundeslandCode(land);
  }
}

TEST(Feiertage, StateCodes) {
  for (Bundesland land : kBundeslaender) {
    EXPECT_EQ(parseBundesland(bundeslandCode(land)), land);
    EXPECT_FALSE(bundeslandName(land).empty());
  }
  EXPECT_EQ(parseBundesland("by"), Bundesland::BY);
  EXPECT_EQ(parseBundesland("Nw"), Bundesland::NW);
  EXPECT_EQ(bundeslandName(Bundesland::TH), "Thüringen");
  for (std::string_view bad : {"", "B", "BYX", "XX", " BY", "Bayern", "DE"})
    EXPECT_FALSE(parseBundesland(bad)) << bad;
  EXPECT_EQ(bundeslandProblem("Bundesland", "XX"),
            "Der Wert \"XX\" für Bundesland ist keines der Kürzel der Bundesländer: BW, BY, BE, BB, HB, HH, "
            "HE, MV, "
            "NI, NW, RP, SL, SN, ST, SH, TH.");
}

TEST(Feiertage, ExtraDaysParsed) {
  const FreieTage t = parseFreieTage("24.12. Heiligabend, 31.12., 2026-06-19 Brückentag,1.5 ,29.02., ");
  EXPECT_TRUE(t.problems.empty());
  const std::vector<FreierTag> want = {{std::nullopt, 12, 24, "Heiligabend"},
                                       {std::nullopt, 12, 31, ""},
                                       {2026, 6, 19, "Brückentag"},
                                       {std::nullopt, 5, 1, ""},
                                       {std::nullopt, 2, 29, ""}};
  EXPECT_EQ(t.tage, want);
  EXPECT_TRUE(parseFreieTage("").tage.empty());
  EXPECT_EQ(parseFreieTage("08.08.   Augsburger   Friedensfest").tage.at(0).name,
            "Augsburger   Friedensfest");
}

TEST(Feiertage, ExtraDaysBadEntriesNamed) {
  for (std::string_view bad : {"32.12.", "24.13.", "0.1.", "31.04.", "2026-02-29", "2026-6-19", "24.12.2026",
                               "Heiligabend", "24.12.Heiligabend", "124.12.", "24/12", "."}) {
    const FreieTage t = parseFreieTage(std::string("31.12., ") + std::string(bad) + ", 24.12.", "--frei");
    ASSERT_EQ(t.problems.size(), 1u) << bad;
    EXPECT_EQ(t.problems[0],
              "Der Eintrag \"" + std::string(bad) +
                  "\" in --frei ist kein Tag in der Form TT.MM. (jedes Jahr) oder JJJJ-MM-TT (ein "
                  "Datum), gefolgt von einem Namen nach Wunsch.")
        << bad;
    EXPECT_EQ(t.tage.size(), 2u) << bad << ": the good entries stay";
  }
}

TEST(Feiertage, YearWithExtraDays) {
  const FreieTage extra = parseFreieTage(
      "15.08. Mariä Himmelfahrt, 24.12., 25.12. Betriebsfeier, 29.02., 2026-06-19, 2027-06-19, "
      "24.12. Heiligabend");
  ASSERT_TRUE(extra.problems.empty());
  const FeiertageJahr by2026(Bundesland::BY, 2026, extra.tage);

  const Feiertag* f = by2026.find(ymd(2026, 8, 15));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->name, "Mariä Himmelfahrt");
  EXPECT_FALSE(f->gesetzlich);
  f = by2026.find(12, 24);  // unnamed, and the later named entry for the date does not replace it
  ASSERT_TRUE(f);
  EXPECT_EQ(f->name, "Freier Tag");
  f = by2026.find(12, 25);  // the public holiday wins
  ASSERT_TRUE(f);
  EXPECT_EQ(f->name, "1. Weihnachtstag");
  EXPECT_TRUE(f->gesetzlich);
  EXPECT_TRUE(by2026.find(6, 19));
  EXPECT_FALSE(by2026.find(2, 28));
  EXPECT_FALSE(by2026.find(2, 29));             // 2026 has no 29 February
  EXPECT_FALSE(by2026.find(ymd(2027, 6, 19)));  // another year's date
  EXPECT_FALSE(by2026.find(ymd(2025, 12, 25)));
  EXPECT_EQ(by2026.tage().size(), gesetzlicheFeiertage(Bundesland::BY, 2026).size() + 3);

  EXPECT_TRUE(FeiertageJahr(Bundesland::BY, 2028, extra.tage).find(2, 29));
  EXPECT_FALSE(FeiertageJahr(Bundesland::BY, 2028, extra.tage).find(6, 19));

  // Without a Bundesland only the user's own days; in a year before the computed ones, too.
  for (const FeiertageJahr& jahr : {FeiertageJahr(std::nullopt, 2026, extra.tage),
                                    FeiertageJahr(Bundesland::BY, 1990, parseFreieTage("24.12.").tage)}) {
    for (const Feiertag& t : jahr.tage()) EXPECT_FALSE(t.gesetzlich) << iso(t.datum);
  }
  EXPECT_EQ(FeiertageJahr(std::nullopt, 2026, extra.tage).tage().size(), 4u);
}

// The per-day lookup finds exactly the listed days on every day of a year, a leap year among them.
TEST(Feiertage, LookupMatchesTheList) {
  const FreieTage extra = parseFreieTage("31.12., 2024-12-30");
  for (int y : {2024, 2026}) {
    for (Bundesland land : kBundeslaender) {
      const FeiertageJahr jahr(land, y, extra.tage);
      std::size_t found = 0;
      for (sys_days d = sys_days{ymd(y, 1, 1)}; d <= sys_days{ymd(y, 12, 31)}; d += days{1}) {
        const year_month_day date{d};
        const auto it = std::find_if(jahr.tage().begin(), jahr.tage().end(),
                                     [&](const Feiertag& f) { return f.datum == date; });
        const Feiertag* f = jahr.find(date);
        ASSERT_EQ(f, it == jahr.tage().end() ? nullptr : &*it) << bundeslandCode(land) << " " << iso(date);
        ASSERT_EQ(jahr.find(static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())), f);
        if (f) ++found;
      }
      EXPECT_EQ(found, jahr.tage().size());
    }
  }
}

}  // namespace
}  // namespace brv
