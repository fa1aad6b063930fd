#pragma once
// The time sheet's own entries: absences and corrections per day, one plain text file per year in the
// data folder, Arbeitszeit_JJ.txt beside Brvo_JJ.log. UTF-8 (a file that is not, as written on
// Windows, is read as Windows-1252; UTF-16 with its byte order mark is read too: decodeText), one
// entry per line, readable and editable by hand:
//
//   # Urlaub im Dezember            <- '#' starts a comment (also after an entry)
//   2026-12-24 Urlaub
//   2026-12-23 ½ Urlaub             <- a half day: "½" or "0,5" (also "0.5") before the kind
//   2026-12-22 Krank
//   2026-12-21 Gleittag             <- time off from the balance
//   2026-12-31 Frei                 <- owes nothing
//   2026-12-02 +14:00-17:00 Kundentermin   <- worked away from the computer: input minutes
//   2026-12-02 −12:00-12:30 privat         <- recorded but not work: no input
//
// The kinds are matched without regard to case. A correction's sign is '+', '-' or '−' (U+2212), the
// times H:MM or HH:MM from 00:00 to 24:00 joined by '-' or '–' (U+2013), the first before the second;
// the note after them is optional. Blank lines and comments are kept.
//
// A line that is no entry, or whose date lies in another year than the file's, is named in a German
// problem (file and line) and skipped: the entries of a year live in that year's file, so no day is
// counted from two files. Such a line is kept as it is when the program writes the file again, as are
// the comments and the entries' own spelling: every line not removed stays byte for byte, its line
// end ("\n" or "\r\n") and the file's encoding and byte order mark included. Only added entries are
// written in the form above, with the line end most of the file's lines have.
//
// The file is written whole to a temporary file beside it and renamed into place
// (FileSystem::replaceFile: through a symbolic link to its target, the mode kept; a new file gets
// 0600 like the year files); a failure leaves the old file. A year file is never written here.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "shared/file_system.h"

namespace brv {

enum class Abwesenheit : std::uint8_t { Urlaub, Krank, Gleittag, Frei };

// "Urlaub", "Krank", "Gleittag", "Frei".
std::string_view abwesenheitName(Abwesenheit a);

// A span of the day, [von, bis) in minutes of the wall clock (0 = 00:00, 1440 = 24:00).
struct Korrektur {
  bool plus = true;  // true: worked (the span is input); false: not work (the span is no input)
  int von = 0;
  int bis = 0;
  std::string notiz;  // the note as written; may be empty
  bool operator==(const Korrektur&) const = default;
};

struct ArbeitszeitEintrag {
  std::chrono::year_month_day datum{};
  enum class Art : std::uint8_t { Abwesenheit, Korrektur } art = Art::Abwesenheit;
  Abwesenheit abwesenheit = Abwesenheit::Urlaub;  // with Art::Abwesenheit
  bool halb = false;                              // with Art::Abwesenheit: a half day
  Korrektur korrektur;                            // with Art::Korrektur
  bool operator==(const ArbeitszeitEintrag&) const = default;
};

// One line of the file: its text as read (decoded, without the line end), the entry when it is one,
// and its line end: "\n", "\r\n", or nothing for a last line without one.
struct EintragsZeile {
  std::string text;
  std::optional<ArbeitszeitEintrag> eintrag;
  std::string ende = "\n";
};

struct ArbeitszeitEintraege {
  int year = 0;
  std::vector<EintragsZeile> zeilen;  // every line, in the file's order
  std::vector<std::string> problems;  // German, one per bad line
  TextEncoding encoding;              // as the file was read; written back in it
  bool keinText = false;              // begins like UTF-16 and is none: read line by line, never written

