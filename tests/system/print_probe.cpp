// Test-only program for the print system test: prints through the real print service on the
// system's default printer (chosen by LPDEST, PRINTER or the scheduler) and says what came back.
//
//   print_probe [--on-ui-thread] window       the 600 x 300 test window (drawing, a visible and a
//                                             hidden control)
//   print_probe [--on-ui-thread] text FILE    the UTF-8 text in FILE in "Courier New" 12
//
// Meanwhile a timer ticks every 3 seconds on the event loop, as the recorder's does, from the start of
// the printout. Prints one line "<outcome> <pages> <milliseconds> <ticks> <late>" on stdout: the time
// from the print call to the service's answer (the job handed to the printing system), the ticks that
// came while the printout was under way, and the most a tick came late (milliseconds beyond 3 seconds
// after the tick before it, up to the first tick after the answer when one was due by then). --on-ui-thread
// prints on the event loop's own thread (QtPrintService::printPageNow / printTextNow), holding it as a
// printout did before the service had a thread of its own: for comparison. Exit status 0 when printed, 1 when
// the service reported a failure, 2 on wrong use.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "fakes/picture_window.h"
#include "print/print_service.h"

namespace {

constexpr int kTickMs = 3000;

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
  std::fputs("usage: print_probe [--on-ui-thread] window | text FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  const bool onUiThread = !args.isEmpty() && args[0] == QLatin1String("--on-ui-thread");
  if (onUiThread) args.removeFirst();
  const bool window = args.size() == 1 && args[0] == QLatin1String("window");
  const bool text = args.size() == 2 && args[0] == QLatin1String("text");
  if (!window && !text) return usage();

  QString body;
  if (text) {
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
      return 2;
    }
    body = QString::fromUtf8(file.readAll());
  }
  brv::fake::PictureWindow picture;
  if (window) {
    picture.show();
    picture.draw();
    QApplication::processEvents();
  }
  const QFont font(QStringLiteral("Courier New"), 12);

  QElapsedTimer clock;
  std::optional<brv::PrintResult> result;
  double answeredMs = 0;
  int ticksDuring = 0;
  qint64 late = 0;
  qint64 lastTick = 0;  // when the timer last fired (or was started)
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(kTickMs);
  QObject::connect(&tick, &QTimer::timeout, &app, [&] {
    const qint64 now = clock.elapsed();
    late = std::max(late, now - lastTick - kTickMs);
    lastTick = now;
    if (!result) {
      ++ticksDuring;
    } else {
      app.quit();  // the tick that was due during the printout, if any, has come
    }
  });
  const auto answered = [&](brv::PrintResult r) {
    answeredMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    result = r;
    // No tick is overdue: the next one would come on time.
    if (clock.elapsed() - lastTick < kTickMs) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  };

  QTimer::singleShot(0, &app, [&] {
    clock.start();
    tick.start();
    lastTick = 0;
    if (onUiThread) {
      brv::QtPrintService service;
      answered(window ? service.printPageNow(brv::takeWindowPage(picture))
                      : service.printTextNow(body, font));
    } else if (window) {
      brv::printService().printWindow(picture, answered);
    } else {
      brv::printService().printText(body, font, answered);
    }
  });
  app.exec();
  std::printf("%s %d %.1f %d %lld\n", outcomeName(result->outcome), result->pages, answeredMs, ticksDuring,
              static_cast<long long>(late));
  return result->ok() ? 0 : 1;
}
