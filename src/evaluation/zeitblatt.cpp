#include "evaluation/zeitblatt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "evaluation/period_days.h"
#include "shared/minute_flags.h"

namespace brv {

using namespace std::chrono;

namespace {

constexpr int kRuhezeit = 660;

struct TagesEintraege {
  std::vector<ArbeitszeitEintrag> abwesenheiten;
  std::vector<Korrektur> korrekturen;
};

// The entries by day; an absence or a correction given twice (in two folders) counts once.
std::map<sys_days, TagesEintraege> byDay(const std::vector<ArbeitszeitEintrag>& eintraege) {
  std::map<sys_days, TagesEintraege> out;
  for (const ArbeitszeitEintrag& e : eintraege) {
    TagesEintraege& t = out[sys_days{e.datum}];
    if (e.art == ArbeitszeitEintrag::Art::Abwesenheit) {
      ArbeitszeitEintrag a = e;
      a.korrektur = {};
      if (std::find(t.abwesenheiten.begin(), t.abwesenheiten.end(), a) == t.abwesenheiten.end())
        t.abwesenheiten.push_back(a);
    } else if (std::find(t.korrekturen.begin(), t.korrekturen.end(), e.korrektur) == t.korrekturen.end()) {
      t.korrekturen.push_back(e.korrektur);
    }
  }
  return out;
}

// The free days of each year asked for, computed once.
class Feiertage {
 public:
  Feiertage(const ArbeitszeitSettings& s, std::vector<std::string>& notes) : s_(s), notes_(notes) {}
  const Feiertag* find(year_month_day d) {
    const int y = static_cast<int>(d.year());
    auto it = years_.find(y);
    if (it == years_.end()) {
      it = years_.emplace(y, FeiertageJahr(s_.bundesland, y, s_.freieTage)).first;
      if (s_.bundesland && !feiertageBerechnet(y))
        notes_.push_back("Hinweis: Für das Jahr " + std::to_string(y) +
                         " werden keine gesetzlichen Feiertage berechnet (nur für " +
                         std::to_string(kFeiertageErstesJahr) + " bis " +
                         std::to_string(kFeiertageLetztesJahr) + ").");
    }
    return it->second.find(d);
  }

