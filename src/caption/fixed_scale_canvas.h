#pragma once
// A canvas widget whose twips per pixel can be fixed instead of following the screen, so a window
// can be laid out and drawn as on a screen of another resolution (120 dpi: 12 twips per pixel).

#include "canvas/canvas_widget.h"

namespace brv {

class FixedScaleCanvasWidget : public CanvasWidget {
  Q_OBJECT

 public:
  explicit FixedScaleCanvasWidget(QWidget* parent = nullptr) : CanvasWidget(parent) {}

  // Fixes the canvas at `twipsPerPixel` (0 or less: follow the screen again).
  void setTwipsPerPixel(double twipsPerPixel);
  double twipsPerPixel() const { return fixedTpp_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply();
  double fixedTpp_ = 0;
};

// Twips per pixel across of the screen `widget` is on (15 at 96 dpi).
double screenTwipsPerPixel(const QWidget& widget);

}  // namespace brv
