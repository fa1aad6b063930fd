#include "evaluation/feiertage.h"

#include <algorithm>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/text_fields.h"

namespace brv {
namespace {

using namespace std::chrono;
using enum Bundesland;

struct LandText {
  std::string_view code, name;
};
// In the order of the enumeration.
constexpr std::array<LandText, 16> kLandTexts = {{{"BW", "Baden-Württemberg"},
                                                  {"BY", "Bayern"},
                                                  {"BE", "Berlin"},
                                                  {"BB", "Brandenburg"},
                                                  {"HB", "Bremen"},
                                                  {"HH", "Hamburg"},
                                                  {"HE", "Hessen"},
                                                  {"MV", "Mecklenburg-Vorpommern"},
                                                  {"NI", "Niedersachsen"},
                                                  {"NW", "Nordrhein-Westfalen"},
                                                  {"RP", "Rheinland-Pfalz"},
                                                  {"SL", "Saarland"},
                                                  {"SN", "Sachsen"},
                                                  {"ST", "Sachsen-Anhalt"},
                                                  {"SH", "Schleswig-Holstein"},
                                                  {"TH", "Thüringen"}}};

// A set of states as bits, one per enumerator.
constexpr unsigned bit(Bundesland l) {
  return 1u << static_cast<unsigned>(l);
}
template <class... L>
constexpr unsigned states(L... l) {
  return (bit(l) | ...);
}

using fields::allDigits;
using fields::number;
using fields::trim;

// "TT.MM." with one or two digits each and the last dot optional.
bool parseDayEveryYear(std::string_view s, FreierTag& out) {
  if (s.ends_with('.')) s.remove_suffix(1);
  const std::size_t dot = s.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view d = s.substr(0, dot), m = s.substr(dot + 1);
  if (!allDigits(d) || d.size() > 2 || !allDigits(m) || m.size() > 2) return false;
  const unsigned day = static_cast<unsigned>(number(d)), month = static_cast<unsigned>(number(m));
  // A leap year has every day any year has, 29 February included.
  if (!year_month_day{year{2000}, std::chrono::month{month}, std::chrono::day{day}}.ok()) return false;
  out.year.reset();
  out.month = month;
  out.day = day;
  return true;
}

// "JJJJ-MM-TT", exactly these digits, a date the calendar has.
bool parseOneDate(std::string_view s, FreierTag& out) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  const std::string_view y = s.substr(0, 4), m = s.substr(5, 2), d = s.substr(8, 2);
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return false;
  const int yy = number(y);
  const unsigned month = static_cast<unsigned>(number(m)), day = static_cast<unsigned>(number(d));
  if (yy < 1 || !year_month_day{year{yy}, std::chrono::month{month}, std::chrono::day{day}}.ok())
    return false;
  out.year = yy;
  out.month = month;
  out.day = day;
  return true;
}

std::string freieTageProblem(std::string_view name, std::string_view entry) {
  return "Der Eintrag \"" + shortQuote(entry) + "\" in " + std::string(name) +
         " ist kein Tag in der Form TT.MM. (jedes Jahr) oder JJJJ-MM-TT (ein Datum), gefolgt von einem "
         "Namen nach Wunsch.";
}

}  // namespace

std::string_view bundeslandCode(Bundesland land) {
  return kLandTexts[static_cast<std::size_t>(land)].code;
}

std::string_view bundeslandName(Bundesland land) {
  return kLandTexts[static_cast<std::size_t>(land)].name;
}

std::optional<Bundesland> parseBundesland(std::string_view code) {
  for (Bundesland land : kBundeslaender)
    if (fields::sameLetters(code, bundeslandCode(land))) return land;
  return std::nullopt;
}

std::string bundeslandProblem(std::string_view name, std::string_view value) {
  std::string codes;
  for (Bundesland land : kBundeslaender) {
    if (!codes.empty()) codes += ", ";
    codes += bundeslandCode(land);
  }
  return "Der Wert \"" + shortQuote(value) + "\" für " + std::string(name) +
         " ist keines der Kürzel der Bundesländer: " + codes + ".";
}

bool feiertageBerechnet(int y) {
  return y >= kFeiertageErstesJahr && y <= kFeiertageLetztesJahr;
}

year_month_day ostersonntag(int y) {
  // The anonymous Gregorian computus (Meeus, Jones, Butcher).
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return year{y} / static_cast<unsigned>(n / 31) / static_cast<unsigned>(n % 31 + 1);
}

