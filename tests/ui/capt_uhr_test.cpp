// The caption clock: the caption it writes each second, and a target window that is gone.

#include <QtTest>

#include "caption/capt_uhr.h"
#include "fakes/fakes.h"
#include "texts/clock_caption.h"

using namespace brv;

class CaptUhrTest : public QObject {
  Q_OBJECT

  fake::FakeClock clock;

 private slots:
  void captions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one word, Pos 5") << "Fenster" << 5 << "Fenster      09:05:07";
    QTest::newRow("three words") << "Brenvolat Jahres Diagramm" << 2 << "Brenvolat   09:05:07";
    QTest::newRow("Pos 0") << "Fenster" << 0 << "Fenster 09:05:07";
    QTest::newRow("leading blank") << " Fenster" << 0 << " 09:05:07";
    QTest::newRow("umlaut") << QStringLiteral("Übersicht jetzt") << 1
                            << QStringLiteral("Übersicht  09:05:07");
  }
  void captions() {
    QFETCH(QString, caption);
    QFETCH(int, pos);
    QFETCH(QString, expected);
    QWidget target;
    target.setWindowTitle(caption);
    CaptUhr uhr(clock);
    clock.t = {2004, 5, 20, 9, 5, 7};
    uhr.Start(&target, pos);
    QVERIFY(uhr.Timer1().isActive());
    QCOMPARE(uhr.Timer1().interval(), 1000);
    uhr.Timer1_Timer();
    QCOMPARE(target.windowTitle(), expected);
    // A second later only the time changes.
    clock.t.second = 8;
    uhr.Timer1_Timer();
    expected.replace(QStringLiteral("09:05:07"), QStringLiteral("09:05:08"));
    QCOMPARE(target.windowTitle(), expected);
  }

  void theTimerRewritesTheCaption() {
    QWidget target;
    target.setWindowTitle(QStringLiteral("Uhr"));
    CaptUhr uhr(clock);
    clock.t = {2004, 5, 20, 23, 59, 59};
    uhr.Start(&target, 1);
    QTRY_COMPARE_WITH_TIMEOUT(target.windowTitle(), QStringLiteral("Uhr  23:59:59"), 3000);
    uhr.Unload();
    QVERIFY(!uhr.Timer1().isActive());
  }

  void aClosedTargetReadsEmptyAndTheClockGoesOn() {
    auto target = std::make_unique<QWidget>();
    CaptUhr uhr(clock);
    uhr.Start(target.get(), 3);
    target.reset();
    uhr.Timer1_Timer();
    QVERIFY(uhr.Timer1().isActive());
    QVERIFY(uhr.target() == nullptr);
    // Started again for another window, it writes there.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Neu da"));
    uhr.Start(&other, 0);
    uhr.Timer1_Timer();
    QVERIFY(other.windowTitle().startsWith(QStringLiteral("Neu ")));
  }

  void readsAtMost254CharactersAndStopsAtAZero() {
    QCOMPARE(clockCaption(std::string(300, 'x'), 0, 1, 2, 3), std::string(254, 'x') + " 01:02:03");
    QCOMPARE(clockCaption(std::string("ab\0cd ef", 8), 0, 1, 2, 3), std::string("ab 01:02:03"));
    QCOMPARE(clockCaption("", -4, 0, 0, 0), std::string(" 00:00:00"));
  }
};

QTEST_MAIN(CaptUhrTest)
#include "capt_uhr_test.moc"
