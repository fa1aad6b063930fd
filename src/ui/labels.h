#pragma once
// Label texts shared by the charts of several windows.

#include <QDate>
#include <QString>

class QLabel;

namespace brv {

// `text` padded on the left with blanks to three characters: the label field of day numbers,
// weekday names and hours.
QString labelField(const QString& text);

// A date in the system's short form; German where the system names no language (C locale).
QString shortDate(const QDate& date);

// Widens `label` to the left, its right edge and height kept, when its caption needs more room than
// the label has, so the whole caption shows (a right-aligned caption would lose its beginning).
// A label wide enough is left as it is.
void growLeftToFit(QLabel& label);

}  // namespace brv
