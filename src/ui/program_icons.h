#pragma once
// Pictures the program draws itself.

#include <QPixmap>

namespace brv {

// The program's icon: a yellow pocket-watch face with hands, 32 x 32 pixels.
QPixmap clockIcon();

// Blue arrows on the navigation buttons: one or two arrow heads pointing left or right.
enum class ArrowDirection { Left, Right };
QPixmap navigationArrow(ArrowDirection direction, bool doubleArrow);

}  // namespace brv
