#include "canvas/farbverlauf.h"

#include "shared/colour.h"

namespace brv {

void FarbVerlauf(TwipCanvas& Ziel, Colour Farbe1, Colour Farbe2, double xa, double ya, double w, double h,
                 int /*fl*/) {
  if (w == 0) w = Ziel.scaleWidth();
  if (h == 0) h = Ziel.scaleHeight();
  // Band height and running offset are single-precision numbers.
  const float bandHeight = static_cast<float>(h) / static_cast<float>(kGradientSteps);
  float offset = 0;
  for (int i = 1; i <= kGradientSteps; ++i) {
    Ziel.setForeColour(gradientBand(Farbe1, Farbe2, i));
    Ziel.filledBox(xa, ya + offset, xa + w, ya + offset + bandHeight);
    offset += bandHeight;
  }
}

}  // namespace brv
