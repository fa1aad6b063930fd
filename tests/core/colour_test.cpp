#include <gtest/gtest.h>

#include "shared/colour.h"

namespace brv {
namespace {

TEST(Colour, LayoutIsRedInTheLowestByte) {
  EXPECT_EQ(rgb(192, 255, 255), 16777152u);
  EXPECT_EQ(paletteColour(1), 0x800000u);
  EXPECT_EQ(paletteColour(12), 0x0000FFu);
  EXPECT_EQ(redOf(rgb(100, 255, 120)), 100);
  EXPECT_EQ(greenOf(rgb(100, 255, 120)), 255);
  EXPECT_EQ(blueOf(rgb(100, 255, 120)), 120);
}

TEST(Colour, RoundHalfEven) {
  const struct {
    double in;
    int out;
  } cases[] = {{0.5, 0},           {1.5, 2},
               {2.5, 2},           {3.5, 4},
               {187.5, 188},       {-0.5, 0},
               {-1.5, -2},         {-2.5, -2},
               {2.4999, 2},        {2.5001, 3},
               {-2.6, -3},         {7.0, 7},
               {1e20, 2147483647}, {-1e20, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace brv
