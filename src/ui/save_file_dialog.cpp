#include "ui/save_file_dialog.h"

#include <QFileDialog>

namespace brv {
namespace {

class QtSaveFileDialog final : public SaveFileDialog {
 public:
  void askSaveFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                       std::function<void(const QString&)> chosen) override {
    auto* dialog = new QFileDialog(parent, title, suggested, filter);
    dialog->setObjectName(QStringLiteral("saveFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(suggested);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen = std::move(chosen)](const QString& file) { chosen(file); });
    // Window-modal, without an event loop of its own: the call returns at once.
    dialog->open();
  }
};

SaveFileDialog* installed = nullptr;

}  // namespace

SaveFileDialog& saveFileDialog() {
  static QtSaveFileDialog real;
  return installed ? *installed : real;
}

void setSaveFileDialog(SaveFileDialog* dialog) {
  installed = dialog;
}

}  // namespace brv
