// One day's entries edited in the entries file as the working-time window's day dialog does it (the
// other lines kept as they are), the correction fields checked as typed, the day's figures before
// saving, and the spreadsheet table's cells.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_csv.h"
#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/zeitblatt.h"
#include "fakes/fakes.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

using namespace std::chrono;

const DayClockSource kRegular = [](year_month_day) { return regularDay(); };

ArbeitszeitEintrag abwesenheit(Abwesenheit a, bool halb = false) {
  ArbeitszeitEintrag e;
  e.abwesenheit = a;
  e.halb = halb;
  return e;
}

// A file written by hand: a comment, other days, a bad line, and Thursday 5 March with a half day of
// illness in its own spelling (with a comment) and a correction.
constexpr const char* kFile =
    "# März\n"
    "2026-03-02 Urlaub\n"
    "2026-03-05 0,5 krank  # Arzt\n"
    "2026-03-05 +18:00-19:00 Kunde\n"
    "2026-03-33 Urlaub\n"
    "\n"
    "2026-03-09 −12:00-12:30 privat\n";

TEST(EintraegeDesTages, ReadsTheDaysEntriesInTheirOwnSpelling) {
  const ArbeitszeitEintraege file = parseArbeitszeitEintraege(kFile, 2026, "x");
  const EintraegeDesTages day = eintraegeDesTages(file, 2026y / 3 / 5);
  ASSERT_EQ(day.abwesenheiten.size(), 1u);
  EXPECT_EQ(day.abwesenheiten[0].abwesenheit, Abwesenheit::Krank);
  EXPECT_TRUE(day.abwesenheiten[0].halb);
  EXPECT_EQ(day.korrekturen, (std::vector<Korrektur>{{true, 18 * 60, 19 * 60, "Kunde"}}));
  EXPECT_EQ(eintraegeDesTages(file, 2026y / 3 / 6), EintraegeDesTages{});
}

