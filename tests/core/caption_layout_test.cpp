#include <gtest/gtest.h>

#include "texts/caption_layout.h"

namespace brv::caption {
namespace {

struct BandCase {
  Colour from, to;
  int band;
  int r, g, b;
};

TEST(CaptionBands, ExampleColours) {
  const Colour lightBlue = rgb(0, 0, 255), lightGreen = rgb(0, 255, 0);
  const Colour lightRed = rgb(255, 0, 0), yellow = rgb(255, 255, 0);
  const BandCase cases[] = {
      {lightBlue, lightGreen, 0, 0, 0, 255},     {lightBlue, lightGreen, 1, 0, 4, 251},
      {lightBlue, lightGreen, 2, 0, 8, 247},     {lightBlue, lightGreen, 32, 0, 128, 128},
      {lightBlue, lightGreen, 63, 0, 251, 4},    {lightBlue, lightGreen, 64, 0, 255, 0},
      {lightRed, yellow, 0, 255, 0, 0},          {lightRed, yellow, 1, 255, 4, 0},
      {lightRed, yellow, 32, 255, 128, 0},       {lightRed, yellow, 64, 255, 255, 0},
      {kGreyStart, kGreyEnd, 0, 128, 128, 128},  {kGreyStart, kGreyEnd, 1, 129, 129, 129},
      {kGreyStart, kGreyEnd, 32, 160, 160, 160}, {kGreyStart, kGreyEnd, 64, 192, 192, 192},
  };
  for (const auto& c : cases) {
    const Colour got = bandColours(c.from, c.to)[c.band];
    EXPECT_EQ(got, rgb(c.r, c.g, c.b))
        << "band " << c.band << ": " << redOf(got) << "," << greenOf(got) << "," << blueOf(got);
  }
}

TEST(CaptionBands, HalvesRoundToEven) {
  // 1 / 64 per band: band 32 is 0.5 (to 0), band 96 would be 1.5; 3 / 64: band 32 is 1.5 (to 2).
  EXPECT_EQ(redOf(bandColours(rgb(0, 0, 0), rgb(1, 0, 0))[32]), 0);
  EXPECT_EQ(redOf(bandColours(rgb(0, 0, 0), rgb(3, 0, 0))[32]), 2);
  EXPECT_EQ(redOf(bandColours(rgb(5, 0, 0), rgb(0, 0, 0))[32]), 2);  // 2.5
}

TEST(CaptionButtons, PlacesAt96And120Dpi) {
  // 6075 twips: 405 pixels at 15 twips per pixel, 506.25 at 12.
  EXPECT_FLOAT_EQ(buttonLeftPixels(6075, 15, kCloseButton), 379);
  EXPECT_FLOAT_EQ(buttonLeftPixels(6075, 15, kMaximiseButton), 362);
  EXPECT_FLOAT_EQ(buttonLeftPixels(6075, 15, kMinimiseButton), 345);
  EXPECT_FLOAT_EQ(buttonLeftPixels(6075, 12, kCloseButton), 480.25f);
  EXPECT_FLOAT_EQ(buttonLeftPixels(6075, 12, kMinimiseButton), 446.25f);
  EXPECT_FLOAT_EQ(buttonLeftTwips(6075, 12, kCloseButton), 6075 - 12 * 26);
  EXPECT_FLOAT_EQ(bandWidthTwips(6075), 6075.0f / 64);
}

TEST(CaptionButtons, LooksFromTheStrip) {
  struct LookCase {
    int ind;
    bool pressed;
    bool has;
    ButtonLook look;
  };
  const LookCase cases[] = {
      {kCloseButton, false, true, {false, 34}},
      {kCloseButton, true, true, {false, 102}},
      {kMinimiseButton, false, true, {true, 0}},
      {kMinimiseButton, true, true, {false, 68}},
      {kMaximiseButton, false, true, {false, 17}},
      {kMaximiseButton, true, false, {}},
      {0, false, false, {}},
      {4, true, false, {}},
  };
  for (const auto& c : cases) {
    ButtonLook look{};
    EXPECT_EQ(buttonLook(c.ind, c.pressed, look), c.has) << c.ind << " " << c.pressed;
    if (c.has) {
      EXPECT_EQ(look, c.look) << c.ind << " " << c.pressed;
    }
  }
}

}  // namespace
}  // namespace brv::caption
