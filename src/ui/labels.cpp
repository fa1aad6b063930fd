#include "ui/labels.h"

#include <QLabel>
#include <QLatin1Char>
#include <QLocale>

namespace brv {

QString labelField(const QString& text) {
  return text.rightJustified(3, QLatin1Char(' '));
}

QString shortDate(const QDate& date) {
  // A session without a locale of its own (C/POSIX) would show an English date in a German window.
  QLocale locale = QLocale::system();
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::German, QLocale::Germany);
  return locale.toString(date, QLocale::ShortFormat);
}

void growLeftToFit(QLabel& label) {
  const int needed = label.sizeHint().width();
  const QRect r = label.geometry();
  if (needed <= r.width()) return;
  label.setGeometry(r.right() + 1 - needed, r.top(), needed, r.height());
}

}  // namespace brv
