// The canvas's replay record on its own, without an image: what it keeps of its input (held to the
// canvas), how it merges and drops operations, where each operation goes, and when it is not kept or
// given up.

#include <QPainter>
#include <QPicture>
#include <QtTest>
#include <climits>
#include <functional>
#include <vector>

#include "canvas/replay_record.h"

using namespace brv;

namespace {

constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 128);
constexpr Colour kWhite = rgb(255, 255, 255);

QRect rectOf(const ReplayOp& op) {
  return QRect(QPoint(op.x0, op.y0), QPoint(op.x1, op.y1));
}

// The operations after the back fill that clear() starts the record with.
std::vector<ReplayOp> drawn(ReplayRecord& r) {
  std::vector<ReplayOp> ops = r.ops();
  if (!ops.empty() && ops.front().kind == ReplayOp::Kind::Fill && ops.front().colour == kWhite)
    ops.erase(ops.begin());
  return ops;
}

QFont pixelFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(12);
  return f;
}

}  // namespace

Q_DECLARE_METATYPE(std::function<void(ReplayRecord&)>)

class ReplayRecordTest : public QObject {
  Q_OBJECT

 private slots:
  // Whatever coordinates come in, what is kept lies on the 20 x 10 canvas (a line within its pen's
  // reach and one pixel), and what cannot show is not kept at all. The sanitizer build stops at any
  // overflow on the way.
  void inputIsHeldToTheCanvas_data() {
    using Add = std::function<void(ReplayRecord&)>;
    QTest::addColumn<Add>("add");
    QTest::addColumn<int>("kind");  // -1: nothing kept
    QTest::addColumn<QRect>("kept");
    const int lo = INT_MIN, hi = INT_MAX;
    QTest::newRow("fill over everything")
        << Add([=](ReplayRecord& r) { r.addFill(ReplayTarget::Record, lo, lo, hi, hi, kRed); })
        << int(ReplayOp::Kind::Fill) << QRect(0, 0, 20, 10);
    QTest::newRow("fill given right to left, reaching in from the right")
        << Add([=](ReplayRecord& r) { r.addFill(ReplayTarget::Record, hi, 3, 15, 4, kRed); })
        << int(ReplayOp::Kind::Fill) << QRect(QPoint(15, 3), QPoint(19, 4));
    QTest::newRow("fill just beside the canvas")
        << Add([=](ReplayRecord& r) { r.addFill(ReplayTarget::Record, 20, 0, hi, 9, kRed); }) << -1
        << QRect();
    QTest::newRow("fill far above") << Add([=](ReplayRecord& r) {
      r.addFill(ReplayTarget::Record, lo, lo, hi, -1, kRed);
    }) << -1 << QRect();
    QTest::newRow("slanted line from far away through the canvas") << Add([](ReplayRecord& r) {
      r.addLine(ReplayTarget::Record, false, 3, -(1 << 21), -(1 << 21), 1 << 21, 1 << 21, kRed);
    }) << int(ReplayOp::Kind::Slanted) << QRect(QPoint(-4, -4), QPoint(14, 14));
    QTest::newRow("dotted line passing the canvas") << Add([](ReplayRecord& r) {
      r.addLine(ReplayTarget::Record, true, 1, -(1 << 21), 40, 1 << 21, 41, kRed);
    }) << -1 << QRect();
    QTest::newRow("text wholly below") << Add([](ReplayRecord& r) {
      r.addText(ReplayTarget::Record, QStringLiteral("Mo"), pixelFont(), QPointF(2, 1e9),
                QRectF(2, 1e9 - 12, 20, 14), kRed);
    }) << -1 << QRect();
    QTest::newRow("text reaching out of the canvas") << Add([](ReplayRecord& r) {
      r.addText(ReplayTarget::Record, QStringLiteral("Mo"), pixelFont(), QPointF(-1e12, 8),
                QRectF(-1e12, -4, 2e12, 14), kRed);
    }) << int(ReplayOp::Kind::Text) << QRect(QPoint(-1, -1), QPoint(20, 10));
    QTest::newRow("picture far left") << Add([](ReplayRecord& r) {
      QImage face(4, 4, QImage::Format_RGB32);
      face.fill(Qt::red);
      r.addPicture(ReplayTarget::Record, face, face.rect(), QRect(-(1 << 21), 2, 4, 4));
    }) << -1 << QRect();
    QTest::newRow("picture at its own size, half on the canvas, keeps that half") << Add([](ReplayRecord& r) {
      QImage strip(8, 4, QImage::Format_RGB32);
      strip.fill(Qt::red);
      r.addPicture(ReplayTarget::Record, strip, strip.rect(), QRect(16, 8, 8, 4));
    }) << int(ReplayOp::Kind::Picture) << QRect(QPoint(16, 8), QPoint(19, 9));
  }
  void inputIsHeldToTheCanvas() {
    QFETCH(std::function<void(ReplayRecord&)>, add);
    QFETCH(int, kind);
    QFETCH(QRect, kept);
    ReplayRecord r(QSize(20, 10));
    r.clear(kWhite);
    add(r);
    const std::vector<ReplayOp> ops = drawn(r);
    if (kind < 0) {
      QVERIFY(ops.empty());
      return;
    }
    QCOMPARE(ops.size(), std::size_t(1));
    QCOMPARE(int(ops[0].kind), kind);
    if (ops[0].kind == ReplayOp::Kind::Slanted) {
      // Both ends cut to the canvas widened by the pen (3) and one pixel, still on the diagonal.
      QCOMPARE(QPoint(ops[0].x0, ops[0].y0), kept.topLeft());
      QCOMPARE(QPoint(ops[0].x1, ops[0].y1), kept.bottomRight());
    } else {
      QCOMPARE(rectOf(ops[0]), kept);
    }
  }

