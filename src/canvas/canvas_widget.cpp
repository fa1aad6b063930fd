#include "canvas/canvas_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "canvas/twips.h"

namespace brv {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  takeDpi();
  canvas_.resize(size());
  canvas_.setHooks([this] { scheduleShow(); }, [this] { refresh(); });
}

CanvasWidget::~CanvasWidget() {
  canvas_.setHooks(nullptr, nullptr);
}

void CanvasWidget::refresh() {
  const QRect changes = canvas_.takeChanges();
  if (!changes.isEmpty()) repaint(changes);
}

void CanvasWidget::scheduleShow() {
  // The first change after a paint comes here; the ones that follow until the event loop runs widen
  // the canvas's changed rectangle, and only that rectangle is then painted.
  if (showQueued_) return;
  showQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        showQueued_ = false;
        const QRect changes = canvas_.takeChanges();
        if (!changes.isEmpty()) update(changes);
      },
      Qt::QueuedConnection);
}

void CanvasWidget::setTwipsPerPixel(double twipsPerPixel) {
  fixedTpp_ = twipsPerPixel > 0 ? twipsPerPixel : 0;
  takeDpi();
}

void CanvasWidget::takeDpi() {
  // The screen's device pixels per logical pixel (2 at 200 %), so the canvas draws at the screen's
  // resolution; a fixed twips per pixel (tests) keeps the layout but not the ratio.
  canvas_.setDevicePixelRatio(devicePixelRatioF());
  if (fixedTpp_ > 0) {
    canvas_.setLogicalDpi(kTwipsPerInch / fixedTpp_, kTwipsPerInch / fixedTpp_);
  } else {
    canvas_.setLogicalDpi(logicalDpiX(), logicalDpiY());
  }
}

double screenTwipsPerPixel(const QWidget& widget) {
  const int dpi = widget.logicalDpiX();
  return dpi > 0 ? kTwipsPerInch / dpi : 15.0;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The image holds device pixels: its source rectangle is the event's scaled by the ratio.
  const QRect r = event->rect();
  const double ratio = canvas_.devicePixelRatio();
  p.drawImage(QRectF(r), canvas_.image(),
              QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
  canvas_.markShown(r);
}

bool CanvasWidget::event(QEvent* event) {
  // Moved to a screen of another scale: the canvas follows (the drawing is kept, scaled).
  if (event->type() == QEvent::ScreenChangeInternal) takeDpi();
  return QWidget::event(event);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  takeDpi();
  canvas_.resize(event->size());
  QWidget::resizeEvent(event);
}

}  // namespace brv
