// The program's reminders after each written minute: the settings file read again when it changes,
// a limit reached before the start not told again, the next one told, and a reminder no notification
// service took handed on for the tray.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/erinnerungs_dienst.h"
#include "fakes/fakes.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

// Monday 7 December 2026: input from 08:00 up to, not including, `bis` (minute of the day).
void recordUntil(fake::FakeFileSystem& fs, int bis) {
  std::vector<std::uint8_t>& year = fs.files[Jahresdatei("/prog/", 2026)];
  year.resize(kYearFileSize, 0);
  const std::uint64_t day = dayOffset(dayOfYear(2026, 12, 7));
  for (int m = 8 * 60; m < bis; ++m) year[day + static_cast<std::uint64_t>(m)] = PcAn | Taste;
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
  void settings(const char* erinnerungen) {
    std::ofstream(ini()) << "[Arbeitszeit]\nErinnerungen=" << erinnerungen << "\n";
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

 public:
  ErinnerungsDienstTest() { QVERIFY(dir_.isValid()); }
};

}  // namespace brv

QTEST_GUILESS_MAIN(brv::ErinnerungsDienstTest)
#include "erinnerungs_dienst_test.moc"