  // Fills of one colour that continue each other into one rectangle become one, unless something
  // drawn in between touches the later fill's place (then the order matters and both stay).
  void continuingFillsMerge_data() {
    using Add = std::function<void(ReplayRecord&)>;
    QTest::addColumn<Add>("add");
    QTest::addColumn<QList<QRect>>("fills");
    QTest::newRow("bars side by side in one row band") << Add([](ReplayRecord& r) {
      for (int x = 10; x < 40; ++x) r.addFill(ReplayTarget::Record, x, 5, x, 25, kRed);
    }) << QList<QRect>{QRect(QPoint(10, 5), QPoint(39, 25))};
    QTest::newRow("pieces of one column, overlapping") << Add([](ReplayRecord& r) {
      r.addFill(ReplayTarget::Record, 3, 0, 5, 10, kRed);
      r.addFill(ReplayTarget::Record, 3, 8, 5, 30, kRed);
    }) << QList<QRect>{QRect(QPoint(3, 0), QPoint(5, 30))};
    QTest::newRow("another colour between, elsewhere") << Add([](ReplayRecord& r) {
      r.addFill(ReplayTarget::Record, 10, 5, 10, 25, kRed);
      r.addFill(ReplayTarget::Record, 50, 5, 50, 25, kBlue);
      r.addFill(ReplayTarget::Record, 11, 5, 11, 25, kRed);
    }) << QList<QRect>{QRect(QPoint(10, 5), QPoint(11, 25)), QRect(QPoint(50, 5), QPoint(50, 25))};
    QTest::newRow("another colour between, on the later fill's place")
        << Add([](ReplayRecord& r) {
             r.addFill(ReplayTarget::Record, 10, 5, 10, 25, kRed);
             r.addFill(ReplayTarget::Record, 11, 20, 30, 20, kBlue);
             r.addFill(ReplayTarget::Record, 11, 5, 11, 25, kRed);
           })
        << QList<QRect>{QRect(QPoint(10, 5), QPoint(10, 25)), QRect(QPoint(11, 20), QPoint(30, 20)),
                        QRect(QPoint(11, 5), QPoint(11, 25))};
    QTest::newRow("a gap of one pixel") << Add([](ReplayRecord& r) {
      r.addFill(ReplayTarget::Record, 10, 5, 10, 25, kRed);
      r.addFill(ReplayTarget::Record, 12, 5, 12, 25, kRed);
    }) << QList<QRect>{QRect(QPoint(10, 5), QPoint(10, 25)), QRect(QPoint(12, 5), QPoint(12, 25))};
  }
  void continuingFillsMerge() {
    QFETCH(std::function<void(ReplayRecord&)>, add);
    QFETCH(QList<QRect>, fills);
    ReplayRecord r(QSize(100, 50));
    r.clear(kWhite);
    add(r);
    QList<QRect> got;
    for (const ReplayOp& op : drawn(r)) got << rectOf(op);
    QCOMPARE(got, fills);
  }

  // What a later fill covers wholly, text under a later filled box and a line drawn again unchanged
  // are dropped; text under a fill that is not a box (a line across it) stays.
  void hiddenDrawingIsDropped() {
    ReplayRecord r(QSize(100, 50));
    r.clear(kWhite);
    r.addFill(ReplayTarget::Record, 10, 5, 20, 25, kRed);
    r.addText(ReplayTarget::Record, QStringLiteral("weg"), pixelFont(), QPointF(40, 20),
              QRectF(40, 10, 20, 12), kBlue);
    r.addText(ReplayTarget::Record, QStringLiteral("bleibt"), pixelFont(), QPointF(40, 40),
              QRectF(40, 30, 20, 12), kBlue);
    r.addLine(ReplayTarget::Record, false, 1, 0, 0, 30, 40, kBlue);
    r.addFill(ReplayTarget::Record, 5, 5, 25, 25, kBlue);            // covers the red fill
    r.addFill(ReplayTarget::Record, 35, 5, 65, 25, kWhite, true);    // a box over "weg"
    r.addFill(ReplayTarget::Record, 35, 35, 65, 35, kRed);           // a line through "bleibt"
    r.addLine(ReplayTarget::Record, false, 1, 0, 0, 30, 40, kBlue);  // the same line again
    std::vector<ReplayOp::Kind> kinds;
    QList<QRect> fills;
    for (const ReplayOp& op : drawn(r)) {
      kinds.push_back(op.kind);
      if (op.kind == ReplayOp::Kind::Fill) fills << rectOf(op);
    }
    using K = ReplayOp::Kind;
    QCOMPARE(kinds, (std::vector<K>{K::Text, K::Fill, K::Fill, K::Fill, K::Slanted}));
    QCOMPARE(fills, (QList<QRect>{QRect(QPoint(5, 5), QPoint(25, 25)), QRect(QPoint(35, 5), QPoint(65, 25)),
                                  QRect(QPoint(35, 35), QPoint(65, 35))}));
  }

