// The print service's own work, without the printing system: the picture of a window, the layout of a
// long text, and whole printouts into a PDF file (what the service hands to CUPS is such a PDF).
// The time through a real CUPS queue is measured by tests/system/test_print.sh with the print probe.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "fakes/picture_window.h"
#include "print/print_service.h"

namespace {

using namespace brv;

// 300 lines as a readme has them, every tenth one long enough to be broken twice.
QString readmeText() {
  QStringList lines;
  for (int i = 0; i < 300; ++i) {
    QString line = QStringLiteral("Zeile %1: Übersicht über die Zeiten des Rechners").arg(i);
    if (i % 10 == 0)
      for (int w = 0; w < 30; ++w) line += QStringLiteral(" wort%1").arg(w);
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

fake::PictureWindow& shownWindow() {
  static fake::PictureWindow* window = [] {
    auto* w = new fake::PictureWindow(QSize(735, 576));  // the month window's size at 96 dpi
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) std::abort();
    w->draw();
    return w;
  }();
  return *window;
}

void BM_WindowPicture(benchmark::State& state) {
  fake::PictureWindow& window = shownWindow();
  for (auto _ : state) benchmark::DoNotOptimize(windowPicture(window));
}
BENCHMARK(BM_WindowPicture)->Unit(benchmark::kMillisecond);

void BM_LayoutReadme(benchmark::State& state) {
  const QString text = readmeText();
  const QFont font(QStringLiteral("Courier New"), 12);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size().toSizeF();
  for (auto _ : state) benchmark::DoNotOptimize(layoutText(text, font, printer, area));
}
BENCHMARK(BM_LayoutReadme)->Unit(benchmark::kMillisecond);

void BM_PrintWindowToPdf(benchmark::State& state) {
  fake::PictureWindow& window = shownWindow();
  QTemporaryDir dir;
  QtPrintService service(dir.filePath(QStringLiteral("window.pdf")));
  for (auto _ : state)
    if (!service.printPageNow(takeWindowPage(window)).ok()) state.SkipWithError("printout failed");
}
BENCHMARK(BM_PrintWindowToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintReadmeToPdf(benchmark::State& state) {
  const QString text = readmeText();
  QTemporaryDir dir;
  QtPrintService service(dir.filePath(QStringLiteral("text.pdf")));
  for (auto _ : state)
    if (!service.printTextNow(text, QFont(QStringLiteral("Courier New"), 12)).ok())
      state.SkipWithError("printout failed");
}
BENCHMARK(BM_PrintReadmeToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// main: bench/window_bench_main.cpp
