#pragma once
// The window fonts are named by their Windows names ("MS Sans Serif", "MS Serif", "Arial",
// "Courier New"). Without those fonts fontconfig falls back to wider faces and texts no longer fit
// their labels, differently on every machine. The program maps each name to a metric-compatible
// face of the Liberation family itself, so every machine draws the same.

#include <QString>

namespace brv {

// Installs the mapping into Qt's font database; called once, before the first window or canvas
// draws text (repeated calls do nothing).
void useMetricCompatibleFonts();

// The face a Windows font name is drawn with (the name itself where it is not mapped).
QString metricCompatibleFamily(const QString& windowsName);

}  // namespace brv
