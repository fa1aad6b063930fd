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

QString writeFileSafely(const QString& path, const std::function<QString(QIODevice&)>& write) {
  const QFileInfo target(path);
  if (target.isDir()) return QStringLiteral("Unter diesem Namen steht ein Ordner.");
  QSaveFile file(target.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (const QString reason = write(file); !reason.isEmpty()) {
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

QString writePdfFile(const QString& path, const std::function<PrintResult(QIODevice&)>& write) {
  return writeFileSafely(path, [&write](QIODevice& file) {
    return write(file).ok() ? QString() : QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden.");
  });
}

QString saveFailureText(const QString& subject, const QString& asWhat, const QString& path,
                        const QString& reason) {
  return subject + QStringLiteral(" kann nicht ") + asWhat + QStringLiteral(" gespeichert werden:\n") +
         QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral("\n") + reason;
}

QString pdfFailureText(const QString& subject, const QString& path, const QString& reason) {
  return saveFailureText(subject, QStringLiteral("als PDF"), path, reason);
}

}  // namespace brv
