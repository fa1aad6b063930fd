#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace brv {
namespace {

class QtMessageBoxes final : public MessageBoxes {
 public:
  void show(const QString& text, const QString& title, MsgIcon icon) override {
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    switch (icon) {
      case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
      case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
      case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.exec();
  }
};

MessageBoxes* installed = nullptr;

}  // namespace

MessageBoxes& messageBoxes() {
  static QtMessageBoxes real;
  return installed ? *installed : real;
}

void setMessageBoxes(MessageBoxes* boxes) {
  installed = boxes;
}

}  // namespace brv
