#pragma once
// Pixel geometry shared by the canvas's pixel drawing (pixel_surface.h) and its replay record
// (replay_record.h): which pixels a line sets and how a line far outside the canvas is cut to it.
// Coordinates are whole pixels; nothing here touches an image.

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brv::raster {

// Every pixel of the line from (x0, y0) to (x1, y1), both ends included, in order from the first;
// `pixel(x, y, index)` is called for each.
template <typename PixelFn>
void walkLine(int x0, int y0, int x1, int y1, PixelFn pixel) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (int i = 0;; ++i) {
    pixel(x0, y0, i);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Cuts the line from (x0, y0) to (x1, y1) to a canvas of `width` x `height` pixels widened on every
// side by a pen of `pen` pixels and one pixel more, where anything further out cannot show. Returns
// false when no part of the line comes that near; a line lying wholly inside is left as it is. Ends
// held within some 2^21 pixels of the canvas (twip_canvas.cpp) keep every step within an int.
inline bool clipLine(int& x0, int& y0, int& x1, int& y1, int width, int height, int pen) {
  const double left = -pen - 1.0, top = -pen - 1.0;
  const double right = width + pen + 1.0, bottom = height + pen + 1.0;
  const auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  if (inside(x0, y0) && inside(x1, y1)) return true;
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  if (t0 > t1) return false;
  const int nx0 = static_cast<int>(std::lround(x0 + t0 * dx)),
            ny0 = static_cast<int>(std::lround(y0 + t0 * dy));
  const int nx1 = static_cast<int>(std::lround(x0 + t1 * dx)),
            ny1 = static_cast<int>(std::lround(y0 + t1 * dy));
  x0 = nx0;
  y0 = ny0;
  x1 = nx1;
  y1 = ny1;
  return true;
}

}  // namespace brv::raster
