// The tray icon's object: its tip and menu, what the mouse on the icon does, and the information box.

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

#include "fakes/recording_boxes.h"
#include "shared/settings.h"
#include "tray/intray.h"

using namespace brv;

namespace {
// Hosts the test switches on and off.
class FakeHosts final : public TrayHostWatch {
 public:
  bool sni = false;
  bool xembed = false;
  bool statusNotifierHost() override { return sni; }
  bool xembedHost() override { return xembed; }
};
}  // namespace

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

  // Keys and mouse apart (X11): the five lines alone; any other session adds what it records.
  void informationBoxNamesWhatTheSessionRecords_data() {
    QTest::addColumn<InputRecording>("recording");
    QTest::addColumn<QString>("sixth");
    QTest::newRow("keys and mouse") << InputRecording::KeysAndMouse << QString();
    QTest::newRow("any input") << InputRecording::AnyInput
                               << QStringLiteral(
                                      "Tastatur und Maus werden zusammen aufgezeichnet, nicht getrennt.");
    QTest::newRow("none")
        << InputRecording::None
        << QStringLiteral("Aufgezeichnet werden nur Einschaltzeit und Online-Zeit, nicht Tastatur und Maus.");
  }
  void informationBoxNamesWhatTheSessionRecords() {
    QFETCH(InputRecording, recording);
    QFETCH(QString, sixth);
    Var_Setzen("/home/anna/brenvolat");
    fake::ScopedBoxes boxes;
    InTray tray;
    tray.setRecording(recording);
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    tray.mnuInfo_Click();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    const QStringList lines = boxes.boxes.shown[0].text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), sixth.isEmpty() ? 5 : 6);
    QCOMPARE(lines[0], QStringLiteral("Pfad:  /home/anna/brenvolat/"));
    if (!sixth.isEmpty()) QCOMPARE(lines[5], sixth);
  }

  // "Info" chosen again while its box is open brings that box forward; one box, not two. Once it is
  // closed, the entry opens a new one.
  void infoChosenTwiceShowsOneBox() {
    Var_Setzen("/home/anna/brenvolat");
    InTray tray;
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    const auto openBoxes = [] {
      QList<QMessageBox*> open;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible()) open << box;
      }
      return open;
    };
    QAction* info = tray.mnuDatei()->actions().value(0);
    QVERIFY(info);
    info->trigger();
    QCOMPARE(openBoxes().size(), 1);
    QMessageBox* first = openBoxes()[0];
    QCOMPARE(first->windowTitle(), QStringLiteral("Brenvolat     -    INFO"));
    info->trigger();
    QCOMPARE(openBoxes().size(), 1);
    QCOMPARE(openBoxes()[0], first);

    const QPointer<QMessageBox> gone(first);
    first->accept();
    QTRY_VERIFY(!gone);  // deleted once closed
    info->trigger();
    QCOMPARE(openBoxes().size(), 1);
    openBoxes()[0]->accept();
    QTRY_VERIFY(openBoxes().isEmpty());
  }

  // Qt chooses the kind of icon when the first one is made: no icon before a host is there.
  void theIconWaitsForAHost_data() {
    QTest::addColumn<bool>("sni");
    QTest::newRow("StatusNotifierItem host") << true;
    QTest::newRow("XEmbed tray") << false;
  }
  void theIconWaitsForAHost() {
    QFETCH(bool, sni);
    FakeHosts hosts;
    InTray tray;
    tray.setHostWatch(&hosts);
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    QVERIFY(!tray.trayIcon());
    QVERIFY(!tray.hasIcon());
    tray.showTrayMessage(QStringLiteral("Brenvolat"), QStringLiteral("Fehler"));  // kept for later
    emit hosts.hostAppeared();  // a name came up, but no host yet
    QVERIFY(!tray.trayIcon());

    (sni ? hosts.sni : hosts.xembed) = true;
    emit hosts.hostAppeared();
    QVERIFY(tray.trayIcon());
    QCOMPARE(tray.trayIcon()->toolTip(), QStringLiteral("Brenvolat  starten"));
    QCOMPARE(tray.trayIcon()->contextMenu(), tray.mnuDatei());
    QVERIFY(tray.hasIcon());
    QSystemTrayIcon* icon = tray.trayIcon();
    emit hosts.hostAppeared();
    QCOMPARE(tray.trayIcon(), icon);  // one icon

    // The host the icon uses goes away: the user can no longer reach the viewer through it, even
    // if a host of the other kind is there.
    (sni ? hosts.sni : hosts.xembed) = false;
    (sni ? hosts.xembed : hosts.sni) = true;
    QVERIFY(!tray.hasIcon());
  }

  void aHostAtStartGetsTheIconAtOnce() {
    FakeHosts hosts;
    hosts.xembed = true;
    InTray tray;
    tray.setHostWatch(&hosts);
    tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe"));
    QVERIFY(tray.trayIcon());
    QVERIFY(tray.hasIcon());
  }
};

QTEST_MAIN(InTrayTest)
#include "intray_test.moc"
