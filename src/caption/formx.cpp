#include "caption/formx.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace brv {

Formx::Formx(double twipsPerPixel, QWidget* parent)
    : ProgramWindow(WindowKind::FixedDialog, parent),
      text1_(addControl<QPlainTextEdit>("Text1")),
      command1_(addButton("Command1", QStringLiteral("Ende"))) {
  setObjectName(QStringLiteral("Formx"));
  setTwipsPerPixel(twipsPerPixel);
  name(text1_, QStringLiteral("Demotext"));
  name(command1_, QStringLiteral("Ende"));
  setOuterSizeTwips(6075, 3270);
  canvas().setBackColour(paletteColour(7));
  canvas().cls();

  place(text1_, 540, 1680, 2415, 525);
  place(command1_, 4080, 2640, 975, 375);
  connect(command1_, &QPushButton::clicked, this, &Formx::Command1_Click);
}

void Formx::Form_Load() {
  show();
  text1_->setPlainText(QStringLiteral("Boderstyle auf 1 = fest unveränderbar"));
  text1_->setPlainText(text1_->toPlainText() + QStringLiteral("From auf Atoredraw = True "));
  if (!caption()) {
    FarbCapt3* bar = FarbCapt3::attach(*this, QStringLiteral("Test-Demo:   FarbTitel"), paletteColour(12),
                                       paletteColour(14));
    connect(bar, &FarbCapt3::buttonClicked, bar, &FarbCapt3::PicBDown);
  } else {
    caption()->Init(*this, QStringLiteral("Test-Demo:   FarbTitel"), paletteColour(12), paletteColour(14));
  }
}

void Formx::Command1_Click() {
  close();
}

}  // namespace brv
