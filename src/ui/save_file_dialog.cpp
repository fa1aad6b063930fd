#include "ui/save_file_dialog.h"

#include <QFileDialog>

#include "ui/installed_or_real.h"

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

constinit InstalledOrReal<SaveFileDialog, QtSaveFileDialog> programWide;

}  // namespace

SaveFileDialog& saveFileDialog() {
  return programWide.get();
}

void setSaveFileDialog(SaveFileDialog* dialog) {
  programWide.install(dialog);
}

}  // namespace brv
