// The time sheet: absences and corrections against Soll, Ist and balance, the entries file, the Working
// Hours Act hints, and the balance carried across months and years.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/settings_form.h"
#include "evaluation/text_encoding.h"
#include "evaluation/zeitblatt.h"
#include "fakes/fakes.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/local_day.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

using namespace std::chrono;

constexpr int hm(int h, int m) {
  return h * 60 + m;
}

// Input from `from` up to (not including) `to`, minutes of the day.
struct Span {
  int from, to;
};

DayBlock dayOf(std::initializer_list<Span> spans) {
  DayBlock b{};
  for (const Span& s : spans)
    for (int k = s.from; k < s.to; ++k) b[static_cast<std::size_t>(k)] = PcAn | Taste;
  return b;
}

const DayClockSource kRegular = [](year_month_day) { return regularDay(); };

// Monday to Friday 8:00, Bayern.
ArbeitszeitSettings bayern() {
  ArbeitszeitSettings s;
  for (std::size_t d = 0; d < 5; ++d) s.rule.soll[d] = hm(8, 0);
  s.bundesland = Bundesland::BY;
  return s;
}

std::vector<ArbeitszeitEintrag> entries(std::initializer_list<const char*> lines) {
  std::vector<ArbeitszeitEintrag> out;
  for (const char* line : lines) {
    const auto e = parseEintrag(line);
    EXPECT_TRUE(e) << line;
    if (e) out.push_back(*e);
  }
  return out;
}

// One day's time sheet.
ZeitblattTag oneDay(const ArbeitszeitSettings& s, year_month_day date, const DayBlock& block,
                    std::vector<ArbeitszeitEintrag> es, year_month_day today = 2030y / 1 / 1) {
  ZeitblattEingabe in;
  in.settings = s;
  in.first = in.last = sys_days{date};
  in.blocks = {block};
  in.eintraege = std::move(es);
  in.eintraegeGefunden = !in.eintraege.empty();
  in.today = sys_days{today};
  Zeitblatt z = zeitblattOf(in, kRegular);
  EXPECT_EQ(z.tage.size(), 1u);
  return z.tage.empty() ? ZeitblattTag{} : z.tage.front();
}

