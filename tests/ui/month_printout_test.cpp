// The month window's printout: the page (white background, pale weekend rows, the title, no
// buttons), the screen restored afterwards whatever the printer did, the open magnifier printed
// instead, and the keys Ctrl+P and Ctrl+J.

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "fakes/recording_printer.h"
#include "month/frm_grafik.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"

using namespace brv;

namespace {

int px(double twips, double tpp) {
  return roundHalfEven(twips / tpp);
}

bool navyTextIn(const QImage& page, QRect area) {
  int navy = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.blue() > 80 && c.red() < 60 && c.green() < 60) ++navy;
    }
  return navy > 20;
}

// Notes at each printout whether the month's canvas can replay its drawing (what a printout at the
// printer's resolution draws) and how many operations that takes.
class ReplayNotingPrinter final : public PrintService {
 public:
  explicit ReplayNotingPrinter(TwipCanvas& canvas) : canvas_(canvas) { setPrintService(this); }
  ~ReplayNotingPrinter() override { setPrintService(nullptr); }
  ReplayNotingPrinter(const ReplayNotingPrinter&) = delete;
  ReplayNotingPrinter& operator=(const ReplayNotingPrinter&) = delete;
  void printWindow(QWidget& /*window*/, PrintDone done) override {
    replayable.push_back(canvas_.replayable());
    ops.push_back(canvas_.replayOpCount());
    if (done) done({PrintOutcome::Printed, 1});
  }
  void printText(const QString& /*text*/, const QFont& /*font*/, PrintDone done) override {
    if (done) done({PrintOutcome::Printed, 1});
  }
  std::vector<bool> replayable;
  std::vector<std::size_t> ops;

 private:
  TwipCanvas& canvas_;
};

}  // namespace

class MonthPrintoutTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem fs;
  fake::FakeClock clock;
  fake::FakeUserName user;
  fake::RecordingLinks links;

  std::unique_ptr<frmGrafik> load() {
    auto w = std::make_unique<frmGrafik>(fs, clock, user, links);
    w->Form_Load();
    return w;
  }
  // 7 March 2026 is a Saturday, 9 March a Monday; (3000, row middle) lies between two hour lines.
  static double rowMiddle(int day) { return 714 + day * 221 + 4 * 17; }

  QList<QWidget*> tenButtons(frmGrafik& w) {
    return {w.Command1,  w.Command2,      w.Command4,   w.Command7,       w.Command9,
            w.Command10, w.cmdJahrZurück, w.cmdJahrVor, w.cmdMonatZurück, w.cmdMonatVor};
  }

  void expectScreenRestored(frmGrafik& w) {
    QCOMPARE(w.canvas().backColour(), rgb(192, 255, 255));
    QCOMPARE(w.state().DruckModus, 0);
    QCOMPARE(w.state().WochenendFarbe, paletteColour(11));
    QCOMPARE(*w.canvas().point(3000, rowMiddle(7)), paletteColour(11));
    QVERIFY(*w.canvas().point(3000, rowMiddle(9)) != paletteColour(15));  // the gradient is back
    QVERIFY(w.Label5->isHidden());
    // All ten buttons, also those hidden before the printout.
    for (QWidget* b : tenButtons(w)) QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    QCOMPARE(w.focusWidget(), w.Command4);
  }

 private slots:
  void init() {
    Var_Setzen("/prog");
    fs.files.clear();
    fs.files["/prog/Brvo_26.log"].assign(kYearFileSize, 0);
    clock.t = {2026, 3, 15, 10, 20, 0};
    links = fake::RecordingLinks();
  }

  void thePageAndTheScreenAfterwards() {
    fake::ScopedPrinter scoped;
    fake::ScopedBoxes boxes;
    auto w = load();
    w->Command7_Click();
    QCOMPARE(scoped.printer.pictures.size(), size_t(1));
    const QImage page = scoped.printer.pictures[0];
    const double tpp = w->tppX();
    const auto at = [&](double x, double y) { return page.pixelColor(px(x, tpp), px(y, tpp)); };
    QCOMPARE(at(3000, rowMiddle(7)), QColor(192, 255, 255));  // Saturday, pale
    QCOMPARE(at(3000, rowMiddle(9)), QColor(Qt::white));      // Monday, no gradient
    QCOMPARE(at(100 + 467, 7864 + 170), QColor(Qt::white));   // no "&Beenden"
    QCOMPARE(at(2805 + 467, 7864 + 170), QColor(Qt::white));  // no "&Lupe"
    // The title label at the top, white with navy text.
    QCOMPARE(at(1190 + 30, 30), QColor(Qt::white));
    QVERIFY(navyTextIn(page, QRect(px(1190, tpp), 0, px(7635, tpp), px(330, tpp))));
    QCOMPARE(w->Label5->text(), QStringLiteral("Brenvolat   -  Monats-Übersicht   MÄRZ  2026"));
    QVERIFY(boxes.boxes.shown.empty());
    expectScreenRestored(*w);
  }

  // The month is printed from its drawing for paper, which the canvas keeps as a replay record; on
  // the screen, before and after, it keeps none (the full month's bars would cost half again).
  void onlyTheDrawingForPaperKeepsAReplayRecord() {
    fake::ScopedBoxes boxes;
    fs.files["/prog/Brvo_26.log"][dayOffset(dayOfYear(2026, 3, 9)) + 600] = PcAn | Taste | Online;
    auto w = load();
    QVERIFY(!w->canvas().replayable());
    QCOMPARE(w->canvas().replayOpCount(), std::size_t(0));
    ReplayNotingPrinter printer(w->canvas());
    for (int round = 0; round < 2; ++round) {
      w->Command7_Click();
      QCOMPARE(printer.replayable.size(), std::size_t(round + 1));
      QVERIFY(printer.replayable.back());
      QVERIFY(printer.ops.back() > 100);  // frame, rows, labels, the bars of 9 March
      QVERIFY(!w->canvas().replayable());
      QCOMPARE(w->canvas().replayOpCount(), std::size_t(0));
    }
    QVERIFY(boxes.boxes.shown.empty());
    expectScreenRestored(*w);
  }

  void aFailingPrinterIsToldOnceAndTheScreenComesBack() {
    fake::ScopedPrinter scoped;
    fake::ScopedBoxes boxes;
    scoped.printer.failWith = PrintOutcome::NoPrinter;
    auto w = load();
    w->Command7_Click();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.boxes.shown[0].text, QStringLiteral("Kann die Monatsübersicht nicht drucken."));
    QCOMPARE(boxes.boxes.shown[0].title, QStringLiteral("FEHLER"));
    QCOMPARE(boxes.boxes.shown[0].icon, MsgIcon::Critical);
    expectScreenRestored(*w);
  }

  void theOpenMagnifierIsPrintedInstead() {
    fake::ScopedPrinter scoped;
    fake::ScopedBoxes boxes;
    QWidget magnifier;
    magnifier.resize(300, 200);
    magnifier.setStyleSheet(QStringLiteral("background: rgb(255, 0, 255)"));
    links.magnifier = &magnifier;
    auto w = load();
    const QImage before = w->canvas().image();
    const int closedBefore = links.magnifierClosed;
    w->Command7_Click();
    QCOMPARE(scoped.printer.pictures.size(), size_t(1));
    QCOMPARE(scoped.printer.pictures[0].size(), QSize(300, 200));
    // The month window is untouched: same drawing, the buttons as they were.
    QCOMPARE(w->canvas().image(), before);
    QVERIFY(w->Command7->isHidden());
    QVERIFY(w->Command1->isVisible());
    QVERIFY(w->Label5->isHidden());
    QCOMPARE(links.magnifierClosed, closedBefore);  // printing it never closes it

    scoped.printer.failWith = PrintOutcome::JobFailed;
    w->Command7_Click();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.boxes.shown[0].text, QStringLiteral("Kann die Lupe nicht drucken."));
    QCOMPARE(boxes.boxes.shown[0].title, QStringLiteral("FEHLER"));
    QVERIFY(w->isVisible());
  }

  void ctrlPPrintsAndCtrlJOpensTheYearWindow() {
    fake::ScopedPrinter scoped;
    auto w = load();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(scoped.printer.pictures.size(), size_t(1));
    QTest::keyClick(w.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(links.yearWindows, std::vector<int>{2026});
    w->cmdJahrZurück->setEnabled(true);
    fs.files["/prog/Brvo_25.log"].assign(kYearFileSize, 0);
    w->cmdJahrZurück_Click();
    w->Command2_Click();
    QCOMPARE(links.yearWindows, (std::vector<int>{2026, 2025}));
  }
};

QTEST_MAIN(MonthPrintoutTest)
#include "month_printout_test.moc"
