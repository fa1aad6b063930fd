// brenvolat-icon: writes the program's clock icon, as the program draws it, into a PNG file for
// the desktop's icon theme (make install). Usage: brenvolat-icon FILE.png
// It needs no display: it draws on Qt's offscreen platform.

#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "ui/program_icons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: brenvolat-icon DATEI.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!brv::clockIcon().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "brenvolat-icon: %s lässt sich nicht schreiben.\n", argv[1]);
    return 1;
  }
  return 0;
}