std::vector<Feiertag> gesetzlicheFeiertage(Bundesland land, int y) {
  std::vector<Feiertag> out;
  if (!feiertageBerechnet(y)) return out;
  const unsigned self = bit(land);
  const year yy{y};
  const auto add = [&](sys_days d, std::string_view name) {
    out.push_back({year_month_day{d}, std::string(name), true});
  };
  const auto addIf = [&](unsigned where, sys_days d, std::string_view name) {
    if (where & self) add(d, name);
  };
  const sys_days easter{ostersonntag(y)};

  add(yy / January / 1, "Neujahr");
  addIf(states(BW, BY, ST), yy / January / 6, "Heilige Drei Könige");
  addIf((y >= 2019 ? states(BE) : 0u) | (y >= 2023 ? states(MV) : 0u), yy / March / 8,
        "Internationaler Frauentag");
  add(easter - days{2}, "Karfreitag");
  addIf(states(BB), easter, "Ostersonntag");
  add(easter + days{1}, "Ostermontag");
  add(yy / May / 1, "Tag der Arbeit");
  // The 75th and 80th anniversaries of the end of the war in Europe, each a holiday once, by law.
  addIf(y == 2020 || y == 2025 ? states(BE) : 0u, yy / May / 8, "Tag der Befreiung");
  add(easter + days{39}, "Christi Himmelfahrt");
  addIf(states(BB), easter + days{49}, "Pfingstsonntag");
  add(easter + days{50}, "Pfingstmontag");
  addIf(states(BW, BY, HE, NW, RP, SL), easter + days{60}, "Fronleichnam");
  addIf(states(SL), yy / August / 15, "Mariä Himmelfahrt");
  addIf(y >= 2019 ? states(TH) : 0u, yy / September / 20, "Weltkindertag");
  add(yy / October / 3, "Tag der Deutschen Einheit");
  // The 500th anniversary of the Reformation made it a holiday everywhere in 2017.
  const unsigned reformation = y == 2017   ? ~0u
                               : y >= 2018 ? states(BB, MV, SN, ST, TH, HB, HH, NI, SH)
                                           : states(BB, MV, SN, ST, TH);
  addIf(reformation, yy / October / 31, "Reformationstag");
  addIf(states(BW, BY, NW, RP, SL), yy / November / 1, "Allerheiligen");
  // The Wednesday before 23 November: 16 to 22 November.
  const sys_days nov22{yy / November / 22};
  addIf(states(SN), nov22 - (weekday{nov22} - Wednesday), "Buß- und Bettag");
  add(yy / December / 25, "1. Weihnachtstag");
  add(yy / December / 26, "2. Weihnachtstag");

  // Fixed and Easter-dependent days interleave; one entry per date, the names of a shared date joined.
  std::stable_sort(out.begin(), out.end(), [](const Feiertag& a, const Feiertag& b) {
    return sys_days{a.datum} < sys_days{b.datum};
  });
  std::vector<Feiertag> merged;
  for (Feiertag& f : out) {
    if (!merged.empty() && merged.back().datum == f.datum) {
      merged.back().name += " / " + f.name;
    } else {
      merged.push_back(std::move(f));
    }
  }
  return merged;
}

FreieTage parseFreieTage(std::string_view value, std::string_view name) {
  FreieTage out;
  while (true) {
    const std::size_t comma = value.find(',');
    const std::string_view entry = trim(value.substr(0, comma));
    if (!entry.empty()) {
      const std::size_t blank = entry.find_first_of(" \t");
      const std::string_view date = entry.substr(0, blank);
      FreierTag t;
      if (parseOneDate(date, t) || parseDayEveryYear(date, t)) {
        if (blank != std::string_view::npos) t.name = std::string(trim(entry.substr(blank)));
        out.tage.push_back(std::move(t));
      } else {
        out.problems.push_back(freieTageProblem(name, entry));
      }
    }
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return out;
}

FeiertageJahr::FeiertageJahr(std::optional<Bundesland> land, int y, std::span<const FreierTag> extra)
    : year_(y) {
  index_.fill(-1);
  if (land) tage_ = gesetzlicheFeiertage(*land, y);
  for (const FreierTag& t : extra) {
    if (t.year && *t.year != y) continue;
    const year_month_day d{std::chrono::year{y}, std::chrono::month{t.month}, std::chrono::day{t.day}};
    if (!d.ok()) continue;  // 29 February outside a leap year
    const auto same = [&](const Feiertag& f) { return f.datum == d; };
    if (std::any_of(tage_.begin(), tage_.end(), same)) continue;
    tage_.push_back({d, t.name.empty() ? std::string("Freier Tag") : t.name, false});
  }
  std::stable_sort(tage_.begin(), tage_.end(), [](const Feiertag& a, const Feiertag& b) {
    return sys_days{a.datum} < sys_days{b.datum};
  });
  const sys_days jan1{std::chrono::year{y} / January / 1};
  for (std::size_t i = 0; i < tage_.size(); ++i)
    index_[static_cast<std::size_t>((sys_days{tage_[i].datum} - jan1).count())] =
        static_cast<std::int16_t>(i);
}

const Feiertag* FeiertageJahr::find(year_month_day date) const {
  if (!date.ok() || static_cast<int>(date.year()) != year_) return nullptr;
  const auto k = (sys_days{date} - sys_days{std::chrono::year{year_} / January / 1}).count();
  const int i = index_[static_cast<std::size_t>(k)];
  return i < 0 ? nullptr : &tage_[static_cast<std::size_t>(i)];
}

const Feiertag* FeiertageJahr::find(unsigned m, unsigned d) const {
  return find(std::chrono::year{year_} / m / d);
}

}  // namespace brv
