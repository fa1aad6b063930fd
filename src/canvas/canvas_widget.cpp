#include "canvas/canvas_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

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

void CanvasWidget::takeDpi() {
  canvas_.setLogicalDpi(logicalDpiX(), logicalDpiY());
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect(), canvas_.image(), event->rect());
  canvas_.markShown();
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  takeDpi();
  canvas_.resize(event->size());
  QWidget::resizeEvent(event);
}

}  // namespace brv
