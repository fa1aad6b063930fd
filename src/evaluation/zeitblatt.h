#pragma once
// The time sheet (Zeitblatt): the working time of each day (arbeitszeit.h) with what the minute bytes
// cannot know: public holidays and extra free days, absences and corrections (arbeitszeit_eintraege.h),
// the running balance from the settings' opening balance, leave taken, and hints on the German Working
// Hours Act (Arbeitszeitgesetz). The working-time window and the report take their figures from
// readZeitblatt, so they cannot disagree.
//
// A day, in this order:
// - Corrections change the day's minutes before the rule runs: a '+' span is input, a '−' span's
//   minutes are no input (a '−' wins where the two overlap). Beginn, Ende, Pausen and Arbeitszeit
//   come from the corrected minutes, so they stay consistent; the row marks a corrected day. A
//   correction counts on an absence day, a holiday or a weekend day like on any other.
// - Soll: the weekday's Soll; 0 on a public holiday or an extra free day; Frei takes it to 0, a half
//   Frei to half. Half of a Soll is rounded up to the minute (7:45 -> 3:53).
// - Credit (Gutschrift): Urlaub and Krank credit the day's Soll, a half day half of the weekday's Soll,
//   never more than the day's Soll in all (½ Urlaub and ½ Krank credit the whole day; ½ Frei and
//   ½ Urlaub: the half that is owed). Gleittag credits nothing, so the balance falls by the Soll; a
//   half Gleittag likewise credits nothing: the day owes its full Soll and the hours worked count
//   against it (it only keeps the day from being "offen"). Absences on a day without Soll (a weekend,
//   a holiday) credit nothing and are not counted as days of leave or illness.
// - Saldo: Arbeitszeit + credit - Soll, on every day with input, an absence or a correction (work on
//   a holiday or an absence day adds to the balance; a day whose input a correction takes back owes
//   its Soll). A weekday with a Soll before `today` without input, holiday, absence or correction is
//   "offen": marked, counted, and out of the balance; so is none before Saldo_ab or before the first
//   recorded minute of the data folders. Other days without input (days without Soll) have no Saldo.
// - Today and the days to come (with the sheet in force): a day counts once it is over. Today's row
//   shows its running figures marked "läuft", a later day with an entry shows them marked "geplant";
//   neither is in the sums, the balance or the leave taken (planned leave is counted apart).
// - Days before Saldo_ab show their working time but no Saldo: the account starts at Saldo_ab.
// - Hints, on days with working time. §3 and §4 take the law's working time, not the row's: only
//   gaps of at least 15 minutes are breaks, shorter ones are work, whatever the rule's Pause
//   (gesetzlicheArbeitszeit). §3 working time over 10 hours; §4 breaks under 30 minutes with more
//   than 6 hours or under 45 minutes with more than 9 hours; apart from these, more than 6 hours of
//   work in a row between breaks (enough breaks all taken early leave a long run after them; a day
//   of 7 hours without a break has both); §5 under 11 hours from the previous day's Ende to Beginn
//   (wall-clock times; a day across a clock change may be off by its hour); §9 work on a Sunday or a
//   public holiday (the extra free days are the firm's or the town's, not the law's). A day is a
//   calendar day: work on across midnight starts the next day's figures at 00:00.
//
// The time sheet is in force when the settings give any of its keys or any folder has an entry for
// the year of a day shown; otherwise every figure is exactly the plain working time's (no "offen"
// marks, no hints, no balance lines), so the window and the report look as they did before.
//
// The running balance starts at Saldo_ab with Saldo_Start and adds the Saldo of every day from then
// on, across months and years. The balance carried into a period is that of the days from Saldo_ab
// to the day before the period, dated the later of the period's first day and Saldo_ab; the period's
// own balance is the sum of its days' Saldo (no day before Saldo_ab has one). Leave taken counts the
// year's Urlaub days that owe hours (half days as halves), from 1 January to the last day of the
// period and before today, against Urlaubstage; the days from today to the period's end are planned.
//
// Several folders: the minutes of each day are OR-ed (period_days.h); every folder's entries are
// read, an absence given in two folders counts once, corrections add up. A folder's bad entry lines
// are problems, its unreadable entries file is an error like an unreadable year file.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/feiertage.h"
#include "shared/file_system.h"
#include "shared/local_day.h"
#include "shared/year_log.h"

