// At a scale factor of 2 (a 200 % screen) windows, icons and the tray icon are drawn at the doubled
// pixel size, not scaled up from a bitmap of the logical size, while the layout in twips and
// logical pixels stays as at 100 %.

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "month/frm_grafik.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "ui/program_icons.h"

using namespace brv;

namespace {

// True when some aligned ratio x ratio block of `image` holds pixels of different colours: the
// picture has detail finer than a logical pixel, which a picture scaled up by pixel repetition
// never has.
bool hasDeviceDetail(const QImage& image, int ratio) {
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y + ratio <= img.height(); y += ratio)
    for (int x = 0; x + ratio <= img.width(); x += ratio)
      for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
          if (img.pixel(x + dx, y + dy) != img.pixel(x, y)) return true;
  return false;
}

int countColour(const QImage& image, QRgb colour) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu)) ++n;
  return n;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void screenScalesByTwo() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  void canvasDrawsDevicePixelsWithTheSameLayout() {
    CanvasWidget w;
    w.setTwipsPerPixel(15);
    w.resize(100, 60);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TwipCanvas& c = w.canvas();
    QCOMPARE(c.devicePixelRatio(), 2.0);
    QCOMPARE(c.pixelSize(), QSize(100, 60));      // logical, as at 100 %
    QCOMPARE(c.image().size(), QSize(200, 120));  // device pixels
    QCOMPARE(c.scaleWidth(), 1500.0);             // twips unchanged
    c.setRecording(true);
    c.line(150, 0, 150, 890, rgb(255, 0, 0));  // logical column 10, rows 0..59
    QCOMPARE(c.drawOps().back().x1, 150.0);
    QCOMPARE(*c.point(150, 300), rgb(255, 0, 0));
    // A one-pixel line covers two device columns all the way down: 2 x 120 device pixels.
    QCOMPARE(countColour(c.image(), qRgb(255, 0, 0)), 240);
    // A slanted line is walked in device pixels: thinner steps than a doubled 1x line.
    c.cls();
    c.line(0, 0, 1485, 885, rgb(0, 0, 255));
    QVERIFY(hasDeviceDetail(c.image(), 2));
    // Text is rendered at device resolution.
    c.cls();
    c.setCurrentPos(30, 30);
    c.print(QStringLiteral("Montag 8:05"));
    QVERIFY(hasDeviceDetail(c.image(), 2));
    // The widget shows the canvas at its device pixels: a grab has the doubled size and the text.
    const QImage grabbed = w.grab().toImage();
    QCOMPARE(grabbed.size(), QSize(200, 120));
    QCOMPARE(grabbed.convertToFormat(QImage::Format_RGB32), c.image().convertToFormat(QImage::Format_RGB32));
  }

  void monthWindowAtDoubleSize() {
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    fake::FakeUserName user;
    fake::ScopedBoxes boxes;
    Var_Setzen("/prog");
    fs.files["/prog/Brvo_26.log"].assign(kYearFileSize, 0);
    clock.t = {2026, 3, 15, 10, 20, 0};
    frmGrafik w(fs, clock, user);
    w.Form_Load();
    QCOMPARE(w.canvas().image().size(), w.size() * 2);
    QVERIFY(hasDeviceDetail(w.canvas().image(), 2));
    const QImage grabbed = w.grab().toImage();
    QCOMPARE(grabbed.size(), w.size() * 2);
    QVERIFY(hasDeviceDetail(grabbed, 2));
    // The navigation arrows are drawn at the doubled size too.
    const QPixmap arrow = w.cmdMonatVor->icon().pixmap(w.cmdMonatVor->iconSize(), 2.0);
    QCOMPARE(arrow.size(), w.cmdMonatVor->iconSize() * 2);
    w.close();
  }

  void iconsAreDrawnAtTheDoubledSize() {
    const QPixmap icon = clockIcon();
    QCOMPARE(icon.devicePixelRatio(), 2.0);
    QCOMPARE(icon.size(), QSize(64, 64));
    QVERIFY(hasDeviceDetail(icon.toImage(), 2));
    // Not the 32-pixel picture enlarged: it differs from that one scaled up either way.
    const QImage small = clockIcon(32, 1.0).toImage();
    QVERIFY(icon.toImage() != small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                  .convertToFormat(icon.toImage().format()));
    QVERIFY(icon.toImage() != small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(icon.toImage().format()));
    // The tray's and windows' icon gives a picture of the device size it is asked for.
    const QIcon set = clockIconSet();
    for (int side : {16, 22, 32, 48}) {
      const QPixmap pm = set.pixmap(QSize(side, side), 2.0);
      QCOMPARE(pm.size(), QSize(2 * side, 2 * side));
      QVERIFY(hasDeviceDetail(pm.toImage(), 2));
    }
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  HiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
