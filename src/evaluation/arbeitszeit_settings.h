#pragma once
// The user's working-time settings: the shortest break and the hours owed per weekday, in the
// section [Arbeitszeit] of the small INI file $XDG_CONFIG_HOME/brenvolat/brenvolat.ini:
//
//   [Arbeitszeit]
//   Pause=15      ; minutes without input from which a gap is a break (1 to 1440)
//   Soll=8:00     ; hours owed Monday to Friday, H:MM
//   Fr=6:00       ; one weekday's own Soll: Mo Di Mi Do Fr Sa So; empty: that day owes nothing
//   Bundesland=BY ; the state whose public holidays owe nothing (two letters); empty: no holidays
//   Freie_Tage=24.12. Heiligabend, 31.12.   ; extra free days (see parseFreieTage in feiertage.h)
//   Saldo_Start=+3:30   ; the balance (Gleitzeitkonto) at the start of Saldo_ab, [+|-]H:MM
//   Saldo_ab=2026-01-01 ; the day from which the balance runs, JJJJ-MM-TT, 2000 to 2099
//   Urlaubstage=30      ; days of leave per year, whole or half days ("30", "27,5")
//   Hinweise=ja         ; hints on the Working Hours Act: ja or nein
//   Erinnerungen=ja     ; a desktop notification before today's work breaks a limit: ja or nein
//                       ; (empty or missing: nein)
//
// The last six keys make the time sheet: without any of them (and without an entries file, see
// arbeitszeit_eintraege.h) the working time is shown exactly as by the first three keys alone. Saldo_ab
// without Saldo_Start starts the balance at 0:00; Saldo_Start without Saldo_ab is a problem and takes
// no effect, since a balance needs the day it holds from. Hinweise without a value follows the time
// sheet: on where it is in force, off where it is not.
//
// Weekday keys win over Soll whatever their order; an empty value means the default (Pause) or no
// Soll. Keys and section names are matched without regard to case; lines starting with ';' or '#'
// are comments, and a comment may follow a section header. The file is UTF-8 (a byte order mark is
// skipped), UTF-16 with its byte order mark, or Windows-1252 as editors on Windows write it: a file
// that is not valid UTF-8 is read as Windows-1252 (decodeText).
//
// Every line that does not take effect is a problem naming file and line: a bad value, an unknown
// key, a line without '=', a line before the first section, a header of another section (the file
// has no other) and text after a header. A problem quotes at most a short piece of its line, with
// control characters escaped, and a file gives at most ten problems and a count of the rest, so a
// message stays short whatever the file holds.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/feiertage.h"
#include "evaluation/text_encoding.h"

namespace brv {

struct ArbeitszeitSettings {
  ArbeitszeitRule rule;  // the file's values, the default in place of each bad one
  std::optional<Bundesland> bundesland;
  std::vector<FreierTag> freieTage;
  int saldoStart = 0;                                  // minutes, with sign; counts only with saldoAb
  std::optional<std::chrono::year_month_day> saldoAb;  // unset: no running balance
  std::optional<int> urlaubstageHalbe;                 // days of leave per year, in half days
  std::optional<bool> hinweise;                        // unset: on where the time sheet is in force
  bool erinnerungen = false;                           // notify before today's work breaks a limit
  std::vector<std::string> problems;                   // German, one per bad line; empty when all is well

  // True when any of the time sheet's keys is given (Bundesland, Freie_Tage, Saldo_Start, Saldo_ab,
  // Urlaubstage, Hinweise=ja).
  bool zeitblattKeys() const;
};

// Where the settings file lies: $XDG_CONFIG_HOME/brenvolat/brenvolat.ini, or
// $HOME/.config/brenvolat/brenvolat.ini when XDG_CONFIG_HOME is unset, empty or not an absolute
// path. Empty when neither gives a folder. The first form takes the two variables' values (null:
// unset); the second reads them from the environment.
std::string arbeitszeitSettingsPath(const char* xdgConfigHome, const char* home);
std::string arbeitszeitSettingsPath();

// Reads the settings from the text of a file; `fileName` only names it in the problems.
ArbeitszeitSettings parseArbeitszeitSettings(std::string_view text, std::string_view fileName);

// Reads the settings file `path`. A file that does not exist (or an empty path) gives the defaults
// without a problem; one that cannot be read, that is not a regular file (a folder, a FIFO, a
// device) or that is larger than kMaxSettingsFileBytes gives the defaults and a problem. It never
// waits for a writer, so it returns at once whatever stands under the name.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;
ArbeitszeitSettings readArbeitszeitSettings(const std::string& path);
// The bytes of the settings file `path` as readArbeitszeitSettings reads them: true with `text`
// (empty for a missing file or an empty path), or false with `problem`, the German reason.
bool readSettingsFile(const std::string& path, std::string& text, std::string& problem);
// The file's text as UTF-8 without a byte order mark (decodeText, with its encoding in `encoding`);
// nothing for a file that is not text (NUL bytes, broken UTF-16, a second byte order mark after the
// first), which could not be written back as it reads.
std::optional<std::string> settingsTextAsUtf8(std::string_view raw, TextEncoding& encoding);
std::optional<std::string> settingsTextAsUtf8(std::string_view raw);

// `text` for a message: at most 40 characters, a UTF-8 sequence whole; control characters (C0, C1,
// direction marks) and bytes that are not UTF-8 written as \xNN or \uNNNN; "…" where it was cut.
std::string shortQuote(std::string_view text);

// The value forms, shared by the file and the report command's options. Each returns true and sets
// `minutes`, or returns false; the matching *Problem function then says in German what is wrong with
// `value` given for `name` ("Pause", "--pause", ...).
bool parsePauseValue(std::string_view value, int& minutes);  // whole minutes, 1 to 1440
bool parseSollValue(std::string_view value, int& minutes);   // H:MM or HH:MM, 0:00 to 24:00
bool parseSaldoValue(std::string_view value, int& minutes);  // [+|-]H:MM, hours up to 99999
bool parseDatumValue(std::string_view value, std::chrono::year_month_day& date);  // JJJJ-MM-TT
// Saldo_ab: a date in the years the year files name without doubt (kJahresdateiErstesJahr to
// kJahresdateiLetztesJahr), so the balance never reads a file of another century as its own.
bool parseSaldoAbValue(std::string_view value, std::chrono::year_month_day& date);
bool parseUrlaubstageValue(std::string_view value, int& halbeTage);  // 0 to 366, ",5" or ".5" allowed
std::string pauseProblem(std::string_view name, std::string_view value);
std::string sollProblem(std::string_view name, std::string_view value);
std::string saldoProblem(std::string_view name, std::string_view value);
std::string datumProblem(std::string_view name, std::string_view value);
std::string saldoAbProblem(std::string_view name, std::string_view value);
std::string urlaubstageProblem(std::string_view name, std::string_view value);
std::string jaNeinProblem(std::string_view name, std::string_view value);
// Why a Saldo_Start without Saldo_ab takes no effect.
inline constexpr std::string_view kSaldoStartOhneSaldoAb =
    "Saldo_Start gilt nur zusammen mit Saldo_ab (dem Tag, ab dem der Saldo läuft, z. B. "
    "Saldo_ab=2026-01-01).";

}  // namespace brv
