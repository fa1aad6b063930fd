// Reminders before a limit of the working day: which one today's minutes call for, once a day, and
// the same working time as the working-time window's row of today.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/erinnerungen.h"
#include "evaluation/zeitblatt.h"
#include "fakes/fakes.h"
#include "shared/local_day.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"
#include "texts/erinnerung_texts.h"

namespace brv {
namespace {

using namespace std::chrono;
using E = Erinnerung;

constexpr int hm(int h, int m) {
  return h * 60 + m;
}

struct Span {
  int from, to;  // input from `from` up to, not including, `to`
};

DayBlock dayOf(std::initializer_list<Span> spans) {
  DayBlock b{};
  for (const Span& s : spans)
    for (int k = s.from; k < s.to; ++k) b[static_cast<std::size_t>(k)] = PcAn | Taste;
  return b;
}

Korrektur korrektur(const char* line) {
  const auto e = parseEintrag(line);
  EXPECT_TRUE(e && e->art == ArbeitszeitEintrag::Art::Korrektur) << line;
  return e ? e->korrektur : Korrektur{};
}

// The day's figures at `jetzt` and the reminder a fresh day gives for them.
TEST(Erinnerungen, WhichReminderTheRecordedDayCallsFor) {
  const struct {
    const char* what;
    DayBlock block;
    int jetzt;
    std::vector<Korrektur> korrekturen;
    int arbeitszeit, pausen;
    std::optional<E> erinnerung;
  } cases[] = {
      // Not yet six hours, but a quarter of an hour before six in a row.
      {"5:59 ohne Pause", dayOf({{hm(8, 0), hm(13, 59)}}), hm(14, 0), {}, hm(5, 59), 0, E::OhnePause},
      {"6:00 ohne Pause", dayOf({{hm(8, 0), hm(14, 0)}}), hm(14, 0), {}, hm(6, 0), 0, E::SechsStunden},
      {"6:00 mit 30 Minuten",
       dayOf({{hm(8, 0), hm(11, 0)}, {hm(11, 30), hm(14, 30)}}),
       hm(14, 30),
       {},
       hm(6, 0),
       30,
       std::nullopt},
      {"6:00 mit 20 Minuten",
       dayOf({{hm(8, 0), hm(11, 0)}, {hm(11, 20), hm(14, 20)}}),
       hm(14, 20),
       {},
       hm(6, 0),
       20,
       E::SechsStunden},
      // Two gaps of 14 minutes are neither breaks of the rule nor of the law: they are working time.
      {"6:00 mit zwei Lücken unter 15 Minuten",
       dayOf({{hm(8, 0), hm(10, 0)}, {hm(10, 14), hm(12, 0)}, {hm(12, 14), hm(14, 0)}}),
       hm(14, 0),
       {},
       hm(6, 0),
       0,
       E::SechsStunden},
      {"9:00 mit 30 Minuten",
       dayOf({{hm(7, 0), hm(12, 0)}, {hm(12, 30), hm(16, 30)}}),
       hm(16, 30),
       {},
       hm(9, 0),
       30,
       E::NeunStunden},
      {"9:00 mit 45 Minuten",
       dayOf({{hm(7, 0), hm(12, 0)}, {hm(12, 45), hm(16, 45)}}),
       hm(16, 45),
       {},
       hm(9, 0),
       45,
       std::nullopt},
      {"9:44 mit 45 Minuten",
       dayOf({{hm(7, 0), hm(12, 0)}, {hm(12, 45), hm(17, 29)}}),
       hm(17, 29),
       {},
       hm(9, 44),
       45,
       std::nullopt},
      {"9:45 mit 45 Minuten",
       dayOf({{hm(7, 0), hm(12, 0)}, {hm(12, 45), hm(17, 30)}}),
       hm(17, 30),
       {},
       hm(9, 45),
       45,
       E::ZehnStunden},
      // Several due at once: only the most urgent.
      {"9:45 ohne Pause", dayOf({{hm(7, 0), hm(16, 45)}}), hm(16, 45), {}, hm(9, 45), 0, E::ZehnStunden},
      // Bytes from the present minute on (a clock set back) have not happened yet.
      {"nach jetzt zählt nicht", dayOf({{hm(8, 0), hm(15, 0)}}), hm(13, 0), {}, hm(5, 0), 0, std::nullopt},
      // Corrections count as in the time sheet, but only up to now.
      {"+ Termin am Morgen",
       dayOf({{hm(10, 0), hm(14, 0)}}),
       hm(14, 0),
       {korrektur("2026-12-07 +08:00-10:00 Termin")},
       hm(6, 0),
       0,
       E::SechsStunden},
      {"+ Termin am Nachmittag",
       dayOf({{hm(8, 0), hm(12, 0)}}),
       hm(12, 0),
       {korrektur("2026-12-07 +12:00-16:00 Termin")},
       hm(4, 0),
       0,
       std::nullopt},
      {"− Spanne wird Pause",
       dayOf({{hm(8, 0), hm(14, 30)}}),
       hm(14, 30),
       {korrektur("2026-12-07 -11:00-11:30")},
       hm(6, 0),
       30,
       std::nullopt},
      {"nichts aufgezeichnet", DayBlock{}, hm(14, 0), {}, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ArbeitstagStand stand = arbeitstagStand(c.block, c.jetzt, c.korrekturen, regularDay());
    EXPECT_EQ(stand.arbeitszeit, c.arbeitszeit);
    EXPECT_EQ(stand.pausen, c.pausen);
    EXPECT_EQ(faelligeErinnerung(stand), c.erinnerung);
    Erinnerungsstand erzaehlt;
    const sys_days tag{2026y / 12 / 7};
    EXPECT_EQ(erzaehlt.pruefen(tag, stand), c.erinnerung);
    EXPECT_EQ(erzaehlt.pruefen(tag, stand), std::nullopt) << "a second time";
  }
}

// The law's figures, whatever the rule's Pause: gaps under 15 minutes are work, and the work in a
// row is the run since the last gap of 15 minutes, while no such gap has begun.
TEST(Erinnerungen, TheLawsWorkingTimeAndTheWorkInARow) {
  const struct {
    const char* what;
    DayBlock block;
    int jetzt;
    int arbeitszeit, pausen, amStueck;
    std::optional<E> erinnerung;
  } cases[] = {
      {"gaps of 10 minutes are work",
       dayOf({{hm(8, 0), hm(9, 50)}, {hm(10, 0), hm(11, 50)}, {hm(12, 0), hm(14, 0)}}), hm(14, 0), hm(6, 0),
       0, hm(6, 0), E::SechsStunden},
      {"5:44 in a row", dayOf({{hm(8, 0), hm(13, 44)}}), hm(13, 44), hm(5, 44), 0, hm(5, 44), std::nullopt},
      {"5:45 in a row", dayOf({{hm(8, 0), hm(13, 45)}}), hm(13, 45), hm(5, 45), 0, hm(5, 45), E::OhnePause},
      {"5:45 in a row after a break of 30 minutes", dayOf({{hm(7, 0), hm(8, 0)}, {hm(8, 30), hm(14, 15)}}),
       hm(14, 15), hm(6, 45), 30, hm(5, 45), E::OhnePause},
      {"a gap of 14 minutes does not end the run",
       dayOf({{hm(7, 0), hm(8, 0)}, {hm(8, 30), hm(11, 0)}, {hm(11, 14), hm(14, 15)}}), hm(14, 15), hm(6, 45),
       30, hm(5, 45), E::OhnePause},
      // 45 minutes of breaks, one of them in two parts of 15 minutes.
      {"a gap of 15 minutes ends it",
       dayOf({{hm(7, 0), hm(8, 0)}, {hm(8, 30), hm(11, 0)}, {hm(11, 15), hm(14, 15)}}), hm(14, 15), hm(6, 30),
       45, hm(3, 0), std::nullopt},
      {"14 minutes since the last input", dayOf({{hm(8, 0), hm(13, 50)}}), hm(14, 4), hm(5, 50), 0, hm(5, 50),
       E::OhnePause},
      {"15 minutes since the last input: a break", dayOf({{hm(8, 0), hm(13, 50)}}), hm(14, 5), hm(5, 50), 0,
       0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ArbeitstagStand stand = arbeitstagStand(c.block, c.jetzt, {}, regularDay());
    EXPECT_EQ(stand, (ArbeitstagStand{c.arbeitszeit, c.pausen, c.amStueck}));
    EXPECT_EQ(faelligeErinnerung(stand), c.erinnerung);
  }
  const ErinnerungsText t = erinnerungsText(E::OhnePause, {hm(6, 30), hm(0, 30), hm(5, 45)});
  EXPECT_EQ(t.titel, "Seit 5:45 Std. ohne Pause – Zeit für eine Pause");
  EXPECT_TRUE(t.text.starts_with("Arbeitszeit heute 6:30 Std., Pausen 0:30 Std. ")) << t.text;
}

// The reminder for a break comes a quarter of an hour before six hours in a row, the six-hour one
// at its minute; one told does not count the other as told unless that was due too.
TEST(Erinnerungen, TheBreakReminderBesideTheOthers) {
  const sys_days montag{2026y / 12 / 7};
  Erinnerungsstand erzaehlt;
  std::vector<std::pair<int, E>> told;
  for (int a = hm(5, 30); a <= hm(6, 30); ++a)  // no break at all
    if (const auto e = erzaehlt.pruefen(montag, {a, 0, a})) told.emplace_back(a, *e);
  const std::vector<std::pair<int, E>> expected = {{hm(5, 45), E::OhnePause}, {hm(6, 0), E::SechsStunden}};
  EXPECT_EQ(told, expected);

  // A break of 20 minutes after two hours: six hours come first, the long run after them later.
  const sys_days dienstag = montag + days{1};
  EXPECT_EQ(erzaehlt.pruefen(dienstag, {hm(6, 0), 20, hm(4, 0)}), E::SechsStunden);
  EXPECT_EQ(erzaehlt.pruefen(dienstag, {hm(7, 45), 20, hm(5, 45)}), E::OhnePause);
  EXPECT_EQ(erzaehlt.pruefen(dienstag, {hm(9, 0), 20, hm(7, 0)}), E::NeunStunden);

  // Both due at once: the six-hour one, and the other counts as told.
  const sys_days mittwoch = montag + days{2};
  EXPECT_EQ(erzaehlt.pruefen(mittwoch, {hm(6, 10), 0, hm(6, 10)}), E::SechsStunden);
  EXPECT_EQ(erzaehlt.pruefen(mittwoch, {hm(6, 11), 0, hm(6, 11)}), std::nullopt);
}

// A day's course minute by minute: each reminder once, at its minute; the next day starts afresh.
TEST(Erinnerungen, EachOnceADayAndAfreshTheNextDay) {
  const sys_days montag{2026y / 12 / 7};
  Erinnerungsstand erzaehlt;
  auto at = [&](sys_days tag, int arbeitszeit, int pausen) {
    return erzaehlt.pruefen(tag, ArbeitstagStand{arbeitszeit, pausen});
  };
  std::vector<std::pair<int, E>> told;
  for (int a = hm(5, 50); a <= hm(10, 30); ++a) {
    const int pausen = a < hm(7, 0) ? 0 : 30;  // a break of 30 minutes after the first reminder
    if (const auto e = at(montag, a, pausen)) told.emplace_back(a, *e);
  }
  const std::vector<std::pair<int, E>> expected = {
      {hm(6, 0), E::SechsStunden}, {hm(9, 0), E::NeunStunden}, {hm(9, 45), E::ZehnStunden}};
  EXPECT_EQ(told, expected);

  // The next day: the same figures give the reminder again.
  EXPECT_EQ(at(montag + days{1}, hm(6, 0), 0), E::SechsStunden);
  EXPECT_EQ(at(montag + days{1}, hm(6, 1), 0), std::nullopt);
  // The most urgent told first leaves nothing lesser for later that day.
  EXPECT_EQ(at(montag + days{2}, hm(9, 50), 0), E::ZehnStunden);
  EXPECT_EQ(at(montag + days{2}, hm(9, 51), 0), std::nullopt);
}

// At start-up what is already due was an earlier run's to tell; what comes later is told.
TEST(Erinnerungen, WhatWasDueAtStartIsNotToldAgain) {
  const sys_days tag{2026y / 12 / 7};
  Erinnerungsstand erzaehlt;
  erzaehlt.alsErzaehltNehmen(tag, {hm(6, 30), 0});
  EXPECT_EQ(erzaehlt.pruefen(tag, {hm(6, 31), 0}), std::nullopt);
  EXPECT_EQ(erzaehlt.pruefen(tag, {hm(9, 0), 0}), E::NeunStunden);
  // Nothing due at start: the first limit comes as on any day.
  Erinnerungsstand frisch;
  frisch.alsErzaehltNehmen(tag, {hm(2, 0), 0});
  EXPECT_EQ(frisch.pruefen(tag, {hm(6, 0), 0}), E::SechsStunden);
}

// Read from the data folder, today's figures are the law's ones of the time sheet's hints, with
// today's corrections and not another day's, whatever the rule's Pause; the row keeps the rule's.
TEST(Erinnerungen, ReadTodayAsTheHintsCountIt) {
  fake::FakeFileSystem fs;
  const std::string year = Jahresdatei("/prog/", 2026);
  fs.files[year].assign(kYearFileSize, 0);
  const int doy = dayOfYear(2026, 12, 7);
  const DayBlock recorded = dayOf({{hm(9, 0), hm(11, 0)}, {hm(11, 10), hm(12, 0)}, {hm(13, 0), hm(15, 0)}});
  for (int m = 0; m < kMinutesPerDay; ++m)
    fs.files[year][dayOffset(doy) + static_cast<std::size_t>(m)] = recorded[static_cast<std::size_t>(m)];
  const std::string eintraege =
      "# Dezember\n2026-12-07 +07:30-09:00 Fahrt\n2026-12-07 -14:00-14:20 privat\n2026-12-08 +15:00-20:00\n";
  fs.files[arbeitszeitDatei("/prog/", 2026)].assign(eintraege.begin(), eintraege.end());

  const DayClockSource regular = [](year_month_day) { return regularDay(); };
  const auto stand = leseArbeitstagStand(fs, "/prog/", {2026, 12, 7, 15, 10, 0}, regular);
  ASSERT_TRUE(stand);
  // 07:30-15:00 less the breaks of at least 15 minutes: 12:00-13:00 and 14:00-14:20; the last run
  // from 14:20 goes on (the last input 10 minutes back).
  EXPECT_EQ(*stand, (ArbeitstagStand{hm(7, 30) - hm(1, 20), hm(1, 20), 40}));

  ArbeitszeitSettings settings;
  settings.rule.pause = 10;  // the window's breaks count from 10 minutes, the law's from 15
  Zeitblatt sheet;
  std::string error;
  ASSERT_TRUE(readZeitblatt(fs, {"/prog/"}, settings, sys_days{2026y / 12 / 7}, sys_days{2026y / 12 / 7},
                            sys_days{2026y / 12 / 7}, sheet, error, regular))
      << error;
  ASSERT_EQ(sheet.tage.size(), 1u);
  ASSERT_TRUE(sheet.tage[0].az.worked);
  EXPECT_EQ(sheet.tage[0].az.worked->arbeitszeit, hm(7, 30) - hm(1, 30));

  // A year file that cannot be read gives no figures (no reminder from a guess).
  fs.failRead = "Input/output error";
  EXPECT_FALSE(leseArbeitstagStand(fs, "/prog/", {2026, 12, 7, 16, 0, 0}, regular));
}

}  // namespace
}  // namespace brv
