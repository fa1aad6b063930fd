#pragma once
// The pixels of a canvas: the image a TwipCanvas draws into and shows from, and the few primitives
// every drawing operation comes down to. Coordinates are whole logical pixels; nothing here knows
// twips, pens' styles or fonts' sizes.
//
// Device pixel ratio: on a screen that scales (200 %: ratio 2) the image holds ratio x ratio device
// pixels per logical pixel, so text and pictures are drawn at the screen's own resolution instead of
// being scaled up. A logical pixel a fill sets covers its whole block of device pixels, a slanted
// line is walked in device pixels with its pen as wide as its logical width, and pixel() reads the
// block's top left device pixel. A ratio of 1 (the default, printouts, tests) is the plain image.
//
// Every primitive takes its coordinates as they come and clips them to the image itself, so a
// coordinate far outside costs no time and no sum overflows. The surface keeps the bounding rectangle
// of what it changed since the owner last took it (in logical pixels), for repainting only that.
//
// Colours are 0x00BBGGRR integers (shared/colour.h); fills and lines set exactly the colour given (no
// anti-aliasing); text is rendered by the font engine.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "shared/colour.h"

namespace brv {

// Qt's 0xAARRGGBB value of a colour and back.
unsigned int toQRgb(Colour c);
Colour fromQRgb(unsigned int argb);

class PixelSurface {
 public:
  // `logical` pixels at ratio 1, filled with `back`.
  PixelSurface(QSize logical, Colour back);

  QSize size() const { return size_; }
  double devicePixelRatio() const { return dpr_; }
  const QImage& image() const { return image_; }
  // A new size and ratio, keeping the drawing at its logical place (scaled when the ratio changes);
  // new area is filled with `back`.
  void rebuild(QSize logical, double ratio, Colour back);
  // The resolution the image declares (fonts drawn into it take their pixel size from it).
  void setDpi(double dpiX, double dpiY);

  // Fills the whole image with `c`.
  void fillAll(Colour c);
  // Fills logical pixels x0..x1 x y0..y1 (either order, both included) with `c`.
  void fill(int x0, int y0, int x1, int y1, Colour c);
  // The slanted or dotted line from (x0, y0) to (x1, y1), both ends included, with a square pen `width`
  // logical pixels wide; `dotted` sets every other logical pixel along it, the first one included.
  void line(int x0, int y0, int x1, int y1, Colour c, int width, bool dotted);
  // `text` in `font` and `c` on `baseline` (logical pixels); `area` (logical pixels) counts as changed.
  void text(const QString& text, const QFont& font, QPointF baseline, Colour c, const QRect& area);
  // `picture`'s `source` rectangle drawn into `target` (logical pixels), scaled to it.
  void picture(const QRect& target, const QImage& picture, const QRect& source);
  // The colour of logical pixel (x, y); nothing outside the image.
  std::optional<Colour> pixel(int x, int y) const;

  // Adds logical pixels to what counts as changed.
  void damage(const QRect& logical) { damage_ |= logical; }
  // What changed since it was last taken or shown (a bounding rectangle, inside the image).
  QRect changedRect() const;
  // Returns changedRect() and forgets it.
  QRect takeChanges();
  // `painted` logical pixels were shown: when that covers every change, the changes are forgotten and
  // true comes back.
  bool markShown(const QRect& painted);

 private:
  QRect logicalRect() const { return QRect(QPoint(0, 0), size_); }
  // The first device pixel of logical pixel `a`.
  int deviceOf(int a) const;
  void fillDevice(int x0, int y0, int x1, int y1, Colour c);
  // Adds device pixels to the changed area, which is kept in logical pixels.
  void damageDevice(const QRect& device);

  QImage image_;
  QSize size_;      // logical pixels
  double dpr_ = 1;  // device pixels per logical pixel
  QRect damage_;    // logical pixels changed since last taken or shown
};

}  // namespace brv