// Absences and corrections: what a day owes, what it counts, what it adds to the balance.
TEST(Zeitblatt, AbsencesAndCorrectionsGiveSollIstAndSaldo) {
  const DayBlock none{};
  const DayBlock fourHours = dayOf({{hm(8, 0), hm(12, 0)}});
  const DayBlock nineHours = dayOf({{hm(8, 0), hm(17, 0)}});
  const DayBlock withBreak = dayOf({{hm(8, 0), hm(12, 0)}, {hm(13, 0), hm(17, 0)}});
  const struct {
    const char* what;
    year_month_day date;
    DayBlock block;
    std::vector<ArbeitszeitEintrag> es;
    std::optional<int> soll, ist, saldo;
    int urlaub = 0, krank = 0;
    bool offen = false;
  } cases[] = {
      {"Urlaub", 2026y / 12 / 7, none, entries({"2026-12-07 Urlaub"}), 480, std::nullopt, 0, 2},
      {"½ Urlaub, 4 Stunden", 2026y / 12 / 8, fourHours, entries({"2026-12-08 ½ Urlaub"}), 480, 240, 0, 1},
      {"0,5 Urlaub ohne Arbeit", 2026y / 12 / 8, none, entries({"2026-12-08 0,5 urlaub"}), 480, std::nullopt,
       -240, 1},
      {"Krank", 2026y / 12 / 9, none, entries({"2026-12-09 Krank"}), 480, std::nullopt, 0, 0, 2},
      {"½ Urlaub und ½ Krank", 2026y / 12 / 9, none, entries({"2026-12-09 ½ Urlaub", "2026-12-09 ½ Krank"}),
       480, std::nullopt, 0, 1, 1},
      {"Gleittag", 2026y / 12 / 10, none, entries({"2026-12-10 Gleittag"}), 480, std::nullopt, -480},
      {"½ Gleittag, 4 Stunden", 2026y / 12 / 10, fourHours, entries({"2026-12-10 ½ Gleittag"}), 480, 240,
       -240},
      {"Frei", 2026y / 12 / 11, none, entries({"2026-12-11 Frei"}), 0, std::nullopt, 0},
      {"½ Frei, 4 Stunden", 2026y / 12 / 11, fourHours, entries({"2026-12-11 ½ Frei"}), 240, 240, 0},
      {"Urlaub am Samstag", 2026y / 12 / 12, none, entries({"2026-12-12 Urlaub"}), std::nullopt, std::nullopt,
       std::nullopt},
      {"Urlaub und 4 Stunden", 2026y / 12 / 7, fourHours, entries({"2026-12-07 Urlaub"}), 480, 240, 240, 2},
      {"+ Spanne ohne Aufzeichnung", 2026y / 12 / 7, none, entries({"2026-12-07 +14:00-17:00 Kundentermin"}),
       480, 180, -300},
      {"− Spanne wird Pause", 2026y / 12 / 7, nineHours,
       entries({"2026-12-07 \u221212:00\u201312:30 privat"}), 480, 510, 30},
      {"- Spanne unter 15 Minuten", 2026y / 12 / 7, nineHours, entries({"2026-12-07 -12:00-12:10"}), 480, 540,
       60},
      {"+ Spanne über die Pause", 2026y / 12 / 7, withBreak, entries({"2026-12-07 +11:30-13:30 Termin"}), 480,
       540, 60},
      {"− in einer + Spanne", 2026y / 12 / 7, none,
       entries({"2026-12-07 -15:00-15:30", "2026-12-07 +14:00-17:00 Kunde"}), 480, 150, -330},
      {"offen", 2026y / 12 / 7, none, {}, 480, std::nullopt, std::nullopt, 0, 0, true},
      {"− Spanne nimmt den ganzen Tag zurück", 2026y / 12 / 7, nineHours,
       entries({"2026-12-07 -00:00-24:00 privat"}), 480, std::nullopt, -480},
      {"− Spanne an einem Tag ohne Eingabe", 2026y / 12 / 7, none, entries({"2026-12-07 -09:00-10:00"}), 480,
       std::nullopt, -480},
      {"Feiertag", 2026y / 1 / 6, none, {}, 0, std::nullopt, std::nullopt},
      {"Feiertag mit Arbeit", 2026y / 1 / 6, fourHours, {}, 0, 240, 240},
      {"Urlaub am Feiertag", 2026y / 1 / 6, none, entries({"2026-01-06 Urlaub"}), 0, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ZeitblattTag t = oneDay(bayern(), c.date, c.block, c.es);
    EXPECT_EQ(t.az.soll, c.soll);
    EXPECT_EQ(t.az.worked ? std::optional<int>{t.az.worked->arbeitszeit} : std::nullopt, c.ist);
    EXPECT_EQ(t.az.saldo, c.saldo);
    EXPECT_EQ(t.urlaubHalbe, c.urlaub);
    EXPECT_EQ(t.krankHalbe, c.krank);
    EXPECT_EQ(t.offen, c.offen);
  }
}

// Corrections move Beginn, Ende and Pausen with the minutes; a holiday is named; an open day is so
// only in the past.
TEST(Zeitblatt, CorrectedDayKeepsItsFiguresConsistent) {
  const ZeitblattTag t = oneDay(bayern(), 2026y / 12 / 7, dayOf({{hm(9, 0), hm(12, 0)}}),
                                entries({"2026-12-07 +13:00-17:00 Kunde", "2026-12-07 +07:30-08:00"}));
  ASSERT_TRUE(t.az.worked);
  EXPECT_EQ(t.az.worked->beginn, hm(7, 30));
  EXPECT_EQ(t.az.worked->ende, hm(17, 0));
  EXPECT_EQ(t.az.worked->pausen, 120);  // 8:00-9:00 and 12:00-13:00
  EXPECT_EQ(t.az.worked->arbeitszeit, hm(7, 30));
  EXPECT_TRUE(t.korrigiert());

  EXPECT_EQ(oneDay(bayern(), 2026y / 1 / 6, {}, {}).feiertag, "Heilige Drei Könige");
  EXPECT_FALSE(oneDay(bayern(), 2026y / 12 / 7, {}, {}, 2026y / 12 / 7).offen);  // today
  EXPECT_TRUE(oneDay(bayern(), 2026y / 12 / 7, {}, {}, 2026y / 12 / 8).offen);
  ArbeitszeitSettings ohneLand = bayern();
  ohneLand.bundesland.reset();
  EXPECT_EQ(oneDay(ohneLand, 2026y / 1 / 6, {}, {}).feiertag, "");
}

// The Working Hours Act: each hint at its limit and one minute beyond.
TEST(Zeitblatt, WorkingHoursActHints) {
  using enum ArbeitszeitHinweis;
  const auto day = [](int minutes, int pause) {  // from 07:00, one break halfway
    const int half = hm(7, 0) + minutes / 2;
    return dayOf({{hm(7, 0), half}, {half + pause, hm(7, 0) + pause + minutes}});
  };
  const struct {
    const char* what;
    year_month_day date;
    DayBlock previous, block;
    std::vector<ArbeitszeitHinweis> hints;
  } cases[] = {
      {"10:00 worked", 2026y / 12 / 8, {}, day(hm(10, 0), 45), {}},
      {"10:01 worked", 2026y / 12 / 8, {}, day(hm(10, 1), 45), {UeberZehnStunden}},
      {"6:00 without a break", 2026y / 12 / 8, {}, day(hm(6, 0), 0), {}},
      {"6:01 with 29 minutes", 2026y / 12 / 8, {}, day(hm(6, 1), 29), {PauseUnter30}},
      {"6:01 with 30 minutes", 2026y / 12 / 8, {}, day(hm(6, 1), 30), {}},
      {"9:01 with 44 minutes", 2026y / 12 / 8, {}, day(hm(9, 1), 44), {PauseUnter45}},
      {"9:00 with 30 minutes", 2026y / 12 / 8, {}, day(hm(9, 0), 30), {}},
      {"10:59 of rest",
       2026y / 12 / 8,
       dayOf({{hm(14, 0), hm(22, 0)}}),
       dayOf({{hm(8, 59), hm(12, 0)}}),
       {RuhezeitUnter11}},
      {"11:00 of rest", 2026y / 12 / 8, dayOf({{hm(14, 0), hm(22, 0)}}), dayOf({{hm(9, 0), hm(12, 0)}}), {}},
      {"a Sunday", 2026y / 12 / 13, {}, dayOf({{hm(10, 0), hm(11, 0)}}), {Sonntagsarbeit}},
      {"a public holiday", 2026y / 12 / 25, {}, dayOf({{hm(10, 0), hm(11, 0)}}), {Feiertagsarbeit}},
      {"the whole night",
       2026y / 12 / 8,
       dayOf({{hm(8, 0), hm(24, 0)}}),
       dayOf({{0, hm(5, 0)}}),
       {RuhezeitUnter11}},
  };
  ArbeitszeitSettings s = bayern();
  s.hinweise = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZeitblattEingabe in;
    in.settings = s;
    in.first = in.last = sys_days{c.date};
    in.vorlauf = 1;
    in.blocks = {c.previous, c.block};
    const Zeitblatt z = zeitblattOf(in, kRegular);
    ASSERT_EQ(z.tage.size(), 1u);
    EXPECT_EQ(z.tage[0].hinweise, c.hints);
  }

  // Only gaps of 15 minutes count as breaks, even where the rule takes shorter ones: two gaps of 14
  // minutes are no break by law.
  ArbeitszeitSettings kurz = s;
  kurz.rule.pause = 10;
  const DayBlock gaps = dayOf({{hm(7, 0), hm(10, 0)}, {hm(10, 14), hm(12, 0)}, {hm(12, 14), hm(14, 0)}});
  EXPECT_EQ(oneDay(kurz, 2026y / 12 / 8, gaps, {}).hinweise, (std::vector{PauseUnter30, OhnePause}));
  EXPECT_EQ(oneDay(kurz, 2026y / 12 / 8, gaps, {}).az.worked->arbeitszeit, hm(6, 32));

  // Hinweise=nein turns them off; without the time sheet's keys there are none either.
  s.hinweise = false;
  EXPECT_TRUE(oneDay(s, 2026y / 12 / 8, day(hm(11, 0), 0), {}).hinweise.empty());
  ArbeitszeitSettings plain;
  plain.rule = bayern().rule;
  EXPECT_TRUE(oneDay(plain, 2026y / 12 / 13, day(hm(11, 0), 0), {}).hinweise.empty());
}

