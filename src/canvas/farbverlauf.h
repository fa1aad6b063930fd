#pragma once
// The gradient painter: 64 horizontal bands from (nearly) one colour to exactly another.

#include "canvas/twip_canvas.h"

namespace brv {

// Fills the area with its top left corner at (xa, ya), w wide and h high (in the canvas's unit; 0
// stands for the canvas's whole inner width or height), with 64 filled boxes of height h / 64, top to
// bottom. Band i (1..64) has the colour gradientBand(Farbe1, Farbe2, i), so the first band is already
// one 64th of the way and the last one is exactly Farbe2. Afterwards the canvas's foreground colour is
// Farbe2 and its current position the lower right corner of the area; draw width and style are not
// changed. `fl` selects the drawing style; there is only this one, every value draws it.
void FarbVerlauf(TwipCanvas& Ziel, Colour Farbe1, Colour Farbe2, double xa, double ya, double w, double h,
                 int fl = 0);

}  // namespace brv
