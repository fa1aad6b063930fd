#pragma once
// The picture of the caption bar's buttons, drawn by code.

#include <QImage>

namespace brv {

// The button strip: 136 x 33 pixels, 24-bit colour. Its top 16 rows hold eight 16 x 16 button
// images on a light grey face with a 3D edge, image k at x = 17 k, each followed by a column of
// pure red; row 16 is pure red, rows 17 to 32 are white. The images, from left to right:
// minimise, maximise greyed, close, restore greyed (all raised), then minimise, maximise greyed,
// close (pressed) and restore (pressed, not greyed).
QImage buttonStrip();

}  // namespace brv