// §3 and §4 take the law's working time, whatever the rule's Pause: gaps under 15 minutes are work,
// gaps of 15 minutes and more are breaks. The row keeps the rule's figure.
TEST(Zeitblatt, HintsTakeTheLawsWorkingTime) {
  using enum ArbeitszeitHinweis;
  // Input from `from` to `to` in runs of `run` minutes with gaps of `gap` minutes between them.
  const auto gaps = [](int from, int to, int run, int gap) {
    DayBlock b{};
    for (int k = from; k < to; ++k)
      if ((k - from) % (run + gap) < run) b[static_cast<std::size_t>(k)] = PcAn | Taste;
    return b;
  };
  const struct {
    const char* what;
    int pause;  // the rule's
    DayBlock block;
    int row;  // the row's Arbeitszeit under the rule
    std::vector<ArbeitszeitHinweis> hints;
  } cases[] = {
      {"Pause=5: 08:00-14:40 with four gaps of 10 minutes is 6:40 without a break",
       5,
       gaps(hm(8, 0), hm(14, 40), 72, 10),
       hm(6, 0),
       {PauseUnter30, OhnePause}},
      {"Pause=5: 07:00-18:00 with gaps of 10 minutes is 11:00",
       5,
       gaps(hm(7, 0), hm(18, 0), 57, 10),
       hm(9, 30),
       {UeberZehnStunden, PauseUnter45, OhnePause}},
      {"Pause=60: 07:00-17:40 with 50 minutes for lunch is 9:50",
       60,
       dayOf({{hm(7, 0), hm(12, 0)}, {hm(12, 50), hm(17, 40)}}),
       hm(10, 40),
       {}},
      {"7:45 in a row", 15, dayOf({{hm(13, 45), hm(21, 30)}}), hm(7, 45), {PauseUnter30, OhnePause}},
      {"6:00 in a row, then a break of 30 minutes",
       15,
       dayOf({{hm(7, 0), hm(13, 0)}, {hm(13, 30), hm(15, 0)}}),
       hm(7, 30),
       {}},
      {"6:01 in a row, then a break of 30 minutes",
       15,
       dayOf({{hm(7, 0), hm(13, 1)}, {hm(13, 31), hm(15, 0)}}),
       hm(7, 30),
       {OhnePause}},
      {"30 minutes of breaks, all before a run of 6:30",
       15,
       dayOf({{hm(7, 0), hm(8, 0)}, {hm(8, 30), hm(15, 0)}}),
       hm(7, 30),
       {OhnePause}},
      // A break of 30 minutes in two parts of 15: each part ends a run.
      {"two gaps of 15 minutes",
       15,
       dayOf({{hm(7, 0), hm(10, 0)}, {hm(10, 15), hm(14, 15)}, {hm(14, 30), hm(16, 0)}}),
       hm(8, 30),
       {}},
      {"two gaps of 14 minutes",
       15,
       dayOf({{hm(7, 0), hm(10, 0)}, {hm(10, 14), hm(14, 14)}, {hm(14, 28), hm(16, 0)}}),
       hm(9, 0),
       {PauseUnter30, OhnePause}},
      // A gap of 15 minutes is a break of the law even where the rule's breaks are longer.
      {"Pause=60: a gap of 15 minutes ends the run",
       60,
       dayOf({{hm(7, 0), hm(11, 0)}, {hm(11, 15), hm(16, 0)}}),
       hm(9, 0),
       {PauseUnter30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArbeitszeitSettings s = bayern();
    s.hinweise = true;
    s.rule.pause = c.pause;
    const ZeitblattTag t = oneDay(s, 2026y / 12 / 8, c.block, {});
    ASSERT_TRUE(t.az.worked);
    EXPECT_EQ(t.az.worked->arbeitszeit, c.row);
    EXPECT_EQ(t.hinweise, c.hints);
  }
  EXPECT_EQ(hinweisText(OhnePause), "§4 über 6 Std. ohne Pause");
}

// ---- the entries file -----------------------------------------------------------------------------

TEST(ArbeitszeitEintraege, LinesAsEntries) {
  const struct {
    const char* line;
    const char* formatted;  // null: no entry
  } cases[] = {
      {"2026-12-24 Urlaub", "2026-12-24 Urlaub"},
      {"2026-12-23 ½ Urlaub", "2026-12-23 ½ Urlaub"},
      {"2026-12-23 0,5 Urlaub", "2026-12-23 ½ Urlaub"},
      {"2026-12-23 0.5 KRANK  # Erkältung", "2026-12-23 ½ Krank"},
      {"  2026-12-21\tgleittag ", "2026-12-21 Gleittag"},
      {"2026-12-31 Frei", "2026-12-31 Frei"},
      {"2026-12-02 +14:00-17:00 Kundentermin", "2026-12-02 +14:00-17:00 Kundentermin"},
      {"2026-12-02 + 9:00 – 17:30", "2026-12-02 +09:00-17:30"},
      {"2026-12-02 \u221212:00-12:30 privat", "2026-12-02 -12:00-12:30 privat"},
      {"2026-12-02 -00:00-24:00", "2026-12-02 -00:00-24:00"},
      {"2026-12-02 Urlaub Weihnachten", nullptr},
      {"2026-12-02 Ferien", nullptr},
      {"2026-02-30 Urlaub", nullptr},
      {"02.12.2026 Urlaub", nullptr},
      {"2026-12-02Urlaub", nullptr},
      {"2026-12-02 +17:00-14:00", nullptr},
      {"2026-12-02 +14:00-14:00", nullptr},
      {"2026-12-02 +23:00-24:01", nullptr},
      {"2026-12-02 +14:00", nullptr},
      {"2026-12-02 ¼ Urlaub", nullptr},
      {"# 2026-12-02 Urlaub", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto e = parseEintrag(c.line);
    ASSERT_EQ(e.has_value(), c.formatted != nullptr);
    if (!e) continue;
    EXPECT_EQ(formatEintrag(*e), c.formatted);
    EXPECT_EQ(parseEintrag(formatEintrag(*e)), e);  // the written form reads back the same
  }
}

constexpr const char* kFile =
    "# Urlaub 2026\n"
    "2026-03-02 Urlaub\n"
    "2026-03-03 Ferien\n"
    "\n"
    "2026-03-05 ½ krank  # Arzt\n"
    "2025-12-31 Urlaub\n"
    "2026-03-09 +14:00-17:00 Kundentermin\n";

TEST(ArbeitszeitEintraege, BadLinesAreNamedSkippedAndKeptOnRewrite) {
  fake::FakeFileSystem fs;
  const std::string path = arbeitszeitDatei("/daten/", 2026);
  EXPECT_EQ(path, "/daten/Arbeitszeit_26.txt");
  fs.files[path].assign(kFile, kFile + std::char_traits<char>::length(kFile));

  ArbeitszeitEintraege file;
  std::string error;
  ASSERT_TRUE(readArbeitszeitEintraege(fs, "/daten/", 2026, file, error)) << error;
  ASSERT_EQ(file.problems.size(), 2u);
  EXPECT_EQ(file.problems[0].rfind(
                "Eintragsdatei /daten/Arbeitszeit_26.txt, Zeile 3: Die Zeile \"2026-03-03 Ferien\"", 0),
            0u)
      << file.problems[0];
  EXPECT_EQ(file.problems[1].rfind(
                "Eintragsdatei /daten/Arbeitszeit_26.txt, Zeile 6: Der Tag 2025-12-31 gehört nicht", 0),
            0u)
      << file.problems[1];
  EXPECT_EQ(file.eintraege(),
            entries({"2026-03-02 Urlaub", "2026-03-05 ½ Krank", "2026-03-09 +14:00-17:00 Kundentermin"}));

  // Added in date order; every other line stays as it was, bad ones included.
  ASSERT_TRUE(addEintrag(file, *parseEintrag("2026-03-04 Gleittag")));
  ASSERT_TRUE(addEintrag(file, *parseEintrag("2026-01-02 Frei")));
  EXPECT_FALSE(addEintrag(file, *parseEintrag("2027-01-04 Frei")));
  EXPECT_EQ(removeEintrag(file, *parseEintrag("2026-03-09 +14:00-17:00 Kundentermin")), 1u);
  ASSERT_TRUE(writeArbeitszeitEintraege(fs, "/daten/", file, error)) << error;
  EXPECT_EQ(fs.text(path),
            "# Urlaub 2026\n"
            "2026-01-02 Frei\n"
            "2026-03-02 Urlaub\n"
            "2026-03-04 Gleittag\n"
            "2026-03-03 Ferien\n"
            "\n"
            "2026-03-05 ½ krank  # Arzt\n"
            "2025-12-31 Urlaub\n");
  EXPECT_FALSE(fs.files.count(Jahresdatei("/daten/", 2026)));
}

TEST(ArbeitszeitEintraege, FailedWriteLeavesTheOldFile) {
  fake::FakeFileSystem fs;
  const std::string path = arbeitszeitDatei("/daten/", 2026);
  fs.files[path].assign(kFile, kFile + std::char_traits<char>::length(kFile));
  ArbeitszeitEintraege file;
  std::string error;
  ASSERT_TRUE(readArbeitszeitEintraege(fs, "/daten/", 2026, file, error));
  addEintrag(file, *parseEintrag("2026-04-01 Urlaub"));
  fs.failReplace = "No space left on device";
  EXPECT_FALSE(writeArbeitszeitEintraege(fs, "/daten/", file, error));
  EXPECT_EQ(error,
            "Kann die Eintragsdatei /daten/Arbeitszeit_26.txt nicht schreiben: No space left on device");
  EXPECT_EQ(fs.text(path), kFile);

  // An unreadable file is an error, a missing one no entries.
  fs.failRead = "Input/output error";
  EXPECT_FALSE(readArbeitszeitEintraege(fs, "/daten/", 2026, file, error));
  EXPECT_EQ(error, "Kann die Eintragsdatei /daten/Arbeitszeit_26.txt nicht lesen: Input/output error");
  fs.failRead.clear();
  EXPECT_TRUE(readArbeitszeitEintraege(fs, "/daten/", 2025, file, error));
  EXPECT_TRUE(file.zeilen.empty());
}

// The real file system: written whole with mode 0600, and a rename that fails leaves the old file and
// no temporary one.
TEST(ArbeitszeitEintraege, RealFileIsReplacedWholeOrNotAtAll) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("brv_eintraege_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string() + "/";
  PosixFileSystem fs;
  ArbeitszeitEintraege file = parseArbeitszeitEintraege(kFile, 2026, "x");
  std::string error;
  ASSERT_TRUE(writeArbeitszeitEintraege(fs, folder, file, error)) << error;
  const std::string path = arbeitszeitDatei(folder, 2026);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ArbeitszeitEintraege back;
  ASSERT_TRUE(readArbeitszeitEintraege(fs, folder, 2026, back, error)) << error;
  EXPECT_EQ(serializeArbeitszeitEintraege(back), kFile);

  // A folder under the next year's name: the rename fails.
  const std::string blocked = arbeitszeitDatei(folder, 2027);
  std::filesystem::create_directories(blocked + "/inhalt");
  file.year = 2027;
  file.zeilen = {};
  EXPECT_FALSE(writeArbeitszeitEintraege(fs, folder, file, error));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inhalt"));
  std::size_t names = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++names;
  EXPECT_EQ(names, 2u);  // the 2026 file and the folder, no temporary file left
  EXPECT_FALSE(readArbeitszeitEintraege(fs, folder, 2027, back, error));
  std::filesystem::remove_all(dir);
}

// ---- the settings ---------------------------------------------------------------------------------

TEST(ZeitblattSettings, KeysAndTheirProblems) {
  const ArbeitszeitSettings s = parseArbeitszeitSettings(
      "[Arbeitszeit]\nSoll=8:00\nBundesland=by\nFreie_Tage=24.12. Heiligabend, 31.12.\nSaldo_Start=-3:30\n"
      "Saldo_ab=2026-01-01\nUrlaubstage=27,5\nHinweise=nein\nErinnerungen=JA\n",
      "f.ini");
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.bundesland, Bundesland::BY);
  EXPECT_EQ(s.freieTage.size(), 2u);
  EXPECT_EQ(s.saldoStart, -210);
  EXPECT_EQ(s.saldoAb, 2026y / 1 / 1);
  EXPECT_EQ(s.urlaubstageHalbe, 55);
  EXPECT_EQ(s.hinweise, false);
  EXPECT_TRUE(s.erinnerungen);
  EXPECT_TRUE(s.zeitblattKeys());
  EXPECT_FALSE(
      parseArbeitszeitSettings("[Arbeitszeit]\nSoll=8:00\nHinweise=nein\n", "f.ini").zeitblattKeys());

  const ArbeitszeitSettings bad = parseArbeitszeitSettings(
      "[Arbeitszeit]\nBundesland=XY\nSaldo_Start=3,5\nSaldo_ab=2026-13-01\nUrlaubstage=400\nHinweise="
      "vielleicht\n"
      "Freie_Tage=24.12., 32.12.\nSaldo_Start=+1:00\nErinnerungen=immer\n",
      "f.ini");
  ASSERT_EQ(bad.problems.size(), 8u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(bad.problems[i].rfind("Einstellungsdatei f.ini, Zeile " + std::to_string(i + 2) + ": ", 0), 0u)
        << bad.problems[i];
  EXPECT_NE(bad.problems[7].find("Zeile 8: Saldo_Start gilt nur zusammen mit Saldo_ab"), std::string::npos)
      << bad.problems[7];
  EXPECT_FALSE(bad.bundesland);
  EXPECT_EQ(bad.saldoStart, 0);
  EXPECT_EQ(bad.freieTage.size(), 1u);
  EXPECT_FALSE(bad.urlaubstageHalbe);
  EXPECT_FALSE(bad.hinweise);
  EXPECT_NE(bad.problems[6].find("Zeile 9: Der Wert \"immer\" für Erinnerungen ist weder ja noch nein."),
            std::string::npos)
      << bad.problems[6];
  EXPECT_FALSE(bad.erinnerungen);
}

// Saldo_ab only in the years the two digits of a year file's name tell without doubt: a day a
// century back (a typo) would read this year's file as that year's and carry its balance in. The
// settings window's field refuses the same values with the same text.
TEST(ZeitblattSettings, SaldoAbOnlyInTheYearsTheFileNamesTell) {
  const struct {
    const char* value;
    bool ok;
  } cases[] = {{"1926-01-01", false}, {"1026-01-01", false}, {"1999-12-31", false},
               {"2000-01-01", true},  {"2099-12-31", true},  {"2100-01-01", false}};
  for (const auto& c : cases) {
    const std::string file = "/home/u/.config/brenvolat/brenvolat.ini";
    const ArbeitszeitSettings s =
        parseArbeitszeitSettings("[Arbeitszeit]\nSoll=8:00\nSaldo_ab=" + std::string(c.value) + "\n", file);
    SettingsForm form = settingsForm(parseArbeitszeitSettings("[Arbeitszeit]\nSoll=8:00\n", file));
    form[SettingsField::SaldoAb] = c.value;
    if (c.ok) {
      EXPECT_TRUE(s.problems.empty()) << c.value;
      EXPECT_TRUE(s.saldoAb) << c.value;
      EXPECT_EQ(settingsFieldProblem(form, SettingsField::SaldoAb), "") << c.value;
      continue;
    }
    const std::string why = "Der Tag \"" + std::string(c.value) +
                            "\" für Saldo_ab liegt nicht in den Jahren 2000 bis 2099: Nur diese benennen die "
                            "Jahresdateien (Brvo_JJ.log, zwei Ziffern des Jahres) eindeutig; ein Tippfehler?";
    EXPECT_EQ(s.problems, std::vector<std::string>{"Einstellungsdatei " + file + ", Zeile 3: " + why});
    EXPECT_FALSE(s.saldoAb) << c.value;
    EXPECT_EQ(settingsFieldProblem(form, SettingsField::SaldoAb), why);
  }
}

// A settings file and an entries file saved on Windows (Windows-1252) read as they were meant: a file
// that is not UTF-8 is read as Windows-1252 throughout (every byte a character), and its lines keep
// their text for a rewrite in the same encoding.
TEST(ZeitblattSettings, WindowsTextIsReadAsUtf8) {
  const struct {
    const char* bytes;
    const char* utf8;
  } files[] = {{"Stra\xdf"
                "e",
                "Straße"},
               {"\x80\x81\x8d\x9f", "€\u0081\u008dŸ"},
               {"Straße", "Straße"},
               {"\xc3", "Ã"},  // a UTF-8 sequence cut short
               {"", ""}};
  for (const auto& f : files) {
    TextEncoding encoding;
    EXPECT_EQ(decodeText(f.bytes, encoding).value_or("?"), f.utf8) << f.bytes;
  }

  const ArbeitszeitSettings s = parseArbeitszeitSettings(
      "[Arbeitszeit]\nFreie_Tage=24.12. Heiliger Abend, 27.12. Br\xfc"
      "ckentag\n",
      "f.ini");
  EXPECT_TRUE(s.problems.empty());
  ASSERT_EQ(s.freieTage.size(), 2u);
  EXPECT_EQ(s.freieTage[1].name, "Brückentag");

  const std::string line = "2026-03-02 +14:00-15:00 B\xfcro \x84M\xfcller\x93";
  const ArbeitszeitEintraege e =
      parseArbeitszeitEintraege(line + "\n2026-03-03 \xbd Urlaub\n2026-03-04 K\xe4se\n", 2026, "e.txt");
  ASSERT_EQ(e.zeilen.size(), 3u);
  ASSERT_TRUE(e.zeilen[0].eintrag);
  EXPECT_EQ(e.zeilen[0].eintrag->korrektur.notiz, "Büro „Müller“");
  EXPECT_EQ(e.zeilen[0].text, "2026-03-02 +14:00-15:00 Büro „Müller“");
  EXPECT_EQ(serializeArbeitszeitEintraege(e), line + "\n2026-03-03 \xbd Urlaub\n2026-03-04 K\xe4se\n");
  ASSERT_TRUE(e.zeilen[1].eintrag);
  EXPECT_TRUE(e.zeilen[1].eintrag->halb);
  ASSERT_EQ(e.problems.size(), 1u);
  EXPECT_NE(e.problems[0].find("Zeile 3: Die Zeile \"2026-03-04 Käse\""), std::string::npos) << e.problems[0];
}

// ---- gathered from the folders --------------------------------------------------------------------

// A fake data folder with year files and entries files.
struct Folder {
  fake::FakeFileSystem& fs;
  std::string path;
  void day(year_month_day d, const DayBlock& b) {
    auto& f = fs.files[Jahresdatei(path, static_cast<int>(d.year()))];
    f.resize(kYearFileSize, 0);
    const int doy = dayOfYear(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                              static_cast<int>(static_cast<unsigned>(d.day())));
    std::copy(b.begin(), b.end(), f.begin() + static_cast<std::ptrdiff_t>(dayOffset(doy)));
  }
  void eintraege(int year, const std::string& text) {
    fs.files[arbeitszeitDatei(path, year)].assign(text.begin(), text.end());
  }
};

Zeitblatt month(fake::FakeFileSystem& fs, const std::vector<std::string>& folders,
                const ArbeitszeitSettings& s, year_month ym, year_month_day today = 2030y / 1 / 1) {
  Zeitblatt z;
  std::string error;
  EXPECT_TRUE(readZeitblatt(fs, folders, s, sys_days{ym / 1}, sys_days{ym / last}, sys_days{today}, z, error,
                            kRegular))
      << error;
  return z;
}

// The balance runs from Saldo_ab through every month and across the year's end: what one month
// carries out the next carries in, and the year's rows end where December does.
TEST(Zeitblatt, BalanceCarriesAcrossMonthsAndYears) {
  fake::FakeFileSystem fs;
  Folder f{fs, "/a/"};
  f.day(2025y / 12 / 1, dayOf({{hm(8, 0), hm(18, 0)}}));    // Monday, 10:00 against 8:00: +2:00
  f.eintraege(2025, "2025-12-02 Gleittag\n");               // -8:00
  f.day(2026y / 1 / 5, dayOf({{hm(8, 0), hm(17, 0)}}));     // Monday: +1:00
  f.eintraege(2026, "2026-02-02 +08:00-12:30 Schulung\n");  // Monday: 4:30, -3:30
  ArbeitszeitSettings s = bayern();
  s.saldoStart = hm(3, 30);
  s.saldoAb = 2025y / 12 / 1;
  // Today after the days with figures: every one of them is over (open days stay out of the balance).
  const year_month_day today = 2026y / 3 / 1;

  const Zeitblatt dec = month(fs, {"/a/"}, s, 2025y / 12, today);
  EXPECT_EQ(dec.saldoVortrag, hm(3, 30));
  EXPECT_EQ(dec.saldoPeriode, 120 - 480);
  const Zeitblatt jan = month(fs, {"/a/"}, s, 2026y / 1, today);
  EXPECT_EQ(jan.saldoVortrag, dec.saldoUebertrag);
  EXPECT_EQ(jan.saldoPeriode, 60);
  const Zeitblatt feb = month(fs, {"/a/"}, s, 2026y / 2, today);
  EXPECT_EQ(feb.saldoVortrag, jan.saldoUebertrag);
  EXPECT_EQ(feb.saldoUebertrag, hm(3, 30) + 120 - 480 + 60 - 210);

  Zeitblatt year;
  std::string error;
  ASSERT_TRUE(readZeitblatt(fs, {"/a/"}, s, sys_days{2026y / 1 / 1}, sys_days{2026y / 12 / 31},
                            sys_days{today}, year, error, kRegular));
  const ZeitblattJahr j = zeitblattJahr(year);
  ASSERT_EQ(j.monate.size(), 12u);
  EXPECT_EQ(j.monate[0].saldoUebertrag, jan.saldoUebertrag);
  EXPECT_EQ(j.monate[1].saldoUebertrag, feb.saldoUebertrag);
  EXPECT_EQ(j.monate[11].saldoUebertrag, year.saldoUebertrag);
  EXPECT_EQ(j.monate[1].summen.soll, 480);
  EXPECT_EQ(j.summen.saldo, 60 - 210);

  // The table's lines say the same.
  const ArbeitszeitMonthTable t = arbeitszeitMonthTable(2026, 2, feb);
  EXPECT_EQ(t.saldoZeilen,
            (std::vector<std::string>{"Übertrag aus dem Vormonat: -1:30", "Saldo des Monats: -3:30",
                                      "Übertrag in den Folgemonat: -5:00"}));
  EXPECT_TRUE(t.rows[1].korrigiert);

  // Before Saldo_ab there is no running balance.
  s.saldoAb = 2026y / 3 / 1;
  EXPECT_FALSE(month(fs, {"/a/"}, s, 2026y / 2, today).saldoVortrag);
}

// Forwards to a fake file system and counts the year files the reader asks for: the work of a
// period, without timing it.
class CountingFiles final : public FileSystem {
 public:
  explicit CountingFiles(fake::FakeFileSystem& inner) : inner_(inner) {}
  int yearFilesAsked = 0;  // each time readDays turns to a year's file
  int entriesAsked = 0;    // each entries file looked for

  bool exists(const std::string& path) override {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (isYearFileName(name)) ++yearFilesAsked;
    if (name.starts_with("Arbeitszeit_")) ++entriesAsked;
    return inner_.exists(path);
  }
  IoStatus createZeroFile(const std::string& path, std::uint64_t size) override {
    return inner_.createZeroFile(path, size);
  }
  IoStatus orByte(const std::string& path, std::uint64_t offset, std::uint8_t bits) override {
    return inner_.orByte(path, offset, bits);
  }
  std::unique_ptr<ReadableFile> openForReading(const std::string& path, IoStatus& status) override {
    return inner_.openForReading(path, status);
  }
  IoStatus readTextFile(const std::string& path, std::size_t maxBytes, std::string& out) override {
    return inner_.readTextFile(path, maxBytes, out);
  }

 private:
  fake::FakeFileSystem& inner_;
};

// The balance carried into a period is read day by day from Saldo_ab; no setting and no period makes
// that more than the hundred years the file names tell. Beyond them the sheet is refused before a
// day is read.
TEST(Zeitblatt, WorkBeforeThePeriodIsBounded) {
  const struct {
    year_month_day saldoAb;
    year_month period;
    bool ok;
    int yearFiles, entriesFiles;
  } cases[] = {
      // 2024 and 2025 before the period, 2026 in it, and once more the year before the period's to
      // tell whether anything was recorded before it (days before the first recording are not open)
      {2024y / 1 / 1, 2026y / 1, true, 4, 3},
      {2026y / 1 / 1, 2026y / 1, true, 4, 2},   // the previous day (§5) in 2025, and the same look
      {2026y / 1 / 1, 2150y / 1, false, 0, 0},  // 124 years of days before the period
      {1026y / 1 / 1, 2026y / 1, false, 0, 0},  // given past the reader, as no file can give it
  };
  for (const auto& c : cases) {
    fake::FakeFileSystem fake;
    Folder{fake, "/a/"}.day(2026y / 1 / 5, dayOf({{hm(8, 0), hm(17, 0)}}));
    CountingFiles files(fake);
    ArbeitszeitSettings s = bayern();
    s.saldoAb = c.saldoAb;
    Zeitblatt z;
    std::string error;
    const bool ok = readZeitblatt(files, {"/a/"}, s, sys_days{c.period / 1}, sys_days{c.period / last},
                                  sys_days{2026y / 2 / 1}, z, error, kRegular);
    const std::string what = std::to_string(static_cast<int>(c.period.year()));
    EXPECT_EQ(ok, c.ok) << what << ": " << error;
    EXPECT_EQ(files.yearFilesAsked, c.yearFiles) << what;
    EXPECT_EQ(files.entriesAsked, c.entriesFiles) << what;
    if (!c.ok) {
      EXPECT_NE(error.find("nicht zu berechnen: Die Jahresdateien (Brvo_JJ.log) benennen nur die Jahre 2000 "
                           "bis 2099 eindeutig."),
                std::string::npos)
          << error;
    }
  }
}

// Two folders: the minutes are joined, an absence given in both counts once; leave is counted
// against Urlaubstage; the table names the holiday and marks the open day.
TEST(Zeitblatt, FoldersLeaveAndTheMonthTable) {
  fake::FakeFileSystem fs;
  Folder a{fs, "/a/"}, b{fs, "/b/"};
  a.day(2026y / 1 / 2, dayOf({{hm(8, 0), hm(12, 0)}}));
  b.day(2026y / 1 / 2, dayOf({{hm(12, 0), hm(16, 0)}}));
  a.eintraege(2026, "2026-01-07 ½ Urlaub\n2026-01-08 Urlaub\n2026-01-10 Urlaub\n2026-03-02 ½ Urlaub\n");
  b.eintraege(2026, "2026-01-07 0,5 Urlaub\n2026-01-06 Urlaub\n");
  ArbeitszeitSettings s = bayern();
  s.urlaubstageHalbe = 60;
  const Zeitblatt z = month(fs, {"/a/", "/b/"}, s, 2026y / 1, 2026y / 1 / 12);
  EXPECT_EQ(z.tage[1].az.worked->arbeitszeit, hm(8, 0));
  // Half of 7 January (given in both folders, counted once) and 8 January; the 6th is a holiday, the
  // 10th a Saturday, March after the period.
  EXPECT_EQ(z.summen.urlaubHalbe, 3);
  EXPECT_EQ(z.urlaubGenommenHalbe, 3);
  EXPECT_EQ(z.summen.offen, 2);     // 5 and 9 January; the 1st is a holiday, the 12th today
  EXPECT_EQ(z.summen.saldo, -240);  // the other half of 7 January not worked

  const ArbeitszeitMonthTable t = arbeitszeitMonthTable(2026, 1, z);
  EXPECT_TRUE(t.zeitblatt);
  EXPECT_EQ(t.rows[0].bemerkung(), "Neujahr");
  EXPECT_EQ(t.rows[6].bemerkung(), "½ Urlaub");
  EXPECT_EQ(t.rows[5].bemerkung(), "Heilige Drei Könige, Urlaub");
  EXPECT_EQ(t.rows[4].bemerkung(), "offen");
  EXPECT_EQ(t.urlaubZeile, "Urlaub 2026: 1,5 von 30 Tagen genommen, 28,5 übrig");
  EXPECT_TRUE(t.bundeslandHinweis.empty());
}

// Without any of the time sheet's settings and entries the table is the plain working time's, though
// past weekdays without input would be open and a day breaks the hours limit.
TEST(Zeitblatt, WithoutItsSettingsTheTableIsThePlainOne) {
  fake::FakeFileSystem fs;
  Folder a{fs, "/a/"};
  std::vector<DayBlock> days(31);
  days[1] = dayOf({{hm(7, 0), hm(19, 0)}});
  days[12] = dayOf({{hm(9, 0), hm(12, 0)}});
  for (unsigned d = 1; d <= 31; ++d) a.day(2026y / 3 / d, days[d - 1]);
  ArbeitszeitSettings s;
  s.rule = bayern().rule;
  const ArbeitszeitMonthTable plain = arbeitszeitMonthTable(2026, 3, days, s.rule);
  const ArbeitszeitMonthTable sheet = arbeitszeitMonthTable(2026, 3, month(fs, {"/a/"}, s, 2026y / 3));
  EXPECT_FALSE(sheet.zeitblatt);
  EXPECT_EQ(sheet.footer, plain.footer);
  EXPECT_EQ(sheet.footer[3], "Saldo: -1:00 (Soll 16:00)");
  ASSERT_EQ(sheet.rows.size(), plain.rows.size());
  for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
    EXPECT_EQ(sheet.rows[i].soll, plain.rows[i].soll);
    EXPECT_EQ(sheet.rows[i].saldo, plain.rows[i].saldo);
    EXPECT_EQ(sheet.rows[i].bemerkung(), "") << i;
  }
  EXPECT_FALSE(sheet.bundeslandHinweis.empty());

  // An entry in the month's year puts it in force.
  a.eintraege(2026, "2026-12-24 Urlaub\n");
  EXPECT_TRUE(arbeitszeitMonthTable(2026, 3, month(fs, {"/a/"}, s, 2026y / 3)).zeitblatt);
}

// Leave left is signed: more taken than there is shows as a negative figure, in every output the
// same text.
TEST(Zeitblatt, LeaveFiguresKeepTheirSign) {
  const struct {
    int halbe;
    const char* text;
  } tage[] = {{0, "0"}, {1, "0,5"}, {13, "6,5"}, {-1, "-0,5"}, {-2, "-1"}, {-3, "-1,5"}};
  for (const auto& c : tage) EXPECT_EQ(halbeTageText(c.halbe), c.text) << c.halbe;
  const struct {
    UrlaubStand u;
    const char* text;
  } staende[] = {
      {{2, 3, 0}, "1,5 von 1 Tag genommen, -0,5 übrig"},
      {{60, 13, 0}, "6,5 von 30 Tagen genommen, 23,5 übrig"},
      {{10, 11, 2}, "5,5 von 5 Tagen genommen, -0,5 übrig, 1 Tag geplant"},
      {{10, 4, 1}, "2 von 5 Tagen genommen, 3 übrig, 0,5 Tage geplant"},
  };
  for (const auto& c : staende) EXPECT_EQ(urlaubText(c.u), c.text);
}

// The days in a row of the sheet from `first` with `blocks`, `today` as given.
Zeitblatt days(const ArbeitszeitSettings& s, year_month_day first, std::vector<DayBlock> blocks,
               std::vector<ArbeitszeitEintrag> es, year_month_day today) {
  ZeitblattEingabe in;
  in.settings = s;
  in.first = sys_days{first};
  in.last = in.first + std::chrono::days{static_cast<int>(blocks.size()) - 1};
  in.blocks = std::move(blocks);
  in.eintraege = std::move(es);
  in.eintraegeGefunden = true;
  in.today = sys_days{today};
  return zeitblattOf(in, kRegular);
}

// A day counts once it is over: today's row runs (its figures shown, marked, not summed), a later day
// with an entry is planned (shown, marked, not summed; its leave counted apart), and both count
// once they are over.
TEST(Zeitblatt, TodayRunsAndPlannedDaysCountWhenTheyCome) {
  ArbeitszeitSettings s = bayern();
  s.saldoAb = 2026y / 12 / 1;
  s.urlaubstageHalbe = 4;
  // Monday 7 to Friday 11 December: worked, today with one minute, a planned day of leave, a
  // planned Gleittag, nothing.
  const std::vector<DayBlock> blocks = {
      dayOf({{hm(8, 0), hm(16, 0)}}), dayOf({{hm(2, 23), hm(2, 24)}}), {}, {}, {}};
  const auto es = entries({"2026-12-09 Urlaub", "2026-12-10 Gleittag", "2026-12-01 Urlaub"});
  const Zeitblatt z = days(s, 2026y / 12 / 7, blocks, es, 2026y / 12 / 8);
  ASSERT_EQ(z.tage.size(), 5u);
  const ZeitblattTag& heute = z.tage[1];
  EXPECT_EQ(heute.az.saldo, 1 - 480);  // the running figure, shown
  EXPECT_TRUE(heute.laeuft);
  EXPECT_FALSE(heute.geplant);
  EXPECT_TRUE(z.tage[2].geplant);
  EXPECT_TRUE(z.tage[3].geplant);
  EXPECT_EQ(z.tage[3].az.saldo, -480);
  EXPECT_FALSE(z.tage[4].geplant);  // nothing entered: neither planned nor open
  EXPECT_FALSE(z.tage[4].offen);
  EXPECT_TRUE(z.laufendeTage);
  EXPECT_EQ(z.summen.soll, 480);  // the 7th alone
  EXPECT_EQ(z.summen.arbeitszeit, 480);
  EXPECT_EQ(z.summen.saldo, 0);
  EXPECT_EQ(z.summen.urlaubHalbe, 0);
  EXPECT_EQ(z.saldoPeriode, 0);
  EXPECT_EQ(z.saldoUebertrag, 0);
  EXPECT_EQ(z.urlaubGenommenHalbe, 2);  // 1 December
  EXPECT_EQ(z.urlaubGeplantHalbe, 2);   // 9 December
  EXPECT_EQ(urlaubText(*z.urlaub()), "1 von 2 Tagen genommen, 1 übrig, 1 Tag geplant");

  // A week later every day is over and counts.
  const Zeitblatt later = days(s, 2026y / 12 / 7, blocks, es, 2026y / 12 / 14);
  EXPECT_FALSE(later.laufendeTage);
  EXPECT_EQ(later.summen.saldo, 1 - 480 - 480);
  EXPECT_EQ(later.summen.urlaubHalbe, 2);
  EXPECT_EQ(later.urlaubGenommenHalbe, 4);
  EXPECT_EQ(later.summen.offen, 1);  // the 11th

  // Without the sheet's settings and entries today counts as it always did.
  ArbeitszeitSettings plain;
  plain.rule = bayern().rule;
  ZeitblattEingabe in;
  in.settings = plain;
  in.first = sys_days{2026y / 12 / 8};
  in.last = in.first;
  in.blocks = {blocks[1]};
  in.today = in.first;
  const Zeitblatt p = zeitblattOf(in, kRegular);
  EXPECT_FALSE(p.tage[0].laeuft);
  EXPECT_EQ(p.totals.saldo, 1 - 480);
}

// Saldo_ab in the middle of a month: the days before it show their working time and no Saldo, the
// period's sum is the period's balance, and the balance carried in is dated the account's first day.
TEST(Zeitblatt, AccountStartingInTheMonthAddsUp) {
  fake::FakeFileSystem fs;
  Folder f{fs, "/a/"};
  f.day(2026y / 1 / 5, dayOf({{hm(8, 0), hm(18, 0)}}));   // before the account: +2:00 not counted
  f.day(2026y / 1 / 19, dayOf({{hm(8, 0), hm(17, 0)}}));  // +1:00
  f.day(2026y / 11 / 2, dayOf({{hm(8, 0), hm(9, 0)}}));
  ArbeitszeitSettings s = bayern();
  s.saldoStart = hm(3, 30);
  s.saldoAb = 2026y / 1 / 15;
  const Zeitblatt jan = month(fs, {"/a/"}, s, 2026y / 1);
  EXPECT_FALSE(jan.tage[4].az.saldo);
  EXPECT_TRUE(jan.tage[4].az.worked);
  EXPECT_FALSE(jan.tage[6].offen);  // the 7th, before the account
  EXPECT_TRUE(jan.tage[19].offen);  // the 20th, in it
  ASSERT_TRUE(jan.saldoVortrag);
  EXPECT_EQ(*jan.saldoVortrag, hm(3, 30));
  EXPECT_EQ(jan.saldoVortragAm, sys_days{2026y / 1 / 15});
  EXPECT_EQ(jan.saldoPeriode, jan.summen.saldo);
  EXPECT_EQ(jan.summen.saldo, 60);
  EXPECT_EQ(jan.summen.soll + jan.summen.saldo, jan.summen.ist());
  EXPECT_EQ(*jan.saldoUebertrag, *jan.saldoVortrag + jan.summen.saldo);
  const ArbeitszeitMonthTable t = arbeitszeitMonthTable(2026, 1, jan);
  EXPECT_EQ(t.saldoZeilen,
            (std::vector<std::string>{"Saldo-Vortrag zum 15.01.2026: +3:30", "Saldo des Monats: +1:00",
                                      "Übertrag in den Folgemonat: +4:30"}));

  // An account from 1 November: the year's balance is carried to that day, and no day of January
  // to October is open; a week across its start carries to it too.
  s.saldoAb = 2026y / 11 / 1;
  Zeitblatt year;
  std::string error;
  ASSERT_TRUE(readZeitblatt(fs, {"/a/"}, s, sys_days{2026y / 1 / 1}, sys_days{2026y / 12 / 31},
                            sys_days{2026y / 11 / 4}, year, error, kRegular));
  EXPECT_EQ(year.saldoVortragAm, sys_days{2026y / 11 / 1});
  const ZeitblattJahr j = zeitblattJahr(year);
  for (int m = 0; m < 10; ++m) {
    EXPECT_EQ(j.monate[static_cast<std::size_t>(m)].summen.offen, 0) << m + 1;
    EXPECT_EQ(j.monate[static_cast<std::size_t>(m)].summen.saldo, 0) << m + 1;
  }
  EXPECT_EQ(j.monate[10].summen.offen, 1);  // 3 November; 2 November worked, 4 November today
  EXPECT_EQ(j.summen.saldo, year.saldoPeriode);
  EXPECT_EQ(j.monate[10].saldoUebertrag, year.saldoUebertrag);
  EXPECT_EQ(saldoVortragZeile(year), "Saldo-Vortrag zum 01.11.2026: +3:30");
  Zeitblatt week;
  ASSERT_TRUE(readZeitblatt(fs, {"/a/"}, s, sys_days{2026y / 10 / 26}, sys_days{2026y / 11 / 1},
                            sys_days{2026y / 11 / 4}, week, error, kRegular));
  EXPECT_EQ(week.saldoVortragAm, sys_days{2026y / 11 / 1});
  EXPECT_EQ(week.summen.offen, 0);
}

// Weekdays before the first recorded minute of the data folders are not open; once an earlier year
// was recorded, they are.
TEST(Zeitblatt, NothingIsOpenBeforeTheFirstRecording) {
  fake::FakeFileSystem fs;
  Folder f{fs, "/a/"};
  f.day(2026y / 3 / 18, dayOf({{hm(8, 0), hm(16, 0)}}));
  ArbeitszeitSettings s = bayern();
  const Zeitblatt first = month(fs, {"/a/"}, s, 2026y / 3, 2026y / 3 / 24);
  EXPECT_FALSE(first.tage[16].offen);  // the 17th, before the recording began
  EXPECT_TRUE(first.tage[18].offen);   // the 19th
  EXPECT_EQ(first.summen.offen, 3);    // 19, 20 and 23 March
  EXPECT_FALSE(month(fs, {"/a/"}, s, 2026y / 2, 2026y / 3 / 24).summen.offen);
  // April: the recording began in March, read from the year's earlier days.
  // The 1st and 2nd; the 3rd is Good Friday.
  EXPECT_EQ(month(fs, {"/a/"}, s, 2026y / 4, 2026y / 4 / 3).summen.offen, 2);
  f.day(2025y / 12 / 1, dayOf({{hm(8, 0), hm(9, 0)}}));
  EXPECT_EQ(month(fs, {"/a/"}, s, 2026y / 3, 2026y / 3 / 24).summen.offen, 15);
}

}  // namespace
}  // namespace brv
