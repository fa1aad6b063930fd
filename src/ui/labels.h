#pragma once
// Label texts shared by the charts of several windows.

#include <QDate>
#include <QString>

namespace brv {

// `text` padded on the left with blanks to three characters: the label field of day numbers,
// weekday names and hours.
QString labelField(const QString& text);

// A date in the system's short form; German where the system names no language (C locale).
QString shortDate(const QDate& date);

}  // namespace brv
