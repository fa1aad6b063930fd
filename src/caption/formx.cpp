#include "caption/formx.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace brv {

Formx::Formx(double twipsPerPixel, QWidget* parent)
    : CanvasWidget(parent),
      tpp_(static_cast<float>(twipsPerPixel > 0 ? twipsPerPixel : screenTwipsPerPixel(*this))),
      text1_(new QPlainTextEdit(this)),
      command1_(new QPushButton(QStringLiteral("Ende"), this)) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("Formx"));
  setTwipsPerPixel(twipsPerPixel);
  setFixedSize(twipRect(0, 0, 6075, 3270).size());
  canvas().setBackColour(paletteColour(7));
  canvas().resize(size());
  canvas().cls();

  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(twipRect(540, 1680, 2415, 525));
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(twipRect(4080, 2640, 975, 375));
  connect(command1_, &QPushButton::clicked, this, &Formx::Command1_Click);
}

QRect Formx::twipRect(int left, int top, int width, int height) const {
  const auto px = [this](int twips) { return roundHalfEven(twips / tpp_); };
  return {px(left), px(top), px(width), px(height)};
}

void Formx::Form_Load() {
  show();
  text1_->setPlainText(QStringLiteral("Boderstyle auf 1 = fest unveränderbar"));
  text1_->setPlainText(text1_->toPlainText() + QStringLiteral("From auf Atoredraw = True "));
  if (!caption_) {
    caption_ = new FarbCapt3(this);
    caption_->setTwipsPerPixel(tpp_);
    connect(caption_, &FarbCapt3::buttonClicked, caption_, &FarbCapt3::PicBDown);
  }
  caption_->Init(*this, QStringLiteral("Test-Demo:   FarbTitel"), paletteColour(12), paletteColour(14));
}

void Formx::Command1_Click() {
  close();
}

}  // namespace brv
