// The program's reminders after each written minute: the settings file read again when it changes,
// a limit reached before the start not told again, the next one told, and a reminder no notification
// service took handed on for the tray.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/erinnerungs_dienst.h"
#include "fakes/fakes.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

// Monday 7 December 2026: input from `von` up to, not including, `bis` (minutes of the day).
void record(fake::FakeFileSystem& fs, int von, int bis) {
  std::vector<std::uint8_t>& year = fs.files[Jahresdatei("/prog/", 2026)];
  year.resize(kYearFileSize, 0);
  const std::uint64_t day = dayOffset(dayOfYear(2026, 12, 7));
  for (int m = von; m < bis; ++m) year[day + static_cast<std::uint64_t>(m)] = PcAn | Taste;
}
void recordUntil(fake::FakeFileSystem& fs, int bis) {
  record(fs, 8 * 60, bis);
}

struct Sent {
  QString titel;
  std::function<void()> undelivered;
};

}  // namespace

class ErinnerungsDienstTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::string ini() const { return (dir_.path() + QStringLiteral("/brenvolat.ini")).toStdString(); }
  void settings(const char* erinnerungen, const char* more = "") {
    std::ofstream(ini()) << "[Arbeitszeit]\nErinnerungen=" << erinnerungen << "\n" << more;
  }

 private slots:
  // Started at 14:31 after 6:31 without a break: that limit was the earlier run's to tell; 9:00 is
  // told, once, and what no service took goes to the tray.
  void aRestartTellsOnlyTheNextLimit() {
    settings("ja");
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    std::vector<Sent> sent;
    ErinnerungsDienst dienst(fs, clock, "/prog/", ini(),
                             [&](const QString& t, const QString&, std::function<void()> u) {
                               sent.push_back({t, std::move(u)});
                             });
    QSignalSpy tray(&dienst, &ErinnerungsDienst::tellUser);

    recordUntil(fs, 14 * 60 + 31);
    clock.t = {2026, 12, 7, 14, 31, 0};
    dienst.minuteWritten();
    QVERIFY(sent.empty());

    recordUntil(fs, 17 * 60);
    clock.t = {2026, 12, 7, 17, 0, 0};
    dienst.minuteWritten();
    dienst.minuteWritten();  // the same minute again: nothing
    clock.t = {2026, 12, 7, 17, 1, 0};
    dienst.minuteWritten();
    QCOMPARE(sent.size(), std::size_t{1});
    QCOMPARE(sent[0].titel, QStringLiteral("9 Stunden Arbeit – Zeit für eine Pause"));
    QCOMPARE(tray.count(), 0);
    sent[0].undelivered();
    QCOMPARE(tray.count(), 1);
    QCOMPARE(tray.at(0).at(0).toString(), sent[0].titel);
    QVERIFY(tray.at(0).at(1).toString().startsWith(
        QStringLiteral("Arbeitszeit heute 9:00 Std., Pausen 0:00 Std.")));
  }

  // Off: nothing at six hours. The file switched to ja while running is read at the next minute, and
  // the limit already reached is told at once.
  void switchedOnWhileRunning() {
    settings("nein");
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    std::vector<Sent> sent;
    ErinnerungsDienst dienst(fs, clock, "/prog/", ini(),
                             [&](const QString& t, const QString&, std::function<void()> u) {
                               sent.push_back({t, std::move(u)});
                             });
    recordUntil(fs, 8 * 60 + 5);
    clock.t = {2026, 12, 7, 8, 5, 0};
    dienst.minuteWritten();
    recordUntil(fs, 14 * 60 + 10);
    clock.t = {2026, 12, 7, 14, 10, 0};
    dienst.minuteWritten();
    QVERIFY(sent.empty());

    settings("ja");
    clock.t = {2026, 12, 7, 14, 11, 0};
    dienst.minuteWritten();
    QCOMPARE(sent.size(), std::size_t{1});
    QCOMPARE(sent[0].titel, QStringLiteral("6 Stunden Arbeit – Zeit für eine Pause"));
  }

  // The limits are the law's whatever the settings' Pause: with Pause=5, gaps of 10 minutes are work
  // (six hours at 14:00, not at 14:20 as the row counts); with Pause=60 a lunch of 50 minutes is a
  // break (no ten-hour reminder at 16:45, as the row's 9:45 would give).
  void thePauseSettingDoesNotMoveTheLimits() {
    const struct {
      const char* pause;
      std::vector<std::pair<int, int>> spans;  // input, minutes of the day
      QStringList told;                        // "HH:MM title", from 08:01 to 17:30
    } cases[] = {
        {"Pause=5\n",
         {{8 * 60, 9 * 60 + 50}, {10 * 60, 11 * 60 + 50}, {12 * 60, 17 * 60 + 30}},
         {QStringLiteral("13:45 Seit 5:45 Std. ohne Pause – Zeit für eine Pause"),
          QStringLiteral("14:00 6 Stunden Arbeit – Zeit für eine Pause"),
          QStringLiteral("17:00 9 Stunden Arbeit – Zeit für eine Pause")}},
        {"Pause=60\n", {{7 * 60, 12 * 60}, {12 * 60 + 50, 17 * 60 + 30}}, {}},
    };
    for (const auto& c : cases) {
      settings("ja", c.pause);
      fake::FakeFileSystem fs;
      fake::FakeClock clock;
      QStringList told;
      QString now;
      ErinnerungsDienst dienst(
          fs, clock, "/prog/", ini(),
          [&](const QString& t, const QString&, std::function<void()>) { told << now + ' ' + t; });
      for (int m = 8 * 60 + 1; m <= 17 * 60 + 30; ++m) {
        for (const auto& [von, bis] : c.spans) record(fs, von, std::min(bis, m));
        clock.t = {2026, 12, 7, m / 60, m % 60, 0};
        now = QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar('0')).arg(m % 60, 2, 10, QChar('0'));
        dienst.minuteWritten();
      }
      QCOMPARE(told, c.told);
    }
  }

 public:
  ErinnerungsDienstTest() { QVERIFY(dir_.isValid()); }
};

}  // namespace brv

QTEST_GUILESS_MAIN(brv::ErinnerungsDienstTest)
#include "erinnerungs_dienst_test.moc"
