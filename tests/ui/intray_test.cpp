// The tray icon's object: its tip and menu, what the mouse on the icon does, and the information box.

#include <QAction>
#include <QtTest>

#include "fakes/recording_boxes.h"
#include "shared/settings.h"
#include "tray/intray.h"

using namespace brv;

class InTrayTest : public QObject {
  Q_OBJECT

 private slots:
  void formStartPutsUpTheIconWithTipAndMenu() {
    InTray tray;
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    QCOMPARE(tray.LName(), QStringLiteral("Brenvo"));
    QCOMPARE(tray.VName(), QStringLiteral("Brenvolat.exe"));
    QVERIFY(tray.trayIcon());
    QCOMPARE(tray.trayIcon()->toolTip(), QStringLiteral("Brenvolat  starten"));
    QCOMPARE(tray.trayIcon()->contextMenu(), tray.mnuDatei());
    QCOMPARE(tray.mnuDatei()->title(), QStringLiteral("Alles"));
    const QList<QAction*> actions = tray.mnuDatei()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions[0]->text(), QStringLiteral("Info"));
  }

  void mouseOnTheIcon() {
    InTray tray;
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    int starts = 0;
    tray.setViewerStarter([&] { ++starts; });
    // A double click arrives as the press of its first click, then the double click itself.
    tray.onActivated(QSystemTrayIcon::Trigger);
    tray.onActivated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(starts, 1);
    QCOMPARE(tray.lblStatus(), QStringLiteral("Linksklick"));
    tray.onActivated(QSystemTrayIcon::MiddleClick);
    tray.onActivated(QSystemTrayIcon::Context);
    QCOMPARE(starts, 1);
    QCOMPARE(tray.lblStatus(), QStringLiteral("Rechtsklick"));
  }

  void infoEntryShowsTheInformationBox() {
    Var_Setzen("/home/anna/brenvolat");
    fake::ScopedBoxes boxes;
    InTray tray;
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    tray.mnuDatei()->actions()[0]->trigger();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    const auto& box = boxes.boxes.shown[0];
    QCOMPARE(box.title, QStringLiteral("Brenvolat     -    INFO"));
    QCOMPARE(box.icon, MsgIcon::Information);
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Pfad:  /home/anna/brenvolat/"));
    QCOMPARE(lines[1], QStringLiteral("       Version   4.3.23"));
    QCOMPARE(lines[2], QStringLiteral("      vom  17.03.2004"));
    QVERIFY(lines[3].startsWith(QStringLiteral("    www.")));
    QVERIFY(!lines[4].isEmpty());
  }
};

QTEST_MAIN(InTrayTest)
#include "intray_test.moc"
