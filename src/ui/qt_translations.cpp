#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace brv {

QString loadQtGerman(QCoreApplication& app, const QString& folder) {
  const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_de"), dir) && QCoreApplication::installTranslator(translator))
    return QString();
  delete translator;
  return QStringLiteral(
             "Die deutschen Texte der Qt-Dialoge fehlen (%1 nicht gefunden, Paket "
             "qt6-translations-l10n); Datei- und Druckdialoge erscheinen englisch.")
      .arg(QDir(dir).filePath(QStringLiteral("qtbase_de.qm")));
}

}  // namespace brv
