// The day magnifier: lupenform's limits, position and bars read from the year log file, the
// measuring line and span, the buttons, and how the month window opens and closes it.

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "app/viewer_windows.h"
#include "caption/farbcapt3.h"
#include "fakes/fakes.h"
#include "fakes/pdf_probe.h"
#include "fakes/replay_compare.h"
#include "magnifier/frm_lupe.h"
#include "posixfs/posix_file_system.h"
#include "print/print_service.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"

using namespace brv;
using Kind = DrawOp::Kind;

namespace {

int px(double twips, double tpp) {
  return roundHalfEven(twips / tpp);
}

// Texts written on the canvas, in order, as (text, x, y).
struct Written {
  QString text;
  double x, y;
  bool operator==(const Written&) const = default;
};
std::vector<Written> texts(const TwipCanvas& c) {
  std::vector<Written> out;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == Kind::Text) out.push_back({op.text, op.x1, op.y1});
  return out;
}
bool wrote(const TwipCanvas& c, const QString& text, double x, double y) {
  const auto all = texts(c);
  return std::find(all.begin(), all.end(), Written{text, x, y}) != all.end();
}

// Canvas x of the middle of minute m (1..60) of hour column c (-1, 0, 1); y of a bar's middle.
double minuteX(int c, int m) {
  return lupe::minuteColumnX(c, m) + 15;
}
double barY(int row, int top, int bottom) {
  return lupe::rowTop(row) + (top + bottom) / 2.0;
}

}  // namespace

class FrmLupeTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem fs;
  fake::FakeClock clock;  // the month window's: 15 March 2026, 10:20
  fake::FakeUserName user;
  const std::string file26 = "/prog/Brvo_26.log";

  std::unique_ptr<frmLupe> open(int tag, int std, int a_m = 3, int jahr = 2026, int tim = 31,
                                const std::string& file = "/prog/Brvo_26.log") {
    auto w = std::make_unique<frmLupe>(fs);
    w->canvas().setRecording(true);
    w->lupenform(3000, 2000, tag, std, a_m, jahr, tim, file);
    return w;
  }
  void put(const std::string& file, int jahr, int month, int day, int hour, int minute, std::uint8_t v) {
    fs.files[file][dayOffset(dayOfYear(jahr, month, day)) + hour * 60 + minute] = v;
  }

 private slots:
  void init() {
    Var_Setzen("/prog");
    fs.files.clear();
    fs.files[file26].assign(kYearFileSize, 0);
    fs.creates = 0;
    clock.t = {2026, 3, 15, 10, 20, 0};
  }

  void limits_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("std");
    QTest::addColumn<int>("storedStd");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("hours");
    QTest::newRow("first day, hour 0")
        << 1 << 0 << 1 << QStringList{" 1 ", " 2 ", " 3 "} << QStringList{" 0 ", " 1 ", " 2 "};
    QTest::newRow("last day, hour 23")
        << 31 << 23 << 22 << QStringList{" 29 ", " 30 ", " 31 "} << QStringList{" 21 ", " 22 ", " 23 "};
    QTest::newRow("beyond the month")
        << 33 << 29 << 22 << QStringList{" 29 ", " 30 ", " 31 "} << QStringList{" 21 ", " 22 ", " 23 "};
    QTest::newRow("middle") << 15 << 9 << 9 << QStringList{" 14 ", " 15 ", " 16 "}
                            << QStringList{" 8 ", " 9 ", " 10 "};
  }
  void limits() {
    QFETCH(int, tag);
    QFETCH(int, std);
    QFETCH(int, storedStd);
    QFETCH(QStringList, days);
    QFETCH(QStringList, hours);
    auto w = open(tag, std);
    QCOMPARE(w->stored().tag, tag);  // stored as passed
    QCOMPARE(w->stored().std, storedStd);
    const TwipCanvas& c = w->canvas();
    const double hourX[] = {1200, 3000, 4800};
    const double dayY[] = {690, 1020, 1380};
    for (int i = 0; i < 3; ++i) {
      QVERIFY2(wrote(c, hours[i], hourX[i], 45), qPrintable(hours[i]));
      const double x = days[i].size() == 3 ? 120 : 30;
      QVERIFY2(wrote(c, days[i], x, dayY[i]), qPrintable(days[i]));
    }
    QCOMPARE(w->windowTitle(), QStringLiteral("Brenvolat  - Lupe"));
    QVERIFY(w->isVisible());
  }

  void dayLabelsAndTheirSuffix() {
    auto w = open(10, 12, 12);
    const TwipCanvas& c = w->canvas();
    QVERIFY(wrote(c, " 9 ", 120, 690));
    QVERIFY(wrote(c, " 10 ", 30, 1020));
    // The month follows each day number on the same line.
    const auto all = texts(c);
    const auto nine = std::find(all.begin(), all.end(), Written{" 9 ", 120, 690});
    QCOMPARE(std::next(nine)->text, QStringLiteral(".12"));
    QCOMPARE(std::next(nine)->y, 690.0);
    QVERIFY(std::next(nine)->x > 120);
  }

  void positionFollowsTheAnchorWithinTheLimits_data() {
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("0, 0") << 0 << 0 << 480 << 975;
    QTest::newRow("4801, 4801") << 4801 << 4801 << 4830 << 5300;
    QTest::newRow("4800, 4800") << 4800 << 4800 << 4800 << 4800;
    QTest::newRow("inside") << 1500 << 2250 << 1500 << 2250;
  }
  void positionFollowsTheAnchorWithinTheLimits() {
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x);
    QFETCH(int, y);
    QWidget anchor;
    anchor.setGeometry(100, 60, 300, 200);
    anchor.show();
    frmLupe w(fs);
    w.setAnchor(&anchor);
    w.lupenform(x1, y1, 15, 10, 3, 2026, 31, file26);
    const double tpp = w.tppX();
    QCOMPARE(w.stored().x1, x1);
    QCOMPARE(w.stored().y1, y1);
    // The frame the platform puts around the window is part of the outer size: once it is known
    // the canvas shrinks by it, and the frame stays where it was put.
    QTRY_COMPARE(w.frameGeometry().size(), QSize(px(6120, tpp), px(2160, tpp)));
    QCOMPARE(w.frameGeometry().topLeft() - anchor.frameGeometry().topLeft(), QPoint(px(x, tpp), px(y, tpp)));
    QVERIFY(w.size().height() < px(2160, tpp));
    QCOMPARE(w.canvas().pixelSize(), w.size());
  }

  void barsOfAPreparedFile() {
    // 15 March 2026, hour 10 in the middle: minute 10:00 all four flags, 10:01 computer on only,
    // 10:02 byte 7, 10:03 key, 10:04 mouse, then input of unknown kind: 10:05 alone, 10:06 with
    // computer on and online, 10:07 with a key; 14 March 09:59 online with computer on.
    put(file26, 2026, 3, 15, 10, 0, 240);
    put(file26, 2026, 3, 15, 10, 1, 16);
    put(file26, 2026, 3, 15, 10, 2, 7);
    put(file26, 2026, 3, 15, 10, 3, PcAn | Taste);
    put(file26, 2026, 3, 15, 10, 4, PcAn | Maus);
    put(file26, 2026, 3, 15, 10, 5, Eingabe);
    put(file26, 2026, 3, 15, 10, 6, PcAn | Eingabe | Online);
    put(file26, 2026, 3, 15, 10, 7, PcAn | Taste | Eingabe);
    put(file26, 2026, 3, 14, 9, 59, PcAn | Online);
    auto w = open(15, 10);
    const TwipCanvas& c = w->canvas();
    const Colour blue = paletteColour(9), green = paletteColour(10), yellow = paletteColour(14),
                 red = paletteColour(12), magenta = paletteColour(13);
    auto at = [&](int col, int m, int row, int top, int bottom) {
      return *c.point(minuteX(col, m), barY(row, top, bottom));
    };
    const int blueOnly[] = {15, 315};  // spans of the blue bar outside the others
    // 240: all four, online drawn last over the key bar's lower and mouse bar's upper end.
    QCOMPARE(at(0, 1, 0, 0, 30), blue);
    QCOMPARE(at(0, 1, 0, 60, 120), green);
    QCOMPARE(at(0, 1, 0, 120, 210), red);
    QCOMPARE(at(0, 1, 0, 210, 270), yellow);
    QCOMPARE(at(0, 1, 0, 270, 330), blue);
    // 16: only blue, also where the others would be.
    for (int y : {blueOnly[0], 90, 165, 240, blueOnly[1]})
      QCOMPARE(*c.point(minuteX(0, 2), lupe::rowTop(0) + y), blue);
    // 7: nothing; the gradient shows through.
    for (int y : {15, 90, 165, 240}) QVERIFY(*c.point(minuteX(0, 3), lupe::rowTop(0) + y) != blue);
    QCOMPARE(at(0, 4, 0, 60, 150), green);
    QCOMPARE(at(0, 4, 0, 180, 270), blue);
    QCOMPARE(at(0, 5, 0, 180, 270), yellow);
    QCOMPARE(at(0, 5, 0, 60, 150), blue);
    // Input of unknown kind: one light magenta bar from the key bar's top to the mouse bar's bottom,
    // no key or mouse bar of its own; online over it, the blue bar around it.
    for (int y : {65, 90, 165, 240, 265}) QCOMPARE(*c.point(minuteX(0, 6), lupe::rowTop(0) + y), magenta);
    for (int y : {15, 315}) QVERIFY(*c.point(minuteX(0, 6), lupe::rowTop(0) + y) != blue);
    for (int y : {30, 90, 150, 165, 195, 240, 300})
      QCOMPARE(*c.point(minuteX(0, 7), lupe::rowTop(0) + y),
               y < 60 || y >= 270 ? blue : (y >= 120 && y < 210 ? red : magenta));
    // With a key that was seen: the key bar stands on the magenta one, no mouse bar.
    QCOMPARE(at(0, 8, 0, 60, 150), green);
    QCOMPARE(at(0, 8, 0, 180, 270), magenta);
    QCOMPARE(at(0, 8, 0, 0, 30), blue);
    std::vector<QRectF> unknown, keyOrMouse;
    for (const DrawOp& op : c.drawOps()) {
      if (op.kind != Kind::FilledBox) continue;
      const QRectF box(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
      if (op.colour == magenta) unknown.push_back(box);
      if (op.colour == green || op.colour == yellow) keyOrMouse.push_back(box);
    }
    const double top = lupe::rowTop(0);
    QCOMPARE(
        unknown,
        (std::vector<QRectF>{
            {QPointF(lupe::minuteColumnX(0, 6), top + 60), QPointF(lupe::minuteColumnX(0, 7), top + 270)},
            {QPointF(lupe::minuteColumnX(0, 7), top + 60), QPointF(lupe::minuteColumnX(0, 8), top + 270)},
            {QPointF(lupe::minuteColumnX(0, 8), top + 60), QPointF(lupe::minuteColumnX(0, 9), top + 270)}}));
    // Key and mouse bars only where a key or the mouse was seen: 10:00, 10:03, 10:04 and 10:07.
    std::vector<double> keyOrMouseX;
    for (const QRectF& box : keyOrMouse) keyOrMouseX.push_back(box.left());
    const std::vector<double> seen = {lupe::minuteColumnX(0, 1), lupe::minuteColumnX(0, 1),
                                      lupe::minuteColumnX(0, 4), lupe::minuteColumnX(0, 5),
                                      lupe::minuteColumnX(0, 8)};
    QCOMPARE(keyOrMouseX, seen);
    // 14 March, 09:59: the last minute of the left hour column in the upper row.
    QCOMPARE(at(-1, 60, -1, 120, 210), red);
    QVERIFY(*c.point(minuteX(-1, 60), barY(-1, 120, 210) + 450) != red);
  }

  void firstOfMarchInLeapAndCommonYears_data() {
    QTest::addColumn<int>("jahr");
    QTest::addColumn<int>("row");  // row of the day holding the prepared byte
    // Byte at record 61 (offset 60 x 1440): 1 March of a leap year, 2 March of a common one.
    QTest::newRow("leap year 2024") << 2024 << -1;
    QTest::newRow("common year 2026") << 2026 << 0;
  }
  void firstOfMarchInLeapAndCommonYears() {
    QFETCH(int, jahr);
    QFETCH(int, row);
    const std::string file = Jahresdatei("/prog/", jahr);
    fs.files[file].assign(kYearFileSize, 0);
    fs.files[file][60 * 1440 + 10 * 60] = PcAn;
    auto w = open(1, 10, 3, jahr, 31, file);
    const TwipCanvas& c = w->canvas();
    for (int k = -1; k <= 1; ++k) {
      const bool bar = *c.point(minuteX(0, 1), barY(k, 0, 330)) == paletteColour(9);
      QCOMPARE(bar, k == row);
    }
  }

  void missingAndShortFilesDrawNoBarsAndCreateNothing() {
    fs.files.erase(file26);
    auto w = open(15, 10);
    QVERIFY(!fs.exists(file26));
    QCOMPARE(fs.creates, 0);
    QVERIFY(*w->canvas().point(minuteX(0, 1), barY(0, 0, 330)) != paletteColour(9));

    // A file that ends at 15 March 10:02: the minutes before are drawn, the rest reads as zero.
    const std::uint64_t end = dayOffset(dayOfYear(2026, 3, 15)) + 10 * 60 + 2;
    fs.files[file26].assign(end, PcAn);
    w->lupenform(w->stored());
    const TwipCanvas& c = w->canvas();
    QCOMPARE(*c.point(minuteX(0, 2), barY(0, 0, 330)), paletteColour(9));
    QVERIFY(*c.point(minuteX(0, 4), barY(0, 0, 330)) != paletteColour(9));
    QVERIFY(*c.point(minuteX(0, 30), barY(1, 0, 330)) != paletteColour(9));
    QCOMPARE(fs.files[file26].size(), end);
  }

  void theRealFileSystemIsNeverWritten() {
    QTemporaryDir dir;
    const std::string path = (std::filesystem::path(dir.path().toStdString()) / "Brvo_26.log").string();
    PosixFileSystem real;
    frmLupe w(real);
    w.lupenform(3000, 2000, 15, 10, 3, 2026, 31, path);
    w.cmdStdVor_Click();
    QVERIFY(!std::filesystem::exists(path));
  }

  void aSecondIdenticalCallDrawsTheSameAndWipesTheMeasurement() {
    put(file26, 2026, 3, 15, 10, 30, 240);
    auto w = open(15, 10);
    const QImage first = w->canvas().image().copy();
    w->Form_MouseMove(2000, 900);
    w->Form_MouseDown(2000, 900);
    w->Form_MouseMove(3000, 900);
    w->Form_MouseDown(3000, 900);
    QVERIFY(w->canvas().image() != first);
    w->lupenform(3000, 2000, 15, 10, 3, 2026, 31, file26);
    QCOMPARE(w->canvas().image(), first);
  }

  // The measuring line drawn and moved: the replay (what a printout draws) shows the chart with the
  // line where it stands now and no trace of where it stood, as the screen does.
  void measuringLineReplaysWithoutATraceOfTheOldLine() {
    put(file26, 2026, 3, 15, 10, 30, 240);
    auto w = open(15, 10);
    w->Form_MouseMove(2010, 900);
    w->Form_MouseMove(3010, 900);
    TwipCanvas& c = w->canvas();
    const QImage big = fake::replayed(c, 4);
    // Text lies above the line's rows and left of the chart; the rest is compared pixel by pixel.
    const int top = c.toPixelY(lupe::kLineTop), left = c.toPixelX(600);
    const std::vector<QRect> text = {QRect(0, 0, c.pixelSize().width(), top - 1),
                                     QRect(0, 0, left - 1, c.pixelSize().height())};
    QVERIFY(fake::replayDifferences(c, big, 4, text).empty());
    const int oldX = c.toPixelX(2010), newX = c.toPixelX(3010), row = c.toPixelY(1200);
    QCOMPARE(fake::countInside(big, QRect(newX, row, 1, 1), 4, paletteColour(12)), 16);
    QCOMPARE(fake::countInside(big, QRect(oldX, row, 1, 1), 4, paletteColour(12)), 0);
  }

  void measuringExample() {
    auto w = open(15, 10);
    const TwipCanvas& c = w->canvas();
    const double x10 = 585 + 10 * 30 + 5, x75 = 585 + 75 * 30 + 5;
    w->Form_MouseMove(x10, 900);
    QVERIFY(wrote(c, " 10 ", 120, 230));  // the readout
    w->Form_MouseDown(x10, 900);
    QVERIFY(wrote(c, " 10 ", 918, 230));
    w->Form_MouseMove(x75, 900);
    w->Form_MouseDown(x75, 900);
    QVERIFY(wrote(c, " 75 ", 3128, 230));
    QVERIFY(wrote(c, " 1 :05", 60, 170));
    QCOMPARE(*c.point(540, 400), rgb(192, 255, 0));  // the yellow field, right of the span
    // Both lines stand: the start mark and the end.
    QCOMPARE(*c.point(x10, 1000), paletteColour(12));
    QCOMPARE(*c.point(x75, 1000), paletteColour(12));
    // Finished: moves draw nothing; the next press only wipes; the one after starts anew.
    const QImage finished = c.image().copy();
    w->Form_MouseMove(4000, 900);
    QCOMPARE(c.image(), finished);
    w->Form_MouseDown(4000, 900);
    QCOMPARE(w->measure().StartGesetzt, 0);
    QCOMPARE(w->measure().MessungFertig, 0);
    QVERIFY(*c.point(x10, 1000) != paletteColour(12));
    QVERIFY(texts(c).size() == 12u);  // only the redraw's hour and day labels
    w->Form_MouseDown(4000, 900);
    QCOMPARE(w->measure().StartGesetzt, 1);
  }

  void shortAndZeroSpansAndPressesBesideTheChart_data() {
    QTest::addColumn<double>("xa");
    QTest::addColumn<double>("xb");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("startLabel");
    QTest::addColumn<QString>("endLabel");  // empty: none written
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::newRow("8 minutes") << 900.0 << 900.0 + 8 * 30 << " 0 :08"
                               << " 10 "
                               << "" << 918.0 << 0.0;
    QTest::newRow("same place") << 900.0 << 900.0 << " 0 :00"
                                << " 10 "
                                << "" << 918.0 << 0.0;
    QTest::newRow("left and right of the chart") << 100.0 << 6100.0 << " 3 :00"
                                                 << " 0 "
                                                 << " 180 " << 570.0 << 5660.0;
  }
  void shortAndZeroSpansAndPressesBesideTheChart() {
    QFETCH(double, xa);
    QFETCH(double, xb);
    QFETCH(QString, span);
    QFETCH(QString, startLabel);
    QFETCH(QString, endLabel);
    QFETCH(double, startX);
    QFETCH(double, endX);
    auto w = open(15, 10);
    const TwipCanvas& c = w->canvas();
    w->Form_MouseDown(xa, 900);
    w->Form_MouseDown(xb, 900);
    QVERIFY(wrote(c, startLabel, startX, 230));
    QVERIFY(wrote(c, span, 60, 170));
    // Labels: the redraw's 12, the start, the span, and the end label if any.
    QCOMPARE(texts(c).size(), endLabel.isEmpty() ? 14u : 15u);
    if (!endLabel.isEmpty()) QVERIFY(wrote(c, endLabel, endX, 230));
  }

  void pointerMovesOutsideTheChartChangeNothing() {
    auto w = open(15, 10);
    w->Form_MouseMove(2000, 900);
    const QImage before = w->canvas().image().copy();
    for (double x : {0.0, 584.0, 6015.0, 6100.0}) w->Form_MouseMove(x, 900);
    QCOMPARE(w->canvas().image(), before);
  }

  void theLineRestoresExactlyWhatItCovered() {
    // Bars and grid under both lines, so a wrong restore shows.
    for (int m = 0; m < 60; ++m) {
      put(file26, 2026, 3, 15, 10, m, 240);
      put(file26, 2026, 3, 14, 10, m, 80);
    }
    auto w = open(15, 10);
    w->Form_MouseMove(3000 + 15, 900);
    const QImage onlyB = w->canvas().image().copy();
    w->lupenform(w->stored());
    w->Form_MouseMove(2400, 900);  // on the grid line
    w->Form_MouseMove(2600, 900);
    w->Form_MouseMove(3000 + 15, 900);
    QCOMPARE(w->canvas().image(), onlyB);
  }

  void realPointerEventsArriveInPixels() {
    auto w = open(15, 10);
    const double tpp = w->tppX();
    // Pixel column 100 is 1500 twips: minute index floor((1500 - 585) / 30) = 30.
    QTest::mouseMove(w.get(), QPoint(100, 60));
    QVERIFY(wrote(w->canvas(), " 30 ", 120, 230));
    QCOMPARE(*w->canvas().point(100 * tpp, 60 * tpp), paletteColour(12));
    QTest::mousePress(w.get(), Qt::RightButton, {}, QPoint(100, 60));  // any button
    QCOMPARE(w->measure().StartGesetzt, 1);
    QTest::mouseRelease(w.get(), Qt::RightButton, {}, QPoint(100, 60));
    QCOMPARE(w->measure().StartGesetzt, 1);
    // A press on the top strip (y < 445 twips) does nothing.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(200, px(400, tpp)));
    QCOMPARE(w->measure().StartGesetzt, 1);
  }

  void hourAndDayButtons() {
    auto w = open(1, 22, 2, 2026, 28);
    QCOMPARE(w->cmdStdVor->toolTip(), QStringLiteral("Stunde vor"));
    QCOMPARE(w->cmdStdZurück->toolTip(), QStringLiteral("Stunde zurück"));
    QCOMPARE(w->cmdtag_zurück->toolTip(), QStringLiteral("Tag zurück"));
    QCOMPARE(w->cmdtag_vor->toolTip(), QStringLiteral("Tag vor"));
    w->cmdStdVor->click();
    QCOMPARE(w->stored().std, 22);
    w->cmdtag_vor->click();  // 1 shows as 2: one step shows 3
    QCOMPARE(w->stored().tag, 3);
    QVERIFY(wrote(w->canvas(), " 3 ", 120, 1020));
    for (int i = 0; i < 30; ++i) w->cmdtag_vor->click();
    QCOMPARE(w->stored().tag, 27);  // never another month
    QVERIFY(wrote(w->canvas(), " 28 ", 30, 1380));
    for (int i = 0; i < 30; ++i) w->cmdStdZurück->click();
    QCOMPARE(w->stored().std, 1);
    QVERIFY(wrote(w->canvas(), " 0 ", 1200, 45));
    w->cmdtag_zurück->click();
    QCOMPARE(w->stored().tag, 26);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->cmdFocus));
    // The buttons keep the month, the year and the file.
    QCOMPARE(w->stored().a_m, 2);
    QCOMPARE(w->stored().uhr_dat, file26);
  }

  void theMonthWindowOpensAndClosesIt() {
    ViewerWindows viewers(fs, clock, user);
    viewers.Viewer_Starten();
    frmGrafik* month = viewers.monthWindow();
    QVERIFY(month);
    const double tpp = month->tppX();

    month->Form_MouseDown(4000, 221 * 10 + 10);  // day 7, hour 9
    QPointer<frmLupe> lupe = viewers.magnifier();
    QVERIFY(lupe && lupe->isVisible());
    QCOMPARE(lupe->stored().tag, 7);
    QCOMPARE(lupe->stored().std, 9);
    // Drawn before it was first shown, on the whole canvas: light cyan at the gradient's foot.
    QCOMPARE(lupe->canvas().pixelSize(), lupe->size());
    QCOMPARE(*lupe->canvas().point(5900, 1990), paletteColour(11));
    QCOMPARE(lupe->frameGeometry().topLeft() - month->frameGeometry().topLeft(),
             QPoint(px(1000, tpp), px(975, tpp)));  // y1 = 2220 - 2250 lies below 975

    // "&Lupe" with the magnifier visible closes it; pressed again it opens at today, hour 10.
    month->Command9_Click();
    QVERIFY(!viewers.magnifier());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(lupe.isNull());
    month->Command9_Click();
    QVERIFY(viewers.magnifierVisible());
    QCOMPARE(viewers.magnifier()->stored().tag, 15);
    QCOMPARE(viewers.magnifier()->stored().std, 10);

    // Redrawing the chart, the caption's minimise, the info window and closing each close it.
    const std::function<void()> closers[] = {
        [&] { month->cmdMonatVor_Click(); },
        [&] { emit month->caption()->buttonClicked(3); },
        [&] { month->Command4_Click(); },
        [&] { month->close(); },
    };
    int which = 0;
    for (const auto& closeIt : closers) {
      if (month->isMinimized()) month->bringToFront();
      month->Form_MouseDown(4000, 3000);
      QVERIFY(viewers.magnifierVisible());
      closeIt();
      QVERIFY2(!viewers.magnifierVisible(), qPrintable(QString::number(which)));
      QVERIFY(!viewers.magnifier());
      ++which;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void aNewMagnifierAfterItsCloseBoxStartsEmpty() {
    ViewerWindows viewers(fs, clock, user);
    viewers.Viewer_Starten();
    frmGrafik* month = viewers.monthWindow();
    month->Form_MouseDown(4000, 3000);
    frmLupe* first = viewers.magnifier();
    first->Form_MouseDown(2000, 900);
    QCOMPARE(first->measure().MessStart, 47);
    first->close();  // its close box
    QVERIFY(!viewers.magnifier());
    month->Form_MouseDown(4000, 3000);  // before Qt has deleted the old one
    QVERIFY(viewers.magnifier() && viewers.magnifier() != first);
    QCOMPARE(viewers.magnifier()->measure().MessStart, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(viewers.magnifierVisible());
    month->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The magnifier's page as printouts and "Als PDF speichern" put it on paper (the month window prints
  // it): nothing a PostScript printer path would turn into one page-sized picture (the caption's
  // clock, its button faces, the arrow buttons).
  void itsPageCarriesNoTransparency() {
    put(file26, 2026, 3, 5, 10, 7, PcAn | Taste);
    auto w = open(5, 10);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lupe.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(printService().printWindowToPdf(*w, file).ok());
    file.close();
    QCOMPARE(fake::pdfPages(pdf), 1);
    const QStringList faults = fake::paperFaults(pdf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(FrmLupeTest)
#include "frm_lupe_test.moc"
