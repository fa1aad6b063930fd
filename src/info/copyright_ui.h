#pragma once
// A window's author label and the about box. (The user's name: info/copyright.h.)

#include <QString>
#include <string>

#include "canvas/twip_canvas.h"

class QWidget;

namespace brv {

class CanvasWidget;

// Places and styles the label named "lblCopyRight" of `window`: top left at (left, top) in the
// window's unit, 960 x 210 twips (64 x 14 pixels at 15 twips per pixel), centred light blue text
// on light cyan, Arial, no border, a short copyright text and the tool tip "  Info  ". Does nothing
// when the window has no such label.
void CR_Label(QWidget& window, double left, double top, ScaleUnit unit, double twipsPerPixel);
// The same on a canvas window, in the unit and at the twips per pixel of its canvas.
void CR_Label(CanvasWidget& window, double left, double top);

// Shows the about box: a modal message box with an OK button and no icon.
void CR_Info();

}  // namespace brv
