// brenvolat-icon: writes the program's clock icon, drawn by the program's own paintClock(), into an
// icon theme folder: DIR/scalable/apps/NAME.svg and DIR/SxS/apps/NAME.png for every size of
// kClockIconSizes (make install, make deb). Usage: brenvolat-icon DIR NAME
// It needs no display: it draws on Qt's offscreen platform. The SVG is written by QSvgGenerator
// from the same drawing, so the theme's pictures and the tray icon cannot differ.

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <cstdio>

#include "ui/program_icons.h"

namespace {

bool makeFolder(const QString& folder) {
  if (QDir().mkpath(folder)) return true;
  std::fprintf(stderr, "brenvolat-icon: Der Ordner %s lässt sich nicht anlegen.\n", qPrintable(folder));
  return false;
}

bool writeSvg(const QString& file) {
  QSvgGenerator svg;
  svg.setFileName(file);
  svg.setSize(QSize(32, 32));
  svg.setViewBox(QRect(0, 0, 32, 32));
  svg.setTitle(QStringLiteral("Brenvolat"));
  svg.setDescription(QStringLiteral("Taschenuhr, das Symbol von Brenvolat"));
  QPainter p;
  if (!p.begin(&svg)) return false;
  brv::paintClock(p);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: brenvolat-icon ORDNER NAME\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  const QString scalable = dir + QStringLiteral("/scalable/apps");
  if (!makeFolder(scalable)) return 1;
  const QString svgFile = scalable + QLatin1Char('/') + name + QStringLiteral(".svg");
  if (!writeSvg(svgFile)) {
    std::fprintf(stderr, "brenvolat-icon: %s lässt sich nicht schreiben.\n", qPrintable(svgFile));
    return 1;
  }
  for (int size : brv::kClockIconSizes) {
    const QString folder = dir + QStringLiteral("/%1x%1/apps").arg(size);
    if (!makeFolder(folder)) return 1;
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!brv::clockIcon(size, 1.0).save(file, "PNG")) {
      std::fprintf(stderr, "brenvolat-icon: %s lässt sich nicht schreiben.\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
