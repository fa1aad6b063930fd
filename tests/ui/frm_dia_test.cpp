// The year window: load position, the drawing of the tables, the year read with its bars and
// statistics, the series switch, requests and closing during a read, the printout and its failure, the
// printed page as a PDF file, and the owner's way of opening it.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "fakes/pdf_failure.h"
#include "fakes/pdf_probe.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_save_dialog.h"
#include "month/month_chart.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "ui/labels.h"
#include "year/frm_dia.h"

using namespace brv;

namespace {

int px(double twips) {
  return roundHalfEven(twips / 15);
}

std::vector<DrawOp> textsOf(const TwipCanvas& c, const QString& text) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == DrawOp::Kind::Text && op.text == text) out.push_back(op);
  return out;
}

// A year read goes on in the event loop after VAR_ANMELDEN or a series button has returned: waits
// until it has ended.
bool readEnds(frmDia& w) {
  if (!w.reading()) return true;
  QSignalSpy ended(&w, &frmDia::readEnded);
  return ended.wait(10000) && !w.reading();
}

int averageLines(const TwipCanvas& c) {
  int n = 0;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == DrawOp::Kind::Line && op.colour == paletteColour(13)) ++n;
  return n;
}

}  // namespace

class FrmDiaTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem fs;
  fake::FakeClock clock;
  const std::string file04 = "/prog/Brvo_04.log";

  std::unique_ptr<frmDia> open(int year = 2004) {
    auto w = std::make_unique<frmDia>(fs, clock);
    w->Form_Load();
    w->canvas().setRecording(true);
    w->VAR_ANMELDEN(year);
    if (!readEnds(*w)) QTest::qFail("the year read did not end", __FILE__, __LINE__);
    return w;
  }
  void put(int dayOfYear, std::uint8_t b, int count) {
    for (int i = 0; i < count; ++i) fs.files[file04][dayOffset(dayOfYear) + i] = b;
  }
  static Colour pixel(frmDia& w, double x, double y) { return *w.canvas().point(x, y); }
  // The legend box's colour, right of its text.
  static Colour legend(frmDia& w) { return pixel(w, 2160, 190); }

 private slots:
  void init() {
    Var_Setzen("/prog");
    fs = fake::FakeFileSystem();
    fs.files[file04].assign(kYearFileSize, 0);
    clock.t = {2004, 5, 20, 10, 0, 0};
  }

  void standsAboveTheMiddleOfA1024By768Screen() {
    auto w = open();
    QCOMPARE(w->screen()->geometry().size(), QSize(1024, 768));
    QCOMPARE(w->size(), QSize(740, 558));
    QCOMPARE(w->pos(), QPoint(px(2130), px(1425)));
    QCOMPARE(w->windowFlags() & (Qt::FramelessWindowHint | Qt::Tool), Qt::FramelessWindowHint | Qt::Tool);
    QCOMPARE(w->windowTitle(), QStringLiteral("Brenvolat - Jahres  Diagramm"));
    QCOMPARE(w->Command1->geometry(), QRect(px(8520), px(7950), px(1815), px(375)));
    QCOMPARE(w->Command1->text(), QStringLiteral("&S c h l i e ß e n"));
    QCOMPARE(w->Label1->geometry(), QRect(px(7950), px(180), px(2415), px(195)));
    QVERIFY(w->isVisible());
  }

  void tablesTitleDateAndMonthNames() {
    auto w = open();
    const TwipCanvas& c = w->canvas();
    const auto title = textsOf(c, QStringLiteral("Brenvolat    Jahres-Übersicht 2004"));
    // Each text of the tables is drawn once per read (a screen reader or a search in a printout
    // finds it once).
    QCOMPARE(title.size(), size_t(1));
    QCOMPARE(title[0].x1, 3165.0);
    QCOMPARE(title[0].y1, 60.0);
    QCOMPARE(title[0].fontSize, 14.0);
    QCOMPARE(title[0].colour, paletteColour(5));
    // The frame's right and bottom sides, drawn before the window was first shown, are all there.
    QCOMPARE(pixel(*w, 10335, 6000), paletteColour(0));
    QCOMPARE(pixel(*w, 9000, 4170 + 3720), paletteColour(0));
    const auto date = textsOf(c, shortDate(QDate(2004, 5, 20)));
    QCOMPARE(date.size(), size_t(1));
    QCOMPARE(date[0].x1, 9360.0);
    QCOMPARE(date[0].y1, 180.0);
    struct Name {
      const char* text;
      double x, y;
    };
    const Name names[] = {{"JANUAR", 1665, 480},
                          {"MAI", 7845, 480},
                          {"JULI", 1785, 4200},
                          {"SEPTEMBER", 4485, 4200},
                          {"DEZEMBER", 9045, 4200}};
    for (const Name& n : names) {
      const auto ops = textsOf(c, QString::fromUtf8(n.text));
      QVERIFY2(ops.size() == 1, n.text);
      QCOMPARE(ops[0].x1, n.x);
      QCOMPARE(ops[0].y1, n.y);
      QCOMPARE(ops[0].colour, paletteColour(12));
    }

    // The lower table alone: frame and months, no title and no date.
    w->canvas().cls();
    w->TAB_ERSTELLEN(4170);
    QVERIFY(textsOf(c, QStringLiteral("Brenvolat    Jahres-Übersicht 2004")).empty());
    QVERIFY(textsOf(c, shortDate(QDate(2004, 5, 20))).empty());
    QVERIFY(textsOf(c, QStringLiteral("JANUAR")).empty());
    QCOMPARE(textsOf(c, QStringLiteral("DEZEMBER")).size(), size_t(1));
    QVERIFY(!w->Command5->isEnabled());
    // The 12-hour line of the upper table lies at 960, between header and statistics line.
    w->canvas().cls();
    w->TAB_ERSTELLEN(450);
    bool twelve = false;
    for (const DrawOp& op : c.drawOps())
      twelve |= op.kind == DrawOp::Kind::Line && op.style == DrawStyle::Dot && op.y1 == 960 && op.x1 == 1185;
    QVERIFY(twelve);
  }

  void barsStatisticsAndAverageLine() {
    put(2, PcAn, 65);
    put(3, PcAn, 65);
    put(34, 240, 721);  // 3 February: 721 minutes
    auto w = open();
    const TwipCanvas& c = w->canvas();
    // January: 65 + 65 = 130 minutes on 2 days: "2:10", "   2", average 65 minutes "1:05".
    const auto total = textsOf(c, QStringLiteral("2:10"));
    QCOMPARE(total.size(), size_t(1));
    QCOMPARE(total[0].x1, 1500.0);
    QCOMPARE(total[0].y1, 765.0);
    QCOMPARE(total[0].colour, paletteColour(9));
    QCOMPARE(textsOf(c, QStringLiteral("   2")).size(), size_t(1));
    QCOMPARE(textsOf(c, QStringLiteral("   1:05")).size(), size_t(1));
    QCOMPARE(w->MonatsMinuten[1], 130);
    QCOMPARE(w->MonatsMinuten[2], 721);
    QCOMPARE(w->JahresMinuten, 851);
    QCOMPARE(w->Label1->text(), QStringLiteral("Jahressumme = 14 Std 11 Min "));
    QVERIFY(w->Label1->isVisible());
    QVERIFY(w->Command5->isEnabled());
    // The average line of January lies 260 twips above its base; March without an active day
    // writes no statistics and lies on the base line.
    QCOMPARE(pixel(*w, 1320 + 700, 3840 - 260), paletteColour(13));
    QCOMPARE(pixel(*w, 3000 + 1320 + 700, 3855), paletteColour(13));
    // 3 February, 721 minutes: light cyan up to 12 hours, light blue 4 twips from the base.
    const double x = 1500 + 1350 + 45 * 3;
    QCOMPARE(pixel(*w, x, 3840 - 2000), paletteColour(11));
    QCOMPARE(pixel(*w, x + 15, 3840 - 2000), paletteColour(11));
    QCOMPARE(pixel(*w, x, 3838), paletteColour(9));
    QCOMPARE(pixel(*w, x - 15, 3840 - 2000), paletteColour(15));  // nothing beside it
    QCOMPARE(averageLines(c), 12 * 1);
  }

  void totalCaptions_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << 0 << QStringLiteral("Jahressumme = 0 Std 0 Min ");
    QTest::newRow("61") << 61 << QStringLiteral("Jahressumme = 1 Std 1 Min ");
    QTest::newRow("600") << 600 << QStringLiteral("Jahressumme = 10 Std 0 Min ");
  }
  void totalCaptions() {
    QFETCH(int, minutes);
    QFETCH(QString, caption);
    put(200, PcAn, minutes);
    auto w = open();
    QCOMPARE(w->Label1->text(), caption);
  }

  // 2652 hours and 23 minutes: the label grows to the left, its right edge kept, and draws the whole
  // caption: the grabbed label begins with its green background, then "J" (dark pixels).
  void aTotalOfFourDigitsOfHoursShowsWhole() {
    for (int d = 1; d <= 110; ++d) put(d, PcAn, 1440);
    put(111, PcAn, 743);
    auto w = open();
    QCOMPARE(w->Label1->text(), QStringLiteral("Jahressumme = 2652 Std 23 Min "));
    const QRect g = w->Label1->geometry();
    QCOMPARE(g.right(), px(7950) + px(2415) - 1);
    QVERIFY(g.width() >= w->Label1->fontMetrics().horizontalAdvance(w->Label1->text()));
    const QImage shot = w->Label1->grab().toImage();
    int firstInk = -1;
    for (int x = 0; x < shot.width() && firstInk < 0; ++x)
      for (int y = 0; y < shot.height(); ++y)
        if (qGray(shot.pixel(x, y)) < 100) {
          firstInk = x;
          break;
        }
    QVERIFY2(firstInk > 0, qPrintable(QStringLiteral("first ink at %1").arg(firstInk)));
  }

  void seriesSwitchRedrawsEverything() {
    put(5, PcAn, 300);           // computer on alone: nothing for the other series
    put(6, PcAn | Eingabe, 60);  // input of unknown kind: key-or-mouse time for series 3
    auto w = open();
    const double x = 1350 + 45 * 5;
    QCOMPARE(pixel(*w, x, 3840 - 100), paletteColour(9));
    QCOMPARE(legend(*w), paletteColour(9));  // legend
    w->Command3_Click();
    QVERIFY(readEnds(*w));
    QCOMPARE(w->DiaReihe, 3);
    QCOMPARE(w->canvas().drawOps().front().kind, DrawOp::Kind::Clear);
    QCOMPARE(pixel(*w, x, 3840 - 100), paletteColour(15));
    QCOMPARE(pixel(*w, x + 45, 3840 - 100), paletteColour(9));  // 6 January: 60 minutes, 240 twips
    QCOMPARE(pixel(*w, x + 45, 3840 - 300), paletteColour(15));
    QCOMPARE(legend(*w), paletteColour(14));
    QVERIFY(textsOf(w->canvas(), QStringLiteral("5:00")).empty());
    QCOMPARE(w->MonatsMinuten[1], 60);
    QCOMPARE(w->Label1->text(), QStringLiteral("Jahressumme = 1 Std 0 Min "));
    w->Command2_Click();
    QVERIFY(readEnds(*w));
    QCOMPARE(legend(*w), paletteColour(12));
    QCOMPARE(textsOf(w->canvas(), QStringLiteral("   PC online")).size(), size_t(1));
  }

  void aSecondOpeningShowsSeriesOne() {
    fake::ScopedBoxes boxes;
    auto w = open();
    w->Command2_Click();
    QVERIFY(readEnds(*w));
    w->Command1_Click();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->reader().isOpen());
    w->VAR_ANMELDEN(2003);
    QVERIFY(readEnds(*w));
    QVERIFY(w->isVisible());
    QCOMPARE(w->DiaReihe, 1);
    QCOMPARE(w->DiaJahr, 2003);
    QCOMPARE(legend(*w), paletteColour(9));
    QVERIFY(!textsOf(w->canvas(), QStringLiteral("Brenvolat    Jahres-Übersicht 2003")).empty());
    QVERIFY(w->reader().isOpen() == false);  // 2003 has no file
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
  }

  void aMissingFileIsToldOnceAndNeverCreated() {
    fake::ScopedBoxes boxes;
    auto w = open(2005);
    w->Command3_Click();
    QVERIFY(readEnds(*w));
    w->Command4_Click();
    QVERIFY(readEnds(*w));
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.boxes.shown[0].text, QStringLiteral("Kann datei  /prog/Brvo_05.log  nicht finden"));
    QVERIFY(!fs.exists("/prog/Brvo_05.log"));
    QCOMPARE(w->Label1->text(), QStringLiteral("Jahressumme = 0 Std 0 Min "));
    QVERIFY(w->Command5->isEnabled());

    fs.failRead = "Input/output error";
    w->VAR_ANMELDEN(2004);
    QVERIFY(readEnds(*w));
    QCOMPARE(boxes.boxes.shown.size(), size_t(2));
    QCOMPARE(boxes.boxes.shown[1].text, QStringLiteral("Fehler = Input/output error"));
  }

  void fileStaysOpenBetweenReadsUntilClosed() {
    auto w = open();
    QVERIFY(w->reader().isOpen());
    QSignalSpy unloaded(w.get(), &frmDia::formUnloaded);
    w->Command1_Click();
    QVERIFY(!w->reader().isOpen());
    QVERIFY(w->isHidden());
    QCOMPARE(unloaded.count(), 1);
  }

  void aSeriesPressDuringAReadReplacesIt() {
    put(5, PcAn, 300);
    auto w = std::make_unique<frmDia>(fs, clock);
    w->Form_Load();
    int presses = 0;
    int seriesInTheNextPass = 0;
    // Runs in the event pass after the first month, before the read goes on with the second: the user
    // presses "&Maus + Taste", then "&Online".
    QTimer::singleShot(0, w.get(), [&] {
      ++presses;
      w->Command3_Click();
      w->Command2_Click();
      QVERIFY(w->reading());
      // The read gives way at once, not after its twelve months: the next pass reads series 4.
      QTimer::singleShot(0, w.get(), [&] { seriesInTheNextPass = w->DiaReihe; });
    });
    w->canvas().setRecording(true);
    w->VAR_ANMELDEN(2004);
    QVERIFY(w->reading());
    QVERIFY(readEnds(*w));
    QCOMPARE(presses, 1);
    QCOMPARE(seriesInTheNextPass, 4);
    QVERIFY(!w->reading());
    QCOMPARE(w->DiaReihe, 4);
    QCOMPARE(legend(*w), paletteColour(12));
    QCOMPARE(pixel(*w, 1350 + 45 * 5, 3840 - 100), paletteColour(15));  // the series-1 bar is gone
    // The record since the last clear is one complete read: both tables twice, twelve months.
    const auto& ops = w->canvas().drawOps();
    QCOMPARE(
        std::count_if(ops.begin(), ops.end(), [](const DrawOp& o) { return o.kind == DrawOp::Kind::Clear; }),
        1);
    QCOMPARE(averageLines(w->canvas()), 12);
    QCOMPARE(w->Label1->text(), QStringLiteral("Jahressumme = 0 Std 0 Min "));
    QVERIFY(w->Command5->isEnabled());
  }

  void closingDuringAReadStopsIt() {
    auto w = std::make_unique<frmDia>(fs, clock);
    w->Form_Load();
    QSignalSpy unloaded(w.get(), &frmDia::formUnloaded);
    QTimer::singleShot(0, w.get(), [&] {
      w->Command1_Click();
      QCOMPARE(unloaded.count(), 0);  // not before the read has stopped
    });
    w->canvas().setRecording(true);
    w->VAR_ANMELDEN(2004);
    QVERIFY(readEnds(*w));
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(w->isHidden());
    QVERIFY(!w->reader().isOpen());
    QVERIFY(averageLines(w->canvas()) < 12);  // nothing more was drawn after the close
    QVERIFY(!w->Label1->isVisible());
  }

  void printoutWithoutButtonsAndTheTotalAtTheBottom() {
    fake::ScopedPrinter scoped;
    put(5, PcAn, 300);
    auto w = open();
    w->Command5_Click();
    QCOMPARE(scoped.printer.pictures.size(), size_t(1));
    const QImage page = scoped.printer.pictures[0];
    QCOMPARE(page.size(), w->size());
    // Where the buttons stand on the screen, the page shows the drawing (white); the total label
    // stands at the bottom right, and the date at the top right is uncovered.
    const QColor labelGreen(128, 255, 128);
    QCOMPARE(page.pixelColor(px(8520 + 100), px(7950 + 300)), QColor(Qt::white));
    QCOMPARE(page.pixelColor(px(720 + 100), px(7950 + 300)), QColor(Qt::white));
    QCOMPARE(page.pixelColor(px(7950 + 50), px(7980 + 180)), labelGreen);
    QVERIFY(page.pixelColor(px(7950 + 50), px(180 + 100)) != labelGreen);
    QCOMPARE(page.pixelColor(px(1350 + 45 * 5), px(3840 - 100)), QColor(0, 0, 255));  // a bar
    // On the screen again: buttons and label back.
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command5})
      QVERIFY(b->isVisible());
    QCOMPARE(w->Label1->geometry().top(), px(180));
  }

  // The page as a PDF (the printout's drawing, text as text): the title and every month name once.
  void thePrintedPageNamesTitleAndMonthsOnce() {
    auto w = open();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("jahr.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(printService().printWindowToPdf(*w, file).ok());
    file.close();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    QCOMPARE(page.count(QStringLiteral("Jahres-Übersicht 2004")), 1);
    for (std::size_t m = 1; m <= 12; ++m) {
      const std::string& name = w->monthNames[m];
      // Whole words: "JUNI" must not count the "JUNI" of another name.
      const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QString::fromStdString(name)));
      QVERIFY2(page.count(word) == 1, name.c_str());
    }
  }

  // "Als PDF speichern" (the context menu, Ctrl+Shift+P): the printed page through the real PDF
  // writer, its title, year and total as text, nothing a PostScript step turns into a picture (the
  // clock at the top left), and the window whole again afterwards.
  void ctrlShiftPSavesThePrintedPageAsPdf() {
    fake::ScopedSaveDialog dialog;
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    dialog.dialog.answer = out.filePath("jahr.pdf");
    put(40, PcAn, 150);
    auto w = open();
    QCOMPARE(w->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(w->actions().contains(w->actPdf));
    QCOMPARE(w->actPdf->text(), QStringLiteral("Als &PDF speichern …"));
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dialog.dialog.questions.size(), size_t(1));
    QCOMPARE(QFileInfo(dialog.dialog.questions[0].suggested).fileName(),
             QStringLiteral("Brenvolat_Jahr_2004.pdf"));
    const QString pdf = out.filePath("jahr.pdf");
    QCOMPARE(fake::pdfPages(pdf), 1);
    const QString text = fake::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Jahres-Übersicht 2004")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Jahressumme = +2 Std +30 Min"))),
             qPrintable(text));
    const QStringList faults = fake::paperFaults(pdf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    QVERIFY(boxes.boxes.shown.empty());
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command5})
      QVERIFY(b->isVisible());
    QCOMPARE(w->Label1->geometry().top(), px(180));
  }

  void aFailedPdfIsToldAndLeavesNothing_data() { fake::PdfFailureCase::addRows(); }
  void aFailedPdfIsToldAndLeavesNothing() {
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    fake::PdfFailureCase failure(printer.printer);
    auto w = open();
    QVERIFY(!w->savePdf(failure.path(QStringLiteral("Brenvolat_Jahr_2004.pdf"))));
    failure.expectTold(boxes.boxes,
                       QStringLiteral("Die Jahres Übersicht kann nicht als PDF gespeichert werden:\n"));
    QVERIFY(w->Command5->isVisible());
  }

  void aFailingPrinterIsToldOnceAndTheWindowComesBack() {
    fake::ScopedPrinter scoped;
    fake::ScopedBoxes boxes;
    scoped.printer.failWith = PrintOutcome::PainterRefused;
    auto w = open();
    w->Command5_Click();
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.boxes.shown[0].text, QStringLiteral("Die Jahres Übersicht kann nicht gedruckt werden."));
    QCOMPARE(boxes.boxes.shown[0].title, QStringLiteral("Talvisk"));
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command5})
      QVERIFY(b->isVisible());
    QCOMPARE(w->Label1->geometry().top(), px(180));
  }

  void printingIsNotPossibleDuringARead() {
    fake::ScopedPrinter scoped;
    auto w = std::make_unique<frmDia>(fs, clock);
    w->Form_Load();
    QTimer::singleShot(0, w.get(), [&] {
      QVERIFY(!w->Command5->isEnabled());
      w->Command5_Click();
    });
    w->VAR_ANMELDEN(2004);
    QVERIFY(readEnds(*w));
    QVERIFY(scoped.printer.pictures.empty());
  }

  void theOwnerOpensOneYearWindowThatOutlivesTheMonthWindow() {
    fake::FakeUserName user;
    fake::ScopedBoxes boxes;
    clock.t = {2004, 5, 20, 10, 0, 0};
    ViewerWindows owner(fs, clock, user);
    owner.Viewer_Starten();
    QVERIFY(QTest::qWaitForWindowActive(owner.monthWindow()));
    QTest::keyClick(owner.monthWindow(), Qt::Key_J, Qt::ControlModifier);
    QPointer<frmDia> first = owner.yearWindow();
    QVERIFY(first);
    QCOMPARE(first->DiaJahr, 2004);
    owner.showYearWindow(2004);
    QCOMPARE(owner.yearWindow(), first.data());
    QVERIFY(readEnds(*first));
    owner.monthWindow()->Form_Unload();
    QVERIFY(first->isVisible());
    first->Command1_Click();
    QTRY_VERIFY(!first);  // deleted once unloaded
    owner.showYearWindow(2004);
    QVERIFY(owner.yearWindow());
  }
};

int main(int argc, char** argv) {
  // The window tests run on a 1024 x 768 screen at 96 dpi.
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  FrmDiaTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "frm_dia_test.moc"