 private:
  const ArbeitszeitSettings& s_;
  std::vector<std::string>& notes_;
  std::map<int, FeiertageJahr> years_;
};

int halfOf(int minutes) {
  return (minutes + 1) / 2;
}

// What a day owes and is credited, from the settings and its entries alone (no minutes).
struct Plan {
  std::optional<int> soll;  // unset: the weekday has no Soll
  int gutschrift = 0;
  int urlaubHalbe = 0, krankHalbe = 0;
  bool owed = false;  // the day owes hours before its absences (a weekday with Soll, no free day)
};

Plan planOf(const ArbeitszeitRule& rule, weekday wd, const Feiertag* frei, const TagesEintraege* e) {
  Plan p;
  const std::optional<int> base = rule.soll[sollIndex(wd)];
  int freiH = 0, urlaubH = 0, krankH = 0;
  if (e) {
    for (const ArbeitszeitEintrag& a : e->abwesenheiten) {
      const int h = a.halb ? 1 : 2;
      if (a.abwesenheit == Abwesenheit::Frei) freiH += h;
      if (a.abwesenheit == Abwesenheit::Urlaub) urlaubH += h;
      if (a.abwesenheit == Abwesenheit::Krank) krankH += h;
    }
  }
  freiH = std::min(freiH, 2);
  // Without any Soll a leave day is one of Monday to Friday that is not a free day.
  const bool workday = rule.hasSoll() ? base.value_or(0) > 0 : wd != Saturday && wd != Sunday;
  p.owed = workday && !frei;
  if (base) p.soll = frei || freiH == 2 ? 0 : freiH == 1 ? halfOf(*base) : *base;
  if (!p.owed) return p;
  const int open = 2 - freiH;  // half days left to owe
  p.urlaubHalbe = std::min(urlaubH, open);
  p.krankHalbe = std::min(krankH, open - p.urlaubHalbe);
  const int creditH = p.urlaubHalbe + p.krankHalbe;
  if (base && creditH > 0) p.gutschrift = std::min(*p.soll, creditH == 2 ? *base : halfOf(*base));
  return p;
}

}  // namespace

void korrigiereTag(DayBlock& block, const std::vector<Korrektur>& ks) {
  for (const Korrektur& k : ks)
    if (k.plus)
      for (int m = k.von; m < k.bis; ++m)
        if (!tasteOderMaus(block[static_cast<std::size_t>(m)])) block[static_cast<std::size_t>(m)] |= Eingabe;
  constexpr auto kInput = static_cast<std::uint8_t>(Taste | Maus | Eingabe);
  for (const Korrektur& k : ks)
    if (!k.plus)
      for (int m = k.von; m < k.bis; ++m)
        block[static_cast<std::size_t>(m)] &= static_cast<std::uint8_t>(~kInput);
}

std::optional<GesetzlicheArbeitszeit> gesetzlicheArbeitszeit(const DayBlock& block, const DayClock& clock) {
  ArbeitszeitRule gesetz;
  gesetz.pause = kGesetzPause;
  const ArbeitszeitDay day = arbeitszeitOfDay(block, Monday, gesetz, clock);
  if (!day.worked) return std::nullopt;
  return GesetzlicheArbeitszeit{day.worked->arbeitszeit, day.worked->pausen, day.worked->ende,
                                arbeitszeitLaeufe(block, kGesetzPause, clock)};
}

namespace {

// The hints of §3 and §4 on a day with input, from the law's working time.
void gesetzHinweise(const DayBlock& block, const DayClock& clock, std::vector<ArbeitszeitHinweis>& out) {
  const std::optional<GesetzlicheArbeitszeit> g = gesetzlicheArbeitszeit(block, clock);
  if (!g) return;
  if (g->arbeitszeit > kZehnStunden) out.push_back(ArbeitszeitHinweis::UeberZehnStunden);
  if (g->arbeitszeit > kNeunStunden && g->pausen < kPauseNachNeun) {
    out.push_back(ArbeitszeitHinweis::PauseUnter45);
  } else if (g->arbeitszeit > kSechsStunden && g->pausen < kPauseNachSechs) {
    out.push_back(ArbeitszeitHinweis::PauseUnter30);
  }
  if (g->laeufe.laengster > kSechsStunden) out.push_back(ArbeitszeitHinweis::OhnePause);
}

}  // namespace

std::string_view hinweisText(ArbeitszeitHinweis h) {
  switch (h) {
    case ArbeitszeitHinweis::UeberZehnStunden:
      return "§3 über 10 Std.";
    case ArbeitszeitHinweis::PauseUnter30:
      return "§4 Pause unter 30 Min.";
    case ArbeitszeitHinweis::PauseUnter45:
      return "§4 Pause unter 45 Min.";
    case ArbeitszeitHinweis::OhnePause:
      return "§4 über 6 Std. ohne Pause";
    case ArbeitszeitHinweis::RuhezeitUnter11:
      return "§5 Ruhezeit unter 11 Std.";
    case ArbeitszeitHinweis::Sonntagsarbeit:
      return "§9 Sonntagsarbeit";
    case ArbeitszeitHinweis::Feiertagsarbeit:
      return "§9 Feiertagsarbeit";
  }
  return {};
}

std::string ZeitblattTag::abwesenheitText() const {
  std::string out;
  for (const ArbeitszeitEintrag& a : abwesenheiten) {
    if (!out.empty()) out += ", ";
    if (a.halb) out += "½ ";
    out += abwesenheitName(a.abwesenheit);
  }
  return out;
}

std::string ZeitblattTag::hinweisText() const {
  std::string out;
  for (const ArbeitszeitHinweis h : hinweise) {
    if (!out.empty()) out += "; ";
    out += brv::hinweisText(h);
  }
  return out;
}

void ZeitblattSummen::add(const ZeitblattTag& t) {
  if (t.laeuft || t.geplant) return;
  urlaubHalbe += t.urlaubHalbe;
  krankHalbe += t.krankHalbe;
  if (t.offen) ++offen;
  if (!t.zaehlt) return;
  if (t.az.worked) arbeitszeit += t.az.worked->arbeitszeit;
  if (t.az.saldo) {
    soll += t.az.soll.value_or(0);
    gutschrift += t.gutschrift;
    saldo += *t.az.saldo;
  }
}

std::string halbeTageText(int halbe) {
  const int betrag = halbe < 0 ? -halbe : halbe;
  return (halbe < 0 ? "-" : "") + std::to_string(betrag / 2) + (betrag % 2 != 0 ? ",5" : "");
}

std::string urlaubText(const UrlaubStand& u) {
  std::string out = halbeTageText(u.genommenHalbe) + " von " + halbeTageText(u.tageHalbe) +
                    (u.tageHalbe == 2 ? " Tag" : " Tagen") + " genommen, " + halbeTageText(u.uebrigHalbe()) +
                    " übrig";
  if (u.geplantHalbe > 0)
    out += ", " + halbeTageText(u.geplantHalbe) + (u.geplantHalbe == 2 ? " Tag" : " Tage") + " geplant";
  return out;
}

std::optional<UrlaubStand> Zeitblatt::urlaub() const {
  if (!urlaubstageHalbe) return std::nullopt;
  return UrlaubStand{*urlaubstageHalbe, urlaubGenommenHalbe, urlaubGeplantHalbe};
}

sys_days zeitblattVorlaufStart(const ArbeitszeitSettings& s, sys_days first) {
  sys_days start = first - days{1};
  if (s.saldoAb) start = std::min(start, sys_days{*s.saldoAb});
  return start;
}

Zeitblatt zeitblattOf(const ZeitblattEingabe& in, const DayClockSource& clocks) {
  Zeitblatt z;
  const ArbeitszeitSettings& s = in.settings;
  const ArbeitszeitRule& rule = s.rule;
  z.inForce = s.zeitblattKeys() || in.eintraegeGefunden;
  z.hinweise = s.hinweise.value_or(z.inForce);
  z.hasSoll = rule.hasSoll();
  z.bundesland = s.bundesland;
  z.saldoAb = s.saldoAb;
  z.urlaubstageHalbe = s.urlaubstageHalbe;
  if (in.last < in.first) return z;

  const std::map<sys_days, TagesEintraege> entries = byDay(in.eintraege);
  const auto entriesOf = [&](sys_days d) -> const TagesEintraege* {
    const auto it = entries.find(d);
    return it == entries.end() ? nullptr : &it->second;
  };
  Feiertage feiertage(s, z.notes);
  // The first day of the running balance; none: a day that never comes.
  const sys_days saldoAb = s.saldoAb ? sys_days{*s.saldoAb} : sys_days::max();

  const sys_days start = in.first - days{in.vorlauf};
  const std::size_t count =
      std::min(in.blocks.size(), static_cast<std::size_t>(in.vorlauf + (in.last - in.first).count() + 1));
  z.tage.reserve(static_cast<std::size_t>((in.last - in.first).count() + 1));
  std::optional<ArbeitszeitDay::Worked> previous;  // the day before's working time
  int vortrag = s.saldoStart;                      // the running balance before the day
  int periode = 0;
  bool running = false;  // the period has a day from Saldo_ab on
  for (std::size_t i = 0; i < count; ++i) {
    const sys_days date = start + days{static_cast<int>(i)};
    const year_month_day ymd{date};
    const weekday wd{date};
    const TagesEintraege* e = entriesOf(date);
    const Feiertag* frei = feiertage.find(ymd);
    ZeitblattTag t;
    t.datum = ymd;
    if (frei) {
      t.feiertag = frei->name;
      t.gesetzlich = frei->gesetzlich;
    }
    DayBlock block = in.blocks[i];
    if (e) {
      t.abwesenheiten = e->abwesenheiten;
      t.korrekturen = e->korrekturen;
      korrigiereTag(block, e->korrekturen);
    }
    const DayClock& clock = clocks(ymd);
    t.az = arbeitszeitOfDay(block, wd, rule, clock);
    const Plan plan = planOf(rule, wd, frei, e);
    t.az.soll = plan.soll;
    t.gutschrift = plan.gutschrift;
    t.urlaubHalbe = plan.urlaubHalbe;
    t.krankHalbe = plan.krankHalbe;
    const bool absent = e && !e->abwesenheiten.empty();
    const bool entered = absent || (e && !e->korrekturen.empty());
    const bool vorKonto = s.saldoAb.has_value() && date < saldoAb;  // before the account starts
    const bool inBalance = !vorKonto && (t.az.worked || (entered && plan.soll.has_value()));
    t.az.saldo.reset();
    if (z.hasSoll && inBalance)
      t.az.saldo = (t.az.worked ? t.az.worked->arbeitszeit : 0) + plan.gutschrift - plan.soll.value_or(0);
    if (!inBalance) t.gutschrift = 0;
    const bool recorded = !in.ersteAufzeichnung || date >= *in.ersteAufzeichnung;
    t.offen = z.inForce && z.hasSoll && !t.az.worked && !entered && !frei && plan.soll.value_or(0) > 0 &&
              date < in.today && !vorKonto && recorded;
    const bool shown = t.az.worked || entered;
    t.laeuft = z.inForce && date == in.today && shown;
    t.geplant = z.inForce && date > in.today && shown;
    t.zaehlt = !vorKonto && !(z.inForce && date >= in.today);
    z.laufendeTage = z.laufendeTage || ((t.laeuft || t.geplant) && date >= in.first);

    if (z.hinweise && t.az.worked) {
      const ArbeitszeitDay::Worked& w = *t.az.worked;
      gesetzHinweise(block, clock, t.hinweise);
      if (previous && kMinutesPerDay - previous->ende + w.beginn < kRuhezeit)
        t.hinweise.push_back(ArbeitszeitHinweis::RuhezeitUnter11);
      if (wd == Sunday) t.hinweise.push_back(ArbeitszeitHinweis::Sonntagsarbeit);
      if (frei && frei->gesetzlich) t.hinweise.push_back(ArbeitszeitHinweis::Feiertagsarbeit);
    }
    previous = t.az.worked;

    const bool counts = date >= saldoAb;  // in the running balance
    const int saldo = t.zaehlt && t.az.saldo ? *t.az.saldo : 0;
    if (date < in.first) {
      if (counts) vortrag += saldo;
      continue;
    }
    if (counts) {
      running = true;
      periode += saldo;
    }
    z.totals.add(t.az);
    z.summen.add(t);
    z.tage.push_back(std::move(t));
  }
  if (running) {
    z.saldoVortrag = vortrag;
    z.saldoPeriode = periode;
    z.saldoUebertrag = vortrag + periode;
    z.saldoVortragAm = std::max(in.first, saldoAb);
  }

  if (s.urlaubstageHalbe) {
    // Leave from 1 January of the last day's year: the entries alone tell it.
    const sys_days jan1{year_month_day{in.last}.year() / January / 1};
    for (auto it = entries.lower_bound(jan1); it != entries.end() && it->first <= in.last; ++it) {
      const Plan p = planOf(rule, weekday{it->first}, feiertage.find(year_month_day{it->first}), &it->second);
      (it->first < in.today ? z.urlaubGenommenHalbe : z.urlaubGeplantHalbe) += p.urlaubHalbe;
    }
  }
  return z;
}

namespace {

// The most days read before a period: the years the file names tell without doubt. Saldo_ab lies in
// them (parseSaldoAbValue), so only a period after them could need more, and it would read a file of
// another century as its own: the work of any period stays that of a hundred years at most.
constexpr days kMaxVorlauf = sys_days{year{kJahresdateiLetztesJahr + 1} / January / 1} -
                             sys_days{year{kJahresdateiErstesJahr} / January / 1};

std::string vorlaufProblem(const ArbeitszeitSettings& s, sys_days first) {
  const auto date = [](year_month_day d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return std::string(text);
  };
  return "Der Saldo ab dem " + (s.saldoAb ? date(*s.saldoAb) : std::string("?")) +
         " ist für den Zeitraum ab dem " + date(year_month_day{first}) +
         " nicht zu berechnen: Die Jahresdateien (Brvo_JJ.log) benennen nur die Jahre " +
         std::to_string(kJahresdateiErstesJahr) + " bis " + std::to_string(kJahresdateiLetztesJahr) +
         " eindeutig.";
}

// readZeitblatt, with the entries of one day replaced before the computation when `replace` is given.
struct DayReplacement {
  sys_days day;
  const EintraegeDesTages* entries;
};

bool anyRecorded(const DayBlock& b) {
  return std::any_of(b.begin(), b.end(), [](std::uint8_t v) { return v != 0; });
}

// The first day with a recorded minute among `blocks` (the days from `start`) where the folders hold
// none before `start` (no year file of the year before, nothing earlier in the year); unset where
// recording began earlier. A weekday before it was not recorded at all, so it is not "offen".
bool ersteAufzeichnung(FileSystem& files, const std::vector<std::string>& folders, sys_days start,
                       const std::vector<DayBlock>& blocks, std::optional<sys_days>& out,
                       std::string& error) {
  out.reset();
  const auto hit = std::find_if(blocks.begin(), blocks.end(), anyRecorded);
  if (hit == blocks.begin()) return true;
  const int year = static_cast<int>(year_month_day{start}.year());
  for (const std::string& folder : folders)
    if (files.exists(Jahresdatei(folder, year - 1))) return true;
  const sys_days jan1{std::chrono::year{year} / January / 1};
  if (start > jan1) {
    DaysRead earlier;
    if (!readDays(files, folders, jan1, start - days{1}, earlier, error)) return false;
    if (std::any_of(earlier.days.begin(), earlier.days.end(), anyRecorded)) return true;
  }
  out = start + days{static_cast<int>(hit - blocks.begin())};
  return true;
}

bool readZeitblattWith(FileSystem& files, const std::vector<std::string>& folders,
                       const ArbeitszeitSettings& settings, sys_days first, sys_days last, sys_days today,
                       Zeitblatt& out, std::string& error, const DayClockSource& clocks,
                       std::optional<DayReplacement> replace) {
  ZeitblattEingabe in;
  in.settings = settings;
  in.first = first;
  in.last = last;
  in.today = today;

  // The entries of every year from the balance's start (or the year before the period, for the
  // previous day) to the period's end, in every folder.
  const sys_days start = zeitblattVorlaufStart(settings, first);
  if (first - start > kMaxVorlauf) {
    error = vorlaufProblem(settings, first);
    return false;
  }
  std::vector<std::string> notes;
  std::vector<std::string> done;
  for (const std::string& folder : folders) {
    if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
    done.push_back(folder);
    const int y0 = static_cast<int>(year_month_day{start}.year()),
              y1 = static_cast<int>(year_month_day{last}.year());
    for (int y = y0; y <= y1; ++y) {
      ArbeitszeitEintraege file;
      if (!readArbeitszeitEintraege(files, folder, y, file, error)) return false;
      for (const std::string& p : file.problems) notes.push_back(p);
      for (const EintragsZeile& line : file.zeilen) {
        if (!line.eintrag) continue;
        // A file's entries count for the sheet only where they are near the period: an entry of last
        // year does not put this year's sheet in force.
        const int ey = static_cast<int>(line.eintrag->datum.year());
        if (ey >= static_cast<int>(year_month_day{first}.year())) in.eintraegeGefunden = true;
        in.eintraege.push_back(*line.eintrag);
      }
    }
  }

  if (replace) {
    const year_month_day day{replace->day};
    std::erase_if(in.eintraege, [&](const ArbeitszeitEintrag& e) { return e.datum == day; });
    for (ArbeitszeitEintrag a : replace->entries->abwesenheiten) {
      a.datum = day;
      in.eintraege.push_back(a);
    }
    for (const Korrektur& k : replace->entries->korrekturen) {
      ArbeitszeitEintrag e;
      e.datum = day;
      e.art = ArbeitszeitEintrag::Art::Korrektur;
      e.korrektur = k;
      in.eintraege.push_back(e);
    }
    const bool hasEntries =
        !replace->entries->abwesenheiten.empty() || !replace->entries->korrekturen.empty();
    if (hasEntries && static_cast<int>(day.year()) >= static_cast<int>(year_month_day{first}.year()))
      in.eintraegeGefunden = true;
  }

  // The period's days as the plain working time reads them (its notes and missing years), and the
  // days before it only where the sheet needs them: the previous day for §5, the days from Saldo_ab
  // for the balance carried in. Without the sheet nothing before the period is read, so a missing or
  // unreadable file of an earlier year changes nothing.
  DaysRead period;
  if (!readDays(files, folders, first, last, period, error)) return false;
  const bool inForce = settings.zeitblattKeys() || in.eintraegeGefunden;
  const bool needsBefore =
      settings.hinweise.value_or(inForce) || (settings.saldoAb && sys_days{*settings.saldoAb} < first);
  DaysRead before;
  if (needsBefore && start < first) {
    if (!readDays(files, folders, start, first - days{1}, before, error)) return false;
    in.vorlauf = static_cast<int>((first - start).count());
  }
  in.blocks = std::move(before.days);
  in.blocks.insert(in.blocks.end(), period.days.begin(), period.days.end());
  if (inForce &&
      !ersteAufzeichnung(files, folders, first - days{in.vorlauf}, in.blocks, in.ersteAufzeichnung, error))
    return false;

  out = zeitblattOf(in, clocks);
  out.notes.insert(out.notes.begin(), notes.begin(), notes.end());
  out.dayNotes = std::move(period.notes);
  out.missingYears = std::move(period.missingYears);
  return true;
}

}  // namespace

bool readZeitblatt(FileSystem& files, const std::vector<std::string>& folders,
                   const ArbeitszeitSettings& settings, sys_days first, sys_days last, sys_days today,
                   Zeitblatt& out, std::string& error, const DayClockSource& clocks) {
  return readZeitblattWith(files, folders, settings, first, last, today, out, error, clocks, std::nullopt);
}

bool zeitblattTagMit(FileSystem& files, const std::vector<std::string>& folders,
                     const ArbeitszeitSettings& settings, sys_days day, sys_days today,
                     const EintraegeDesTages& eintraege, ZeitblattTag& out, std::string& error,
                     const DayClockSource& clocks) {
  // The day's own figures need neither the running balance nor the days before the previous one;
  // without Saldo_ab the sheet stays in force as the settings put it (its hints on by default).
  ArbeitszeitSettings s = settings;
  s.saldoAb.reset();
  if (settings.zeitblattKeys() && !s.zeitblattKeys() && !s.hinweise) s.hinweise = true;
  Zeitblatt z;
  if (!readZeitblattWith(files, folders, s, day, day, today, z, error, clocks,
                         DayReplacement{day, &eintraege}))
    return false;
  if (z.tage.size() != 1) {
    error = "Der Tag ist nicht zu berechnen.";
    return false;
  }
  out = std::move(z.tage.front());
  if (settings.saldoAb && day < sys_days{*settings.saldoAb}) {
    // Before the account starts the day has no Saldo, as in the sheet.
    out.az.saldo.reset();
    out.gutschrift = 0;
    out.offen = false;
    out.zaehlt = false;
  }
  return true;
}

ZeitblattJahr zeitblattJahr(const Zeitblatt& z) {
  ZeitblattJahr j;
  if (z.tage.empty()) return j;
  j.year = static_cast<int>(z.tage.front().datum.year());
  j.monate.resize(12);
  for (int m = 0; m < 12; ++m) j.monate[static_cast<std::size_t>(m)].month = m + 1;
  std::optional<int> running = z.saldoVortrag;
  const sys_days saldoAb = z.saldoAb ? sys_days{*z.saldoAb} : sys_days::max();
  for (const ZeitblattTag& t : z.tage) {
    if (static_cast<int>(t.datum.year()) != j.year) continue;
    ZeitblattMonat& m = j.monate[static_cast<unsigned>(t.datum.month()) - 1];
    m.summen.add(t);
    j.summen.add(t);
    if (!running || sys_days{t.datum} < saldoAb) continue;
    if (t.zaehlt && t.az.saldo) *running += *t.az.saldo;
    m.saldoUebertrag = running;
  }
  return j;
}

}  // namespace brv
