// The drawing layer: twips to pixels, lines, boxes, points, text and the persistent widget.

#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "canvas/canvas_widget.h"
#include "canvas/farbverlauf.h"
#include "canvas/font_names.h"
#include "canvas/twip_canvas.h"
#include "fakes/replay_compare.h"

using namespace brv;

namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 128);
constexpr Colour kGreen = rgb(0, 128, 0);
constexpr Colour kBlack = rgb(0, 0, 0);

Colour px(const TwipCanvas& c, int x, int y) {
  return fromQRgb(c.image().pixel(x, y));
}

// Pixels of colour `colour` in the rectangle of pixels [x0..x1] x [y0..y1].
int countColour(const TwipCanvas& c, Colour colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (px(c, x, y) == colour) ++n;
  return n;
}

}  // namespace

class TwipCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void twipsToPixelsRoundHalfToEven() {
    TwipCanvas c(QSize(40, 40));
    QCOMPARE(c.twipsPerPixelX(), 15.0);
    QCOMPARE(c.twipsPerPixelY(), 15.0);
    // 1.5, 2.5 and 3.5 pixels go to the even neighbour; 2.49 and 2.51 to the nearest.
    QCOMPARE(c.toPixelX(22.5), 2);
    QCOMPARE(c.toPixelX(37.5), 2);
    QCOMPARE(c.toPixelX(52.5), 4);
    QCOMPARE(c.toPixelX(37.35), 2);
    QCOMPARE(c.toPixelX(37.65), 3);
    QCOMPARE(c.toPixelY(-22.5), -2);
    // 120 dpi has 12 twips per pixel.
    TwipCanvas large(QSize(10, 10), 120, 120);
    QCOMPARE(large.twipsPerPixelX(), 12.0);
    QCOMPARE(large.scaleWidth(), 120.0);
  }

  void windowsFontNamesDrawWithMetricCompatibleFaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("MS Serif") << "MS Serif"
                              << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
  }
  void windowsFontNamesDrawWithMetricCompatibleFaces() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    TwipCanvas c(QSize(10, 10));  // any canvas installs the mapping
    QCOMPARE(QFontInfo(QFont(name)).family(), face);
    QCOMPARE(metricCompatibleFamily(name), face);
  }

  void legendTextFitsItsLabel() {
    TwipCanvas c(QSize(10, 10));
    // The month window's legend "   T + M " in "MS Serif" 6.75 must fit its 527-twip label.
    QFont legend(QStringLiteral("MS Serif"));
    legend.setPointSizeF(6.75);
    const double widthTwips = QFontMetricsF(legend).horizontalAdvance(QStringLiteral("   T + M ")) * 15.0;
    QVERIFY2(widthTwips <= 527, qPrintable(QString::number(widthTwips)));
  }

  void lineTakesForeColourIncludesEndsAndMovesPosition() {
    TwipCanvas c(QSize(20, 20));
    c.setForeColour(kBlue);
    c.line(30, 45, 150, 45);  // pixels (2,3) to (10,3)
    QCOMPARE(px(c, 1, 3), kWhite);
    QCOMPARE(px(c, 2, 3), kBlue);
    QCOMPARE(px(c, 10, 3), kBlue);
    QCOMPARE(px(c, 11, 3), kWhite);
    QCOMPARE(countColour(c, kBlue, 0, 0, 19, 19), 9);
    QCOMPARE(c.currentX(), 150.0);
    QCOMPARE(c.currentY(), 45.0);
    // An explicit colour does not change the foreground colour.
    c.lineTo(150, 150, kRed);
    QCOMPARE(px(c, 10, 10), kRed);
    QCOMPARE(c.foreColour(), kBlue);
    // A diagonal line from (0,0) to (4,4) sets exactly the diagonal.
    TwipCanvas d(QSize(8, 8));
    d.line(0, 0, 60, 60);
    QCOMPARE(countColour(d, 0, 0, 0, 7, 7), 5);
    for (int i = 0; i <= 4; ++i) QCOMPARE(px(d, i, i), Colour(0));
  }

  void boxesIncludeBothCorners() {
    TwipCanvas c(QSize(20, 20));
    c.box(30, 30, 120, 90, kRed);  // pixels 2..8 x 2..6
    QCOMPARE(px(c, 2, 2), kRed);
    QCOMPARE(px(c, 8, 6), kRed);
    QCOMPARE(px(c, 5, 4), kWhite);  // outline only
    QCOMPARE(countColour(c, kRed, 0, 0, 19, 19), 2 * 7 + 2 * 3);
    QCOMPARE(c.currentX(), 120.0);
    QCOMPARE(c.currentY(), 90.0);

    TwipCanvas f(QSize(20, 20));
    f.setForeColour(kBlue);
    f.filledBox(120, 90, 30, 30);  // corners in either order
    QCOMPARE(countColour(f, kBlue, 0, 0, 19, 19), 7 * 5);
    QCOMPARE(f.currentX(), 30.0);
  }

  void wideAndDottedPens() {
    TwipCanvas c(QSize(30, 30));
    c.setDrawWidth(3);
    c.box(75, 75, 300, 300, kBlue);  // pixels 5..20; a 3-pixel pen reaches 4..21
    QCOMPARE(px(c, 4, 4), kBlue);
    QCOMPARE(px(c, 21, 21), kBlue);
    QCOMPARE(px(c, 3, 10), kWhite);
    QCOMPARE(px(c, 7, 10), kWhite);
    QCOMPARE(px(c, 6, 10), kBlue);

    TwipCanvas d(QSize(20, 4));
    d.setDrawStyle(DrawStyle::Dot);
    d.line(0, 15, 150, 15);  // pixels 0..10 on row 1: every other pixel
    QCOMPARE(countColour(d, 0, 0, 1, 19, 1), 6);
    QCOMPARE(px(d, 0, 1), Colour(0));
    QCOMPARE(px(d, 1, 1), kWhite);
    // A pen wider than one pixel draws dotted lines solid; an even width reaches one pixel further
    // right and down than up and left.
    d.setDrawWidth(2);
    d.line(0, 30, 150, 30);  // pixels 0..10 on row 2
    QCOMPARE(countColour(d, 0, 0, 2, 19, 3), 2 * 12);
    QCOMPARE(countColour(d, 0, 0, 1, 19, 1), 6);
  }

  void pointsReadAndWrite() {
    TwipCanvas c(QSize(10, 10));
    c.setForeColour(kRed);
    c.pset(45, 60);
    QCOMPARE(c.point(45, 60), std::optional<Colour>(kRed));
    QCOMPARE(c.point(46, 61), std::optional<Colour>(kRed));  // same pixel
    QCOMPARE(c.point(60, 60), std::optional<Colour>(kWhite));
    QCOMPARE(c.point(-15, 0), std::nullopt);
    QCOMPARE(c.point(150, 0), std::nullopt);
    c.pset(0, 0, kBlue);
    QCOMPARE(c.point(0, 0), std::optional<Colour>(kBlue));
    QCOMPARE(c.currentX(), 0.0);
  }

  void clsErasesDrawingWithBackColour() {
    TwipCanvas c(QSize(10, 10));
    c.setRecording(true);
    c.filledBox(0, 0, 150, 150, kRed);
    c.setBackColour(rgb(192, 255, 255));
    QCOMPARE(px(c, 3, 3), kRed);  // a new back colour shows at the next cls
    c.cls();
    QCOMPARE(countColour(c, rgb(192, 255, 255), 0, 0, 9, 9), 100);
    QCOMPARE(c.currentX(), 0.0);
    QCOMPARE(c.currentY(), 0.0);
    QCOMPARE(c.drawOps().size(), std::size_t(1));
    QCOMPARE(c.drawOps()[0].kind, DrawOp::Kind::Clear);
  }

  void pixelUnitAndHugeCoordinates() {
    TwipCanvas c(QSize(20, 20));
    c.setRecording(true);
    c.setScaleUnit(ScaleUnit::Pixels);
    QCOMPARE(c.scaleWidth(), 20.0);
    c.line(2, 2.5, 5, 2.5, kRed);  // 2.5 pixels rounds to row 2
    QCOMPARE(px(c, 5, 2), kRed);
    QCOMPARE(c.drawOps().back().x2, 75.0);  // recorded in twips
    c.setScaleUnit(ScaleUnit::Twips);
    QCOMPARE(c.currentX(), 75.0);
    // Far outside the canvas costs nothing and draws only what is visible.
    c.line(-1e12, 150, 1e12, 150, kBlue);
    QCOMPARE(countColour(c, kBlue, 0, 10, 19, 10), 20);
    c.line(-1e9, -1e9, 1e9, 1e9, kBlue);
    QCOMPARE(px(c, 15, 15), kBlue);
  }

  // Drawing far outside a 20 x 20 pixel canvas (1e12 twips are some 7e10 pixels) shows exactly what
  // lies on the canvas, and the replay record (a printout) shows the same, without any arithmetic on
  // such coordinates overflowing (the sanitizer build stops at signed overflow).
  void farOutsideTheCanvas_data() {
    using Draw = std::function<void(TwipCanvas&)>;
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<int>("red");          // red pixels on the canvas afterwards
    QTest::addColumn<bool>("sameReplay");  // the replay equals the pixels (not for slanted lines)
    const double far = 1e12;
    QTest::newRow("filled box over everything")
        << Draw([=](TwipCanvas& c) { c.filledBox(-far, -far, far, far, kRed); }) << 400 << true;
    QTest::newRow("filled box with a wide pen, all left of the canvas") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.filledBox(-far, -far, -far / 10, far, kRed);
    }) << 0 << true;
    QTest::newRow("filled box from far left into the canvas") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.filledBox(-far, 0, 60, 285, kRed);  // up to column 4, the pen's outline up to 5; rows 0..19
    }) << 120 << true;
    QTest::newRow("outline box of width 3 around the canvas") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.box(-far, -far, far, far, kRed);
    }) << 0 << true;
    QTest::newRow("point of width 3 far below right") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.pset(far, far, kRed);
    }) << 0 << true;
    QTest::newRow("point of width 3 far above left") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.pset(-far, -far, kRed);
    }) << 0 << true;
    QTest::newRow("line of width 3 across") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.line(-far, 150, far, 150, kRed);  // rows 9..11
    }) << 60 << true;
    QTest::newRow("line of width 3 down") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.line(150, far, 150, -far, kRed);  // columns 9..11
    }) << 60 << true;
    QTest::newRow("slanted line of width 3 through the canvas") << Draw([=](TwipCanvas& c) {
      c.setDrawWidth(3);
      c.line(-far, -far, far, far, kRed);  // the diagonal and two pixels either side: 20 + 2 * 19 + 2 * 18
    }) << 94 << false;
    QTest::newRow("text far below right") << Draw([=](TwipCanvas& c) {
      c.setForeColour(kRed);
      c.setCurrentPos(far, far);
      c.print(QStringLiteral("Text"));
    }) << 0 << true;
    QTest::newRow("picture far above left") << Draw([=](TwipCanvas& c) {
      QImage red(4, 4, QImage::Format_RGB32);
      red.fill(QColor::fromRgb(toQRgb(kRed)));
      c.paintPicture(red, -far, -far);
    }) << 0 << true;
  }
  void farOutsideTheCanvas() {
    QFETCH(std::function<void(TwipCanvas&)>, draw);
    QFETCH(int, red);
    QFETCH(bool, sameReplay);
    TwipCanvas c(QSize(20, 20));
    draw(c);
    QCOMPARE(countColour(c, kRed, 0, 0, 19, 19), red);
    QCOMPARE(countColour(c, kWhite, 0, 0, 19, 19), 400 - red);
    QVERIFY(c.replayable());
    const QImage big = fake::replayed(c, 3);
    if (sameReplay) QVERIFY(fake::replayDifferences(c, big, 3).empty());
  }

  void textIsWrittenAtTheTextPositionAndContinuesTheLine() {
    TwipCanvas c(QSize(300, 100));
    c.setRecording(true);
    c.setFontName("Arial");
    c.setFontSize(9.07);
    c.setFontBold(true);
    c.setForeColour(kBlue);
    c.setCurrentPos(150, 300);
    c.print("Tag");
    const double w = c.textWidth("Tag");
    QVERIFY(w > 0);
    QCOMPARE(c.currentX(), 150 + w);
    QCOMPARE(c.currentY(), 300.0);
    c.printNumber(-5);
    c.printNumber(12, true);
    QCOMPARE(c.currentX(), 0.0);
    QCOMPARE(c.currentY(), 300 + c.textHeight());
    c.printNumber(2.5);
    const auto& ops = c.drawOps();
    QCOMPARE(ops.size(), std::size_t(4));
    QCOMPARE(ops[0].text, QString("Tag"));
    QCOMPARE(ops[0].x1, 150.0);
    QCOMPARE(ops[0].y1, 300.0);
    QCOMPARE(ops[0].colour, kBlue);
    QCOMPARE(ops[0].fontName, QString("Arial"));
    QCOMPARE(ops[0].fontSize, 9.07);
    QVERIFY(ops[0].bold);
    QCOMPARE(ops[1].text, QString("-5 "));
    QCOMPARE(ops[1].x1, 150 + w);
    QCOMPARE(ops[2].text, QString(" 12 "));
    QCOMPARE(ops[3].text, QString(" 2,5 "));
    // The glyphs are drawn below and right of the text position, in the foreground colour, and the
    // background between them is left as it was.
    int inked = 0;
    for (int y = 20; y < 40; ++y)
      for (int x = 10; x < 40; ++x)
        if (px(c, x, y) != kWhite) ++inked;
    QVERIFY(inked > 10);
    QCOMPARE(countColour(c, kWhite, 0, 0, 9, 19), 200);
    QVERIFY(countColour(c, kBlue, 10, 20, 40, 40) > 3);
  }

  void resizeKeepsDrawing() {
    TwipCanvas c(QSize(10, 10));
    c.pset(45, 45, kRed);
    c.resize(QSize(20, 5));
    QCOMPARE(px(c, 3, 3), kRed);
    QCOMPARE(px(c, 15, 3), kWhite);
    QCOMPARE(c.pixelSize(), QSize(20, 5));
  }

  void widgetShowsDrawingAndKeepsControls() {
    CanvasWidget w;
    w.resize(200, 100);
    auto* button = new QPushButton("OK", &w);
    button->setGeometry(100, 50, 60, 30);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TwipCanvas& c = w.canvas();
    QCOMPARE(c.pixelSize(), QSize(200, 100));
    c.filledBox(0, 0, 2985, 1485, kRed);
    c.refresh();
    QImage shot = w.grab().toImage();
    QCOMPARE(fromQRgb(shot.pixel(10, 10)), kRed);
    c.setBackColour(kWhite);
    c.cls();
    QCoreApplication::processEvents();
    QVERIFY(button->isVisible());
    shot = w.grab().toImage();
    QCOMPARE(fromQRgb(shot.pixel(10, 10)), kWhite);
    QVERIFY(fromQRgb(shot.pixel(130, 65)) != kWhite);  // the button is still drawn over the canvas
    // Growing the widget keeps the drawing.
    c.pset(15, 15, kBlue);
    w.resize(300, 150);
    QCOMPARE(c.pixelSize(), QSize(300, 150));
    QCOMPARE(c.point(15, 15), std::optional<Colour>(kBlue));
  }

  // What was drawn since the last paint is all that is repainted: refresh() and the paint the event
  // loop makes cover the changed pixels and not the rest of the widget.
  void onlyTheChangedPixelsAreRepainted() {
    struct Paints : QObject {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
      }
    } paints;
    CanvasWidget w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    TwipCanvas& c = w.canvas();
    c.setScaleUnit(ScaleUnit::Pixels);
    w.installEventFilter(&paints);

    c.filledBox(10, 20, 12, 60, kRed);
    c.refresh();
    QCOMPARE(paints.painted, QRegion(QRect(QPoint(10, 20), QPoint(12, 60))));
    QVERIFY(c.changedRect().isEmpty());

    paints.painted = QRegion();
    c.pset(150, 80, kBlue);
    c.line(140, 70, 160, 70, kBlue);
    QTRY_VERIFY(!paints.painted.isEmpty());
    QCOMPARE(paints.painted, QRegion(QRect(QPoint(140, 70), QPoint(160, 80))));
    QCOMPARE(fromQRgb(w.grab().toImage().pixel(150, 80)), kBlue);
  }

  // Text counts as changed wherever its glyphs set a pixel, overhangs included.
  void textLiesInsideTheChangedRectangle() {
    TwipCanvas c(QSize(300, 100));
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(14);
    c.setFontBold(true);
    c.setCurrentPos(300, 300);
    c.print(QStringLiteral("Jahres-Übersicht fj"));
    const QRect changed = c.changedRect();
    const QImage& img = c.image();
    int ink = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (fromQRgb(img.pixel(x, y)) == kWhite) continue;
        ++ink;
        QVERIFY2(changed.contains(x, y), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY(ink > 0);
    QVERIFY(changed.width() < 250 && changed.height() < 50);
  }

  // Every kind of drawing, replayed at four times the size, equals the canvas's pixels scaled up
  // (compared at the centre of each pixel's square; around text and the slanted line the finer
  // resolution draws its own edges, and there the text must still be there in its colour).
  void replayAtFourTimesEqualsThePixelsScaledUp() {
    TwipCanvas c(QSize(160, 120));
    c.setBackColour(rgb(250, 250, 240));
    c.cls();
    FarbVerlauf(c, paletteColour(15), paletteColour(11), 0, 0, 2400, 600);
    c.line(150, 700, 1500, 700, kRed);  // straight, width 1
    c.setDrawWidth(3);
    c.line(150, 800, 150, 1500, kBlue);  // straight, width 3
    c.box(300, 800, 900, 1200, kGreen);
    c.pset(1200, 900, kRed);
    c.setDrawWidth(2);
    c.filledBox(1000, 1000, 1400, 1300, kBlue);
    c.setDrawWidth(1);
    c.setDrawStyle(DrawStyle::Dot);
    c.line(300, 1400, 1800, 1400, kBlack);  // dotted across
    c.line(1900, 650, 1900, 1700, kBlack);  // dotted down
    c.line(2300, 1700, 2300, 650, kBlack);  // dotted up
    c.setDrawStyle(DrawStyle::Solid);
    c.line(1500, 800, 2200, 1600, kGreen);  // slanted
    QImage face(6, 4, QImage::Format_RGB32);
    face.fill(QColor(0, 128, 128));
    c.paintPicture(face, 2000, 200);
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(9);
    c.setCurrentPos(150, 100);
    c.setForeColour(kBlack);
    c.print(QStringLiteral("Mo 12:34"));

    const QImage big = fake::replayed(c, 4);
    const QRect text(c.toPixelX(150), c.toPixelY(100),
                     c.toPixelX(c.textWidth(QStringLiteral("Mo 12:34"))) + 1, c.toPixelY(c.textHeight()) + 1);
    const QRect slanted(QPoint(c.toPixelX(1500), c.toPixelY(800)),
                        QPoint(c.toPixelX(2200), c.toPixelY(1600)));
    const std::vector<QPoint> differ = fake::replayDifferences(c, big, 4, {text, slanted});
    QVERIFY2(differ.empty(), qPrintable(differ.empty() ? QString()
                                                       : QStringLiteral("%1 pixels differ, first at %2,%3")
                                                             .arg(differ.size())
                                                             .arg(differ[0].x())
                                                             .arg(differ[0].y())));
    QVERIFY(fake::countInside(big, text, 4, kBlack) > 100);  // the text, as text
    QVERIFY(fake::countInside(big, slanted, 4, kGreen) > 100);
    // The replay is small: the 64 gradient bands, shapes and text, no pixel-by-pixel record.
    QVERIFY(c.replayOpCount() < 100);
  }

  // Drawing the same again (a refresh every minute) and text under a box drawn later keep the record
  // from growing.
  void redrawnAndHiddenDrawingDoesNotGrowTheRecord() {
    TwipCanvas c(QSize(200, 100));
    c.cls();
    const auto draw = [&](int minute) {
      for (int x = 0; x < 100; ++x) c.line(x * 15, 150, x * 15, 600, x % 3 ? kBlue : kRed);
      c.filledBox(1650, 150, 2800, 600, kWhite);
      c.setCurrentPos(1700, 200);
      c.printNumber(minute);
    };
    draw(0);
    const std::size_t once = c.replayOpCount();
    for (int minute = 1; minute < 3000; ++minute) draw(minute);
    QCOMPARE(c.replayOpCount(), once);
    QVERIFY(fake::replayDifferences(c, fake::replayed(c, 2), 2, {QRect(110, 10, 80, 40)}).empty());
  }
};

QTEST_MAIN(TwipCanvasTest)
#include "twip_canvas_test.moc"
