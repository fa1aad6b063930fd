#pragma once
// Pictures the program draws itself.

#include <QIcon>
#include <QLabel>
#include <QPixmap>

class QPainter;

namespace brv {

// The program's icon: a yellow pocket-watch face with hands. paintClock draws it into the square
// 0..32 of the painter's coordinates; every picture of it (the pixmaps, the icon set, the SVG and
// PNG files of the icon theme) comes from this one drawing.
void paintClock(QPainter& p);

// The clock 32 x 32 logical pixels, drawn at the application's device pixel ratio (64 x 64 device
// pixels on a 200 % screen).
QPixmap clockIcon();
// The same clock `side` logical pixels square, drawn at `ratio` device pixels per logical pixel.
QPixmap clockIcon(int side, qreal ratio);

// The clock as an icon that draws itself at whatever size and scale it is asked for (tray, window),
// so it is sharp on every screen; it lists the icon theme's sizes as its available sizes.
QIcon clockIconSet();

// Whether `painter`, begun on a widget, draws for paper (into a picture or a PDF, as a printout
// renders a window) rather than onto the screen.
bool paintsForPaper(const QPainter& painter);

// A label that shows the clock. On the screen it shows its pixmap (clockIcon(), scaled to the label);
// rendered for paper (into a picture or a PDF) it draws the clock itself as paths on the
// background under it, so a printed page carries no picture with transparency: a PostScript printer
// path has none and would turn the whole page into one picture.
class ClockLabel : public QLabel {
 public:
  explicit ClockLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The sizes of the PNG files in the icon theme.
inline constexpr int kClockIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Blue arrows on the navigation buttons: one or two arrow heads pointing left or right, drawn at
// the application's device pixel ratio.
enum class ArrowDirection { Left, Right };
QPixmap navigationArrow(ArrowDirection direction, bool doubleArrow);

}  // namespace brv