namespace brv {

// The Working Hours Act's figures, in minutes: §3 at most 10 hours a day; §4 at least 30 minutes of
// breaks with more than 6 hours of work, 45 with more than 9, in parts of at least 15 minutes, and
// no more than 6 hours in a row without a break.
inline constexpr int kZehnStunden = 600, kSechsStunden = 360, kNeunStunden = 540;
inline constexpr int kPauseNachSechs = 30, kPauseNachNeun = 45;
inline constexpr int kGesetzPause = 15;

// Applies a day's corrections to its minute bytes: a '+' span becomes input (the value 8 where there
// is none), then every '−' span loses its input bits.
void korrigiereTag(DayBlock& block, const std::vector<Korrektur>& korrekturen);

// A day's working time as the Working Hours Act counts it, whatever the rule's Pause: the breaks are
// the gaps between input of at least kGesetzPause minutes, shorter gaps are work. Unset on a day
// without input.
struct GesetzlicheArbeitszeit {
  int arbeitszeit = 0;       // from the first input to the last, less the breaks (§3)
  int pausen = 0;            // the breaks (§4)
  int ende = 0;              // the minute after the last input, wall clock (as ArbeitszeitDay::Worked)
  ArbeitszeitLaeufe laeufe;  // the work between breaks (§4: at most six hours in a row)
};
std::optional<GesetzlicheArbeitszeit> gesetzlicheArbeitszeit(const DayBlock& block, const DayClock& clock);

// A hint on the Working Hours Act.
enum class ArbeitszeitHinweis : std::uint8_t {
  UeberZehnStunden,  // §3
  PauseUnter30,      // §4, more than 6 hours
  PauseUnter45,      // §4, more than 9 hours
  OhnePause,         // §4, more than 6 hours in a row without a break
  RuhezeitUnter11,   // §5
  Sonntagsarbeit,    // §9
  Feiertagsarbeit,   // §9
};

// The short German text of a hint: "§3 über 10 Std.", "§4 Pause unter 30 Min.", ...
std::string_view hinweisText(ArbeitszeitHinweis h);

struct ZeitblattTag {
  std::chrono::year_month_day datum{};
  ArbeitszeitDay az;        // the rule on the corrected minutes; soll and saldo as the time sheet gives
                            // them (unset where the day has none)
  std::string feiertag;     // the holiday's or free day's name; empty on another day
  bool gesetzlich = false;  // the free day is a public holiday
  std::vector<ArbeitszeitEintrag> abwesenheiten;  // the day's absences (merged over the folders)
  std::vector<Korrektur> korrekturen;             // the day's corrections
  int gutschrift = 0;                             // minutes credited by Urlaub or Krank
  int urlaubHalbe = 0;   // leave taken this day in half days (0, 1, 2), only on a day that owes hours
  int krankHalbe = 0;    // the same for illness
  bool offen = false;    // owed, past, and nothing recorded or entered
  bool laeuft = false;   // today, with figures: they run on and are not in the sums yet
  bool geplant = false;  // a day to come with an entry: shown, counted when it comes
  bool zaehlt = false;   // over and in the account: its working time, Soll, credit and Saldo are summed
  std::vector<ArbeitszeitHinweis> hinweise;  // empty where hints are off

