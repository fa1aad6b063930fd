#include "info/copyright_ui.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

#include "canvas/canvas_widget.h"
#include "info/copyright.h"
#include "shared/colour.h"
#include "shared/settings.h"
#include "ui/message_box.h"

namespace brv {

namespace {

// A length in window units as whole pixels, halves to the even neighbour.
int toPixels(double value, double unitsPerPixel) {
  return roundHalfEven(value / unitsPerPixel);
}

}  // namespace

void CR_Label(QWidget& window, double left, double top, ScaleUnit unit, double twipsPerPixel) {
  auto* label = window.findChild<QLabel*>(QStringLiteral("lblCopyRight"));
  if (!label || !(twipsPerPixel > 0)) return;
  // The label's size in the window's unit; a twip window needs no conversion of the twip values.
  const double factor = unit == ScaleUnit::Twips ? 1.0 : twipsPerPixel;
  const double width = 960.0 / factor;
  const double height = 210.0 / factor;
  const double unitsPerPixel = unit == ScaleUnit::Twips ? twipsPerPixel : 1.0;
  label->setGeometry(toPixels(left, unitsPerPixel), toPixels(top, unitsPerPixel),
                     toPixels(width, unitsPerPixel), toPixels(height, unitsPerPixel));
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::NoFrame);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
  pal.setColor(QPalette::Window, QColor(200, 255, 255));
  label->setPalette(pal);
  QFont font = label->font();
  font.setFamily(QStringLiteral("Arial"));
  label->setFont(font);
  label->setText(QString::fromStdString(std::string(kCopyrightLabelText)));
  label->setToolTip(QString::fromStdString(std::string(kCopyrightLabelTip)));
}

void CR_Label(CanvasWidget& window, double left, double top) {
  CR_Label(window, left, top, window.canvas().scaleUnit(), window.canvas().twipsPerPixelX());
}

void CR_Info() {
  const ProgramSettings& s = Var_Deklar();
  messageBoxes().show(QString::fromStdString(crInfoText(s)), QString::fromStdString(crInfoTitle(s)),
                      MsgIcon::None);
}

}  // namespace brv
