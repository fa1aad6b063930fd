#include "info/copyright_ui.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

#include "canvas/canvas_widget.h"
#include "canvas/twips.h"
#include "shared/colour.h"
#include "shared/settings.h"
#include "texts/copyright.h"
#include "ui/message_box.h"

namespace brv {

void CR_Label(QWidget& window, double left, double top, ScaleUnit unit, double twipsPerPixel) {
  auto* label = window.findChild<QLabel*>(QStringLiteral("lblCopyRight"));
  if (!label || !(twipsPerPixel > 0)) return;
  // The position in twips whatever the window's unit; the size is 960 x 210 twips.
  const double toTwips = unit == ScaleUnit::Twips ? 1.0 : twipsPerPixel;
  label->setGeometry(twipRect(left * toTwips, top * toTwips, 960, 210, twipsPerPixel));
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