  // Each operation goes where it is told: nowhere, into the record, or into the overlay, which
  // follows the record, is replaced by the next overlay and can be kept in the record.
  void eachOperationGoesWhereItIsTold() {
    ReplayRecord r(QSize(100, 50));
    r.clear(kWhite);
    r.addFill(ReplayTarget::None, 0, 0, 99, 49, kBlue);
    QVERIFY(drawn(r).empty());
    r.addFill(ReplayTarget::Overlay, 10, 0, 10, 49, kRed);
    r.addFill(ReplayTarget::Record, 50, 0, 60, 10, kBlue);
    std::vector<ReplayOp> ops = drawn(r);
    QCOMPARE(ops.size(), std::size_t(2));
    QCOMPARE(rectOf(ops[0]), QRect(QPoint(50, 0), QPoint(60, 10)));  // the record first
    QCOMPARE(rectOf(ops[1]), QRect(QPoint(10, 0), QPoint(10, 49)));  // then the overlay
    r.clearOverlay();
    r.addFill(ReplayTarget::Overlay, 20, 0, 20, 49, kRed);
    ops = drawn(r);
    QCOMPARE(ops.size(), std::size_t(2));
    QCOMPARE(rectOf(ops[1]), QRect(QPoint(20, 0), QPoint(20, 49)));  // no trace of column 10
    r.keepOverlay();
    r.clearOverlay();
    r.addFill(ReplayTarget::Overlay, 30, 0, 30, 49, kRed);
    ops = drawn(r);
    QCOMPARE(ops.size(), std::size_t(3));
    QCOMPARE(rectOf(ops[1]), QRect(QPoint(20, 0), QPoint(20, 49)));  // kept
    QCOMPARE(rectOf(ops[2]), QRect(QPoint(30, 0), QPoint(30, 49)));
    r.clear(kWhite);
    QCOMPARE(r.opCount(), std::size_t(1));  // the back fill alone
  }

  // A record that is not kept takes nothing and cannot replay; kept again, it waits for a clear,
  // since what was drawn in the meantime is not in it.
  void aRecordNotKeptTakesNothing() {
    ReplayRecord r(QSize(100, 50));
    r.clear(kWhite);
    QVERIFY(r.replayable());
    r.setKept(false);
    r.addFill(ReplayTarget::Record, 0, 0, 10, 10, kRed);
    r.addFill(ReplayTarget::Overlay, 0, 0, 10, 10, kRed);
    r.clear(kWhite);
    QVERIFY(!r.replayable());
    QCOMPARE(r.opCount(), std::size_t(0));
    QPicture picture;
    QPainter p(&picture);
    QVERIFY(!r.replay(p));
    r.setKept(true);
    r.addFill(ReplayTarget::Record, 0, 0, 10, 10, kRed);
    QVERIFY(!r.replayable());
    QCOMPARE(r.opCount(), std::size_t(0));
    r.clear(kWhite);
    r.addFill(ReplayTarget::Record, 0, 0, 10, 10, kRed);
    QVERIFY(r.replayable());
    QCOMPARE(r.opCount(), std::size_t(2));
    QVERIFY(r.replay(p));
  }

  // A record that outgrows its limit although nothing in it is hidden is given up until the next
  // clear; the overlay goes on.
  void aRecordBeyondItsLimitIsGivenUp() {
    ReplayRecord r(QSize(200, 100), 1000);
    r.clear(kWhite);
    // 5000 different lines: no two alike, none hidden.
    for (int i = 0; i < 5000; ++i)
      r.addLine(ReplayTarget::Record, false, 1, i % 200, 0, (i / 200) * 8, 99, kRed);
    QVERIFY(!r.replayable());
    QCOMPARE(r.opCount(), std::size_t(0));
    r.clear(kWhite);
    QVERIFY(r.replayable());
    QCOMPARE(r.opCount(), std::size_t(1));
  }
};

QTEST_MAIN(ReplayRecordTest)
#include "replay_record_test.moc"
