#include "caption/button_strip.h"

#include "texts/caption_layout.h"

namespace brv {

namespace {

const QRgb kFace = qRgb(192, 192, 192);
const QRgb kShadow = qRgb(128, 128, 128);
const QRgb kDarkShadow = qRgb(0, 0, 0);
const QRgb kHighlight = qRgb(255, 255, 255);
const QRgb kSeparator = qRgb(255, 0, 0);
const QRgb kBelow = qRgb(255, 255, 255);

enum class Glyph { Minimise, Maximise, Close, Restore };

// One 16 x 16 image of the strip, drawn pixel by pixel from its left edge x0.
class Cell {
 public:
  Cell(QImage& img, int x0) : img_(img), x0_(x0) {}

  void set(int x, int y, QRgb c) {
    if (x >= 0 && y >= 0 && x < caption::kStripImageSize && y < caption::kStripImageSize)
      img_.setPixel(x0_ + x, y, c);
  }
  void hline(int x1, int x2, int y, QRgb c) {
    for (int x = x1; x <= x2; ++x) set(x, y, c);
  }
  void vline(int x, int y1, int y2, QRgb c) {
    for (int y = y1; y <= y2; ++y) set(x, y, c);
  }
  void fill(int x1, int y1, int x2, int y2, QRgb c) {
    for (int y = y1; y <= y2; ++y) hline(x1, x2, y, c);
  }

  // Face and two-pixel edge: raised has light top/left and dark bottom/right, pressed the reverse.
  void frame(bool pressed) {
    constexpr int last = caption::kStripImageSize - 1;
    fill(0, 0, last, last, kFace);
    const QRgb outerTopLeft = pressed ? kShadow : kFace;
    const QRgb innerTopLeft = pressed ? kDarkShadow : kHighlight;
    const QRgb innerBottomRight = pressed ? kFace : kShadow;
    const QRgb outerBottomRight = pressed ? kHighlight : kDarkShadow;
    hline(0, last - 1, 0, outerTopLeft);
    vline(0, 0, last - 1, outerTopLeft);
    hline(1, last - 2, 1, innerTopLeft);
    vline(1, 1, last - 2, innerTopLeft);
    hline(1, last - 1, last - 1, innerBottomRight);
    vline(last - 1, 1, last - 1, innerBottomRight);
    hline(0, last, last, outerBottomRight);
    vline(last, 0, last, outerBottomRight);
  }

  // The symbol at offset (dx, dy) in colour c.
  void glyph(Glyph g, int dx, int dy, QRgb c) {
    switch (g) {
      case Glyph::Minimise:
        fill(4 + dx, 10 + dy, 9 + dx, 11 + dy, c);
        break;
      case Glyph::Maximise:
        windowOutline(3 + dx, 2 + dy, 11 + dx, 10 + dy, c);
        break;
      case Glyph::Close:
        for (int t = 0; t <= 6; ++t) {
          set(4 + t + dx, 4 + t + dy, c);
          set(5 + t + dx, 4 + t + dy, c);
          set(11 - t + dx, 4 + t + dy, c);
          set(10 - t + dx, 4 + t + dy, c);
        }
        break;
      case Glyph::Restore:
        windowOutline(5 + dx, 2 + dy, 10 + dx, 7 + dy, c);
        fill(3 + dx, 5 + dy, 8 + dx, 10 + dy, kFace);
        windowOutline(3 + dx, 5 + dy, 8 + dx, 10 + dy, c);
        break;
    }
  }

 private:
  // A small window: one-pixel outline with a two-pixel title edge on top.
  void windowOutline(int x1, int y1, int x2, int y2, QRgb c) {
    hline(x1, x2, y1, c);
    hline(x1, x2, y1 + 1, c);
    hline(x1, x2, y2, c);
    vline(x1, y1, y2, c);
    vline(x2, y1, y2, c);
  }

  QImage& img_;
  int x0_;
};

void drawButton(QImage& strip, int k, Glyph g, bool pressed, bool greyed) {
  Cell cell(strip, k * caption::kStripPitch);
  cell.frame(pressed);
  const int shift = pressed ? 1 : 0;
  if (greyed) {
    // Engraved look: a white copy one pixel down and right under the grey symbol.
    cell.glyph(g, shift + 1, shift + 1, kHighlight);
    cell.glyph(g, shift, shift, kShadow);
  } else {
    cell.glyph(g, shift, shift, kDarkShadow);
  }
}

}  // namespace

QImage buttonStrip() {
  QImage strip(caption::kStripWidth, caption::kStripHeight, QImage::Format_RGB888);
  strip.fill(kBelow);
  for (int x = 0; x < caption::kStripWidth; ++x) strip.setPixel(x, caption::kStripImageSize, kSeparator);
  for (int k = 0; k < 8; ++k) {
    const int sepX = k * caption::kStripPitch + caption::kStripImageSize;
    for (int y = 0; y < caption::kStripImageSize; ++y) strip.setPixel(sepX, y, kSeparator);
  }
  struct Image {
    Glyph glyph;
    bool pressed;
    bool greyed;
  };
  const Image images[8] = {
      {Glyph::Minimise, false, false}, {Glyph::Maximise, false, true}, {Glyph::Close, false, false},
      {Glyph::Restore, false, true},   {Glyph::Minimise, true, false}, {Glyph::Maximise, true, true},
      {Glyph::Close, true, false},     {Glyph::Restore, true, false},
  };
  for (int k = 0; k < 8; ++k) drawButton(strip, k, images[k].glyph, images[k].pressed, images[k].greyed);
  return strip;
}

}  // namespace brv
