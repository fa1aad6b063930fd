#include "ui/program_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace brv {

void paintClock(QPainter& p) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // Bow and crown on top.
  p.setPen(QPen(QColor(128, 128, 0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(12.5, 0.5, 7, 6));
  p.setBrush(QColor(128, 128, 0));
  p.drawRect(QRectF(14, 5, 4, 3));
  // Case and face.
  p.setPen(QPen(QColor(128, 128, 0), 2));
  p.setBrush(QColor(255, 255, 0));
  p.drawEllipse(QRectF(3, 7, 24, 24));
  // Hour marks.
  p.setPen(QPen(Qt::black, 1.5));
  const QPointF centre(15, 19);
  for (int i = 0; i < 12; i += 3) {
    p.save();
    p.translate(centre);
    p.rotate(30.0 * i);
    p.drawLine(QPointF(0, -10), QPointF(0, -8));
    p.restore();
  }
  // Hands at ten past ten.
  p.setPen(QPen(QColor(0, 0, 128), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(-5, -3));
  p.drawLine(centre, centre + QPointF(5, -7));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::red);
  p.drawEllipse(centre, 1.5, 1.5);
  p.restore();
}

namespace {

// The clock `device` pixels square, marked for `ratio` device pixels per logical pixel.
QPixmap drawnClock(int device, qreal ratio) {
  device = std::max(device, 1);
  QPixmap pm(device, device);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(device / 32.0, device / 32.0);
  paintClock(p);
  p.end();
  pm.setDevicePixelRatio(ratio > 0 ? ratio : 1.0);
  return pm;
}

// Device pixels per logical pixel of the screen the program draws for (2 at 200 %).
qreal screenRatio() {
  return qApp ? qApp->devicePixelRatio() : 1.0;
}

// The clock drawn at whatever size is asked for, so a tray or a window at any scale gets a picture
// drawn at its own pixel size instead of a small bitmap scaled up.
class ClockIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const qreal side = std::min(rect.width(), rect.height());
    painter->save();
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / 32.0, side / 32.0);
    paintClock(*painter);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return drawnClock(std::min(size.width(), size.height()), 1.0);
  }
  // Qt asks for the size it will show the picture at and that size's device pixel ratio; the clock
  // is drawn at the device pixel size. Qt 6.8 passes the size in logical pixels, earlier versions
  // already multiplied by the ratio.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
    const int side = std::min(size.width(), size.height());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const int device = static_cast<int>(std::lround(side * (scale > 0 ? scale : 1.0)));
#else
    const int device = side;
#endif
    return drawnClock(device, scale);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return size;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int s : kClockIconSizes) sizes.append(QSize(s, s));
    return sizes;
  }
  QIconEngine* clone() const override {
    return new ClockIconEngine;
  }
  QString key() const override {
    return QStringLiteral("brenvolat-clock");
  }
};

}  // namespace

QPixmap clockIcon() {
  return clockIcon(32, screenRatio());
}

QPixmap clockIcon(int side, qreal ratio) {
  ratio = ratio > 0 ? ratio : 1.0;
  return drawnClock(static_cast<int>(std::lround(std::max(side, 1) * ratio)), ratio);
}

QIcon clockIconSet() {
  return QIcon(new ClockIconEngine);
}

bool paintsForPaper(const QPainter& painter) {
  // While a widget is rendered elsewhere its painter still names the widget as its device; the
  // engine tells the target.
  const QPaintEngine* engine = painter.paintEngine();
  return engine && (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::Pdf);
}

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent) {
  setPixmap(clockIcon());
}

void ClockLabel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (!paintsForPaper(p)) {
    p.end();
    QLabel::paintEvent(event);
    return;
  }
  // Where the pixmap stands on the screen: the whole label when scaled, else its own size at the
  // label's alignment.
  const QRect area = contentsRect();
  const QSize shown = hasScaledContents() ? area.size() : pixmap().deviceIndependentSize().toSize();
  const QRect r = QStyle::alignedRect(layoutDirection(), alignment(), shown, area);
  const double side = std::min(r.width(), r.height());
  if (side <= 0) return;
  p.translate(r.x() + (r.width() - side) / 2.0, r.y() + (r.height() - side) / 2.0);
  p.scale(side / 32.0, side / 32.0);
  paintClock(p);
}

QPixmap navigationArrow(ArrowDirection direction, bool doubleArrow) {
  const qreal ratio = screenRatio();
  const QSize logical(doubleArrow ? 22 : 12, 11);
  QPixmap pm(logical * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 255));
  const int heads = doubleArrow ? 2 : 1;
  for (int i = 0; i < heads; ++i) {
    const qreal x0 = 1 + 10 * i;
    QPolygonF head;
    if (direction == ArrowDirection::Left) {
      head << QPointF(x0, 5.5) << QPointF(x0 + 10, 0) << QPointF(x0 + 10, 11);
    } else {
      head << QPointF(x0 + 10, 5.5) << QPointF(x0, 0) << QPointF(x0, 11);
    }
    p.drawPolygon(head);
  }
  p.end();
  return pm;
}

}  // namespace brv
