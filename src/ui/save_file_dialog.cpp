#include "ui/save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "ui/installed_or_real.h"

namespace brv {
namespace {

// "xlsx" of "Excel-Arbeitsmappe (*.xlsx)": the suffix a name without one gets under that choice.
QString suffixOf(const QString& filter) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Another choice of file type: a name without a suffix gets the new one, and a typed name ending in
// the suffix of another choice takes the new one instead.
void followFilter(QFileDialog* dialog, const QString& filter) {
  const QString suffix = suffixOf(filter);
  dialog->setDefaultSuffix(suffix);
  const QFileInfo typed(dialog->selectedFiles().value(0));
  const QStringList suffixes = dialog->nameFilters();
  const bool otherChoice = std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& f) {
    return !suffixOf(f).isEmpty() && typed.suffix().compare(suffixOf(f), Qt::CaseInsensitive) == 0;
  });
  if (!suffix.isEmpty() && otherChoice && typed.suffix() != suffix)
    dialog->selectFile(typed.completeBaseName() + QLatin1Char('.') + suffix);
}

class QtSaveFileDialog final : public SaveFileDialog {
 public:
  void askSaveFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                       std::function<void(const QString&)> chosen) override {
    auto* dialog = new QFileDialog(parent, title, suggested, filter);
    dialog->setObjectName(QStringLiteral("saveFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffixOf(filter));
    dialog->selectFile(suggested);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString& chosenFilter) { followFilter(dialog, chosenFilter); });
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
