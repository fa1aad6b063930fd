#pragma once
// A window to print in tests, the print probe and benchmarks: a canvas window 600 x 300 pixels, its
// drawing light blue with a yellow band, one visible control (green) and one hidden control (red)
// that lies on the drawing. A printout of it must show blue, yellow and green, and no red.

#include <QLabel>
#include <QPalette>

#include "canvas/canvas_widget.h"

namespace brv::fake {

inline constexpr Colour kDrawingBlue = rgb(0, 0, 255);
inline constexpr Colour kDrawingYellow = rgb(255, 255, 0);
inline constexpr Colour kShownGreen = rgb(0, 128, 0);
inline constexpr Colour kHiddenRed = rgb(255, 0, 0);

class PictureWindow : public CanvasWidget {
 public:
  explicit PictureWindow(QSize size = QSize(600, 300)) {
    resize(size);
    shown = control(QStringLiteral("Sichtbar"), kShownGreen, QRect(20, 20, 120, 40));
    hidden =
        control(QStringLiteral("Versteckt"), kHiddenRed, QRect(size.width() / 2, size.height() / 2, 120, 40));
    hidden->hide();
  }

  // Draws the picture; call once the window has its size (after show()).
  void draw() {
    TwipCanvas& c = canvas();
    c.setScaleUnit(ScaleUnit::Pixels);
    c.setBackColour(kDrawingBlue);
    c.cls();
    c.filledBox(0, height() / 3, width() - 1, 2 * height() / 3, kDrawingYellow);
    refresh();
  }

  QLabel* shown = nullptr;
  QLabel* hidden = nullptr;

 private:
  QLabel* control(const QString& text, Colour colour, QRect where) {
    auto* label = new QLabel(text, this);
    label->setGeometry(where);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(toQRgb(colour)));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
  }
};

}  // namespace brv::fake
