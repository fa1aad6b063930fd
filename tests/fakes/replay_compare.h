#pragma once
// Window tests: a canvas's replay record drawn at a larger scale against the canvas's own pixels.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cmath>
#include <vector>

#include "canvas/twip_canvas.h"

namespace brv::fake {

// The canvas replayed onto an image `scale` times its size (at `scale` times its resolution).
inline QImage replayed(TwipCanvas& canvas, int scale) {
  QImage out(canvas.pixelSize() * scale, QImage::Format_RGB32);
  out.fill(Qt::magenta);  // nothing of the canvas is magenta: what the replay leaves out shows
  const double dpm = canvas.image().dotsPerMeterX() * scale;
  out.setDotsPerMeterX(static_cast<int>(std::lround(dpm)));
  out.setDotsPerMeterY(static_cast<int>(std::lround(dpm)));
  QPainter p(&out);
  p.scale(scale, scale);
  canvas.replay(p);
  return out;
}

// Canvas pixels where the replay differs from the pixels scaled up, sampled at the centre of each
// pixel's square. Pixels within one pixel of `edges` (text, slanted lines) are not compared: there
// the printer's resolution draws finer than the screen.
inline std::vector<QPoint> replayDifferences(const TwipCanvas& canvas, const QImage& big, int scale,
                                             const std::vector<QRect>& edges = {}) {
  std::vector<QPoint> differ;
  const QImage& img = canvas.image();
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      bool skip = false;
      for (const QRect& e : edges) skip = skip || e.adjusted(-1, -1, 1, 1).contains(x, y);
      if (skip) continue;
      const QRgb want = img.pixel(x, y) | 0xff000000u;
      const QRgb got = big.pixel(x * scale + scale / 2, y * scale + scale / 2) | 0xff000000u;
      if (want != got) differ.emplace_back(x, y);
    }
  }
  return differ;
}

// How many pixels of `big` inside `canvasRect` (canvas pixels, scaled) have exactly `colour`.
inline int countInside(const QImage& big, QRect canvasRect, int scale, Colour colour) {
  const QRect r(canvasRect.topLeft() * scale, canvasRect.size() * scale);
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      n += (big.pixel(x, y) | 0xff000000u) == (toQRgb(colour) | 0xff000000u);
  return n;
}

}  // namespace brv::fake
