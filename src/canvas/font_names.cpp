#include "canvas/font_names.h"

#include <QFont>
#include <mutex>

namespace brv {

namespace {

struct Mapping {
  const char* windowsName;
  const char* face;
};

constexpr Mapping kMappings[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

QString metricCompatibleFamily(const QString& windowsName) {
  for (const Mapping& m : kMappings)
    if (windowsName.compare(QLatin1String(m.windowsName), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(m.face);
  return windowsName;
}

void useMetricCompatibleFonts() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const Mapping& m : kMappings) {
      // A substitute list is consulted only when the family itself is not installed, so a machine
      // that does have the Windows font keeps drawing with it.
      QFont::insertSubstitution(QString::fromLatin1(m.windowsName), QString::fromLatin1(m.face));
    }
  });
}

}  // namespace brv
