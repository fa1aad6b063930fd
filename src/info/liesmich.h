#pragma once
// The window that carries the help text. It is never shown: the month window's "&Info" loads it once,
// takes the text from LMich and hands it to the info window (info/frm_info.h). frmLesen is an empty
// form that nothing shows; the month window's closing closes it if it is loaded.

#include <QString>

#include "ui/program_window.h"

class QPlainTextEdit;

namespace brv {

class Liesmich : public ProgramWindow {
  Q_OBJECT

 public:
  explicit Liesmich(QWidget* parent = nullptr);

  // The load handler: copies the text box's content into LMich.
  void Form_Load();

  QPlainTextEdit* const Text1;
  // The help text, filled by Form_Load.
  QString LMich;
};

// frm (form) + Lesen (read): the hidden carrier of the help text.
class frmLesen : public ProgramWindow {
  Q_OBJECT

 public:
  explicit frmLesen(QWidget* parent = nullptr);
  // The load handler does nothing.
  void Form_Load() {}
};

}  // namespace brv
