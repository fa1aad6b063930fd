#include "ui/program_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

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

QPixmap clockIcon(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.scale(size / 32.0, size / 32.0);
  paintClock(p);
  p.end();
  return pm;
}

namespace {

// Draws the clock afresh for every size and device pixel ratio asked for.
class ClockIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int side = qMin(rect.width(), rect.height());
    painter->save();
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / 32.0, side / 32.0);
    paintClock(*painter);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QPixmap pm(size * scale);
    pm.fill(Qt::transparent);
    {
      QPainter p(&pm);
      paint(&p, QRect(QPoint(0, 0), pm.size()), mode, state);
    }
    pm.setDevicePixelRatio(scale);
    return pm;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int s : kClockIconSizes) sizes.append(QSize(s, s));
    return sizes;
  }
  QString key() const override { return QStringLiteral("brenvolat-clock"); }
  QIconEngine* clone() const override { return new ClockIconEngine; }
};

}  // namespace

QIcon clockIconSet() {
  return QIcon(new ClockIconEngine);
}

QPixmap navigationArrow(ArrowDirection direction, bool doubleArrow) {
  QPixmap pm(doubleArrow ? 22 : 12, 11);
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
