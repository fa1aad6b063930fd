// The settings window: bad values refused with their reason as they are typed; saving a prepared
// file gives the expected file (comments, unknown keys and order kept); Abbrechen and Escape write
// nothing; a file that is not text is not overwritten, a write failure is told; a hand edit of the
// file and a save redraw the open working-time window; the start with the session switched for a
// packaged program and a make install in a temporary home; Ctrl+E in the month window.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "fakes/recording_urls.h"
#include "month/frm_grafik.h"
#include "posixfs/posix_file_system.h"
#include "settings/frm_einstellungen.h"
#include "shared/about.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"

using namespace brv;

namespace {

using F = SettingsField;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

// Replaces the text of `edit` by keys, as a user does: select all, then type.
void type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

}  // namespace

class FrmEinstellungenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> home;
  PosixFileSystem posix;
  QString ini() const { return home->filePath(QStringLiteral("config/brenvolat/brenvolat.ini")); }
  QString userEntry() const {
    return home->filePath(QStringLiteral("config/autostart/") + QString::fromLatin1(kApplicationId) +
                          QStringLiteral(".desktop"));
  }
  QString systemEntry() const {
    return home->filePath(QStringLiteral("xdg/autostart/") + QString::fromLatin1(kApplicationId) +
                          QStringLiteral(".desktop"));
  }
  std::unique_ptr<frmEinstellungen> openWindow() {
    auto w = std::make_unique<frmEinstellungen>(posix);
    w->open();
    w->activateWindow();
    // Enter and Escape are shortcuts of the active window.
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("the settings window did not become active");
    return w;
  }

 private slots:
  void init() {
    Var_Setzen("/prog");
    home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home->filePath(QStringLiteral("xdg"))));
  }

  void badValuesAreRefusedWithTheirReason_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* name, F f, const char* value, const char* reason) {
      QTest::newRow(name) << static_cast<int>(f) << QString::fromUtf8(value) << QString::fromUtf8(reason);
    };
    row("pause 0", F::Pause, "0", "keine ganze Zahl von 1 bis 1440 (Minuten)");
    row("pause text", F::Pause, "15 min", "keine ganze Zahl von 1 bis 1440 (Minuten)");
    row("soll without minutes", F::Mi, "8", "keine Dauer in der Form H:MM von 0:00 bis 24:00");
    row("soll over a day", F::So, "24:01", "keine Dauer in der Form H:MM von 0:00 bis 24:00");
    row("free day that does not exist", F::FreieTage, "24.12., 30.02.", "30.02.");
    row("balance without sign form", F::SaldoStart, "3,5", "kein Saldo in der Form +H:MM oder -H:MM");
    row("balance without its day", F::SaldoStart, "+3:30", "Saldo_Start gilt nur zusammen mit Saldo_ab");
    row("day in German form", F::SaldoAb, "01.01.2026", "kein Datum in der Form JJJJ-MM-TT");
    row("balance a century back", F::SaldoAb, "1926-01-01", "liegt nicht in den Jahren 2000 bis 2099");
    row("leave in quarters", F::Urlaubstage, "27,25", "keine Zahl von Tagen von 0 bis 366");
  }
  void badValuesAreRefusedWithTheirReason() {
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    fake::ScopedBoxes boxes;
    auto w = openWindow();
    const auto f = static_cast<F>(field);
    QVERIFY(w->cmdSpeichern->isEnabled());
    type(w->field(f), value);
    QVERIFY2(w->reason(f)->text().contains(reason), qPrintable(w->reason(f)->text()));
    QVERIFY(w->reason(f)->isVisible());
    QVERIFY(!w->cmdSpeichern->isEnabled());
    // The field tells a screen reader the same.
    QCOMPARE(w->field(f)->accessibleDescription(), w->reason(f)->text());
    // Enter does not save while a field is bad, and nothing is written.
    QTest::keyClick(w->field(f), Qt::Key_Return);
    QVERIFY(!QFile::exists(ini()));
    type(w->field(f), QString());
    QCOMPARE(w->reason(f)->text(), QString());
    QVERIFY(w->cmdSpeichern->isEnabled());
  }

  void savingKeepsCommentsUnknownKeysAndOrder() {
    writeFile(ini(),
              "# Meine Arbeitszeit\n"
              "[Arbeitszeit]\n"
              "soll = 8:00\n"
              "; Freitag kurz\n"
              "FR=6:00\n"
              "Pause=abc\n"
              "Kantine=ja\n"
              "\n"
              "[Notizen]\n"
              "text=bleibt\n");
    fake::ScopedBoxes boxes;
    auto w = openWindow();
    // The bad line is shown as its default, and said so.
    QCOMPARE(w->field(F::Pause)->text(), QStringLiteral("15"));
    QCOMPARE(w->field(F::Mo)->text(), QStringLiteral("8:00"));
    QCOMPARE(w->field(F::Fr)->text(), QStringLiteral("6:00"));
    QVERIFY(!w->lblDatei->text().isEmpty());
    QCOMPARE(boxes.boxes.shown.size(), std::size_t{1});
    QVERIFY(boxes.boxes.shown[0].text.contains(QStringLiteral("Kantine")));
    // By keys: Friday 5:30, Saturday 2:00, Bundesland Bayern, the reminders on.
    type(w->field(F::Fr), QStringLiteral("5:30"));
    type(w->field(F::Sa), QStringLiteral("2:00"));
    w->cboBundesland->setFocus();
    QTest::keyClick(w->cboBundesland, Qt::Key_Down);
    QTest::keyClick(w->cboBundesland, Qt::Key_Down);
    QCOMPARE(w->cboBundesland->currentData().toString(), QStringLiteral("BY"));
    w->chkErinnerungen->setFocus();
    QTest::keyClick(w->chkErinnerungen, Qt::Key_Space);
    QVERIFY(w->chkErinnerungen->isChecked());
    QTest::keyClick(w->field(F::Sa), Qt::Key_Return);  // Enter: the default button, Speichern
    QVERIFY(!w->isVisible());
    QCOMPARE(readAll(ini()), QByteArray("# Meine Arbeitszeit\n"
                                        "[Arbeitszeit]\n"
                                        "soll = 8:00\n"
                                        "; Freitag kurz\n"
                                        "FR=5:30\n"
                                        "Pause=15\n"
                                        "Kantine=ja\n"
                                        "Sa=2:00\n"
                                        "Bundesland=BY\n"
                                        "Erinnerungen=ja\n"
                                        "\n"
                                        "[Notizen]\n"
                                        "text=bleibt\n"));
  }

  void cancelAndEscapeWriteNothing() {
    const QByteArray before = "[Arbeitszeit]\nPause=20\n";
    writeFile(ini(), before);
    for (const bool escape : {false, true}) {
      fake::ScopedBoxes boxes;
      auto w = openWindow();
      type(w->field(F::Pause), QStringLiteral("30"));
      if (escape) {
        QTest::keyClick(w->field(F::Pause), Qt::Key_Escape);
      } else {
        w->cmdAbbrechen->setFocus();
        QTest::keyClick(w->cmdAbbrechen, Qt::Key_Space);
      }
      QVERIFY(!w->isVisible());
      QCOMPARE(readAll(ini()), before);
      QCOMPARE(QDir(QFileInfo(ini()).path()).entryList(QDir::Files).size(), 1);  // no temporary file left
    }
  }

  void aFileThatIsNotTextIsNotOverwritten() {
    const QByteArray binary("[Arbeitszeit]\nPause=20\n\0\x01\x02", 25);
    writeFile(ini(), binary);
    fake::ScopedBoxes boxes;
    auto w = openWindow();
    QVERIFY(!w->lblDatei->text().isEmpty());
    type(w->field(F::Pause), QStringLiteral("30"));
    QVERIFY(!w->save());
    QCOMPARE(readAll(ini()), binary);
    QVERIFY(w->isVisible());
    QVERIFY(boxes.boxes.shown.back().text.contains(QStringLiteral("keine lesbare Textdatei")));
  }

  // A settings file written on Windows (Windows-1252, CR LF): the free day's name shows as written;
  // saving another key keeps it byte for byte; a name Windows-1252 cannot hold is refused in German
  // and the file stays as it was.
  void aWindowsFileKeepsItsEncoding() {
    const QByteArray windows(
        "; f\xFCr Windows\r\n[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Br\xFC"
        "ckentag\r\nPause=20\r\n");
    writeFile(ini(), windows);
    fake::ScopedBoxes boxes;
    auto w = openWindow();
    QCOMPARE(w->field(F::FreieTage)->text(), QStringLiteral("2026-06-05 Brückentag"));
    type(w->field(F::Pause), QStringLiteral("30"));
    QVERIFY(w->save());
    QCOMPARE(readAll(ini()), QByteArray(windows).replace("Pause=20", "Pause=30"));
    QVERIFY(boxes.boxes.shown.empty());

    const QByteArray saved = readAll(ini());
    w = openWindow();
    // Pasted: QTest types Latin-1 only.
    w->field(F::FreieTage)->setText(QStringLiteral("2026-06-05 Brückentag, 2026-07-01 Łódź"));
    QVERIFY(!w->save());
    QVERIFY(w->isVisible());
    QCOMPARE(readAll(ini()), saved);
    QCOMPARE(boxes.boxes.shown.size(), std::size_t{1});
    QVERIFY2(boxes.boxes.shown[0].text.contains(
                 QStringLiteral("in Windows-1252 geschrieben, und darin gibt es das Zeichen \"Ł\" nicht")),
             qPrintable(boxes.boxes.shown[0].text));
    QCOMPARE(QDir(QFileInfo(ini()).path()).entryList(QDir::Files).size(), 1);  // no temporary file left
  }

  void aWriteFailureIsToldAndTheWindowStays() {
    // The settings folder cannot be made: a file stands where it would be.
    writeFile(home->filePath(QStringLiteral("config/brenvolat")), "kein Ordner");
    fake::ScopedBoxes boxes;
    auto w = openWindow();
    type(w->field(F::Pause), QStringLiteral("30"));
    QVERIFY(!w->save());
    QVERIFY(w->isVisible());
    QCOMPARE(w->field(F::Pause)->text(), QStringLiteral("30"));
    QVERIFY2(boxes.boxes.shown.back().text.startsWith(
                 QStringLiteral("Die Einstellungen können nicht gespeichert")),
             qPrintable(boxes.boxes.shown.back().text));
  }

  // A hand edit (an editor that writes a new file and renames it over the old one) while the
  // working-time window is open redraws it; so does a save in the settings window, at once.
  void handEditAndSaveRedrawTheWorkTimeWindow() {
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    fake::FakeUserName user;
    clock.t = {2026, 1, 20, 10, 0, 0};
    fs.files["/prog/Brvo_26.log"].assign(kYearFileSize, 0);
    writeFile(ini(), "[Arbeitszeit]\n");
    fake::ScopedBoxes boxes;
    ViewerWindows viewers(fs, clock, user);
    viewers.showWorkTimeWindow(2026, 1);
    frmArbeitszeit* work = viewers.workTimeWindow();
    QVERIFY(work);
    const auto row6 = [&] { return QString::fromStdString(work->table().rows[5].feiertag); };
    QCOMPARE(row6(), QString());
    writeFile(ini() + QStringLiteral(".neu"), "[Arbeitszeit]\nBundesland=BY\n");
    QCOMPARE(std::rename(qPrintable(ini() + QStringLiteral(".neu")), qPrintable(ini())), 0);
    QTRY_COMPARE_WITH_TIMEOUT(row6(), QStringLiteral("Heilige Drei Könige"), 5000);

    // The settings window, opened by the working-time window's button; its save (Bundesland none)
    // and the working-time window follows at once.
    QVERIFY(!viewers.settingsWindow());
    auto* button = work->findChild<QPushButton*>(QStringLiteral("cmdEinstellungen"));
    QVERIFY(button);
    button->click();
    frmEinstellungen* settings = viewers.settingsWindow();
    QVERIFY(settings);
    QCOMPARE(settings->cboBundesland->currentData().toString(), QStringLiteral("BY"));
    settings->cboBundesland->setCurrentIndex(0);
    QVERIFY(settings->save());
    QCOMPARE(row6(), QString());
    QCOMPARE(readAll(ini()), QByteArray("[Arbeitszeit]\nBundesland=\n"));
  }

  void autostartForAPackagedProgram() {
    const QByteArray system =
        "[Desktop Entry]\nType=Application\nName=Brenvolat\nExec=/usr/bin/brenvolat\n"
        "X-GNOME-Autostart-enabled=true\n";
    writeFile(systemEntry(), system);
    fake::ScopedBoxes boxes;
    {
      auto w = openWindow();
      QVERIFY(w->chkAutostart->isChecked());
      w->chkAutostart->setFocus();
      QTest::keyClick(w->chkAutostart, Qt::Key_Space);
      QVERIFY(w->save());
    }
    QVERIFY2(readAll(userEntry()).contains("\nHidden=true\n"), readAll(userEntry()).constData());
    QCOMPARE(readAll(systemEntry()), system);
    {
      auto w = openWindow();
      QVERIFY(!w->chkAutostart->isChecked());
      QTest::keyClick(w->chkAutostart, Qt::Key_Space);
      QVERIFY(w->save());
    }
    QVERIFY(!QFile::exists(userEntry()));
    QCOMPARE(readAll(systemEntry()), system);
    QVERIFY(openWindow()->chkAutostart->isChecked());
    QVERIFY(boxes.boxes.shown.empty());
  }

  void autostartForAMakeInstall() {
    fake::ScopedBoxes boxes;
    {
      auto w = openWindow();
      QVERIFY(!w->chkAutostart->isChecked());
      QTest::keyClick(w->chkAutostart, Qt::Key_Space);
      QVERIFY(w->save());
    }
    QCOMPARE(
        readAll(userEntry()),
        QByteArray::fromStdString(autostartEntry(QCoreApplication::applicationFilePath().toStdString())));
    QVERIFY(!QFile::exists(ini()));  // nothing else changed, so no settings file is made
    {
      auto w = openWindow();
      QVERIFY(w->chkAutostart->isChecked());
      QTest::keyClick(w->chkAutostart, Qt::Key_Space);
      QVERIFY(w->save());
    }
    QVERIFY(!QFile::exists(userEntry()));
    QVERIFY(!openWindow()->chkAutostart->isChecked());
    QVERIFY(boxes.boxes.shown.empty());
  }

  void theDataFolderButtonOpensTheFolder() {
    fake::ScopedBoxes boxes;
    fake::ScopedUrls urls;
    auto w = openWindow();
    QVERIFY(w->lblOrdner->text().contains(QStringLiteral("/prog/")));
    w->cmdOrdner->click();
    QCOMPARE(urls.urls.opened, (std::vector<QString>{QStringLiteral("file:///prog/")}));
  }

  void ctrlEInTheMonthWindowAsksForTheSettings() {
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    fake::FakeUserName user;
    clock.t = {2026, 3, 15, 10, 0, 0};
    fake::ScopedBoxes boxes;
    fake::RecordingLinks links;
    frmGrafik month(fs, clock, user, links);
    month.Form_Load();
    month.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&month));
    QTest::keyClick(&month, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(links.settingsWindows, 1);
  }
};

QTEST_MAIN(FrmEinstellungenTest)
#include "frm_einstellungen_test.moc"
