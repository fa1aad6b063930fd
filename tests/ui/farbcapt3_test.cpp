// The colour caption bar on a plain canvas window and on its demonstration host.

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "caption/button_strip.h"
#include "caption/farbcapt3.h"
#include "caption/formx.h"

namespace brv {

namespace {

Colour pixelAt(const CanvasWidget* w, int x, int y) {
  return fromQRgb(w->canvas().image().pixel(x, y));
}

QString rgbText(Colour c) {
  return QStringLiteral("(%1,%2,%3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
}

// A window that counts the presses that reach it: presses on the bar must not.
class CountingHost : public CanvasWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace

class FarbCapt3Test : public QObject {
  Q_OBJECT

 private slots:
  void buttonStripLayout() {
    const QImage strip = buttonStrip();
    QCOMPARE(strip.size(), QSize(136, 33));
    QCOMPARE(strip.depth(), 24);
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    for (int x = 0; x < 136; ++x) QCOMPARE(strip.pixel(x, 16), red);
    for (int k = 0; k < 8; ++k)
      for (int y = 0; y < 16; ++y) QCOMPARE(strip.pixel(17 * k + 16, y), red);
    for (int y = 17; y < 33; ++y)
      for (int x = 0; x < 136; ++x) QCOMPARE(strip.pixel(x, y), white);
    // Every image is a button on a light grey face, and pressed looks differ from raised ones.
    for (int k = 0; k < 8; ++k) QCOMPARE(strip.pixel(17 * k + 7, 7) == red, false);
    for (int k = 0; k < 4; ++k) QVERIFY(strip.copy(17 * k, 0, 16, 16) != strip.copy(17 * (k + 4), 0, 16, 16));
  }

  void layoutAt96And120Dpi_data() {
    QTest::addColumn<float>("tpp");
    QTest::addColumn<int>("shorter");
    QTest::newRow("96 dpi") << 15.0f << 20;
    QTest::newRow("120 dpi") << 12.0f << 25;
  }

  void layoutAt96And120Dpi() {
    QFETCH(float, tpp);
    QFETCH(int, shorter);
    CanvasWidget host;
    host.setFixedSize(734, 576);
    FarbCapt3 bar;
    bar.setTwipsPerPixel(tpp);
    bar.Init(host, QStringLiteral("Titel"), paletteColour(9), paletteColour(10));

    QVERIFY(host.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(host.size(), QSize(734, 576 - shorter));
    QCOMPARE(host.canvas().pixelSize(), QSize(734, 576 - shorter));
    QCOMPARE(bar.PicX()->geometry(), QRect(0, 0, 728, 19));
    QCOMPARE(bar.PicX()->canvas().pixelSize(), QSize(728, 19));
    QCOMPARE(bar.PicB(1)->geometry(), QRect(708, 2, 16, 16));  // W - 26: close
    QCOMPARE(bar.PicB(2)->geometry(), QRect(691, 2, 16, 16));  // W - 43: maximise
    QCOMPARE(bar.PicB(3)->geometry(), QRect(674, 2, 16, 16));  // W - 60: minimise
    QCOMPARE(bar.ImgX()->geometry(), QRect(5, -2, 20, 20));
    for (int i = 1; i <= 3; ++i) QVERIFY(!bar.PicB(i)->isHidden());
    QVERIFY(bar.PicB(0)->isHidden());
    QVERIFY(bar.PicW()->isHidden());

    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Showing the window keeps the bar's scale and drawing.
    QCOMPARE(bar.PicX()->canvas().twipsPerPixelX(), double(tpp));
    QCOMPARE(bar.PicX()->geometry(), QRect(0, 0, 728, 19));
    QCOMPARE(pixelAt(bar.PicX(), 2, 18), rgb(0, 0, 255));
  }

  void gradientBandsAndCaption_data() {
    QTest::addColumn<float>("tpp");
    QTest::newRow("96 dpi") << 15.0f;
    QTest::newRow("120 dpi") << 12.0f;
  }

  void gradientBandsAndCaption() {
    QFETCH(float, tpp);
    CanvasWidget host;
    host.setFixedSize(640, 400);  // 10 pixels per band
    FarbCapt3 bar;
    bar.setTwipsPerPixel(tpp);
    bar.Init(host, QStringLiteral("Brenvolat"), paletteColour(9), paletteColour(10));

    const struct {
      int band;
      Colour colour;
    } blueToGreen[] = {{0, rgb(0, 0, 255)},
                       {1, rgb(0, 4, 251)},
                       {2, rgb(0, 8, 247)},
                       {32, rgb(0, 128, 128)},
                       {63, rgb(0, 251, 4)}};
    for (const auto& c : blueToGreen)
      QVERIFY2(pixelAt(bar.PicX(), 10 * c.band + 2, 18) == c.colour,
               qPrintable(QStringLiteral("band %1: %2")
                              .arg(c.band)
                              .arg(rgbText(pixelAt(bar.PicX(), 10 * c.band + 2, 18)))));

    // The inactive grey stays once it was painted.
    bar.PicX()->canvas().setRecording(true);
    bar.FarbVerlauf(1);
    QCOMPARE(bar.F1(), paletteColour(8));
    QCOMPARE(bar.F2(), paletteColour(7));
    bar.FarbVerlauf(0);
    QCOMPARE(pixelAt(bar.PicX(), 5, 18), rgb(128, 128, 128));
    QCOMPARE(pixelAt(bar.PicX(), 15, 18), rgb(129, 129, 129));
    QCOMPARE(pixelAt(bar.PicX(), 325, 18), rgb(160, 160, 160));

    // The caption: white, bold, 8 points, three pixels from the top, behind seven blanks.
    const auto& ops = bar.PicX()->canvas().drawOps();
    int texts = 0;
    for (const DrawOp& op : ops) {
      if (op.kind != DrawOp::Kind::Text || op.text.isEmpty()) continue;
      ++texts;
      QCOMPARE(op.text, QStringLiteral("       Brenvolat"));
      QCOMPARE(op.colour, rgb(255, 255, 255));
      QVERIFY(op.bold);
      QCOMPARE(op.fontSize, 8.0);
      QCOMPARE(op.x1, 0.0);
      QCOMPARE(op.y1, 3.0 * tpp);
    }
    QCOMPARE(texts, 2);
  }

  void frameOnTheWindowCanvas() {
    CanvasWidget host;
    host.setFixedSize(300, 220);
    host.canvas().setBackColour(rgb(192, 255, 255));
    host.canvas().setScaleUnit(ScaleUnit::Twips);
    FarbCapt3 bar;
    bar.setTwipsPerPixel(15);
    bar.Init(host, QStringLiteral("x"), paletteColour(12), paletteColour(14));
    QCOMPARE(host.canvas().scaleUnit(), ScaleUnit::Twips);  // the window's own unit is given back

    const int W = 300, H = 200;
    QCOMPARE(pixelAt(&host, 0, 100), rgb(230, 230, 230));
    QCOMPARE(pixelAt(&host, 150, 0), rgb(230, 230, 230));
    QCOMPARE(pixelAt(&host, 1, 100), rgb(255, 255, 255));
    QCOMPARE(pixelAt(&host, 150, 1), rgb(255, 255, 255));
    QCOMPARE(pixelAt(&host, W - 1, 100), rgb(0, 0, 0));
    QCOMPARE(pixelAt(&host, 150, H - 1), rgb(0, 0, 0));
    QCOMPARE(pixelAt(&host, W - 2, 100), rgb(128, 128, 128));
    QCOMPARE(pixelAt(&host, 150, H - 2), rgb(128, 128, 128));
    QCOMPARE(pixelAt(&host, 2, 100), rgb(192, 255, 255));
  }

  void dragOnlyWithTheLeftButtonAlone_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left") << int(Qt::LeftButton) << QPoint(30, 10);
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << QPoint(0, 0);
    QTest::newRow("left and middle") << int(Qt::LeftButton | Qt::MiddleButton) << QPoint(0, 0);
    QTest::newRow("none") << 0 << QPoint(0, 0);
  }

  void dragOnlyWithTheLeftButtonAlone() {
    QFETCH(int, held);
    QFETCH(QPoint, moved);
    CountingHost host;
    host.setFixedSize(400, 300);
    host.move(100, 100);
    FarbCapt3 bar;
    bar.setTwipsPerPixel(15);
    bar.Init(host, QStringLiteral("x"), paletteColour(9), paletteColour(10));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QPoint start = host.pos();

    // The offscreen platform cannot move windows itself, so the bar moves the window.
    sendMouse(bar.PicX(), QEvent::MouseButtonPress, QPoint(50, 5), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(bar.pressPoint(), QPointF(750, 75));
    sendMouse(bar.PicX(), QEvent::MouseMove, QPoint(80, 15), Qt::NoButton, Qt::MouseButtons(held));
    QCOMPARE(host.pos(), start + moved);
    QCOMPARE(host.presses, 0);  // presses on the bar are not the window's
  }

  void dragHandedToTheWindowSystem() {
    CanvasWidget host;
    host.setFixedSize(400, 300);
    FarbCapt3 bar;
    bar.setTwipsPerPixel(15);
    int asked = 0;
    bar.setSystemMove([&asked](QWindow*) {
      ++asked;
      return true;
    });
    bar.Init(host, QStringLiteral("x"), paletteColour(9), paletteColour(10));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QPoint start = host.pos();
    for (int press = 1; press <= 2; ++press) {
      sendMouse(bar.PicX(), QEvent::MouseButtonPress, QPoint(50, 5), Qt::LeftButton, Qt::LeftButton);
      sendMouse(bar.PicX(), QEvent::MouseMove, QPoint(60, 8), Qt::NoButton, Qt::LeftButton);
      sendMouse(bar.PicX(), QEvent::MouseMove, QPoint(90, 20), Qt::NoButton, Qt::LeftButton);
      QCOMPARE(asked, press);  // once per press
    }
    QCOMPARE(host.pos(), start);  // the window system moves it, not the bar
  }

  void pressedAndRaisedLooksThenTheAction_data() {
    QTest::addColumn<int>("ind");
    QTest::newRow("close") << 1;
    QTest::newRow("minimise") << 3;
  }

  void pressedAndRaisedLooksThenTheAction() {
    QFETCH(int, ind);
    Formx form(15);
    form.Form_Load();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int quits = 0;
    form.caption()->setQuitFunction([&quits] { ++quits; });
    CanvasWidget* button = form.caption()->PicB(ind);
    const QImage raised = FarbCapt3::buttonImage(ind, false), pressed = FarbCapt3::buttonImage(ind, true);
    QVERIFY(raised != pressed);
    const auto look = [button] { return button->canvas().image().convertToFormat(QImage::Format_RGB888); };
    QCOMPARE(look(), raised);

    QStringList order;
    connect(form.caption(), &FarbCapt3::buttonClicked, &form, [&](int i) {
      order << QStringLiteral("click %1").arg(i);
      QCOMPARE(look(), raised);  // the release came first
    });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(look(), pressed);
    QVERIFY(order.isEmpty());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(look(), raised);
    QCOMPARE(order, QStringList{QStringLiteral("click %1").arg(ind)});
    QCOMPARE(quits, ind == 1 ? 1 : 0);
    QCOMPARE(form.isMinimized(), ind == 3);
  }

  void noActionWithoutALeftClickOnTheButton() {
    Formx form(15);
    form.Form_Load();
    int quits = 0;
    form.caption()->setQuitFunction([&quits] { ++quits; });
    QSignalSpy clicks(form.caption(), &FarbCapt3::buttonClicked);
    CanvasWidget* close = form.caption()->PicB(1);
    // The right button shows the pressed look too, but does not click.
    QTest::mousePress(close, Qt::RightButton, {}, QPoint(8, 8));
    QCOMPARE(close->canvas().image().convertToFormat(QImage::Format_RGB888), FarbCapt3::buttonImage(1, true));
    QTest::mouseRelease(close, Qt::RightButton, {}, QPoint(8, 8));
    // A left press released away from the button takes the press back.
    QTest::mousePress(close, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-30, 8));
    QCOMPARE(close->canvas().image().convertToFormat(QImage::Format_RGB888),
             FarbCapt3::buttonImage(1, false));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(quits, 0);
  }

  void maximiseDoesNothing() {
    Formx form(15);
    form.Form_Load();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int quits = 0;
    form.caption()->setQuitFunction([&quits] { ++quits; });
    CanvasWidget* maximise = form.caption()->PicB(2);
    const QImage greyed = FarbCapt3::buttonImage(2, false);
    const auto look = [maximise] {
      return maximise->canvas().image().convertToFormat(QImage::Format_RGB888);
    };
    const QRect geometry = form.geometry();
    QCOMPARE(look(), greyed);
    QTest::mousePress(maximise, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(look(), greyed);
    QTest::mouseRelease(maximise, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(look(), greyed);
    QCOMPARE(quits, 0);
    QVERIFY(!form.isMinimized());
    QVERIFY(form.isVisible());
    QCOMPARE(form.geometry(), geometry);
  }

  void secondInitKeepsTheButtonsAndShortensAgain() {
    CanvasWidget host;
    host.setFixedSize(400, 300);
    FarbCapt3 bar;
    bar.setTwipsPerPixel(15);
    bar.Init(host, QStringLiteral("eins"), paletteColour(9), paletteColour(10));
    CanvasWidget* close = bar.PicB(1);
    bar.Init(host, QStringLiteral("zwei"), paletteColour(12), paletteColour(14));
    QCOMPARE(host.height(), 260);
    QCOMPARE(bar.PicB(1), close);
    QCOMPARE(host.findChildren<CanvasWidget*>().size(), 5);  // PicX and PicB(0..3)
    QCOMPARE(pixelAt(bar.PicX(), 2, 18), rgb(255, 0, 0));
  }

  void demonstrationHost() {
    Formx form(15);
    QCOMPARE(form.size(), QSize(405, 218));
    form.Form_Load();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(405, 198));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form.Text1()->toPlainText(),
             QStringLiteral("Boderstyle auf 1 = fest unveränderbarFrom auf Atoredraw = True "));
    QCOMPARE(form.Text1()->geometry(), QRect(36, 112, 161, 35));
    QCOMPARE(form.Command1()->text(), QStringLiteral("Ende"));
    QCOMPARE(form.Command1()->geometry(), QRect(272, 176, 65, 25));
    QCOMPARE(form.caption()->captionText(), QStringLiteral("Test-Demo:   FarbTitel"));
    QCOMPARE(form.caption()->F1(), rgb(255, 0, 0));
    QCOMPARE(form.caption()->F2(), rgb(255, 255, 0));
    QCOMPARE(form.caption()->PicB(1)->geometry(), QRect(379, 2, 16, 16));

    int quits = 0;
    form.caption()->setQuitFunction([&quits] { ++quits; });
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(quits, 0);  // "Ende" closes the window only
  }
};

}  // namespace brv

QTEST_MAIN(brv::FarbCapt3Test)
#include "farbcapt3_test.moc"