// What the dialog's choices make of the file: only the day's lines change, every other line (the
// comment, the bad line, the blank one, other days) stays byte for byte, and an entry kept keeps its
// hand-written line.
TEST(EintraegeDesTages, SettingADayChangesOnlyItsLines) {
  const Korrektur kunde{true, 18 * 60, 19 * 60, "Kunde"};
  const Korrektur termin{false, 12 * 60, 12 * 60 + 45, "Arzt, privat"};
  const struct {
    const char* what;
    EintraegeDesTages neu;
    const char* expected;
  } cases[] = {
      {"unchanged", {{abwesenheit(Abwesenheit::Krank, true)}, {kunde}}, kFile},
      {"absence replaced",
       {{abwesenheit(Abwesenheit::Urlaub)}, {kunde}},
       "# März\n2026-03-02 Urlaub\n2026-03-05 +18:00-19:00 Kunde\n2026-03-05 Urlaub\n2026-03-33 Urlaub\n\n"
       "2026-03-09 −12:00-12:30 privat\n"},
      {"absence removed",
       {{}, {kunde}},
       "# März\n2026-03-02 Urlaub\n2026-03-05 +18:00-19:00 Kunde\n2026-03-33 Urlaub\n\n"
       "2026-03-09 −12:00-12:30 privat\n"},
      {"correction added",
       {{abwesenheit(Abwesenheit::Krank, true)}, {kunde, termin}},
       "# März\n2026-03-02 Urlaub\n2026-03-05 0,5 krank  # Arzt\n2026-03-05 +18:00-19:00 Kunde\n"
       "2026-03-05 -12:00-12:45 Arzt, privat\n2026-03-33 Urlaub\n\n2026-03-09 −12:00-12:30 privat\n"},
      {"everything removed",
       {},
       "# März\n2026-03-02 Urlaub\n2026-03-33 Urlaub\n\n2026-03-09 −12:00-12:30 privat\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArbeitszeitEintraege file = parseArbeitszeitEintraege(kFile, 2026, "x");
    ASSERT_TRUE(setzeEintraegeDesTages(file, 2026y / 3 / 5, c.neu));
    EXPECT_EQ(serializeArbeitszeitEintraege(file), c.expected);
    EXPECT_EQ(eintraegeDesTages(file, 2026y / 3 / 5),
              eintraegeDesTages(parseArbeitszeitEintraege(serializeArbeitszeitEintraege(file), 2026, "x"),
                                2026y / 3 / 5));
  }

  // A day without entries before: the new ones go after the last earlier day; a day of another year
  // is refused and changes nothing.
  ArbeitszeitEintraege file = parseArbeitszeitEintraege(kFile, 2026, "x");
  ASSERT_TRUE(setzeEintraegeDesTages(file, 2026y / 3 / 6, {{abwesenheit(Abwesenheit::Gleittag, true)}, {}}));
  EXPECT_EQ(serializeArbeitszeitEintraege(file),
            "# März\n2026-03-02 Urlaub\n2026-03-05 0,5 krank  # Arzt\n2026-03-05 +18:00-19:00 Kunde\n"
            "2026-03-06 ½ Gleittag\n2026-03-33 Urlaub\n\n2026-03-09 −12:00-12:30 privat\n");
  EXPECT_FALSE(setzeEintraegeDesTages(file, 2027y / 3 / 6, {{abwesenheit(Abwesenheit::Frei)}, {}}));
  EXPECT_EQ(file.eintraege().size(), 5u);
}

// `text` (ASCII and Latin-1 letters given as UTF-8) as UTF-16 little-endian with its byte order mark.
std::string utf16le(std::string_view text) {
  std::string out = "\xFF\xFE";
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned c = static_cast<unsigned char>(text[i]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    out += static_cast<char>(c);
    out += '\0';
  }
  return out;
}

// A file as editors on other systems leave it: CR LF, a byte order mark, Windows-1252, a last line
// without its end, comments and bad lines. One day's entry changed: every other byte stays, the new
// line takes the line end most lines have, the encoding and the mark stay.
TEST(EintraegeDesTages, EveryByteButTheChangedLineStays) {
  const struct {
    const char* what;
    std::string file;
    std::string expected;  // with 5 March's leave turned into a day of illness
  } cases[] = {
      {"LF", "# Januar\n2026-03-02 Urlaub\n2026-03-05 Urlaub\n2026-03-09 Frei\n",
       "# Januar\n2026-03-02 Urlaub\n2026-03-05 Krank\n2026-03-09 Frei\n"},
      {"CR LF with a comment and a bad line",
       "# Januar\r\n2026-03-02 Urlaub # Reise\r\n2026-03-05 Urlaub\r\nkein Eintrag\r\n\r\n2026-03-09 "
       "Frei\r\n",
       "# Januar\r\n2026-03-02 Urlaub # Reise\r\n2026-03-05 Krank\r\nkein Eintrag\r\n\r\n2026-03-09 "
       "Frei\r\n"},
      {"mixed, mostly CR LF: the new line takes CR LF, the others keep theirs",
       "2026-03-02 Urlaub\r\n2026-03-05 Urlaub\n# x\r\n2026-03-09 Frei\r\n",
       "2026-03-02 Urlaub\r\n2026-03-05 Krank\r\n# x\r\n2026-03-09 Frei\r\n"},
      {"mixed, mostly LF", "2026-03-02 Urlaub\n2026-03-05 Urlaub\r\n# x\n2026-03-09 Frei\r\n",
       "2026-03-02 Urlaub\n2026-03-05 Krank\n# x\n2026-03-09 Frei\r\n"},
      {"byte order mark, no line end at the end", "\xEF\xBB\xBF# Ä\r\n2026-03-05 Urlaub\r\n2026-03-09 Frei",
       "\xEF\xBB\xBF# Ä\r\n2026-03-05 Krank\r\n2026-03-09 Frei"},
      {"Windows-1252",
       "# Br\xFC"
       "ckentag \x80\r\n2026-03-05 Urlaub\r\n2026-03-09 -12:00-12:30 B\xFCro\r\n",
       "# Br\xFC"
       "ckentag \x80\r\n2026-03-05 Krank\r\n2026-03-09 -12:00-12:30 B\xFCro\r\n"},
      {"the changed line was the last, without its end", "2026-03-02 Urlaub\n2026-03-05 Urlaub",
       "2026-03-02 Urlaub\n2026-03-05 Krank\n"},
      {"UTF-16 little-endian", utf16le("# ü\r\n2026-03-05 Urlaub\r\n"),
       utf16le("# ü\r\n2026-03-05 Krank\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArbeitszeitEintraege file = parseArbeitszeitEintraege(c.file, 2026, "x");
    EXPECT_EQ(serializeArbeitszeitEintraege(file), c.file);
    ASSERT_TRUE(setzeEintraegeDesTages(file, 2026y / 3 / 5, {{abwesenheit(Abwesenheit::Krank)}, {}}));
    EXPECT_EQ(serializeArbeitszeitEintraege(file), c.expected);
  }
}

// A Windows-1252 file reads as the characters its author saw; a note typed in the day dialog is
// written in it, and one with a character it lacks is refused in German, the file as it was.
TEST(EintraegeDesTages, Windows1252FileIsReadAndWrittenInItsEncoding) {
  fake::FakeFileSystem fs;
  const std::string path = arbeitszeitDatei("/d/", 2026);
  const std::string original = "2026-03-05 \xBD Urlaub\r\n2026-03-09 -12:00-12:30 B\xFCro\r\n";
  fs.files[path].assign(original.begin(), original.end());
  ArbeitszeitEintraege file;
  std::string error;
  ASSERT_TRUE(readArbeitszeitEintraege(fs, "/d/", 2026, file, error));
  EXPECT_TRUE(file.problems.empty());
  EXPECT_EQ(eintraegeDesTages(file, 2026y / 3 / 9).korrekturen,
            (std::vector<Korrektur>{{false, 12 * 60, 12 * 60 + 30, "Büro"}}));
  const std::vector<ArbeitszeitEintrag> halb = eintraegeDesTages(file, 2026y / 3 / 5).abwesenheiten;
  ASSERT_EQ(halb.size(), 1u);
  EXPECT_EQ(halb[0].abwesenheit, Abwesenheit::Urlaub);
  EXPECT_TRUE(halb[0].halb);

  ArbeitszeitEintraege changed = file;
  ASSERT_TRUE(setzeEintraegeDesTages(changed, 2026y / 3 / 6, {{}, {{true, 8 * 60, 9 * 60, "Café"}}}));
  ASSERT_TRUE(writeArbeitszeitEintraege(fs, "/d/", changed, error)) << error;
  EXPECT_EQ(fs.text(path),
            "2026-03-05 \xBD Urlaub\r\n2026-03-06 +08:00-09:00 Caf\xE9\r\n"
            "2026-03-09 -12:00-12:30 B\xFCro\r\n");

  fs.files[path].assign(original.begin(), original.end());
  changed = file;
  ASSERT_TRUE(setzeEintraegeDesTages(changed, 2026y / 3 / 6, {{}, {{true, 8 * 60, 9 * 60, "Łódź"}}}));
  EXPECT_FALSE(writeArbeitszeitEintraege(fs, "/d/", changed, error));
  EXPECT_EQ(error,
            "Die Eintragsdatei /d/Arbeitszeit_26.txt ist in Windows-1252 geschrieben, und darin gibt "
            "es das Zeichen \"Ł\" nicht; es wurde nichts gespeichert. Bitte ändern Sie die Notiz, oder "
            "speichern Sie die Datei in einem Editor als UTF-8.");
  EXPECT_EQ(fs.text(path), original);
  EXPECT_EQ(fs.replaces, 1);

  // A file that begins like UTF-16 and is none (an odd length) is told and never written: with
  // another length it would read as UTF-16.
  const std::string broken =
      "\xFF\xFE"
      "2026-03-05 Urlaub\r\n";
  fs.files[path].assign(broken.begin(), broken.end());
  ASSERT_TRUE(readArbeitszeitEintraege(fs, "/d/", 2026, file, error));
  ASSERT_FALSE(file.problems.empty());
  EXPECT_EQ(file.problems[0],
            "Eintragsdatei /d/Arbeitszeit_26.txt: Sie beginnt wie UTF-16, ist aber kein "
            "gültiges UTF-16; sie wird nicht überschrieben.");
  EXPECT_EQ(serializeArbeitszeitEintraege(file), broken);
  ASSERT_TRUE(setzeEintraegeDesTages(file, 2026y / 3 / 6, {{abwesenheit(Abwesenheit::Frei)}, {}}));
  EXPECT_FALSE(writeArbeitszeitEintraege(fs, "/d/", file, error));
  EXPECT_NE(error.find("sie wird nicht überschrieben"), std::string::npos) << error;
  EXPECT_EQ(fs.text(path), broken);
}

// The day dialog's changes made in the file as it is at saving: what came into the file meanwhile
// (by hand, by a synchronised folder) stays; a change on both sides to the same thing is refused.
TEST(EintraegeDesTages, DialogChangesAreMergedIntoTheFileAsItIsNow) {
  const Korrektur kunde{true, 18 * 60, 19 * 60, "Kunde"};
  const Korrektur arzt{false, 12 * 60, 12 * 60 + 30, "Arzt"};
  const Korrektur anruf{true, 7 * 60, 7 * 60 + 15, "Anruf"};
  // As the dialog read the day: half a day ill, the customer's visit.
  const std::string atOpening = "# März\n2026-03-05 0,5 krank\n2026-03-05 +18:00-19:00 Kunde\n";
  const EintraegeDesTages gelesen =
      eintraegeDesTages(parseArbeitszeitEintraege(atOpening, 2026, "x"), 2026y / 3 / 5);
  const struct {
    const char* what;
    std::string now;        // the file at saving
    EintraegeDesTages neu;  // what the dialog has
    const char* expected;   // null: refused, the file unchanged
  } cases[] = {
      {"a line of the day and of another day added meanwhile, the dialog adds a correction",
       atOpening + "2026-03-05 -12:00-12:30 Arzt\n2026-03-06 Urlaub\n",
       {{abwesenheit(Abwesenheit::Krank, true)}, {kunde, anruf}},
       "# März\n2026-03-05 0,5 krank\n2026-03-05 +18:00-19:00 Kunde\n2026-03-05 -12:00-12:30 Arzt\n"
       "2026-03-05 +07:00-07:15 Anruf\n2026-03-06 Urlaub\n"},
      {"an absence added meanwhile stays where the dialog left the absence alone",
       atOpening + "2026-03-05 ½ Gleittag\n",
       {{abwesenheit(Abwesenheit::Krank, true)}, {}},
       "# März\n2026-03-05 0,5 krank\n2026-03-05 ½ Gleittag\n"},
      {"the dialog's new absence, a correction added meanwhile kept",
       atOpening + "2026-03-05 -12:00-12:30 Arzt\n",
       {{abwesenheit(Abwesenheit::Urlaub)}, {kunde}},
       "# März\n2026-03-05 +18:00-19:00 Kunde\n2026-03-05 -12:00-12:30 Arzt\n2026-03-05 Urlaub\n"},
      {"the same absence chosen on both sides",
       "# März\n2026-03-05 Urlaub\n2026-03-05 +18:00-19:00 Kunde\n",
       {{abwesenheit(Abwesenheit::Urlaub)}, {kunde}},
       "# März\n2026-03-05 Urlaub\n2026-03-05 +18:00-19:00 Kunde\n"},
      {"a correction removed on both sides",
       "# März\n2026-03-05 0,5 krank\n",
       {{abwesenheit(Abwesenheit::Krank, true)}, {}},
       "# März\n2026-03-05 0,5 krank\n"},
      {"the absence changed on both sides",
       "# März\n2026-03-05 Krank\n2026-03-05 +18:00-19:00 Kunde\n",
       {{abwesenheit(Abwesenheit::Urlaub)}, {kunde}},
       nullptr},
      {"a correction removed here and changed there",
       "# März\n2026-03-05 0,5 krank\n2026-03-05 +18:00-19:30 Kunde\n",
       {{abwesenheit(Abwesenheit::Krank, true)}, {arzt}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArbeitszeitEintraege file = parseArbeitszeitEintraege(c.now, 2026, "x");
    std::string konflikt;
    const bool merged = uebernimmEintraegeDesTages(file, 2026y / 3 / 5, gelesen, c.neu, konflikt);
    if (c.expected) {
      EXPECT_TRUE(merged) << konflikt;
      EXPECT_EQ(serializeArbeitszeitEintraege(file), c.expected);
    } else {
      EXPECT_FALSE(merged);
      EXPECT_TRUE(konflikt.find("inzwischen") != std::string::npos) << konflikt;
      EXPECT_EQ(serializeArbeitszeitEintraege(file), c.now);
    }
  }
}

TEST(EintraegeDesTages, CorrectionFieldsAreCheckedAsTyped) {
  const struct {
    const char *vonText, *bisText, *notiz;
    const char* reason;  // the start of the reason; null: valid
    int von = 0, bis = 0;
  } cases[] = {
      {"14:00", "17:30", "Kundentermin", nullptr, 14 * 60, 17 * 60 + 30},
      {" 8:05 ", "24:00", "", nullptr, 8 * 60 + 5, 24 * 60},
      {"", "17:00", "", "\"Von\" ist keine Uhrzeit", 0, 0},
      {"14", "17:00", "", "\"Von\" ist keine Uhrzeit", 0, 0},
      {"14:00", "24:01", "", "\"Bis\" ist keine Uhrzeit", 0, 0},
      {"14:00", "17:60", "", "\"Bis\" ist keine Uhrzeit", 0, 0},
      {"17:00", "14:00", "", "\"Bis\" muss nach \"Von\" liegen.", 0, 0},
      {"14:00", "14:00", "", "\"Bis\" muss nach \"Von\" liegen.", 0, 0},
      {"14:00", "17:00", "Raum #3", "Die Notiz darf kein \"#\" enthalten", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.vonText) + " " + c.bisText + " " + c.notiz);
    Korrektur k;
    const std::string reason = pruefeKorrektur(false, c.vonText, c.bisText, c.notiz, k);
    if (!c.reason) {
      EXPECT_EQ(reason, "");
      EXPECT_FALSE(k.plus);
      EXPECT_EQ(k.notiz, c.notiz);
      EXPECT_EQ(k.von, c.von);
      EXPECT_EQ(k.bis, c.bis);
    } else {
      EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    }
  }
}

// The figures the dialog shows before saving are those the time sheet gives once the file is written.
TEST(EintraegeDesTages, FiguresBeforeSavingAreThoseAfterSaving) {
  fake::FakeFileSystem fs;
  const std::string year = Jahresdatei("/d/", 2026);
  fs.files[year].assign(kYearFileSize, 0);
  // Thursday 5 March: input 08:00-12:00; Wednesday 4 March until 23:00 (under 11 hours of rest).
  for (int m = 8 * 60; m < 12 * 60; ++m) fs.files[year][dayOffset(dayOfYear(2026, 3, 5)) + m] = PcAn | Taste;
  for (int m = 20 * 60; m < 23 * 60; ++m) fs.files[year][dayOffset(dayOfYear(2026, 3, 4)) + m] = PcAn | Taste;
  const std::string entries = "2026-01-02 Urlaub\n2026-03-05 Gleittag\n";
  fs.files[arbeitszeitDatei("/d/", 2026)].assign(entries.begin(), entries.end());
  ArbeitszeitSettings s;
  for (std::size_t d = 0; d < 5; ++d) s.rule.soll[d] = 8 * 60;
  s.saldoAb = 2026y / 1 / 1;
  const sys_days today{2026y / 3 / 20};
  const EintraegeDesTages neu{{abwesenheit(Abwesenheit::Urlaub, true)}, {{true, 13 * 60, 15 * 60, "Kunde"}}};

  ZeitblattTag before;
  std::string error;
  ASSERT_TRUE(zeitblattTagMit(fs, {"/d/"}, s, sys_days{2026y / 3 / 5}, today, neu, before, error, kRegular))
      << error;
  EXPECT_EQ(before.az.worked->arbeitszeit, 6 * 60);
  EXPECT_EQ(before.az.saldo, 6 * 60 + 4 * 60 - 8 * 60);
  EXPECT_EQ(before.abwesenheitText(), "½ Urlaub");
  EXPECT_TRUE(before.korrigiert());
  EXPECT_EQ(before.hinweisText(), "§5 Ruhezeit unter 11 Std.");
  // The file as it was.
  EXPECT_EQ(fs.text(arbeitszeitDatei("/d/", 2026)), entries);

  ArbeitszeitEintraege file;
  ASSERT_TRUE(readArbeitszeitEintraege(fs, "/d/", 2026, file, error));
  ASSERT_TRUE(setzeEintraegeDesTages(file, 2026y / 3 / 5, neu));
  ASSERT_TRUE(writeArbeitszeitEintraege(fs, "/d/", file, error));
  Zeitblatt month;
  ASSERT_TRUE(readZeitblatt(fs, {"/d/"}, s, sys_days{2026y / 3 / 1}, sys_days{2026y / 3 / 31}, today, month,
                            error, kRegular));
  const ZeitblattTag& after = month.tage[4];
  EXPECT_EQ(after.az, before.az);
  EXPECT_EQ(after.abwesenheiten, before.abwesenheiten);
  EXPECT_EQ(after.korrekturen, before.korrekturen);
  EXPECT_EQ(after.hinweise, before.hinweise);
  EXPECT_EQ(after.gutschrift, before.gutschrift);

  // A day before Saldo_ab has no Saldo in the dialog either.
  s.saldoAb = 2026y / 3 / 10;
  ASSERT_TRUE(zeitblattTagMit(fs, {"/d/"}, s, sys_days{2026y / 3 / 5}, today, neu, before, error, kRegular));
  ASSERT_TRUE(readZeitblatt(fs, {"/d/"}, s, sys_days{2026y / 3 / 1}, sys_days{2026y / 3 / 31}, today, month,
                            error, kRegular));
  EXPECT_FALSE(before.az.saldo);
  EXPECT_EQ(month.tage[4].az, before.az);
  EXPECT_EQ(month.tage[4].gutschrift, before.gutschrift);
}

// A text cell a spreadsheet would read as a formula gets an apostrophe; durations stay numbers.
TEST(ArbeitszeitCsv, FormulaTextIsGuardedDurationsAreNot) {
  const struct {
    const char *text, *cell;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
      {"+49 30", "'+49 30"},
      {"-Sonder", "'-Sonder"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"Brückentag", "Brückentag"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvText(c.text), c.cell) << c.text;
  EXPECT_EQ(csvZeile({"a;b", "x\"y", "-1:30", ""}, ';'), "\"a;b\";\"x\"\"y\";-1:30;\r\n");

  // A free day whose name the user wrote as a formula, and a day short of its Soll.
  ZeitblattEingabe in;
  in.settings.rule.soll[sollIndex(Monday)] = 8 * 60;
  in.settings.freieTage = parseFreieTage("03.03. =1+1").tage;
  in.first = sys_days{2026y / 3 / 2};
  in.last = sys_days{2026y / 3 / 3};
  in.blocks.resize(2);
  for (int m = 8 * 60; m < 14 * 60 - 1; ++m) in.blocks[0][static_cast<std::size_t>(m)] = PcAn | Taste;
  in.today = in.last;
  const Zeitblatt z = zeitblattOf(in, kRegular);
  ASSERT_TRUE(z.inForce);
  EXPECT_EQ(arbeitszeitTabellenDatei(z),
            "\xEF\xBB\xBF"
            "Datum;Beginn;Ende;Pausen;Arbeitszeit;Soll;Saldo;Feiertag;Abwesenheit;Gutschrift;Korrekturen;"
            "Offen;Hinweise\r\n"
            "2026-03-02;08:00;13:59;0:00;5:59;8:00;-2:01;;;;;;\r\n"
            "2026-03-03;;;;;;;'=1+1;;;;;\r\n"
            "Summe;;;0:00;5:59;8:00;-2:01;;;0:00;;0;\r\n"
            "Ist (Arbeitszeit und Gutschrift);;;;5:59;;;;;;;;\r\n");
}

}  // namespace
}  // namespace brv
