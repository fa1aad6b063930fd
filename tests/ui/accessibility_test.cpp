// What a screen reader gets from the windows: every control that can take the keyboard focus has a
// German accessible name (not its object name, not a blank caption), the charts describe the
// figures they draw, and the windows are worked with the keyboard (magnifier arrows, Escape).

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "caption/farbcapt3.h"
#include "caption/formx.h"
#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "info/frm_info.h"
#include "info/liesmich.h"
#include "magnifier/frm_lupe.h"
#include "month/frm_grafik.h"
#include "posixfs/posix_file_system.h"
#include "settings/frm_einstellungen.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "worktime/frm_arbeitstag.h"
#include "worktime/frm_arbeitszeit.h"
#include "year/frm_dia.h"

using namespace brv;

namespace {

// Focusable controls of `window` whose accessible name is missing, a blank, or the object name.
QStringList unnamedControls(QWidget& window) {
  QStringList bad;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->focusPolicy() == Qt::NoFocus) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
    if (name.isEmpty() || name == w->objectName() || w->accessibleName().trimmed().isEmpty())
      bad << w->objectName() + QStringLiteral(" '") + name + QLatin1Char('\'');
  }
  return bad;
}

// The texts drawn on row `top` right of `left` (twips), left to right, from operation `from` on.
QStringList textsInRow(const TwipCanvas& c, double top, double left, std::size_t from = 0) {
  std::vector<const DrawOp*> ops;
  for (std::size_t i = from; i < c.drawOps().size(); ++i) {
    const DrawOp& op = c.drawOps()[i];
    if (op.kind == DrawOp::Kind::Text && op.y1 == top && op.x1 >= left) ops.push_back(&op);
  }
  std::sort(ops.begin(), ops.end(), [](const DrawOp* a, const DrawOp* b) { return a->x1 < b->x1; });
  QStringList out;
  for (const DrawOp* op : ops) out << op->text.trimmed();
  return out;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem fs;
  fake::FakeClock clock;
  fake::FakeUserName user;
  const std::string file26 = "/prog/Brvo_26.log";

  void put(int month, int day, int minute, std::uint8_t b, int count) {
    for (int i = 0; i < count; ++i) fs.files[file26][dayOffset(dayOfYear(2026, month, day)) + minute + i] = b;
  }

 private slots:
  void init() {
    Var_Setzen("/prog");
    fs = fake::FakeFileSystem();
    fs.files[file26].assign(kYearFileSize, 0);
    clock.t = {2026, 3, 15, 10, 20, 0};
    user.name = "anna";
  }

  void everyFocusableControlHasAName() {
    fake::ScopedBoxes boxes;
    fake::RecordingLinks links;
    frmGrafik month(fs, clock, user, links);
    month.Form_Load();
    frmLupe lupe(fs);
    lupe.lupenform(0, 0, 15, 10, 3, 2026, 31, file26);
    frmDia year(fs, clock);
    year.Form_Load();
    year.VAR_ANMELDEN(2026);
    frmInfo info;
    info.Form_Load();
    Liesmich readme;
    Formx demo(15);
    demo.Form_Load();
    frmArbeitszeit work(fs, clock);
    work.showMonth(2026, 3);
    PosixFileSystem posix;
    frmEinstellungen settings(posix);
    settings.open();
    // The day dialog, with an absence and a correction in its list.
    const std::string entries = "2026-03-04 ½ Urlaub\n2026-03-04 +14:00-15:00 Kunde\n";
    fs.files["/prog/Arbeitszeit_26.txt"].assign(entries.begin(), entries.end());
    work.openDay(4);
    QVERIFY(work.dayDialog());
    QCOMPARE(work.dayDialog()->lstKorrekturen->count(), 1);
    for (QWidget* w : std::initializer_list<QWidget*>{&month, &lupe, &year, &info, &readme, &demo, &work,
                                                      work.dayDialog(), &settings}) {
      const QStringList bad = unnamedControls(*w);
      QVERIFY2(bad.isEmpty(),
               qPrintable(w->objectName() + QStringLiteral(": ") + bad.join(QStringLiteral(", "))));
    }
    // The arrow buttons say what they do, not their blank caption.
    QCOMPARE(month.cmdMonatVor->accessibleName(), QStringLiteral("Monat vor"));
    QCOMPARE(lupe.cmdtag_zurück->accessibleName(), QStringLiteral("Tag zurück"));
    QCOMPARE(year.Command1->accessibleName(), QStringLiteral("Schließen"));
    // The drawn caption bar buttons have names too.
    QCOMPARE(month.caption()->PicB(1)->accessibleName(), QStringLiteral("Schließen"));
    QCOMPARE(month.caption()->PicB(3)->accessibleName(), QStringLiteral("Minimieren"));
    demo.close();
  }

  void captionsBecomeNamesWithoutMnemonics() {
    const struct {
      const char* caption;
      const char* name;
    } table[] = {
        {"&Starts  ", "Starts"}, {"&Jahres-Diagr.", "Jahres-Diagr."}, {"A && B", "A & B"}, {" ", ""}};
    for (const auto& row : table)
      QCOMPARE(ProgramWindow::accessibleCaption(QString::fromUtf8(row.caption)), QString::fromUtf8(row.name));
  }

  // The month chart's description holds every day's sums as drawn in its row, and the month sums.
  void monthChartDescribesTheDrawnSums() {
    fake::ScopedBoxes boxes;
    put(3, 2, 600, PcAn | Taste | Online, 64);
    put(3, 2, 700, PcAn, 61);
    put(3, 15, 480, PcAn | Maus, 10);
    frmGrafik w(fs, clock, user);
    w.canvas().setRecording(true);
    w.Form_Load();
    const MonthState& s = w.state();
    const QString text = w.accessibleDescription();
    QVERIFY2(text.startsWith(QStringLiteral("Monat März 2026.")), qPrintable(text));
    const double left = s.LinksRand + 26.6 * s.StundenBreite - 1;
    const QStringList day2 = textsInRow(w.canvas(), dayRowTop(s, 2), left);
    QCOMPARE(day2.size(), 3);  // all three sums drawn
    QVERIFY2(text.contains(QStringLiteral("2. März: PC an %1, Taste und Maus %2, Online %3.")
                               .arg(day2[0], day2[1], day2[2])),
             qPrintable(text));
    const QStringList day15 = textsInRow(w.canvas(), dayRowTop(s, 15), left);
    QCOMPARE(day15.size(), 2);  // no online time: that sum is not drawn, the description says 0:00
    QVERIFY2(
        text.contains(
            QStringLiteral("15. März: PC an %1, Taste und Maus %2, Online 0:00.").arg(day15[0], day15[1])),
        qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("3. März")));
    // The month sums as drawn in the sums box.
    QStringList sums;
    for (const DrawOp& op : w.canvas().drawOps())
      if (op.kind == DrawOp::Kind::Text && op.y1 >= s.ObenRand + 32 * s.ZeilenHoehe && op.x1 >= left - 200)
        sums << op.text.trimmed();
    QCOMPARE(sums.size(), 3);
    QVERIFY2(text.contains(QStringLiteral("Monatssumme: PC an %1, Taste und Maus %2, Online %3.")
                               .arg(sums[0], sums[1], sums[2])),
             qPrintable(text));

    // A month without records says so.
    w.cmdMonatVor_Click();
    QCOMPARE(w.accessibleDescription(), QStringLiteral("Monat April 2026. Keine Aufzeichnung."));
    // Today's refresh adds the new sums of today.
    w.cmdMonatZurück_Click();
    put(3, 15, 600, PcAn | Online, 30);
    const std::size_t before = w.canvas().drawOps().size();
    w.Timer1_Timer();
    const QStringList refreshed = textsInRow(w.canvas(), dayRowTop(s, 15), left, before);
    QCOMPARE(refreshed.size(), 3);
    QVERIFY2(
        w.accessibleDescription().contains(QStringLiteral("15. März: PC an %1, Taste und Maus %2, Online %3.")
                                               .arg(refreshed[0], refreshed[1], refreshed[2])),
        qPrintable(w.accessibleDescription()));
  }

  void magnifierDescribesHoursAndSpanAndStepsByKeys() {
    fake::ScopedBoxes boxes;
    frmLupe w(fs);
    w.lupenform(0, 0, 15, 10, 3, 2026, 31, file26);
    QCOMPARE(w.accessibleDescription(),
             QStringLiteral("Tageslupe: 14. bis 16. März 2026, Stunden 9 bis 11."));
    // A measurement: press, press 65 minute columns further.
    w.Form_MouseDown(lupe::minuteColumnX(-1, 1) + 5, 600);
    w.Form_MouseDown(lupe::minuteColumnX(0, 6) + 5, 600);
    QVERIFY2(w.accessibleDescription().endsWith(QStringLiteral("Gemessene Spanne 1:05 (Stunden:Minuten).")),
             qPrintable(w.accessibleDescription()));

    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Arrow keys step hours (left, right) and days (up, down) as the arrow buttons do.
    const struct {
      Qt::Key key;
      int tag, std;
    } table[] = {
        {Qt::Key_Right, 15, 11}, {Qt::Key_Down, 16, 11}, {Qt::Key_Left, 16, 10}, {Qt::Key_Up, 15, 10}};
    for (const auto& row : table) {
      QTest::keyClick(&w, row.key);
      QCOMPARE(w.stored().tag, row.tag);
      QCOMPARE(w.stored().std, row.std);
    }
    QVERIFY(w.accessibleDescription().contains(QStringLiteral("Stunden 9 bis 11")));
    QVERIFY(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }

  void yearWindowDescribesSeriesAndTotal() {
    fake::ScopedBoxes boxes;
    put(1, 5, 0, PcAn | Online, 125);
    frmDia w(fs, clock);
    w.Form_Load();
    w.show();
    // The read runs month by month on the event loop; the total stands once it has ended.
    QSignalSpy ended(&w, &frmDia::readEnded);
    w.VAR_ANMELDEN(2026);
    QVERIFY(ended.wait(5000));
    const QString total = w.Label1->text().trimmed();
    QVERIFY(!total.isEmpty());
    QCOMPARE(w.accessibleDescription(), QStringLiteral("Jahresdiagramm 2026, Reihe PC ein. ") + total + '.');
    w.Command2_Click();
    QVERIFY(ended.wait(5000));
    QVERIFY2(w.accessibleDescription().startsWith(QStringLiteral("Jahresdiagramm 2026, Reihe Online.")),
             qPrintable(w.accessibleDescription()));
    // Escape closes the window as its close button does.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }

  void infoWindowClosesOnEscape() {
    frmInfo w;
    w.Form_Load();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
