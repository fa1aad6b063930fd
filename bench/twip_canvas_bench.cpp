// The cost of the month chart's bars on the drawing layer: 31 x 720 x 3 short vertical lines (a month
// recorded in every minute), through TwipCanvas::line, and the same lines through QPainter for
// comparison (one painter per line, as a canvas that opened a painter for each operation would do,
// and one painter for all lines).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QPainter>

#include "canvas/twip_canvas.h"
#include "evaluation/month_core.h"

namespace {

using namespace brv;

constexpr QSize kSize(735, 556);

template <typename DrawLine>
void allBars(const MonthState& s, DrawLine&& draw) {
  for (int d = 1; d <= 31; ++d)
    for (int p = 0; p < kPairsPerDay; ++p) {
      const double x = barX(s, p / 30, 2 * (p % 30) + 1);
      for (int code : {1, 3, 4}) {
        const BarSpan span = barSpan(s, code, d);
        draw(x, span.top, span.bottom, paletteColour(code == 1 ? 9 : code == 3 ? 14 : 12));
      }
    }
}

void BM_CanvasBarLines(benchmark::State& st) {
  MonthState s;
  TwipCanvas canvas(kSize);
  for (auto _ : st) {
    allBars(s, [&](double x, double y1, double y2, Colour c) { canvas.line(x, y1, x, y2, c); });
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
}

void BM_QPainterPerLine(benchmark::State& st) {
  MonthState s;
  QImage image(kSize, QImage::Format_RGB32);
  for (auto _ : st) {
    allBars(s, [&](double x, double y1, double y2, Colour c) {
      QPainter p(&image);
      p.setPen(QColor::fromRgb(toQRgb(c)));
      p.drawLine(QPointF(x / 15, y1 / 15), QPointF(x / 15, y2 / 15));
    });
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_QPainterOnePainter(benchmark::State& st) {
  MonthState s;
  QImage image(kSize, QImage::Format_RGB32);
  for (auto _ : st) {
    QPainter p(&image);
    allBars(s, [&](double x, double y1, double y2, Colour c) {
      p.setPen(QColor::fromRgb(toQRgb(c)));
      p.drawLine(QPointF(x / 15, y1 / 15), QPointF(x / 15, y2 / 15));
    });
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_CanvasBarLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPerLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterOnePainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
