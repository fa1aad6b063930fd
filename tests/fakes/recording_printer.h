#pragma once
// A print-service fake for window tests: remembers every printout instead of printing it, and can be
// told to fail. It answers at once: `done` runs before printWindow or printText returns.
//
// A window printout is kept as the picture the real service would put on the page; a text printout
// as its text, its font and the pages it fills on an A4 page with 10 mm margins at 300 dpi.

#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "print/print_service.h"

namespace brv::fake {

class RecordingPrinter final : public PrintService {
 public:
  struct TextJob {
    QString text;
    QFont font;
    std::vector<PrintedPage> pages;
  };
  std::vector<QImage> pictures;  // one per printWindow, also for a failed one
  std::vector<TextJob> texts;    // one per printText, also for a failed one
  int pdfs = 0;                  // calls of printWindowToPdf and printTextToPdf, failed ones too
  // When set, every printout ends with this outcome and prints nothing.
  std::optional<PrintOutcome> failWith;

  // `done` is called before the call returns.
  void printWindow(QWidget& window, PrintDone done) override {
    pictures.push_back(windowPicture(window));
    if (done) done(failWith ? PrintResult{*failWith, 0} : PrintResult{PrintOutcome::Printed, 1});
  }

  // Writes the real PDF; told to fail, it leaves the start of a PDF behind, as a writer that stopped
  // half-way would.
  PrintResult printWindowToPdf(QWidget& window, QIODevice& device) override {
    ++pdfs;
    if (failWith) {
      if (device.isOpen() || device.open(QIODevice::WriteOnly)) device.write("%PDF-1.4\n");
      return {*failWith, 0};
    }
    return PrintService::printWindowToPdf(window, device);
  }

  // As printWindowToPdf, for a text.
  PrintResult printTextToPdf(const QString& text, const QFont& font, QIODevice& device) override {
    ++pdfs;
    if (failWith) {
      if (device.isOpen() || device.open(QIODevice::WriteOnly)) device.write("%PDF-1.4\n");
      return {*failWith, 0};
    }
    return PrintService::printTextToPdf(text, font, device);
  }

  void printText(const QString& text, const QFont& font, PrintDone done) override {
    constexpr double dpi = 300;
    constexpr double dotsPerMetre = dpi / 0.0254;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(dotsPerMetre));
    device.setDotsPerMeterY(static_cast<int>(dotsPerMetre));
    const double margin = 10 / 25.4 * dpi;
    const QSizeF area(210 / 25.4 * dpi - 2 * margin, 297 / 25.4 * dpi - 2 * margin);
    texts.push_back({text, font, layoutText(text, font, device, area)});
    if (done)
      done(failWith ? PrintResult{*failWith, 0}
                    : PrintResult{PrintOutcome::Printed, static_cast<int>(texts.back().pages.size())});
  }
};

// Installs a RecordingPrinter for the lifetime of the object.
class ScopedPrinter {
 public:
  ScopedPrinter() { setPrintService(&printer); }
  ~ScopedPrinter() { setPrintService(nullptr); }
  ScopedPrinter(const ScopedPrinter&) = delete;
  ScopedPrinter& operator=(const ScopedPrinter&) = delete;
  RecordingPrinter printer;
};

}  // namespace brv::fake