  bool korrigiert() const { return !korrekturen.empty(); }
  // The absence as the row shows it: "Urlaub", "½ Krank", "½ Urlaub, ½ Krank"; empty without one.
  std::string abwesenheitText() const;
  // The hints joined by "; ".
  std::string hinweisText() const;
};

// What a period's days add up to, over the days that count (ZeitblattTag::zaehlt): Soll covers those
// in the balance (with input, an absence or a correction). Ist is the working time and the credit.
struct ZeitblattSummen {
  int soll = 0;
  int arbeitszeit = 0;  // on the days that count
  int gutschrift = 0;
  int saldo = 0;        // ist() - soll
  int urlaubHalbe = 0;  // days over (today and later days are planned)
  int krankHalbe = 0;
  int offen = 0;  // "offen" days
  int ist() const { return arbeitszeit + gutschrift; }
  void add(const ZeitblattTag& t);
};

// Leave against Urlaubstage, in half days: taken (days over), planned (today to the period's end) and
// left (negative where more was taken than there is).
struct UrlaubStand {
  int tageHalbe = 0;
  int genommenHalbe = 0;
  int geplantHalbe = 0;
  int uebrigHalbe() const { return tageHalbe - genommenHalbe; }
};
// "5,5 von 5 Tagen genommen, -0,5 übrig" and ", 1 Tag geplant" where days are planned: the one German
// text of the leave figures.
std::string urlaubText(const UrlaubStand& u);

struct Zeitblatt {
  bool inForce = false;   // the time sheet's keys or entries are there (see above)
  bool hinweise = false;  // hints are given
  bool hasSoll = false;   // the rule has a Soll: Soll and Saldo are shown
  std::optional<Bundesland> bundesland;
  std::vector<ZeitblattTag> tage;  // the period's days, in order
  ArbeitszeitTotals totals;        // the plain working time's sums, as arbeitszeitOfPeriod gives them
  ZeitblattSummen summen;          // the time sheet's sums over the period
  // The running balance; unset without Saldo_ab or for a period that ends before it.
  std::optional<int> saldoVortrag;         // carried in: the balance before the period's first day
  std::chrono::sys_days saldoVortragAm{};  // the day it is carried to: the later of first and Saldo_ab
  std::optional<int> saldoPeriode;         // the period's days from Saldo_ab on
  std::optional<int> saldoUebertrag;       // carried out: vortrag + periode
  // Leave, with Urlaubstage: taken from 1 January of the last day's year to the last day, and left.
  std::optional<int> urlaubstageHalbe;
  int urlaubGenommenHalbe = 0;
  int urlaubGeplantHalbe = 0;
  // The leave figures; unset without Urlaubstage.
  std::optional<UrlaubStand> urlaub() const;
  bool laufendeTage = false;                           // a day is marked "läuft" or "geplant"
  std::optional<std::chrono::year_month_day> saldoAb;  // from the settings
  // German notes: bad entry lines, holidays not computed for a year.
  std::vector<std::string> notes;
  // From readZeitblatt: the notes on missing year files of the period (as readDays gives them) and
  // those years.
  std::vector<std::string> dayNotes;
  std::vector<int> missingYears;
};

// The pure computation. `blocks` holds the minute bytes of the days `first` .. `last` of the period
// preceded by `vorlauf` earlier days (vorlauf >= 1 gives the previous day's Ende for §5; the days
// from Saldo_ab give the carried-in balance); `eintraege` the merged entries of every year concerned.
struct ZeitblattEingabe {
  ArbeitszeitSettings settings;
  std::chrono::sys_days first{};  // the period's first day
  std::chrono::sys_days last{};
  int vorlauf = 0;               // days in `blocks` before `first`
  std::vector<DayBlock> blocks;  // vorlauf + (last - first + 1) days
  std::vector<ArbeitszeitEintrag> eintraege;
  bool eintraegeGefunden = false;  // an entry was found in some folder's file: the sheet is in force
  std::chrono::sys_days today{};   // days before it may be "offen"; it and later days are not over
  // The first day with a recorded minute where the data folders hold none before the period; unset
  // where recording began earlier. Days before it are not "offen".
  std::optional<std::chrono::sys_days> ersteAufzeichnung;
};
Zeitblatt zeitblattOf(const ZeitblattEingabe& in, const DayClockSource& clocks = localDayClock);

// The first day whose bytes zeitblattOf needs for a period from `first`: the previous day, or
// Saldo_ab when the running balance starts earlier.
std::chrono::sys_days zeitblattVorlaufStart(const ArbeitszeitSettings& s, std::chrono::sys_days first);

// Gathers everything from the data folders (each with a closing '/') and computes the time sheet of
// `first` .. `last`: the year files from zeitblattVorlaufStart on, the entries files of every year
// from there to `last` in every folder. `settings` as read (an option may have changed them). False
// with a German `error` when a year file or an entries file exists but cannot be read, or when the
// balance would need more days before `first` than the years the file names tell without doubt
// (kJahresdateiErstesJahr to kJahresdateiLetztesJahr hold): so no setting makes it read without end.
bool readZeitblatt(FileSystem& files, const std::vector<std::string>& folders,
                   const ArbeitszeitSettings& settings, std::chrono::sys_days first,
                   std::chrono::sys_days last, std::chrono::sys_days today, Zeitblatt& out,
                   std::string& error, const DayClockSource& clocks = localDayClock);

// The time sheet of the one day `day` as it would be with `eintraege` as its entries in place of
// those the folders' files hold: the day dialog's figures after a change, before it is saved. The
// day's own figures (Beginn to Saldo, the absence, the hints with the previous day's Ende) as
// readZeitblatt would give them once the entries are written (no Saldo before Saldo_ab); the running
// balance is not computed.
bool zeitblattTagMit(FileSystem& files, const std::vector<std::string>& folders,
                     const ArbeitszeitSettings& settings, std::chrono::sys_days day,
                     std::chrono::sys_days today, const EintraegeDesTages& eintraege, ZeitblattTag& out,
                     std::string& error, const DayClockSource& clocks = localDayClock);

// A year at a glance: a row per month with the month's sums and the balance carried out of it.
struct ZeitblattMonat {
  int month = 1;
  ZeitblattSummen summen;
  std::optional<int> saldoUebertrag;  // the running balance at the month's end
};
struct ZeitblattJahr {
  int year = 0;
  std::vector<ZeitblattMonat> monate;  // twelve
  ZeitblattSummen summen;
};
// The months of a time sheet whose period is exactly one calendar year.
ZeitblattJahr zeitblattJahr(const Zeitblatt& z);

// Day counts in half days as the sheet shows them: 13 -> "6,5", 12 -> "6", -1 -> "-0,5".
std::string halbeTageText(int halbe);

}  // namespace brv
