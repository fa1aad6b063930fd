#pragma once
// The numbers of the colour caption bar, without any window: band colours of its gradient, the
// places of its buttons and which part of the button strip each button shows.

#include <array>

#include "shared/colour.h"

namespace brv {

namespace caption {

// Number of steps of the gradient; it paints kBandSteps + 1 bands.
inline constexpr int kBandSteps = kGradientSteps;
inline constexpr int kBands = kBandSteps + 1;

// Bar height and button size in pixels, whatever the screen's resolution.
inline constexpr int kBarHeightPx = 19;
inline constexpr int kButtonSizePx = 16;
inline constexpr int kButtonTopPx = 2;
inline constexpr int kIconSizePx = 20;
inline constexpr int kIconLeftPx = 5;
inline constexpr int kIconTopPx = -2;
// Each band box reaches one pixel below the bar.
inline constexpr int kBandHeightPx = 20;
// The caption text starts this many pixels below the bar's top.
inline constexpr int kTextTopPx = 3;
// How much shorter the host becomes when it loses its title bar, in twips.
inline constexpr int kTitleBarTwips = 300;

// The grey pair the bar switches to when it is painted as inactive.
inline constexpr Colour kGreyStart = paletteColour(8);
inline constexpr Colour kGreyEnd = paletteColour(7);

// Colours of the kBands bands from `from` (band 0) to `to` (band 64): the program's gradient rule
// (gradientBand in shared/colour.h) at each step.
std::array<Colour, kBands> bandColours(Colour from, Colour to);

// Width of one band in twips: the host's outer width in twips divided by 64.
float bandWidthTwips(float hostWidthTwips);

// Button indices: 1 close, 2 maximise (greyed, without action), 3 minimise.
inline constexpr int kCloseButton = 1;
inline constexpr int kMaximiseButton = 2;
inline constexpr int kMinimiseButton = 3;

// Left edge of button `ind` in the bar, in twips: host width - tpp * (9 + 17 * ind).
float buttonLeftTwips(float hostWidthTwips, float twipsPerPixel, int ind);
// The same in pixels, before any rounding: W - 9 - 17 * ind with W = host width / tpp.
float buttonLeftPixels(float hostWidthTwips, float twipsPerPixel, int ind);

// The button strip: 136 x 33 pixels, eight 16 x 16 images in its top rows, image k at x = 17 k.
inline constexpr int kStripWidth = 136;
inline constexpr int kStripHeight = 33;
inline constexpr int kStripImageSize = 16;
inline constexpr int kStripPitch = 17;

// What a button shows: either one 16 x 16 region of the strip (its left x), or the whole strip
// drawn at the button's origin (wholeStrip), which shows the strip's first image.
struct ButtonLook {
  bool wholeStrip = false;
  int stripX = 0;
  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// The look of button `ind` raised or pressed; false when the button has no look of that kind
// (the maximise button has only its raised, greyed look, other indices have none).
bool buttonLook(int ind, bool pressed, ButtonLook& look);

}  // namespace caption
}  // namespace brv
