// Test-only program for the print system test: prints through the real print service on the
// system's default printer (chosen by LPDEST, PRINTER or the scheduler) and says what came back.
//
//   print_probe window          the 600 x 300 test window (drawing, a visible and a hidden control)
//   print_probe text FILE       the UTF-8 text in FILE in "Courier New" 12
//
// Prints one line "<outcome> <pages> <milliseconds>" on stdout, the time from the print call to its
// return, when the job has been handed to the printing system. Exit status 0 when printed, 1 when the
// service reported a failure, 2 on wrong use.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "fakes/picture_window.h"
#include "print/print_service.h"

namespace {

const char* outcomeName(brv::PrintOutcome o) {
  switch (o) {
    case brv::PrintOutcome::Printed:
      return "Printed";
    case brv::PrintOutcome::NoPrinter:
      return "NoPrinter";
    case brv::PrintOutcome::PainterRefused:
      return "PainterRefused";
    case brv::PrintOutcome::JobFailed:
      return "JobFailed";
  }
  return "?";
}

int usage() {
  std::fputs("usage: print_probe window | text FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) return usage();

  brv::PrintResult result;
  QElapsedTimer timer;
  if (args[1] == QLatin1String("window") && args.size() == 2) {
    brv::fake::PictureWindow window;
    window.show();
    window.draw();
    QApplication::processEvents();
    timer.start();
    result = brv::printService().printWindow(window);
  } else if (args[1] == QLatin1String("text") && args.size() == 3) {
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(args[2]));
      return 2;
    }
    const QString text = QString::fromUtf8(file.readAll());
    timer.start();
    result = brv::printService().printText(text, QFont(QStringLiteral("Courier New"), 12));
  } else {
    return usage();
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%s %d %.1f\n", outcomeName(result.outcome), result.pages, ms);
  return result.ok() ? 0 : 1;
}
