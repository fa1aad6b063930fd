#pragma once
// A widget that shows a TwipCanvas: windows and picture boxes of the program are (or contain) one.
//
// The widget owns its canvas, sized to the widget in logical pixels at the widget's logical dpi and
// drawn at the screen's device pixel ratio (twice the pixels on a 200 % screen). It paints the
// canvas's image and nothing else (rendered onto a printer or at another scale, it replays the
// canvas's drawing instead, so a printout is as sharp as the printer), so what is drawn persists and
// the widget repaints itself from memory; a change is painted at the next pass of the event loop, and
// only the part of the canvas that changed. Resizing keeps the drawing. Child widgets placed on it
// are its controls: the canvas's cls erases the drawing under them but never the controls themselves.

#include <QWidget>

#include "canvas/twip_canvas.h"

namespace brv {

class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasWidget(QWidget* parent = nullptr);
  ~CanvasWidget() override;

  TwipCanvas& canvas() { return canvas_; }
  const TwipCanvas& canvas() const { return canvas_; }

  // Shows what was drawn since the last paint on the screen at once, without waiting for the event
  // loop; only the changed part of the canvas is repainted.
  void refresh();

  // Fixes the canvas at `twipsPerPixel` instead of the screen's resolution, so a window can be laid
  // out and drawn as on a screen of another resolution (12 twips per pixel: 120 dpi). 0 or less:
  // follow the screen again.
  void setTwipsPerPixel(double twipsPerPixel);
  double fixedTwipsPerPixel() const { return fixedTpp_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void takeDpi();
  void scheduleShow();
  TwipCanvas canvas_;
  bool showQueued_ = false;
  double fixedTpp_ = 0;
};

// Whether a canvas whose image has `ratio` device pixels per logical pixel, painted with `painter`,
// replays its drawing (TwipCanvas::replay) rather than showing its pixels: onto a printer or a
// picture, or under a transform that scales or turns by another factor than `ratio`.
bool replaysOnto(const QPainter& painter, double ratio);

// Twips per pixel across of the screen `widget` is on (15 at 96 dpi).
double screenTwipsPerPixel(const QWidget& widget);

}  // namespace brv
