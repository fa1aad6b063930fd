// The working-time rule on prepared days, and its settings file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/arbeitszeit_table.h"
#include "fakes/returns_within.h"
#include "shared/local_day.h"
#include "shared/minute_flags.h"

namespace brv {
namespace {

using namespace std::chrono;
using Worked = ArbeitszeitDay::Worked;

constexpr int hm(int h, int m) {
  return h * 60 + m;
}

// Minutes `from` to `to` (both included) hold `value`.
struct Run {
  int from, to;
  std::uint8_t value;
};

DayBlock dayOf(std::initializer_list<Run> runs) {
  DayBlock b{};
  for (const Run& r : runs)
    for (int k = r.from; k <= r.to; ++k) b[static_cast<std::size_t>(k)] = r.value;
  return b;
}

constexpr std::uint8_t kKey = PcAn | Taste | Online;
constexpr std::uint8_t kMouse = PcAn | Maus;

ArbeitszeitRule sollMoFr(int minutes, int pause = kPauseDefault) {
  ArbeitszeitRule r;
  r.pause = pause;
  for (std::size_t d = 0; d < 5; ++d) r.soll[d] = minutes;
  return r;
}

TEST(Arbeitszeit, DaysTable) {
  const ArbeitszeitRule plain;
  const struct {
    const char* what;
    DayBlock block;
    weekday wd;
    ArbeitszeitRule rule;
    std::optional<Worked> worked;
    std::optional<int> saldo;
  } cases[] = {
      {"08:03-11:59 and 12:45-16:46", dayOf({{hm(8, 3), hm(11, 59), kKey}, {hm(12, 45), hm(16, 46), kMouse}}),
       Monday, plain, Worked{hm(8, 3), hm(16, 47), 45, hm(7, 59)}, std::nullopt},
      // Minutes without input but with the computer on and online are no input.
      {"same day, the gaps around it with the computer on",
       dayOf({{0, hm(8, 2), PcAn | Online},
              {hm(8, 3), hm(11, 59), kKey},
              {hm(12, 0), hm(12, 44), PcAn},
              {hm(12, 45), hm(16, 46), kMouse},
              {hm(16, 47), 1439, PcAn | Online}}),
       Monday, plain, Worked{hm(8, 3), hm(16, 47), 45, hm(7, 59)}, std::nullopt},
      {"same day, breaks only from 60 minutes",
       dayOf({{hm(8, 3), hm(11, 59), kKey}, {hm(12, 45), hm(16, 46), kMouse}}), Monday,
       ArbeitszeitRule{60, {}}, Worked{hm(8, 3), hm(16, 47), 0, hm(8, 44)}, std::nullopt},
      {"a gap of exactly 15 minutes is a break",
       dayOf({{hm(9, 0), hm(9, 0), kKey}, {hm(9, 16), hm(9, 16), kKey}}), Tuesday, plain,
       Worked{hm(9, 0), hm(9, 17), 15, 2}, std::nullopt},
      {"a gap of 14 minutes is working time",
       dayOf({{hm(9, 0), hm(9, 0), kKey}, {hm(9, 15), hm(9, 15), kKey}}), Tuesday, plain,
       Worked{hm(9, 0), hm(9, 16), 0, 16}, std::nullopt},
      {"two breaks and a short gap",
       dayOf({{hm(7, 0), hm(7, 9), kKey},
              {hm(7, 30), hm(7, 39), kKey},
              {hm(7, 45), hm(7, 49), kMouse},
              {hm(9, 0), hm(9, 0), kKey}}),
       Tuesday, plain, Worked{hm(7, 0), hm(9, 1), 20 + 70, 121 - 90}, std::nullopt},
      {"input in one minute only", dayOf({{hm(10, 0), hm(10, 0), kMouse}}), Wednesday, plain,
       Worked{hm(10, 0), hm(10, 1), 0, 1}, std::nullopt},
      {"the first and the last minute of the day", dayOf({{0, 0, kKey}, {1439, 1439, kKey}}), Wednesday,
       plain, Worked{0, 1440, 1438, 2}, std::nullopt},
      {"no input: computer on and online all day", dayOf({{0, 1439, PcAn | Online}}), Thursday, plain,
       std::nullopt, std::nullopt},
      {"nothing recorded", DayBlock{}, Thursday, plain, std::nullopt, std::nullopt},
      {"input of unknown kind only, with the computer on", dayOf({{hm(14, 0), hm(14, 29), PcAn | Eingabe}}),
       Friday, plain, Worked{hm(14, 0), hm(14, 30), 0, 30}, std::nullopt},
      {"input of unknown kind only, the byte 8 alone", dayOf({{hm(14, 0), hm(14, 29), Eingabe}}), Friday,
       plain, Worked{hm(14, 0), hm(14, 30), 0, 30}, std::nullopt},
      {"other low bits are no input", dayOf({{hm(14, 0), hm(14, 29), PcAn | 7}}), Friday, plain, std::nullopt,
       std::nullopt},
      {"Monday owing 8:00", dayOf({{hm(8, 3), hm(11, 59), kKey}, {hm(12, 45), hm(16, 46), kMouse}}), Monday,
       sollMoFr(480), Worked{hm(8, 3), hm(16, 47), 45, hm(7, 59)}, -1},
      {"Saturday without a Soll while weekdays have one", dayOf({{hm(10, 0), hm(11, 59), kKey}}), Saturday,
       sollMoFr(480), Worked{hm(10, 0), hm(12, 0), 0, 120}, 120},
      {"Monday owing 8:00 without input", DayBlock{}, Monday, sollMoFr(480), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const ArbeitszeitDay d = arbeitszeitOfDay(c.block, c.wd, c.rule);
    EXPECT_EQ(d.worked, c.worked) << c.what;
    EXPECT_EQ(d.saldo, c.saldo) << c.what;
    EXPECT_EQ(d.soll, c.rule.soll[sollIndex(c.wd)]) << c.what;
  }
}

// The clock of a day in Central Europe on which summer time begins (02:00-02:59 skipped) or ends
// (02:00-02:59 shown twice).
DayClock springDay() {
  DayClock c;
  for (int k = 0; k < 1440; ++k)
    if (k < hm(2, 0) || k >= hm(3, 0)) c.push_back(static_cast<std::int16_t>(k));
  return c;
}
DayClock autumnDay() {
  DayClock c;
  for (int k = 0; k < hm(3, 0); ++k) c.push_back(static_cast<std::int16_t>(k));
  for (int k = hm(2, 0); k < 1440; ++k) c.push_back(static_cast<std::int16_t>(k));
  return c;
}

// Durations are real time on the days the clock is changed; Beginn and Ende stay wall-clock times.
TEST(Arbeitszeit, SummerTimeDaysCountRealMinutes) {
  const ArbeitszeitRule plain;
  const DayClock spring = springDay(), autumn = autumnDay();
  const struct {
    const char* what;
    const DayClock& clock;
    DayBlock block;
    Worked worked;
  } cases[] = {
      {"spring: 01:00-04:00 is two real hours, the skipped hour no break", spring,
       dayOf({{hm(1, 0), hm(1, 59), kKey}, {hm(3, 0), hm(3, 59), kKey}}), Worked{hm(1, 0), hm(4, 0), 0, 120}},
      {"spring: until 01:50 and from 03:00 is a gap of 10 minutes, no break", spring,
       dayOf({{hm(1, 0), hm(1, 49), kKey}, {hm(3, 0), hm(3, 59), kMouse}}),
       Worked{hm(1, 0), hm(4, 0), 0, 120}},
      {"spring: until 01:40 and from 03:05 is a break of 25 minutes", spring,
       dayOf({{hm(1, 0), hm(1, 39), kKey}, {hm(3, 5), hm(3, 59), kKey}}), Worked{hm(1, 0), hm(4, 0), 25, 95}},
      {"autumn: 00:00-04:00 is five real hours", autumn, dayOf({{0, hm(3, 59), kKey}}),
       Worked{0, hm(4, 0), 0, 300}},
      {"autumn: a gap in the doubled hour is one in each pass", autumn,
       dayOf({{0, hm(2, 19), kKey}, {hm(2, 40), hm(3, 59), kKey}}), Worked{0, hm(4, 0), 40, 260}},
      {"autumn: input ending in the doubled hour ends in its first pass", autumn,
       dayOf({{hm(0, 0), hm(2, 29), kKey}}), Worked{0, hm(2, 30), 0, 150}},
      {"autumn: input beginning in the doubled hour begins in its second pass", autumn,
       dayOf({{hm(2, 30), hm(5, 59), kMouse}}), Worked{hm(2, 30), hm(6, 0), 0, 210}},
      {"autumn: input only in the doubled hour lasts as long as the clock shows", autumn,
       dayOf({{hm(2, 10), hm(2, 19), kKey}}), Worked{hm(2, 10), hm(2, 20), 0, 10}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(arbeitszeitOfDay(c.block, Sunday, plain, c.clock).worked, c.worked) << c.what;
}

// The runs of work between breaks, in real minutes; the runs of a day add up to its Arbeitszeit.
TEST(Arbeitszeit, RunsOfWorkBetweenBreaks) {
  const DayClock autumn = autumnDay();
  const struct {
    const char* what;
    DayBlock block;
    int pause;
    const DayClock& clock;
    ArbeitszeitLaeufe laeufe;
  } cases[] = {
      {"no input", DayBlock{}, 15, regularDay(), {0, 0}},
      {"a gap under `pause` is part of the run",
       dayOf({{hm(8, 0), hm(9, 59), kKey}, {hm(10, 14), hm(15, 59), kMouse}}),
       15,
       regularDay(),
       {hm(8, 0), hm(8, 0)}},
      {"a gap of `pause` ends it",
       dayOf({{hm(8, 0), hm(9, 59), kKey}, {hm(10, 15), hm(15, 59), kKey}}),
       15,
       regularDay(),
       {hm(5, 45), hm(5, 45)}},
      {"the last run after a longer one",
       dayOf({{hm(8, 0), hm(11, 59), kKey}, {hm(13, 0), hm(13, 29), kKey}}),
       15,
       regularDay(),
       {hm(4, 0), hm(0, 30)}},
      {"autumn: 00:00-04:00 is five real hours",
       dayOf({{0, hm(3, 59), kKey}}),
       15,
       autumn,
       {hm(5, 0), hm(5, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(arbeitszeitLaeufe(c.block, c.pause, c.clock), c.laeufe);
  }
}

// Sets TZ for the life of the object and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// The process's time zone as the C library knows it gives the day clocks; the month table the
// working-time window shows takes them from there.
TEST(Arbeitszeit, TheProcessTimeZoneGivesTheClockOfEachDay) {
  {
    const TimeZone berlin("Europe/Berlin");
    EXPECT_EQ(localDayClock(2026y / March / 29), springDay());
    EXPECT_EQ(localDayClock(2026y / October / 25), autumnDay());
    EXPECT_EQ(localDayClock(2026y / March / 28), regularDay());
    EXPECT_EQ(localDayClock(2026y / October / 26), regularDay());

    std::vector<DayBlock> march(31), october(31);
    march[28] = dayOf({{hm(1, 0), hm(1, 49), kKey}, {hm(3, 0), hm(3, 59), kKey}});
    march[29] = dayOf({{hm(1, 0), hm(1, 49), kKey}, {hm(3, 0), hm(3, 59), kKey}});
    october[24] = dayOf({{0, hm(3, 59), kKey}});
    const ArbeitszeitMonthTable m = arbeitszeitMonthTable(2026, 3, march, ArbeitszeitRule{});
    EXPECT_EQ(m.rows[28].pausen, "0:00");
    EXPECT_EQ(m.rows[28].arbeitszeit, "2:00");
    EXPECT_EQ(m.rows[28].ende, "04:00");
    EXPECT_EQ(m.rows[29].pausen, "1:10");  // the day after: a real gap of 70 minutes
    EXPECT_EQ(m.rows[29].arbeitszeit, "1:50");
    const ArbeitszeitMonthTable o = arbeitszeitMonthTable(2026, 10, october, ArbeitszeitRule{});
    EXPECT_EQ(o.rows[24].beginn, "00:00");
    EXPECT_EQ(o.rows[24].ende, "04:00");
    EXPECT_EQ(o.rows[24].arbeitszeit, "5:00");
  }
  const TimeZone utc("UTC");
  EXPECT_EQ(localDayClock(2026y / March / 29), regularDay());
  EXPECT_EQ(localDayClock(2026y / October / 25), regularDay());
}

// Input from 23:00 to 00:59 belongs to two calendar days.
TEST(Arbeitszeit, InputAcrossMidnightIsSplitIntoTwoDays) {
  const std::vector<DayBlock> blocks = {dayOf({{hm(23, 0), 1439, kKey}}), dayOf({{0, hm(0, 59), kKey}})};
  const ArbeitszeitPeriod p = arbeitszeitOfPeriod(sys_days{2026y / 3 / 6}, blocks, sollMoFr(480));
  ASSERT_EQ(p.days.size(), 2u);
  EXPECT_EQ(p.days[0].worked, (Worked{hm(23, 0), 1440, 0, 60}));
  EXPECT_EQ(p.days[0].saldo, 60 - 480);  // Friday
  EXPECT_EQ(p.days[1].worked, (Worked{0, 60, 0, 60}));
  EXPECT_EQ(p.days[1].saldo, 60);  // Saturday owes nothing
  EXPECT_EQ(p.totals, (ArbeitszeitTotals{0, 120, 480, 120 - 480, 2}));
}

// A week owing 8:00 Monday to Friday: the days without input do not count against the balance, the
// Saturday's work adds to it, and the sums agree with each other.
TEST(Arbeitszeit, WeekBalanceCountsOnlyDaysWithInput) {
  std::vector<DayBlock> week(7);
  week[0] = dayOf({{hm(8, 3), hm(11, 59), kKey}, {hm(12, 45), hm(16, 46), kMouse}});  // 7:59
  week[2] = dayOf({{hm(9, 0), hm(17, 29), kKey}});                                    // 8:30
  week[5] = dayOf({{hm(10, 0), hm(11, 59), PcAn | Eingabe}});                         // 2:00
  const ArbeitszeitPeriod p = arbeitszeitOfPeriod(sys_days{2026y / 3 / 2}, week, sollMoFr(480));
  const std::optional<int> saldo[] = {-1, std::nullopt, 30, std::nullopt, std::nullopt, 120, std::nullopt};
  for (std::size_t d = 0; d < 7; ++d) EXPECT_EQ(p.days[d].saldo, saldo[d]) << "day " << d;
  EXPECT_EQ(p.totals, (ArbeitszeitTotals{45, 479 + 510 + 120, 960, 149, 3}));
  EXPECT_EQ(p.totals.arbeitszeit - p.totals.soll, p.totals.saldo);

  // Without any Soll there is no balance at all.
  const ArbeitszeitPeriod none = arbeitszeitOfPeriod(sys_days{2026y / 3 / 2}, week, ArbeitszeitRule{});
  for (const ArbeitszeitDay& d : none.days) EXPECT_FALSE(d.saldo);
  EXPECT_EQ(none.totals.saldo, 0);
  EXPECT_EQ(none.totals.arbeitszeit, 479 + 510 + 120);
}

// ---- the settings file ----------------------------------------------------------------------------

TEST(ArbeitszeitSettings, Values) {
  const struct {
    const char* text;
    std::optional<int> pause, soll;
  } cases[] = {
      {"15", 15, std::nullopt},
      {"1", 1, std::nullopt},
      {"1440", 1440, std::nullopt},
      {"0", std::nullopt, std::nullopt},
      {"1441", std::nullopt, std::nullopt},
      {"-5", std::nullopt, std::nullopt},
      {"15m", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"8:00", std::nullopt, 480},
      {"08:30", std::nullopt, 510},
      {"0:00", std::nullopt, 0},
      {"24:00", std::nullopt, 1440},
      {"24:01", std::nullopt, std::nullopt},
      {"8:60", std::nullopt, std::nullopt},
      {"8:5", std::nullopt, std::nullopt},
      {"8", 8, std::nullopt},
      {"8.00", std::nullopt, std::nullopt},
      {":30", std::nullopt, std::nullopt},
      {"100:00", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    int m = -1;
    EXPECT_EQ(parsePauseValue(c.text, m) ? std::optional<int>(m) : std::nullopt, c.pause) << c.text;
    m = -1;
    EXPECT_EQ(parseSollValue(c.text, m) ? std::optional<int>(m) : std::nullopt, c.soll) << c.text;
  }
}

TEST(ArbeitszeitSettings, FileWithEveryKind) {
  const ArbeitszeitSettings s = parseArbeitszeitSettings(
      "\xEF\xBB\xBF; my settings\r\n"
      "[arbeitszeit]  ; a comment after the header\r\n"
      "  fr = 6:00 \r\n"  // a weekday wins over Soll, before or after it
      "Soll=8:00\n"
      "# comment\n"
      "\n"
      "Pause = 20\n"
      "Sa=4:30\n"
      "Mo=\n",  // empty: Monday owes nothing
      "x.ini");
  EXPECT_TRUE(s.problems.empty()) << s.problems.front();
  EXPECT_EQ(s.rule.pause, 20);
  const std::array<std::optional<int>, 7> soll = {std::nullopt, 480, 480, 480, 360, 270, std::nullopt};
  EXPECT_EQ(s.rule.soll, soll);
}

TEST(ArbeitszeitSettings, MissingFileMeansTheDefaults) {
  char tmpl[] = "/tmp/brv-settings-test.XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::filesystem::path dir = tmpl;
  for (const std::string& path :
       {(dir / "brenvolat.ini").string(), (dir / "nicht-da/brenvolat.ini").string(), std::string()}) {
    const ArbeitszeitSettings s = readArbeitszeitSettings(path);
    EXPECT_TRUE(s.problems.empty()) << path;
    EXPECT_EQ(s.rule, ArbeitszeitRule{}) << path;
    EXPECT_EQ(s.rule.pause, 15);
    EXPECT_FALSE(s.rule.hasSoll());
  }
  // A file that is there is read; one that cannot be read is named.
  std::ofstream(dir / "brenvolat.ini") << "[Arbeitszeit]\nPause=30\n";
  EXPECT_EQ(readArbeitszeitSettings((dir / "brenvolat.ini").string()).rule.pause, 30);
  std::filesystem::create_directory(dir / "ein-ordner.ini");
  const ArbeitszeitSettings bad = readArbeitszeitSettings((dir / "ein-ordner.ini").string());
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_TRUE(bad.problems[0].starts_with("Kann die Einstellungsdatei " + (dir / "ein-ordner.ini").string() +
                                          " nicht lesen: "))
      << bad.problems[0];
  EXPECT_EQ(bad.rule, ArbeitszeitRule{});
  std::filesystem::remove_all(dir);
}

// Each bad line is named with its key and value; the default stands in for that key only.
TEST(ArbeitszeitSettings, BadValuesAreNamedInGerman) {
  const ArbeitszeitSettings s = parseArbeitszeitSettings(
      "[Arbeitszeit]\n"
      "Pause=zehn\n"
      "Soll=8.00\n"
      "Di=7:30\n"
      "Mittagspause=30\n"
      "Fr\n",
      "/home/u/.config/brenvolat/brenvolat.ini");
  const std::vector<std::string> expected = {
      "Einstellungsdatei /home/u/.config/brenvolat/brenvolat.ini, Zeile 2: Der Wert \"zehn\" für Pause ist "
      "keine ganze Zahl von 1 bis 1440 (Minuten).",
      "Einstellungsdatei /home/u/.config/brenvolat/brenvolat.ini, Zeile 3: Der Wert \"8.00\" für Soll ist "
      "keine Dauer in der Form H:MM von 0:00 bis 24:00.",
      "Einstellungsdatei /home/u/.config/brenvolat/brenvolat.ini, Zeile 5: Unbekannter Schlüssel "
      "\"Mittagspause\" im Abschnitt [Arbeitszeit] (erlaubt: Pause, Soll, Mo, Di, Mi, Do, Fr, Sa, So, "
      "Bundesland, "
      "Freie_Tage, Saldo_Start, Saldo_ab, Urlaubstage, Hinweise, Erinnerungen).",
      "Einstellungsdatei /home/u/.config/brenvolat/brenvolat.ini, Zeile 6: Die Zeile \"Fr\" hat kein \"=\" "
      "(erwartet: Schlüssel=Wert).",
  };
  EXPECT_EQ(s.problems, expected);
  EXPECT_EQ(s.rule.pause, kPauseDefault);
  const std::array<std::optional<int>, 7> soll = {std::nullopt, 450,          std::nullopt, std::nullopt,
                                                  std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(s.rule.soll, soll);
}

// UTF-16 as some editors write it: the byte order mark, then `text` (ASCII) in two bytes a letter.
std::string utf16(std::string_view text, bool littleEndian, bool withMark = true) {
  std::string out = withMark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : text) {
    out += littleEndian ? c : '\0';
    out += littleEndian ? '\0' : c;
  }
  return out;
}

// Every line that does not take effect is named with file and line, so no setting is silently out of
// force; a piece of a bad line is quoted short and with its control characters escaped.
TEST(ArbeitszeitSettings, LinesThatDoNotTakeEffectAreNamed) {
  const std::string prefix = "Einstellungsdatei x.ini, Zeile ";
  const std::string longValue(1'000'000, '9');
  std::string manyBadLines = "[Arbeitszeit]\n";
  for (int i = 0; i < 50; ++i) manyBadLines += "kaputt\n";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> problems;
    int pause;  // the rule's Pause afterwards
  } cases[] = {
      {"comment after the header", "[Arbeitszeit] ; meine Werte\nPause=20\n", {}, 20},
      {"misspelt section",
       "[Arbeitzeit]\nPause=20\n",
       {prefix +
        "1: Unbekannter Abschnitt [Arbeitzeit]; seine Zeilen gelten nicht (bekannt ist nur [Arbeitszeit])."},
       15},
      {"line before the first section",
       "Pause=20\n[Arbeitszeit]\n",
       {prefix + "1: Die Zeile \"Pause=20\" steht vor dem ersten Abschnitt und gilt nicht (erwartet: erst "
                 "[Arbeitszeit])."},
       15},
      {"text after the header",
       "[Arbeitszeit] Pause=20\n",
       {prefix +
        "1: Nach dem Abschnittskopf steht \"Pause=20\"; dort ist nur ein Kommentar erlaubt (nach \";\" "
        "oder \"#\")."},
       15},
      {"header without its bracket",
       "\n[Arbeitszeit\nPause=20\n",
       {prefix + "2: Die Zeile \"[Arbeitszeit\" ist kein Abschnittskopf (es fehlt \"]\"); die Zeilen bis zum "
                 "nächsten Abschnitt gelten nicht."},
       15},
      {"UTF-16 little-endian", utf16("[Arbeitszeit]\r\nPause=20\r\n", true), {}, 20},
      {"UTF-16 big-endian with a bad value",
       utf16("[Arbeitszeit]\nPause=zehn\n", false),
       {prefix + "2: Der Wert \"zehn\" für Pause ist keine ganze Zahl von 1 bis 1440 (Minuten)."},
       15},
      {"UTF-16 without its mark",
       utf16("[Arbeitszeit]\nPause=20\n", true, false),
       {"Einstellungsdatei x.ini: Sie enthält Nullbytes, ist also kein Text in UTF-8 (UTF-16 nur mit "
        "Byte-Order-Mark); keine ihrer Zeilen gilt."},
       15},
      {"UTF-16 cut in a letter",
       utf16("[Arbeitszeit]\nPause=20\n", true) + "x",
       {"Einstellungsdatei x.ini: Sie beginnt wie UTF-16, ist aber kein gültiges UTF-16; keine ihrer Zeilen "
        "gilt."},
       15},
      {"terminal escapes and a C1 control",
       "[Arbeitszeit]\nPause=\x1b[2J\x1b]0;x\x07\xc2\x9b\n",
       {prefix + "2: Der Wert \"\\x1b[2J\\x1b]0;x\\x07\\u009b\" für Pause ist keine ganze Zahl von 1 bis "
                 "1440 (Minuten)."},
       15},
      // Not UTF-8: read as Windows-1252, whose unassigned 0x81 stays a (quoted) control character.
      {"bytes that are not UTF-8",
       "[Arbeitszeit]\nPause=\x1b\xff\x81\x80\n",
       {prefix + "2: Der Wert \"\\x1bÿ\\u0081€\" für Pause ist keine ganze Zahl von 1 bis 1440 (Minuten)."},
       15},
      {"a line of a megabyte",
       "[Arbeitszeit]\nPause=" + longValue + "\n",
       {prefix + "2: Der Wert \"" + std::string(40, '9') +
        "…\" für Pause ist keine ganze Zahl von 1 bis 1440 (Minuten)."},
       15},
  };
  for (const auto& c : cases) {
    const ArbeitszeitSettings s = parseArbeitszeitSettings(c.text, "x.ini");
    EXPECT_EQ(s.problems, c.problems) << c.what;
    EXPECT_EQ(s.rule.pause, c.pause) << c.what;
  }
  // Fifty bad lines: ten named, the rest counted.
  const ArbeitszeitSettings many = parseArbeitszeitSettings(manyBadLines, "x.ini");
  ASSERT_EQ(many.problems.size(), 11u);
  EXPECT_EQ(many.problems[9], prefix + "11: Die Zeile \"kaputt\" hat kein \"=\" (erwartet: Schlüssel=Wert).");
  EXPECT_EQ(many.problems[10], "Einstellungsdatei x.ini: 40 weitere fehlerhafte Zeilen.");
}

// What is not a regular file, or too large for a settings file, is refused at once with a German
// reason; a FIFO does not make the reader wait for a writer.
TEST(ArbeitszeitSettings, OnlyARegularFileOfReasonableSizeIsRead) {
  char tmpl[] = "/tmp/brv-settings-test.XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::filesystem::path dir = tmpl;
  const std::string fifo = (dir / "fifo.ini").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "ordner.ini");
  std::ofstream(dir / "gross.ini") << "[Arbeitszeit]\n" << std::string(kMaxSettingsFileBytes, ';') << "\n";
  std::ofstream(dir / "gerade-recht.ini") << "[Arbeitszeit]\nPause=20\n"
                                          << std::string(kMaxSettingsFileBytes - 40, ';') << "\n";
  const struct {
    std::string path;
    std::string reason;  // empty: read
  } cases[] = {
      {fifo, "Sie ist eine FIFO (benannte Pipe), keine gewöhnliche Datei."},
      {(dir / "ordner.ini").string(), "Sie ist ein Ordner, keine gewöhnliche Datei."},
      {"/dev/null", "Sie ist ein Gerät, keine gewöhnliche Datei."},
      {(dir / "gross.ini").string(), "Sie ist größer als 64 KiB und damit keine Einstellungsdatei."},
      {(dir / "gerade-recht.ini").string(), ""},
  };
  for (const auto& c : cases) {
    ArbeitszeitSettings s;
    EXPECT_TRUE(fake::returnsWithin(5, fifo, [&] { s = readArbeitszeitSettings(c.path); })) << c.path;
    if (c.reason.empty()) {
      EXPECT_TRUE(s.problems.empty()) << c.path;
      EXPECT_EQ(s.rule.pause, 20);
      continue;
    }
    EXPECT_EQ(s.problems,
              std::vector<std::string>{"Kann die Einstellungsdatei " + c.path + " nicht lesen: " + c.reason});
    EXPECT_EQ(s.rule, ArbeitszeitRule{}) << c.path;
  }
  std::filesystem::remove_all(dir);
}

TEST(ArbeitszeitSettings, PathFollowsXdgConfigHome) {
  EXPECT_EQ(arbeitszeitSettingsPath("/cfg", "/home/u"), "/cfg/brenvolat/brenvolat.ini");
  EXPECT_EQ(arbeitszeitSettingsPath("/cfg/", "/home/u"), "/cfg/brenvolat/brenvolat.ini");
  EXPECT_EQ(arbeitszeitSettingsPath(nullptr, "/home/u"), "/home/u/.config/brenvolat/brenvolat.ini");
  EXPECT_EQ(arbeitszeitSettingsPath("", "/home/u"), "/home/u/.config/brenvolat/brenvolat.ini");
  EXPECT_EQ(arbeitszeitSettingsPath("relative", "/home/u/"), "/home/u/.config/brenvolat/brenvolat.ini");
  EXPECT_EQ(arbeitszeitSettingsPath(nullptr, nullptr), "");
}

}  // namespace
}  // namespace brv
