// The info window as "&Info" opens it: the help text loaded (once, as in the program), the window
// created, filled and shown until the window system has exposed it; and the help text's printout laid
// out and written as a PDF by the real print service (what goes to CUPS, without the hand-over). Runs on
// whatever Qt platform the environment selects: under Xvfb (DISPLAY set) the real X11 path.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QFont>
#include <QTest>
#include <filesystem>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "print/print_service.h"
#include "shared/settings.h"
#include "texts/liesmich_text.h"

namespace {

using namespace brv;

void BM_InfoToShownWindow(benchmark::State& state) {
  Var_Setzen("/tmp");
  fake::FakeFileSystem files;  // the info window reads no file
  fake::FakeClock clock;
  fake::FakeUserName user;
  ViewerWindows viewer(files, clock, user);
  for (auto _ : state) {
    viewer.showInfoWindow();
    if (!QTest::qWaitForWindowExposed(viewer.infoWindow(), 5000)) state.SkipWithError("window not exposed");
    QCoreApplication::processEvents();
    state.PauseTiming();
    viewer.infoWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InfoToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PrintHelpTextAsPdf(benchmark::State& state) {
  char tmpl[] = "/tmp/brv-bench-info-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  QtPrintService service(QString::fromStdString((dir / "info.pdf").string()));
  const QString text = QString::fromStdString(liesmichText());
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(12);
  for (auto _ : state) {
    const PrintResult r = service.printTextNow(text, font);
    if (!r.ok()) state.SkipWithError("the PDF could not be written");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrintHelpTextAsPdf)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// main: bench/window_bench_main.cpp
