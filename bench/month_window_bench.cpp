// The month window opened as a left click on the tray icon opens it: the window created and loaded
// (layout, caption bar, GRAFIK, DATEILESEN of a fully recorded month) and shown until the window
// system has exposed it and it has painted; and the month's printout (Ctrl+P) from the key to the
// page written as the PDF the print service hands to the printing system, with the window drawn back
// for the screen. Runs on whatever Qt platform the environment selects: under Xvfb (DISPLAY set) that
// is the real X11 path, without a display the offscreen one.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "month/frm_grafik.h"
#include "posixfs/posix_file_system.h"
#include "print/print_service.h"
#include "shared/calendar.h"
#include "shared/settings.h"
#include "shared/year_log.h"

namespace {

using namespace brv;

// A year file in a folder of its own with every minute of December 2026 recorded with all four flags;
// the folder goes when the object does.
struct RecordedDecember {
  std::filesystem::path dir;
  RecordedDecember() {
    char tmpl[] = "/tmp/brv-bench-window-XXXXXX";
    dir = mkdtemp(tmpl);
    Var_Setzen(dir.string());
    std::vector<char> bytes(kYearFileSize, 0);
    for (std::uint64_t i = dayOffset(dayOfYear(2026, 12, 1)); i < dayOffset(366); ++i) bytes[i] = char(240);
    std::ofstream(dir / "Brvo_26.log", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  ~RecordedDecember() { std::filesystem::remove_all(dir); }
};

void BM_TrayClickToDrawnWindow(benchmark::State& state) {
  RecordedDecember year;
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2026, 12, 31, 12, 0, 0};
  fake::FakeUserName user;
  user.name = "anna";
  for (auto _ : state) {
    ViewerWindows viewer(files, clock, user);
    viewer.Viewer_Starten();
    if (!QTest::qWaitForWindowExposed(viewer.monthWindow(), 5000)) state.SkipWithError("window not exposed");
    QCoreApplication::processEvents();
    state.PauseTiming();
    viewer.monthWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TrayClickToDrawnWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The real service writing PDF files, counting the printouts it has finished.
class CountingPrintService final : public PrintService {
 public:
  explicit CountingPrintService(const QString& pdfFile) : real_(pdfFile) {}
  void printWindow(QWidget& window, PrintDone done) override {
    real_.printWindow(window, [this, done](PrintResult result) { finish(result, done); });
  }
  void printText(const QString& text, const QFont& font, PrintDone done) override {
    real_.printText(text, font, [this, done](PrintResult result) { finish(result, done); });
  }
  int finished = 0;
  bool failed = false;

 private:
  void finish(PrintResult result, const PrintDone& done) {
    ++finished;
    failed = failed || !result.ok();
    if (done) done(result);
  }
  QtPrintService real_;
};

// Ctrl+P in the shown month window until the print service reports the page written: drawn for
// paper, the page taken, drawn back for the screen, the page drawn into a PDF on the service's thread.
void BM_MonthPrintoutToPdf(benchmark::State& state) {
  RecordedDecember year;
  PosixFileSystem files;
  fake::FakeClock clock;
  clock.t = {2026, 12, 31, 12, 0, 0};
  fake::FakeUserName user;
  user.name = "anna";
  QTemporaryDir out;
  CountingPrintService service(out.filePath(QStringLiteral("month.pdf")));
  setPrintService(&service);
  {
    ViewerWindows viewer(files, clock, user);
    viewer.Viewer_Starten();
    frmGrafik* month = viewer.monthWindow();
    if (!QTest::qWaitForWindowExposed(month, 5000)) state.SkipWithError("window not exposed");
    QCoreApplication::processEvents();
    for (auto _ : state) {
      const int before = service.finished;
      month->Command7_Click();
      // The page is handed over at once; the result comes back through the event loop.
      if (!QTest::qWaitFor([&] { return service.finished > before; }, 10000))
        state.SkipWithError("no result");
    }
    if (service.failed) state.SkipWithError("printout failed");
    month->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  setPrintService(nullptr);
}
BENCHMARK(BM_MonthPrintoutToPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// main: bench/window_bench_main.cpp
