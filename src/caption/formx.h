#pragma once
// The demonstration host of the colour caption bar: a small fixed window with a text box, an
// "Ende" button and a bar in light red to yellow. Nothing in the program opens it; it shows how a
// window takes a bar.

#include <QPointer>

#include "caption/farbcapt3.h"
#include "ui/program_window.h"

class QPlainTextEdit;
class QPushButton;

namespace brv {

class Formx : public ProgramWindow {
  Q_OBJECT

 public:
  // `twipsPerPixel` 0: the screen's.
  explicit Formx(double twipsPerPixel = 0, QWidget* parent = nullptr);

  // Shows the window, fills the text box and puts up the caption bar. The bar's buttons do the
  // bar's own actions: close ends the program, minimise minimises the window.
  void Form_Load();
  // "Ende": closes the window.
  void Command1_Click();

  FarbCapt3* caption() const { return FarbCapt3::of(*this); }
  QPlainTextEdit* Text1() const { return text1_; }
  QPushButton* Command1() const { return command1_; }

 private:
  QPlainTextEdit* text1_;
  QPushButton* command1_;
};

}  // namespace brv
