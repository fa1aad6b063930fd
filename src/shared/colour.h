#pragma once
// Colours as the program stores them: 32-bit integers laid out 0x00BBGGRR, red in the lowest byte.
// Also the 16-colour palette the windows name their colours by, and the rounding rule every
// fractional-to-whole conversion of the drawing code uses. No Qt here, so the core may use it.

#include <array>
#include <cmath>
#include <cstdint>

namespace brv {

using Colour = std::uint32_t;

inline constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
inline constexpr int redOf(Colour c) {
  return static_cast<int>(c & 255u);
}
inline constexpr int greenOf(Colour c) {
  return static_cast<int>((c / 256u) & 255u);
}
inline constexpr int blueOf(Colour c) {
  return static_cast<int>((c / 65536u) & 255u);
}

// Palette colours 0..15: black, blue, green, cyan, red, magenta, brown, light grey, grey, light blue,
// light green, light cyan, light red, light magenta, yellow, white.
inline constexpr std::array<Colour, 16> kPalette = {
    rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
    rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255)};

// Palette colour `index` (0..15); other indexes wrap into the palette.
inline constexpr Colour paletteColour(int index) {
  return kPalette[static_cast<unsigned>(index) & 15u];
}

// A fractional value to the nearest whole number, an exact half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond the int range are clamped; NaN gives 0.
inline int roundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  double r = std::floor(v);
  const double rest = v - r;
  if (rest > 0.5 || (rest == 0.5 && std::floor(r * 0.5) != r * 0.5)) r += 1.0;  // r odd: go up
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

// The colour gradients of the program (the chart painter's bands and the caption bar's) step in
// 64 steps from one colour to another.
inline constexpr int kGradientSteps = 64;

// Colour of step `band` (0..64) of the gradient from colour a to colour b: each part is
// a + band * (b - a) / 64, the increment and the sum in single precision, rounded to the nearest
// whole number, an exact half to the even one. Step 0 is a, step 64 is b.
inline Colour gradientBand(Colour a, Colour b, int band) {
  const auto part = [band](int from, int to) {
    const float step = static_cast<float>(to - from) / static_cast<float>(kGradientSteps);
    const float value = static_cast<float>(from) + static_cast<float>(band) * step;
    return roundHalfEven(static_cast<double>(value));
  };
  return rgb(part(redOf(a), redOf(b)), part(greenOf(a), greenOf(b)), part(blueOf(a), blueOf(b)));
}

}  // namespace brv
