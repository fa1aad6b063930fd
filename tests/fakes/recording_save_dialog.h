#pragma once
// A save-file-dialog fake for window tests: remembers each question and answers it with `answer`
// at once (an empty answer is a cancel: the callback is not called).

#include <QString>
#include <vector>

#include "ui/save_file_dialog.h"

namespace brv::fake {

class RecordingSaveDialog final : public SaveFileDialog {
 public:
  struct Question {
    QString title;
    QString suggested;
    QString filter;
  };
  std::vector<Question> questions;
  QString answer;

  void askSaveFileName(QWidget*, const QString& title, const QString& suggested, const QString& filter,
                       std::function<void(const QString&)> chosen) override {
    questions.push_back({title, suggested, filter});
    if (!answer.isEmpty()) chosen(answer);
  }
};

// Installs a RecordingSaveDialog for the lifetime of the object.
class ScopedSaveDialog {
 public:
  ScopedSaveDialog() { setSaveFileDialog(&dialog); }
  ~ScopedSaveDialog() { setSaveFileDialog(nullptr); }
  ScopedSaveDialog(const ScopedSaveDialog&) = delete;
  ScopedSaveDialog& operator=(const ScopedSaveDialog&) = delete;
  RecordingSaveDialog dialog;
};

}  // namespace brv::fake
