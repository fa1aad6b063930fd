#pragma once
// Saving a printout as a PDF file, the same way in every window: the name the save question
// suggests, the safe writing, and the German message of a failure.

#include <QString>
#include <functional>

#include "print/print_service.h"

class QIODevice;

namespace brv {

// `fileName` in the user's documents folder (the home folder where there is none): the name a
// window's "Als PDF speichern" question suggests.
QString suggestedPdfPath(const QString& fileName);

// Writes a PDF file under `path`: `write` draws the document into the open device (the print
// service's printWindowToPdf or printTextToPdf). The file is a QSaveFile: it is written beside the
// file the name leads to (through a symbolic link, to its target) and renamed over it only on
// commit, after the data is on the disk; it keeps the mode of a file it replaces, a new one gets the
// umask's. A failure discards the temporary file, so nothing half written (nor a spoiled older
// file) stands under the name; another hard link to an older file keeps the old content. Returns an
// empty string when the file was written, else the German reason.
QString writePdfFile(const QString& path, const std::function<PrintResult(QIODevice&)>& write);

// The message of a failed save: "`subject` kann nicht als PDF gespeichert werden:", the file and
// `reason` on lines of their own.
QString pdfFailureText(const QString& subject, const QString& path, const QString& reason);

// The same safe writing for any file a window saves: `write` fills the open device and returns an
// empty string, or the German reason, and the file stands under `path` only when it is complete.
QString writeFileSafely(const QString& path, const std::function<QString(QIODevice&)>& write);
// "`subject` kann nicht `asWhat` gespeichert werden:", the file and `reason` ("als Tabelle").
QString saveFailureText(const QString& subject, const QString& asWhat, const QString& path,
                        const QString& reason);

// The filter of the save question's file list.
inline const QString kPdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");

}  // namespace brv
