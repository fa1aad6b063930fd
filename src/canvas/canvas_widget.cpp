#include "canvas/canvas_widget.h"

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
  canvas_.setHooks([this] { update(); }, [this] { refresh(); });
}

CanvasWidget::~CanvasWidget() {
  canvas_.setHooks(nullptr, nullptr);
}

void CanvasWidget::refresh() {
  repaint();
}

void CanvasWidget::setTwipsPerPixel(double twipsPerPixel) {
  fixedTpp_ = twipsPerPixel > 0 ? twipsPerPixel : 0;
  takeDpi();
}

void CanvasWidget::takeDpi() {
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

bool replaysOnto(const QPainter& p) {
  // While a widget is rendered elsewhere its painter still names the widget as its device; the
  // engine tells the target.
  const QPaintEngine* engine = p.paintEngine();
  if (engine && (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::Pdf)) return true;
  const QTransform t = p.deviceTransform();
  return t.isScaling() || t.isRotating();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (replaysOnto(p)) {
    // Rendered for a printer or at another scale: the drawing itself, at the target's resolution.
    canvas_.replay(p);
    return;
  }
  p.drawImage(event->rect(), canvas_.image(), event->rect());
  canvas_.markShown();
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  takeDpi();
  canvas_.resize(event->size());
  QWidget::resizeEvent(event);
}

}  // namespace brv
