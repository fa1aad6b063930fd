#pragma once
// Pictures the program draws itself.

#include <QPixmap>

namespace brv {

// The program's icon: a yellow pocket-watch face with hands, 32 x 32 pixels.
QPixmap clockIcon();

}  // namespace brv
