#pragma once
// The day magnifier's arithmetic, without any drawing: where the window stands, which day and hour
// it shows, where the minute columns and the measuring labels go, how a span is written, what the
// hour and day buttons do, and the measuring state with its rules for pointer moves and presses.
// All lengths are twips of the magnifier's canvas.

#include <array>
#include <optional>
#include <string>

#include "shared/colour.h"
#include "shared/minute_flags.h"

namespace brv::lupe {

inline constexpr int kLupenRaster = 30;  // the magnifier's unit: one minute column
inline constexpr int kRaster = 17;       // the month window's unit, which places labels and marks
inline constexpr double kOuterWidth = 204 * kLupenRaster;  // 6120
inline constexpr double kOuterHeight = 72 * kLupenRaster;  // 2160
// Bar offset: 255 x (LupenRaster / Raster, rounded) = 510.
inline constexpr int kBarOffset = 510;
// The measuring line runs from y = 444 to 1800; presses above kPressTop change nothing.
inline constexpr double kLineTop = 444;
inline constexpr double kLineBottom = 1800;
inline constexpr double kPressTop = 445;
inline constexpr int kLastMinuteIndex = 180;

// Offset of the magnifier's outer top-left corner from the month window's, after the limits.
struct Offset {
  int x = 0;
  int y = 0;
};
Offset windowOffset(int x1, int y1);

// The day shown in the middle row: `tag` limited to 2 .. tim - 1.
int middleDay(int tag, int tim);
// The hour shown in the middle column: `std` limited to 1 .. 22.
int middleHour(int std);
// Days of `jahr` before the 1st of month `a_m`; nothing for a month outside 1..12.
std::optional<int> dayBase(int jahr, int a_m);

// Left edge of the column of minute m (1..60) of hour column c (-1, 0, 1).
inline constexpr int minuteColumnX(int c, int m) {
  return kLupenRaster * (60 * (c + 1) + m + 19);
}
// Top of the bars of row k (-1, 0, 1): 510, 960, 1410.
inline constexpr int rowTop(int k) {
  return 450 * (k + 1) + kBarOffset;
}

// The bars of a minute, in drawing order (later ones cover earlier ones). Input of unknown kind has a
// bar of its own over the heights of the key and the mouse bar, drawn first of the three, so that a
// key or mouse bar that was seen stands on it and none is shown that was not seen.
struct BarKind {
  unsigned flag;  // bit of decodeMinutenbyte
  Colour colour;
  int top;
  int bottom;
};
inline constexpr std::array<BarKind, 5> kBars = {{
    {kBitPcAn, paletteColour(9), 0, 330},       // computer on, light blue
    {kBitEingabe, paletteColour(13), 60, 270},  // input of unknown kind, light magenta
    {kBitTaste, paletteColour(10), 60, 150},    // key, light green
    {kBitMaus, paletteColour(14), 180, 270},    // mouse, yellow
    {kBitOnline, paletteColour(12), 120, 210},  // online, light red
}};

// Day label of day `day` of month `a_m`: its x (120 for one digit, 30 for two) and the text after
// the number ("." and the month as two digits).
int dayLabelX(int day);
std::string monthSuffix(int a_m);

// Minute index under canvas x: floor((x - 585) / 30); 0..180 over the chart.
int minuteIndex(double x);
// The same, limited to 0 .. 180, as a press counts it.
int pressIndex(double x);
// x of the label of minute index v: 34 v + 578, but 570 below 5 and 5660 above 173.
int labelX(int v);

// A span in minutes as the yellow field shows it: the hours written as a number (a blank before and
// after), ":" and the minutes as two digits. 65 gives " 1 :05".
std::string spanText(int minutes);

// The hour and day buttons: the new stored value.
int hourBack(int std);
int hourForward(int std);
int dayBack(int tag, int tim);
int dayForward(int tag, int tim);

// The measuring state of the window.
struct Measure {
  int StartGesetzt = 0;
  int MessungFertig = 0;
  bool LinieNeu = true;
  int MessStart = 0;
  double LinieX = -kRaster;  // x of the moving line drawn last; -17 (off the canvas) when none

  // Every redraw of the chart: back to following with a new line.
  void redrawn() {
    MessungFertig = 0;
    LinieNeu = true;
    StartGesetzt = 0;
  }
};

// What a pointer move at canvas x does.
struct MoveStep {
  bool draw = false;        // erase the last line, draw one at x, update the readout
  bool forgetLine = false;  // the line drawn last stays standing: forget it (LinieNeu)
  int mi = 0;               // minute index for the readout
};
MoveStep pointerMove(Measure& m, double x);

// What a press at canvas (x, y) does.
struct PressStep {
  enum class Kind { Nothing, Wipe, Start, End };
  Kind kind = Kind::Nothing;
  int mi = 0;
  int labelX = 0;
  bool endLabel = false;  // End: the end label is written (more than 8 minutes from the start)
  int span = 0;           // End: the span in minutes
};
PressStep press(Measure& m, double x, double y);

}  // namespace brv::lupe
