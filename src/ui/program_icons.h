#pragma once
// Pictures the program draws itself.

#include <QIcon>
#include <QPixmap>

namespace brv {

// The program's icon: a yellow pocket-watch face with hands, 32 x 32 logical pixels, drawn at the
// application's device pixel ratio (64 x 64 device pixels on a 200 % screen).
QPixmap clockIcon();
// The same clock `side` logical pixels square, drawn at `ratio` device pixels per logical pixel.
QPixmap clockIcon(int side, qreal ratio);
// The clock as an icon that draws itself at every size and ratio it is asked for (tray, window).
QIcon clockIconSet();

// Blue arrows on the navigation buttons: one or two arrow heads pointing left or right, drawn at
// the application's device pixel ratio.
enum class ArrowDirection { Left, Right };
QPixmap navigationArrow(ArrowDirection direction, bool doubleArrow);

}  // namespace brv
