#include "print/pdf_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace brv {

QString suggestedPdfPath(const QString& fileName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(fileName);
}

QString writePdfFile(const QString& path, const std::function<PrintResult(QIODevice&)>& write) {
  const QFileInfo target(path);
  if (target.isDir()) return QStringLiteral("Unter diesem Namen steht ein Ordner.");
  QSaveFile file(target.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (!write(file).ok()) {
    file.cancelWriting();
    return QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden.");
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

QString pdfFailureText(const QString& subject, const QString& path, const QString& reason) {
  return subject + QStringLiteral(" kann nicht als PDF gespeichert werden:\n") +
         QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral("\n") + reason;
}

}  // namespace brv
