// The month window's printout: the page (white background, pale weekend rows, the title, no
// buttons), the screen restored afterwards whatever the printer did, the open magnifier printed
// instead, and the keys Ctrl+P and Ctrl+J; the same page as a PDF file (Ctrl+Shift+P): searchable,
// one page, nothing on it that a PostScript printer would turn into a picture, written whole or not
// at all.

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "fakes/fakes.h"
#include "fakes/pdf_failure.h"
#include "fakes/pdf_probe.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_save_dialog.h"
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

  // The real PDF writer: the page Ctrl+P prints, its title, month, year and a sum as text, and
  // nothing a PostScript step turns into a picture (the caption's clock, the button faces).
  void ctrlShiftPSavesThePrintedPageAsPdf() {
    fake::ScopedSaveDialog dialog;
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    dialog.dialog.answer = out.filePath("monat.pdf");
    // 2 March 2026, 08:00-09:59: computer on, key, mouse and online.
    const std::uint64_t start = dayOffset(dayOfYear(2026, 3, 2)) + 8 * 60;
    for (std::uint64_t m = 0; m < 120; ++m)
      fs.files["/prog/Brvo_26.log"][start + m] = PcAn | Taste | Maus | Online;
    auto w = load();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dialog.dialog.questions.size(), size_t(1));
    QCOMPARE(dialog.dialog.questions[0].title, QStringLiteral("Monatsübersicht als PDF speichern"));
    QCOMPARE(dialog.dialog.questions[0].suggested,
             QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                 .filePath(QStringLiteral("Brenvolat_2026-03.pdf")));
    const QString pdf = out.filePath("monat.pdf");
    QCOMPARE(fake::pdfPages(pdf), 1);
    const QString text = fake::pdfText(pdf);
    for (const char* t : {"Monats-Übersicht", "MÄRZ", "2026", "Summe Std : Min =", "2:00"})
      QVERIFY2(text.contains(QString::fromUtf8(t)),
               qPrintable(QString::fromUtf8(t) + QStringLiteral(" in ") + text));
    const QStringList faults = fake::paperFaults(pdf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    QVERIFY(boxes.boxes.shown.empty());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"monat.pdf"});
    expectScreenRestored(*w);
  }

  void withTheMagnifierOpenItsPageIsSaved() {
    fake::ScopedSaveDialog dialog;
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    dialog.dialog.answer = out.filePath("lupe.pdf");
    QWidget magnifier;
    auto* label = new QLabel(QStringLiteral("Lupenseite 5. März"), &magnifier);
    label->move(10, 10);
    magnifier.resize(300, 200);
    links.magnifier = &magnifier;
    auto w = load();
    w->Pdf_Click();
    QCOMPARE(dialog.dialog.questions.size(), size_t(1));
    QCOMPARE(QFileInfo(dialog.dialog.questions[0].suggested).fileName(),
             QStringLiteral("Brenvolat_Lupe_2026-03.pdf"));
    const QString text = fake::pdfText(out.filePath("lupe.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Lupenseite 5. März")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Monats-Übersicht")));
    QVERIFY(w->Label5->isHidden());
    QVERIFY(w->Command1->isVisible());
  }

  void aFailedPdfIsToldAndLeavesNothing_data() { fake::PdfFailureCase::addRows(); }
  void aFailedPdfIsToldAndLeavesNothing() {
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    fake::PdfFailureCase failure(printer.printer);
    auto w = load();
    QVERIFY(!w->savePdf(failure.path(QStringLiteral("Brenvolat_2026-03.pdf"))));
    failure.expectTold(boxes.boxes,
                       QStringLiteral("Die Monatsübersicht kann nicht als PDF gespeichert werden:\n"));
    expectScreenRestored(*w);
  }
};

QTEST_MAIN(MonthPrintoutTest)
#include "month_printout_test.moc"
