#include "texts/caption_layout.h"

#include <cmath>

namespace brv::caption {

std::array<Colour, kBands> bandColours(Colour from, Colour to) {
  std::array<Colour, kBands> bands{};
  for (int i = 0; i < kBands; ++i) bands[i] = gradientBand(from, to, i);
  return bands;
}

float bandWidthTwips(float hostWidthTwips) {
  return hostWidthTwips / static_cast<float>(kBandSteps);
}

float buttonLeftTwips(float hostWidthTwips, float twipsPerPixel, int ind) {
  return hostWidthTwips - twipsPerPixel * static_cast<float>(9 + kStripPitch * ind);
}

float buttonLeftPixels(float hostWidthTwips, float twipsPerPixel, int ind) {
  return buttonLeftTwips(hostWidthTwips, twipsPerPixel, ind) / twipsPerPixel;
}

bool buttonLook(int ind, bool pressed, ButtonLook& look) {
  switch (ind) {
    case kCloseButton:
      look = {false, pressed ? 6 * kStripPitch : 2 * kStripPitch};
      return true;
    case kMinimiseButton:
      look = pressed ? ButtonLook{false, 4 * kStripPitch} : ButtonLook{true, 0};
      return true;
    case kMaximiseButton:
      if (pressed) return false;
      look = {false, kStripPitch};
      return true;
    default:
      return false;
  }
}

}  // namespace brv::caption