  // The good entries in the file's order.
  std::vector<ArbeitszeitEintrag> eintraege() const;
};

// The file of `year`: progPfad + "Arbeitszeit_" + last two digits + ".txt".
std::string arbeitszeitDatei(std::string_view progPfad, int year);

// The largest entries file read: a year has at most a few hundred entries.
inline constexpr std::size_t kMaxEintraegeBytes = 1024 * 1024;

// One line as an entry; nullopt when it is none (a comment or blank line is none either).
std::optional<ArbeitszeitEintrag> parseEintrag(std::string_view line);
// An entry in the file's form: "2026-12-23 ½ Urlaub", "2026-12-02 +14:00-17:00 Kundentermin".
std::string formatEintrag(const ArbeitszeitEintrag& e);

// The file's bytes as the entries of `year`; `fileName` only names it in the problems. The text is
// decoded (decodeText); a file that begins like UTF-16 and is none is a problem, read as
// Windows-1252 and marked keinText. "\r\n" line ends are read like "\n".
ArbeitszeitEintraege parseArbeitszeitEintraege(std::string_view bytes, int year, std::string_view fileName);
// The bytes to write: every line with its own line end in the file's encoding, the byte order mark
// as read. A character the encoding lacks (only an added line can hold one) is written as '?';
// writeArbeitszeitEintraege refuses such a file.
std::string serializeArbeitszeitEintraege(const ArbeitszeitEintraege& e);

// Reads the entries of `year` from `progPfad`. A missing file gives no entries and no problem. False
// with a German `error` when the file exists but cannot be read (or is too large).
bool readArbeitszeitEintraege(FileSystem& files, std::string_view progPfad, int year,
                              ArbeitszeitEintraege& out, std::string& error);
// Writes the entries to their year's file in `progPfad`; a German `error` on failure, the old file
// left as it was. A line the file's encoding cannot hold (a note with a character Windows-1252
// lacks) is refused and nothing written, and so is a file that is no text (keinText), which could
// not be written back as it reads.
bool writeArbeitszeitEintraege(FileSystem& files, std::string_view progPfad, const ArbeitszeitEintraege& e,
                               std::string& error);

// Adds `e` as a new line after the last entry of its day or of an earlier day (or at the end of
// the comments at the top), so the file stays in date order where it was. An entry of another year
// is refused (false).
bool addEintrag(ArbeitszeitEintraege& file, const ArbeitszeitEintrag& e);
// Removes the lines holding an entry equal to `e`; returns how many.
std::size_t removeEintrag(ArbeitszeitEintraege& file, const ArbeitszeitEintrag& e);

// The entries of one day, as the day dialog of the working-time window shows and edits them.
struct EintraegeDesTages {
  std::vector<ArbeitszeitEintrag> abwesenheiten;  // Art::Abwesenheit, in the file's order
  std::vector<Korrektur> korrekturen;             // in the file's order
  bool operator==(const EintraegeDesTages&) const = default;
};

// The good entries of `day` in `file` (an entry written twice once).
EintraegeDesTages eintraegeDesTages(const ArbeitszeitEintraege& file, std::chrono::year_month_day day);

// Makes the entries of `day` in `file` exactly `neu`: a line of that day whose entry `neu` no longer
// holds is removed, an entry of `neu` that no line holds is added (addEintrag), and every other line
// stays as it was, with its own spelling and comment: other days, comments, blank and bad lines.
// The dates inside `neu` are ignored (the entries are `day`'s). False, and nothing changed, for a
// day of another year than the file's.
bool setzeEintraegeDesTages(ArbeitszeitEintraege& file, std::chrono::year_month_day day,
                            const EintraegeDesTages& neu);

// What the day dialog saves: `gelesen` are the day's entries as it read them at its opening, `neu`
// as it has them now. Only the dialog's changes are made, in `file` as it is now, so that what the
// day gained meanwhile (a line added by hand or by a synchronised folder) stays: the absence (one
// choice in the dialog) is `neu`'s when the dialog changed it, else the file's; a correction the
// dialog removed is removed, one it added is added, every other stays as the file has it. False
// with a German `konflikt`, and `file` unchanged, when both changed the same: the dialog changed the
// absence and the file's changed meanwhile to another, or a correction the dialog removed is gone
// from the file while others came in (it may have been changed there).
bool uebernimmEintraegeDesTages(ArbeitszeitEintraege& file, std::chrono::year_month_day day,
                                const EintraegeDesTages& gelesen, const EintraegeDesTages& neu,
                                std::string& konflikt);

// A time of day as the file writes it, "H:MM" or "HH:MM" from 00:00 to 24:00, as a minute of the day.
std::optional<int> parseUhrzeit(std::string_view text);
// "14:00"
std::string uhrzeitText(int minute);

// Checks the fields of a correction as the user types them: the times as parseUhrzeit reads them
// (blanks around them allowed), "bis" after "von", and a note that reads back as written (no '#',
// which starts a comment in the file). Returns the German reason of the first fault, or an empty
// string with `out` set.
std::string pruefeKorrektur(bool plus, std::string_view von, std::string_view bis, std::string_view notiz,
                            Korrektur& out);

}  // namespace brv
