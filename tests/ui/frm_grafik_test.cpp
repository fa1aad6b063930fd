// The month window: load handler, navigation, clicks into the chart, closing and reopening, and the
// refresh of today's row.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/viewer_windows.h"
#include "caption/farbcapt3.h"
#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "month/frm_grafik.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"

using namespace brv;

namespace {

int px(double twips, double tpp) {
  return roundHalfEven(twips / tpp);
}

}  // namespace

class FrmGrafikTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem fs;
  fake::FakeClock clock;
  fake::FakeUserName user;

  const std::string file26 = "/prog/Brvo_26.log";
  const std::string file25 = "/prog/Brvo_25.log";

  std::unique_ptr<frmGrafik> load(ViewerLinks& links = noViewerLinks()) {
    auto w = std::make_unique<frmGrafik>(fs, clock, user, links);
    w->Form_Load();
    return w;
  }

 private slots:
  void init() {
    Var_Setzen("/prog");
    fs.files.clear();
    fs.files[file26].assign(kYearFileSize, 0);
    clock.t = {2026, 3, 15, 10, 20, 0};
    user.name = "anna";
  }

  void loadHandlerPlacesTheControls() {
    fake::ScopedBoxes boxes;
    auto w = load();
    const double tpp = w->canvas().twipsPerPixelX();
    QCOMPARE(w->windowTitle(), QStringLiteral("Brenvolat "));
    QCOMPARE(w->width(), px(11018, tpp));
    // 8639 twips, less the 300 twips the caption bar takes from a window without title bar.
    QVERIFY(std::abs(w->height() * tpp - (8639 - 300)) <= tpp);
    QCOMPARE(w->state().GrafMonat, 3);
    QCOMPARE(w->state().GrafJahr, 2026);
    QCOMPARE(w->state().GrafDatei, file26);
    QCOMPARE(w->state().ObenRand, 714);
    QVERIFY(w->Timer1().isActive());
    QCOMPARE(w->Timer1().interval(), 59000);
    QVERIFY(boxes.boxes.shown.empty());

    struct Expect {
      QWidget* control;
      double left, top, width, height;
      const char* text;
      const char* tip;
      bool visible;
    };
    const Expect table[] = {
        {w->Command1, 100, 7864, 935, 340, "&Beenden", "", true},
        {w->Command4, 1445, 7864, 935, 340, "&Info", "", true},
        {w->Command9, 2805, 7864, 935, 340, "&Lupe", "", true},
        {w->cmdJahrZurück, 3145, 323, 510, 255, " ", "Jahr zurück", true},
        {w->cmdMonatVor, 6715, 323, 510, 255, " ", "Monat vor", true},
        {w->cmdJahrVor, 7395, 323, 510, 255, " ", "Jahr vor", true},
        {w->Label1, 9078, 680, 527, 204, "  PC-an", "PC Einschaltzeit", true},
        {w->Label2, 9690, 680, 527, 204, "   T + M ", "Taste + Maus betätigt", true},
        {w->Label3, 10302, 680, 527, 204, "Online", "Internet Betrieb", true},
        {w->Command7, 1920, 6720, 615, 255, "&Druck", "", false},
        {w->Command2, 6240, 7560, 1095, 315, "&Jahres-Diagr.", "", false},
        {w->Command8, 180, 5280, 615, 255, "&Starts  ", "", false},
    };
    for (const Expect& e : table) {
      QWidget* c = e.control;
      QCOMPARE(c->geometry(), QRect(px(e.left, tpp), px(e.top, tpp), px(e.width, tpp), px(e.height, tpp)));
      const QString text = qobject_cast<QPushButton*>(c) ? qobject_cast<QPushButton*>(c)->text()
                                                         : qobject_cast<QLabel*>(c)->text();
      QCOMPARE(text, QString::fromUtf8(e.text));
      QCOMPARE(c->toolTip(), QString::fromUtf8(e.tip));
      QCOMPARE(c->isVisible(), e.visible);
    }
    QLabel* link = w->Label6;
    QCOMPARE(link->pos(), QPoint(px(85, tpp), px(354, tpp)));
    QCOMPARE(link->toolTip(), QStringLiteral(" Internet  Link "));
    QVERIFY(link->font().underline());
    QCOMPARE(link->size(), link->sizeHint());  // fitted to its text
    QCOMPARE(w->caption()->captionText(), QStringLiteral("Brenvolat             PC von:  anna"));
  }

  void monthButtonsCycleWithinTheYear() {
    clock.t.month = 1;
    auto w = load();
    w->cmdMonatZurück_Click();
    QCOMPARE(w->state().GrafMonat, 12);
    QCOMPARE(w->state().GrafJahr, 2026);
    QCOMPARE(w->state().TageImMonat, 31);
    w->cmdMonatVor_Click();
    QCOMPARE(w->state().GrafMonat, 1);
    QCOMPARE(w->state().GrafJahr, 2026);
    QVERIFY(w->cmdMonatVor->isEnabled());
    QCOMPARE(w->focusWidget(), w->Command4);
  }

  void yearStepToAMissingFileKeepsTheYear() {
    fake::ScopedBoxes boxes;
    auto w = load();
    w->canvas().setRecording(true);
    w->cmdJahrZurück_Click();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.boxes.shown[0].text,
             QStringLiteral("Die Datei für das Jahr  2025  kann nicht gefunden werden."));
    QCOMPARE(boxes.boxes.shown[0].title, QStringLiteral("Brenvolat"));
    QCOMPARE(w->state().GrafJahr, 2026);
    QCOMPARE(w->state().GrafDatei, file26);
    QVERIFY(w->canvas().drawOps().empty());  // the chart was not drawn again

    fs.files[file25].assign(kYearFileSize, 0);
    w->cmdJahrZurück_Click();
    QCOMPARE(w->state().GrafJahr, 2025);
    QCOMPARE(w->state().GrafMonat, 3);
    QCOMPARE(w->state().GrafDatei, file25);
    QVERIFY(w->cmdJahrVor->isEnabled());
  }

  void clicksIntoTheChartCallTheMagnifier_data() {
    QTest::addColumn<double>("X");
    QTest::addColumn<double>("Y");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("std");
    QTest::newRow("day 1 hour 0") << 840.0 << 900.0 << 1 << 0;
    QTest::newRow("hour 1 starts at 1180") << 1180.0 << 900.0 << 1 << 1;
    QTest::newRow("just left of hour 0") << 839.0 << 884.0 << 1 << -1;
    QTest::newRow("top of the band") << 3000.0 << 850.0 << 0 << 6;
    QTest::newRow("bottom of the band") << 10000.0 << 7735.0 << 32 << 26;
  }
  void clicksIntoTheChartCallTheMagnifier() {
    QFETCH(double, X);
    QFETCH(double, Y);
    QFETCH(int, tag);
    QFETCH(int, std);
    fake::RecordingLinks links;
    const std::vector<LupenArgs>& calls = links.lupen;
    auto w = load(links);
    w->Form_MouseDown(X, Y);
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].tag, tag);
    QCOMPARE(calls[0].std, std);
    QCOMPARE(calls[0].x1, roundHalfEven(X - 3000));
    QCOMPARE(calls[0].y1, roundHalfEven(Y - 2250));
    QCOMPARE(calls[0].a_m, 3);
    QCOMPARE(calls[0].jahr, 2026);
    QCOMPARE(calls[0].tim, 31);
    QCOMPARE(calls[0].uhr_dat, file26);
  }

  void clicksOutsideTheBandAndTheCorner() {
    fake::RecordingLinks links;
    const auto& magnifierCalls = links.lupen;
    const int& info = links.trayInfos;
    auto w = load(links);
    auto magnifier = [&] { return static_cast<int>(magnifierCalls.size()); };
    w->Form_MouseDown(3000, 800);
    w->Form_MouseDown(3000, 7736);
    QCOMPARE(magnifier(), 0);
    QCOMPARE(info, 0);
    w->Form_MouseDown(50, 400);
    QCOMPARE(info, 1);
    QCOMPARE(magnifier(), 0);
    // A real press on the window's surface arrives in twips of the inner area.
    const double tpp = w->canvas().twipsPerPixelX();
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(px(840, tpp), px(900, tpp)));
    QCOMPARE(magnifier(), 1);
    // A press on a control is the control's, never the chart's; the caption bar's too.
    QTest::mouseClick(w->Label1, Qt::LeftButton);
    QCOMPARE(magnifier(), 1);
    QTest::mouseClick(w->caption()->PicX(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(info, 1);
  }

  void magnifierButtonUsesTodayAndAtMostHour22() {
    fake::RecordingLinks links;
    const std::vector<LupenArgs>& calls = links.lupen;
    const int& closed = links.magnifierClosed;
    clock.t = {2026, 3, 31, 23, 40, 0};
    auto w = load(links);
    w->cmdMonatZurück_Click();  // February is shown
    const int closedBefore = closed;
    w->Command9_Click();
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].tag, 31);
    QCOMPARE(calls[0].std, 22);
    QCOMPARE(calls[0].tim, 28);
    w->Command9_Click();  // pressed again while the magnifier shows: it closes
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(closed, closedBefore + 1);
  }

  void escapeClosesTheViewerAndReopeningShowsTheCurrentMonth() {
    ViewerWindows viewers(fs, clock, user);
    viewers.Viewer_Starten();
    QPointer<frmGrafik> first = viewers.monthWindow();
    QVERIFY(first && first->isVisible());
    first->cmdMonatVor_Click();
    viewers.Viewer_Starten();  // a click while open shows it and keeps the shown month
    QCOMPARE(viewers.monthWindow(), first.data());
    QCOMPARE(first->state().GrafMonat, 4);

    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first.data()));
    QTest::keyClick(first.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    viewers.Viewer_Starten();
    QVERIFY(viewers.monthWindow());
    QCOMPARE(viewers.monthWindow()->state().GrafMonat, 3);
    viewers.monthWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void closingTheWindowClosesTheOthersOnce() {
    fake::RecordingLinks links;
    auto w = load(links);
    w->Command1->click();
    QCOMPARE(links.monthClosings, 1);
    QVERIFY(!w->isVisible());
  }

  void enterOpensTheInfoWindowFromTheStart() {
    fake::RecordingLinks links;
    auto w = load(links);
    // The focus is on "&Info" from the load on, not on "&Beenden".
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Command4));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(links.infoWindows, 1);
    QVERIFY(w->isVisible());
    QCOMPARE(links.monthClosings, 0);
  }

  void aTrayClickRestoresAMinimisedWindow() {
    ViewerWindows viewers(fs, clock, user);
    viewers.Viewer_Starten();
    QPointer<frmGrafik> w = viewers.monthWindow();
    w->cmdMonatVor_Click();
    w->caption()->PicBDown(3);  // the caption bar's minimise button
    QVERIFY(w->isMinimized());
    viewers.Viewer_Starten();
    QCOMPARE(viewers.monthWindow(), w.data());
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
    QCOMPARE(w->state().GrafMonat, 4);  // the same window, not a new load
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void refreshDrawsMinutesRecordedSinceTheLoad() {
    auto w = load();
    const MonthState& s = w->state();
    const int day = dayOfYear(2026, 3, 15);
    const double x = barX(s, 10, 1);  // the pair of 10:00 and 10:01
    const BarSpan span = barSpan(s, kCodePcAn, 15);
    // The bars share one centre line; just below the blue bar's top only blue is drawn.
    const double y = span.top + s.Raster;
    QVERIFY(w->canvas().point(x, y) != paletteColour(9));

    fs.files[file26][dayOffset(day) + 600] = PcAn;
    fs.files[file26][dayOffset(day) + 601] = PcAn | Online;
    w->Timer1_Timer();
    QCOMPARE(*w->canvas().point(x, y), paletteColour(9));
    const BarSpan red = barSpan(s, kCodeOnline, 15);
    QCOMPARE(*w->canvas().point(x, (red.top + red.bottom) / 2), paletteColour(12));

    // Input of unknown kind is key-or-mouse time: the yellow bar and the "T + M" day sum.
    const double x2 = barX(s, 10, 3);
    const BarSpan yellow = barSpan(s, kCodeTasteMaus, 15);
    QVERIFY(w->canvas().point(x2, yellow.top) != paletteColour(14));
    fs.files[file26][dayOffset(day) + 602] = PcAn | Eingabe;
    fs.files[file26][dayOffset(day) + 603] = PcAn | Eingabe | Online;
    w->canvas().setRecording(true);
    w->Timer1_Timer();
    QCOMPARE(*w->canvas().point(x2, yellow.top), paletteColour(14));
    QCOMPARE(*w->canvas().point(x2, (red.top + red.bottom) / 2), paletteColour(12));
    QStringList sums;  // 4 minutes on, 2 key or mouse, 2 online
    for (const DrawOp& op : w->canvas().drawOps())
      if (op.kind == DrawOp::Kind::Text && op.y1 == dayRowTop(s, 15)) sums << op.text;
    QCOMPARE(sums, QStringList({"  0:04", "  0:02", "  0:02"}));
  }

  void refreshFindsTodayAfterALoadWithoutFile() {
    fake::ScopedBoxes boxes;
    monthState().TageVorMonat = 334;  // left over from December shown before
    fs.files.erase(file26);
    clock.t = {2026, 1, 1, 0, 3, 0};
    auto w = load();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));  // the loader's "Kann datei ... nicht finden"
    // The recorder creates the new year's file; the next tick shows minute 0:00-0:01 in row 1.
    fs.files[file26].assign(kYearFileSize, 0);
    fs.files[file26][0] = PcAn;
    fs.files[file26][1] = PcAn;
    w->Timer1_Timer();
    const BarSpan span = barSpan(w->state(), kCodePcAn, 1);
    QCOMPARE(*w->canvas().point(barX(w->state(), 0, 1), span.top + w->state().Raster), paletteColour(9));
  }

  void refreshSkipsADayTheShownYearLacks() {
    fs.files["/prog/Brvo_27.log"].assign(kYearFileSize, 0);
    fs.files["/prog/Brvo_28.log"].assign(kYearFileSize, 0);
    fs.files["/prog/Brvo_27.log"][dayOffset(dayOfYear(2027, 3, 1)) + 1] = PcAn;
    clock.t = {2028, 2, 29, 12, 0, 0};
    auto w = load();
    w->cmdJahrZurück_Click();  // February 2027 has 28 rows
    QCOMPARE(w->state().GrafJahr, 2027);
    w->canvas().setRecording(true);
    w->Timer1_Timer();
    QVERIFY(w->canvas().drawOps().empty());
  }

  void refreshDoesNothingForAnotherMonth() {
    auto w = load();
    w->cmdMonatVor_Click();
    w->canvas().setRecording(true);
    fs.files[file26][dayOffset(dayOfYear(2026, 3, 15)) + 601] = PcAn;
    w->Timer1_Timer();
    QVERIFY(w->canvas().drawOps().empty());
  }

  // Today's month covers its old day sums with a white patch before it writes the new ones.
  void refreshCoversTodaysOldSums() {
    fs.files[file26][dayOffset(dayOfYear(2026, 3, 15)) + 601] = PcAn;
    auto w = load();
    const MonthState& s = w->state();
    const double R = s.Raster, S = s.StundenBreite, L = s.LinksRand, Z = s.ZeilenHoehe;
    const double top = dayRowTop(s, 15);
    w->canvas().setRecording(true);
    w->Timer1_Timer();
    int patches = 0;
    for (const DrawOp& op : w->canvas().drawOps()) {
      if (op.kind == DrawOp::Kind::FilledBox && op.colour == paletteColour(15) &&
          std::abs(op.x1 - (L + 26.6 * S - 4 * R)) < 1e-6 && std::abs(op.y1 - (top + 2 * R)) < 1e-6 &&
          std::abs(op.x2 - (L + 26.6 * S + 1700)) < 1e-6 && std::abs(op.y2 - (top + Z - 3 * R)) < 1e-6)
        ++patches;
    }
    QCOMPARE(patches, 1);
  }

  // The same month of another year is not today's: ticks draw nothing there, and the replay record
  // (a printout's drawing) stays as the load left it however long the window stays open.
  void refreshLeavesTheSameMonthOfAnotherYear_data() {
    QTest::addColumn<int>("shownYear");
    QTest::newRow("December 2025 during December 2026") << 2025;
    QTest::newRow("December 2027 during December 2026") << 2027;
  }
  void refreshLeavesTheSameMonthOfAnotherYear() {
    QFETCH(int, shownYear);
    const std::string shownFile = shownYear == 2025 ? file25 : "/prog/Brvo_27.log";
    fs.files[shownFile].assign(kYearFileSize, 0);
    // Both years hold minutes on the 20th, so a refresh would have sums to draw in either.
    fs.files[file26][dayOffset(dayOfYear(2026, 12, 20)) + 601] = PcAn | Online;
    fs.files[shownFile][dayOffset(dayOfYear(shownYear, 12, 20)) + 601] = PcAn | Online;
    clock.t = {2026, 12, 20, 22, 0, 0};
    auto w = load();
    if (shownYear < 2026) {
      w->cmdJahrZurück_Click();
    } else {
      w->cmdJahrVor_Click();
    }
    QCOMPARE(w->state().GrafJahr, shownYear);
    QCOMPARE(w->state().GrafMonat, 12);
    // The screen keeps no replay record of the month, so the pixels themselves show that nothing
    // was drawn over the shown year.
    const QImage loaded = w->canvas().image().copy();
    const QString description = w->accessibleDescription();
    w->canvas().setRecording(true);
    for (int tick = 0; tick < 5; ++tick) {
      clock.t.minute = tick;
      w->Timer1_Timer();
    }
    QVERIFY(w->canvas().drawOps().empty());
    QCOMPARE(w->canvas().image(), loaded);
    QCOMPARE(w->accessibleDescription(), description);
  }

  void missingFileShowsOneBoxAtATime() {
    fake::ScopedBoxes boxes;
    auto w = load();
    fs.files.erase(file26);
    // Ticks arriving while the box is open must not open another one.
    boxes.boxes.whileOpen = [&] { w->Timer1_Timer(); };
    w->Timer1_Timer();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.boxes.shown[0].text, QStringLiteral("Kann datei  /prog/Brvo_26.log  nicht finden"));
    boxes.boxes.whileOpen = nullptr;
    w->Timer1_Timer();  // after it was confirmed, the next tick reports again
    QCOMPARE(boxes.boxes.shown.size(), size_t(2));
  }
};

QTEST_MAIN(FrmGrafikTest)
#include "frm_grafik_test.moc"
