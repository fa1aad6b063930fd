#pragma once
// Twips and pixels: the one conversion the whole program uses.
//
// Window geometry and drawing positions are given in twips (1440 per inch). A length in twips
// becomes whole pixels by dividing by the twips per pixel of the screen (15 at 96 dpi, 12 at
// 120 dpi) and rounding to the nearest whole number, an exact half to the even one.

#include <QRect>
#include <QSize>

#include "shared/colour.h"

namespace brv {

inline constexpr double kTwipsPerInch = 1440.0;

// `twips` in whole pixels at `twipsPerPixel`.
inline int twipsToPixels(double twips, double twipsPerPixel) {
  return roundHalfEven(twips / twipsPerPixel);
}

// A rectangle given in twips (left, top, width, height), in pixels. Each of the four values is
// converted on its own, so controls placed side by side in twips keep their twip distances.
inline QRect twipRect(double left, double top, double width, double height, double twipsPerPixel) {
  return {twipsToPixels(left, twipsPerPixel), twipsToPixels(top, twipsPerPixel),
          twipsToPixels(width, twipsPerPixel), twipsToPixels(height, twipsPerPixel)};
}

inline QSize twipSize(double width, double height, double twipsPerPixel) {
  return {twipsToPixels(width, twipsPerPixel), twipsToPixels(height, twipsPerPixel)};
}

}  // namespace brv
