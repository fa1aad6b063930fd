#include "caption/fixed_scale_canvas.h"

#include <QResizeEvent>

namespace brv {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

void FixedScaleCanvasWidget::setTwipsPerPixel(double twipsPerPixel) {
  fixedTpp_ = twipsPerPixel > 0 ? twipsPerPixel : 0;
  if (fixedTpp_ == 0) canvas().setLogicalDpi(logicalDpiX(), logicalDpiY());
  apply();
}

void FixedScaleCanvasWidget::resizeEvent(QResizeEvent* event) {
  CanvasWidget::resizeEvent(event);  // takes the screen's resolution again
  apply();
}

void FixedScaleCanvasWidget::apply() {
  if (fixedTpp_ > 0) canvas().setLogicalDpi(kTwipsPerInch / fixedTpp_, kTwipsPerInch / fixedTpp_);
}

double screenTwipsPerPixel(const QWidget& widget) {
  const int dpi = widget.logicalDpiX();
  return dpi > 0 ? kTwipsPerInch / dpi : 15.0;
}

}  // namespace brv
