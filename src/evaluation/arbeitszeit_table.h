#pragma once
// The working time of a month as the window shows it: one row of texts per day and the footer lines.
// Worked out here, without a window, from the time sheet (zeitblatt.h), so the window and the report
// show the same figures in the same formats. Without the time sheet's settings and entries the table
// is the plain working time's: the new texts stay empty and the footer is as it always was.

#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/zeitblatt.h"

namespace brv {

// Says which days the balance covers.
inline constexpr std::string_view kSaldoNote =
    "Der Saldo zählt nur Tage mit Arbeitszeit; Tage ohne Eingabe (Feiertage, Urlaub, Krankheit) "
    "zählen nicht gegen ihn.";

// Says which days the balance covers where the time sheet is in force.
inline constexpr std::string_view kZeitblattNote =
    "Der Saldo zählt Tage mit Arbeitszeit oder mit Eintrag (Urlaub und Krank schreiben das Soll gut, "
    "Gleittag nichts, Frei setzt es auf 0); Feiertage schulden nichts.";

// Minutes as hours and minutes: 485 -> "8:05", 0 -> "0:00", 527040 -> "8784:00".
std::string hoursMinutes(int minutes);
// A balance in hours and minutes with its sign: 149 -> "+2:29", -1 -> "-0:01", 0 -> "0:00".
std::string signedHoursMinutes(int minutes);
// A minute of the day as HH:MM: 483 -> "08:03", 1440 -> "24:00".
std::string clockTime(int minuteOfDay);
// A date as the sheet writes it: "02.03.2026".
std::string germanDate(const std::chrono::year_month_day& d);

// One day of the month; a text is empty where the day has no figure.
struct ArbeitszeitRow {
  int day = 1;           // day of the month
  std::string weekday;   // "Mo" .. "So"
  bool weekend = false;  // Saturday or Sunday
  std::string beginn, ende, pausen, arbeitszeit, soll, saldo;
  std::string feiertag;     // the holiday's or free day's name
  std::string abwesenheit;  // "Urlaub", "½ Krank", ...
  bool korrigiert = false;  // corrections changed the day's minutes
  bool offen = false;       // owed and nothing recorded or entered: the row shows kOffen
  bool laeuft = false;      // today: the row shows kLaeuft
  bool geplant = false;     // a day to come with an entry: the row shows kGeplant
  std::string hinweise;     // the Working Hours Act hints, joined by "; "
  // What the row says besides its figures, in one text: holiday, absence, "korrigiert", "offen",
  // "läuft", "geplant", the hints, joined by ", " ("Urlaub", "Neujahr", "korrigiert, §3 über 10 Std.").
  std::string bemerkung() const;
};

// The row of one day of the time sheet; Soll and Saldo only with `hasSoll`.
ArbeitszeitRow arbeitszeitRow(const ZeitblattTag& day, bool hasSoll);
// The row's figures in one line of text, as the day dialog shows them: "Beginn 08:00, Ende 17:00,
// Pausen 0:30, Arbeitszeit 8:30, Soll 8:00, Saldo +0:30 (½ Urlaub, korrigiert)"; "keine Eingabe" in
// place of the four times of a day without input.
std::string arbeitszeitZeile(const ArbeitszeitRow& row);

// The mark of an open day, of a corrected one, of today and of a day to come with an entry.
inline constexpr std::string_view kOffen = "offen";
inline constexpr std::string_view kKorrigiert = "korrigiert";
inline constexpr std::string_view kLaeuft = "läuft";
inline constexpr std::string_view kGeplant = "geplant";

// Says that today and planned days are not in the sums yet (shown where a row is so marked).
inline constexpr std::string_view kLaufendNote =
    "Heute (läuft) und geplante Tage zählen erst, wenn sie vorbei sind: nicht in Soll, Ist, Saldo und "
    "Urlaub genommen.";

// Soll and Ist of the days that count, Ist with the credit for Urlaub and Krank in it:
// "Soll: 160:00, Ist: 162:42 (davon Gutschrift 28:00)".
std::string sollIstZeile(const ZeitblattSummen& s);

// The balance carried into a period: "Saldo-Vortrag zum 15.01.2026: +3:30".
std::string saldoVortragZeile(const Zeitblatt& z);

struct ArbeitszeitMonthTable {
  int year = 0;
  int month = 0;
  bool hasSoll = false;  // the Soll and Saldo columns are shown
  std::vector<ArbeitszeitRow> rows;
  ArbeitszeitTotals totals;
  // The average working time per day with working time, rounded to the nearest minute (a half up);
  // 0 without such a day.
  int average = 0;
  // Footer lines: working days, total, average and (with a Soll) the balance with its note; with the
  // time sheet in force the balance lines, the open days and the leave replace the plain balance.
  std::vector<std::string> footer;

  bool zeitblatt = false;  // the time sheet is in force
  bool hinweise = false;   // hints are given (a hint column, the hint list)
  // The running balance's lines: "Übertrag aus dem Vormonat: +3:30" (or the Saldo-Vortrag's line
  // where the account starts in the month), "Saldo des Monats: ...", "Übertrag in den Folgemonat:
  // ..."; empty without Saldo_ab. Also in `footer`.
  std::vector<std::string> saldoZeilen;
  std::string urlaubZeile;                 // "Urlaub 2026: " and urlaubText; empty without Urlaubstage
  std::vector<std::string> hinweisZeilen;  // "Mi 02.: §3 über 10 Std.", one per day with hints
  // How to set the Bundesland while none is set (the window shows it; not in the footer, so the
  // report's plain output stays as it was). Empty when one is set.
  std::string bundeslandHinweis;
  std::vector<std::string> notes;  // the time sheet's German notes (bad entry lines, ...)
  Zeitblatt sheet;                 // the figures the rows were made from
};

// The note shown while no Bundesland is set.
inline constexpr std::string_view kBundeslandHinweis =
    "Ohne Bundesland gelten keine Feiertage. Es wird in der Einstellungsdatei im Abschnitt "
    "[Arbeitszeit] gesetzt, z. B. Bundesland=BY (BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, "
    "ST, SH, TH).";

// The table of `year`/`month` from the month's day blocks (one per day, in order) under `rule`,
// without the time sheet.
ArbeitszeitMonthTable arbeitszeitMonthTable(int year, int month, const std::vector<DayBlock>& days,
                                            const ArbeitszeitRule& rule);
// The table of a time sheet whose period is the month `year`/`month` (readZeitblatt of its first to
// its last day).
ArbeitszeitMonthTable arbeitszeitMonthTable(int year, int month, Zeitblatt sheet);

}  // namespace brv
