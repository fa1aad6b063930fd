#pragma once
// German public holidays (gesetzliche Feiertage) by Bundesland, computed from the rules and the
// years they hold, never listed; and the user's own extra free days (local holidays such as the
// Augsburger Friedensfest, a firm's 24.12. and 31.12.).
//
// Years: the rules are those in force since 1995, when Buß- und Bettag ceased to be a holiday outside
// Sachsen; every later change is kept with its year (Internationaler Frauentag in Berlin from 2019 and
// in Mecklenburg-Vorpommern from 2023, Weltkindertag in Thüringen from 2019, Reformationstag in
// Bremen, Hamburg, Niedersachsen and Schleswig-Holstein from 2018 and in every state in 2017, Berlin's
// Tag der Befreiung on 8 May 2020 and 2025). The rules of today hold for every year after. For a year
// before 1995 (or after 9999) no public holiday is computed: gesetzlicheFeiertage() is empty there and
// feiertageBerechnet() says so, so that a caller can tell the user instead of showing a wrong day.
//
// Bayern: Mariä Himmelfahrt (15 August) is a holiday only in the Bavarian municipalities with a
// mostly Catholic population, not in the whole state, so it is not among Bayern's computed holidays.
// Where it holds, the user adds it to the extra free days ("15.08. Mariä Himmelfahrt"). The extra
// days only ever add days, so the list has no second form for taking a holiday away.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// The sixteen states, in the alphabetical order of their German names.
enum class Bundesland : std::uint8_t { BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH };

inline constexpr std::array<Bundesland, 16> kBundeslaender = {
    Bundesland::BW, Bundesland::BY, Bundesland::BE, Bundesland::BB, Bundesland::HB, Bundesland::HH,
    Bundesland::HE, Bundesland::MV, Bundesland::NI, Bundesland::NW, Bundesland::RP, Bundesland::SL,
    Bundesland::SN, Bundesland::ST, Bundesland::SH, Bundesland::TH};

// The two-letter code in capitals ("BY") and the state's German name ("Bayern").
std::string_view bundeslandCode(Bundesland land);
std::string_view bundeslandName(Bundesland land);

// A code as the settings file or a command option gives it: exactly the two letters, in capitals or
// small letters ("BY", "by", "By"), like the file's keys; no blanks (the caller trims the value).
std::optional<Bundesland> parseBundesland(std::string_view code);
// German: what is wrong with `value` given for `name` ("Bundesland", "--bundesland").
std::string bundeslandProblem(std::string_view name, std::string_view value);

// The years whose public holidays are computed.
inline constexpr int kFeiertageErstesJahr = 1995;
inline constexpr int kFeiertageLetztesJahr = 9999;
bool feiertageBerechnet(int year);

// Easter Sunday of a Gregorian year (any year from 1583).
std::chrono::year_month_day ostersonntag(int year);

struct Feiertag {
  std::chrono::year_month_day datum;
  std::string name;        // German: "Neujahr", "Tag der Deutschen Einheit", the user's own name, ...
  bool gesetzlich = true;  // false: a day from the user's extra free days
  bool operator==(const Feiertag&) const = default;
};

// The public holidays of `land` in `year`, in date order, one per date (where two fall on one date,
// as Tag der Arbeit and Christi Himmelfahrt on 1 May 2008, the entry names both: "Tag der Arbeit /
// Christi Himmelfahrt"); empty for a year outside kFeiertageErstesJahr .. kFeiertageLetztesJahr.
std::vector<Feiertag> gesetzlicheFeiertage(Bundesland land, int year);

// One entry of the extra free days: a day every year ("24.12.") or one date ("2026-06-19").
struct FreierTag {
  std::optional<int> year;  // unset: every year
  unsigned month = 1;       // 1..12
  unsigned day = 1;         // 1..31, a day the month has (29.02. counts in leap years only)
  std::string name;         // as the user wrote it; empty when none was given
  bool operator==(const FreierTag&) const = default;
};

struct FreieTage {
  std::vector<FreierTag> tage;        // the good entries, in the order given
  std::vector<std::string> problems;  // German, one per bad entry; empty when all is well
};

// The value of the extra-free-days setting: entries separated by commas, each a date followed by an
// optional name after a blank:
//   Freie_Tage=24.12. Heiligabend, 31.12., 08.08. Augsburger Friedensfest, 2026-06-19 Brückentag
// "TT.MM." (day and month with one or two digits, the closing dot optional) holds every year,
// "JJJJ-MM-TT" (exactly these digits) on that one date. Empty entries (a comma at the end) are
// skipped. A bad entry is named in a problem that mentions `name` (the key, or a command option) and
// left out; the good entries are kept.
FreieTage parseFreieTage(std::string_view value, std::string_view name = "Freie_Tage");

// The free days of one year, looked up per day without computing anything again: the public holidays
// of the Bundesland (none without one: the program is used outside Germany too) and the extra free
// days that fall in the year. A public holiday wins over an extra day on the same date (it keeps its
// name and stays gesetzlich); of two extra days on one date the first given wins. An extra day
// without a name is called "Freier Tag".
class FeiertageJahr {
 public:
  FeiertageJahr(std::optional<Bundesland> land, int year, std::span<const FreierTag> extra = {});

  int year() const { return year_; }
  // The free day on this date, or null for an ordinary day or a date of another year.
  const Feiertag* find(std::chrono::year_month_day date) const;
  // The same for a day of this year's `month` (1..12); null for a day the month does not have.
  const Feiertag* find(unsigned month, unsigned day) const;
  // All free days of the year in date order.
  const std::vector<Feiertag>& tage() const { return tage_; }

 private:
  int year_;
  std::vector<Feiertag> tage_;
  std::array<std::int16_t, 366> index_{};  // per day of the year (0 = 1 January): index into tage_, or -1
};

}  // namespace brv
