#pragma once
// Asking the user for the name of a file to save. Every such question goes through saveFileDialog(),
// so tests can install a fake that answers at once instead of showing a dialog.
//
// The question never blocks: the real dialog is a window-modal QFileDialog opened with open(), and
// the answer comes through the callback once the user has chosen (nothing when the user cancels).

#include <QString>
#include <functional>

class QWidget;

namespace brv {

class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // Asks for a file name below `parent`, suggesting `suggested` (a full path); `filter` as
  // QFileDialog takes it ("PDF-Dateien (*.pdf)", choices separated by ";;", the first chosen at the
  // start). A name typed without a suffix gets the chosen choice's; choosing another file type changes
  // the suffix of the name in the dialog. `chosen` gets the chosen path, not at all on cancel.
  virtual void askSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                               const QString& filter, std::function<void(const QString&)> chosen) = 0;
};

// The program-wide instance: a QFileDialog unless a test installed its own.
SaveFileDialog& saveFileDialog();
// Installs `dialog` (not owned) as the program-wide instance; nullptr restores the real one.
void setSaveFileDialog(SaveFileDialog* dialog);

}  // namespace brv
