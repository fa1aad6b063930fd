#include "canvas/canvas_widget.h"

#include <cmath>

#include <QPaintEngine>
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

bool replaysOnto(const QPainter& p, double ratio) {
  // While a widget is rendered elsewhere its painter still names the widget as its device; the
  // engine tells the target.
  const QPaintEngine* engine = p.paintEngine();
  if (engine && (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::Pdf)) return true;
  // On the screen the painter scales by the screen's device pixel ratio, which the canvas's image
  // already has; any other scale is a rendering elsewhere.
  const QTransform t = p.deviceTransform();
  const auto differs = [ratio](double scale) { return std::abs(scale - ratio) > 1e-9; };
  return t.isRotating() || differs(t.m11()) || differs(t.m22());
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (replaysOnto(p, canvas_.devicePixelRatio())) {
    // Rendered for a printer or at another scale: the drawing itself, at the target's resolution.
    canvas_.replay(p);
    return;
  }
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
