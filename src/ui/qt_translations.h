#pragma once
// Qt's own texts in German: the file and print dialogs ("Speichern", "Abbrechen", "Suchen in:"), the
// text fields' context menus, the standard buttons. Qt writes them in English unless its translation
// is loaded, whatever the language of the session; the program's own texts are German anyway, so it
// loads Qt's German catalogue (qtbase_de.qm, Debian package qt6-translations-l10n) at every start.
// qt_de.qm is only a list of the per-module catalogues; qtbase holds everything the program shows.

#include <QString>

class QCoreApplication;

namespace brv {

// Installs qtbase_de.qm from `folder` (by default Qt's translations folder) into `app`. Returns an
// empty string, or when the catalogue is missing or unreadable the German note saying which file
// was not found; the program then goes on with Qt's English texts.
QString loadQtGerman(QCoreApplication& app, const QString& folder = QString());

}  // namespace brv
