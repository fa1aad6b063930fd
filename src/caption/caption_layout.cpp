#include "caption/caption_layout.h"

#include <cmath>

namespace brv::caption {

std::array<Colour, kBands> bandColours(Colour from, Colour to) {
  const int r1 = redOf(from), g1 = greenOf(from), b1 = blueOf(from);
  const float dR = static_cast<float>(redOf(to) - r1) / kBandSteps;
  const float dG = static_cast<float>(greenOf(to) - g1) / kBandSteps;
  const float dB = static_cast<float>(blueOf(to) - b1) / kBandSteps;
  std::array<Colour, kBands> bands{};
  for (int i = 0; i < kBands; ++i) {
    const float fi = static_cast<float>(i);
    bands[i] =
        rgb(roundHalfEven(static_cast<float>(r1) + fi * dR), roundHalfEven(static_cast<float>(g1) + fi * dG),
            roundHalfEven(static_cast<float>(b1) + fi * dB));
  }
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
