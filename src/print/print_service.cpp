#include "print/print_service.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

namespace brv {
namespace {

constexpr int kTabColumns = 8;

QString expandTabs(const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  QString out;
  out.reserve(line.size() + kTabColumns);
  for (const QChar c : line) {
    if (c == QLatin1Char('\t')) {
      out.append(QString(kTabColumns - out.size() % kTabColumns, QLatin1Char(' ')));
    } else {
      out.append(c);
    }
  }
  return out;
}

// The pieces `line` is broken into so that each fits `width`.
QStringList breakLine(const QString& line, const QFont& font, const QPaintDevice& device, double width) {
  if (line.isEmpty()) return {QString()};
  // QTextLayout only reads the device's resolution; it takes a non-const pointer nonetheless.
  QTextLayout layout(line, font, const_cast<QPaintDevice*>(&device));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList pieces;
  layout.beginLayout();
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
    l.setLineWidth(width);
    pieces.append(line.mid(l.textStart(), l.textLength()));
  }
  layout.endLayout();
  return pieces;
}

// What the printer needs before it can take pages; nullptr when there is no default printer.
std::unique_ptr<QPrinter> openPrinter(const QString& pdfFile) {
  std::unique_ptr<QPrinter> printer;
  if (pdfFile.isEmpty()) {
    // Qt falls back to some other queue (or to a PDF file) when there is no default printer, so the
    // check is ours.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  } else {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfFile);
  }
  printer->setDocName(QStringLiteral("Brenvolat"));
  printer->setColorMode(QPrinter::Color);
  printer->setFullPage(false);
  return printer;
}

QSizeF printableArea(const QPrinter& printer, QPageLayout::Orientation orientation) {
  QPageLayout layout = printer.pageLayout();
  layout.setOrientation(orientation);
  return layout.paintRectPixels(printer.resolution()).size().toSizeF();
}

// Ends the document and says whether the printer took it.
PrintResult finish(QPainter& painter, const QPrinter& printer, int pages) {
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    return {PrintOutcome::JobFailed, 0};
  }
  return {PrintOutcome::Printed, pages};
}

QtPrintService* realService() {
  static QtPrintService real;
  return &real;
}

PrintService* installed = nullptr;

}  // namespace

PrintService& printService() {
  return installed ? *installed : *realService();
}

void setPrintService(PrintService* service) {
  installed = service;
}

QImage windowPicture(QWidget& window) {
  QImage picture(window.size(), QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(Qt::white);
  // render() draws the widget and those of its children that are not hidden, whether or not the
  // window is on the screen, and changes nothing of it.
  window.render(&picture);
  return picture;
}

void drawWindowPage(QPainter& painter, QWidget& window, const QRectF& target) {
  const QSize size = window.size();
  if (size.isEmpty()) return;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / size.width(), target.height() / size.height());
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  // Qt renders a widget onto a printer through a pixmap at the printer's resolution, so the window
  // is rendered into a picture (a record of painter commands) and that is played onto the page:
  // labels and buttons keep their text as text, and every canvas has replayed its drawing
  // (CanvasWidget::paintEvent) instead of showing its screen pixels. Hidden children stay out;
  // nothing of the window changes.
  QPicture picture;
  window.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  // A picture played onto a device of another resolution is scaled by the ratio of the two; the
  // page's scale is already set.
  const QPaintDevice* device = painter.device();
  if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
    painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
  painter.drawPicture(QPointF(0, 0), picture);
  painter.restore();
}

PicturePlacement placePicture(QSizeF picture, QSizeF portraitArea, QSizeF landscapeArea) {
  PicturePlacement placement;
  if (picture.isEmpty()) return placement;
  const auto scaleIn = [&](QSizeF area) {
    return std::min(area.width() / picture.width(), area.height() / picture.height());
  };
  const double portraitScale = scaleIn(portraitArea);
  const double landscapeScale = scaleIn(landscapeArea);
  const bool landscape = landscapeScale > portraitScale;
  const double scale = landscape ? landscapeScale : portraitScale;
  const QSizeF area = landscape ? landscapeArea : portraitArea;
  placement.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  const QSizeF size = picture * scale;
  placement.target = QRectF(QPointF((area.width() - size.width()) / 2, 0), size);
  return placement;
}

std::vector<PrintedPage> layoutText(const QString& text, const QFont& font, const QPaintDevice& device,
                                    QSizeF area) {
  QString body = text;
  body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = body.split(QLatin1Char('\n'));
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();

  const QFontMetricsF metrics(font, &device);
  const double lineHeight = metrics.lineSpacing();
  const int linesPerPage = std::max(1, static_cast<int>(std::floor(area.height() / lineHeight)));

  std::vector<PrintedPage> pages(1);
  for (int i = 0; i < lines.size(); ++i) {
    for (const QString& piece : breakLine(expandTabs(lines[i]), font, device, area.width())) {
      if (static_cast<int>(pages.back().size()) == linesPerPage) pages.emplace_back();
      const double y = static_cast<double>(pages.back().size()) * lineHeight;
      pages.back().push_back({piece, i, QPointF(0, y)});
    }
  }
  return pages;
}

PrintResult PrintService::printWindowToPdf(QWidget& window, QIODevice& device) {
  if (window.width() <= 0 || window.height() <= 0) return {PrintOutcome::JobFailed, 0};
  // The same page as a PDF printer's: A4 with 10 mm margins at 1200 dpi, which are QPdfWriter's
  // defaults as they are QPrinter's in PDF form.
  QPdfWriter writer(&device);
  writer.setTitle(QStringLiteral("Brenvolat"));
  writer.setCreator(QStringLiteral("Brenvolat"));
  const auto area = [&writer](QPageLayout::Orientation orientation) {
    QPageLayout layout = writer.pageLayout();
    layout.setOrientation(orientation);
    return layout.paintRectPixels(writer.resolution()).size().toSizeF();
  };
  const PicturePlacement placement =
      placePicture(window.size().toSizeF(), area(QPageLayout::Portrait), area(QPageLayout::Landscape));
  writer.setPageOrientation(placement.orientation);
  QPainter painter;
  if (!painter.begin(&writer)) return {PrintOutcome::PainterRefused, 0};
  drawWindowPage(painter, window, placement.target);
  if (!painter.end()) return {PrintOutcome::JobFailed, 0};
  return {PrintOutcome::Printed, 1};
}

PrintResult QtPrintService::printWindow(QWidget& window) {
  const std::unique_ptr<QPrinter> printer = openPrinter(pdfFile_);
  if (!printer) return {PrintOutcome::NoPrinter, 0};
  // A window without any area has no picture; nothing is sent.
  if (window.width() <= 0 || window.height() <= 0) return {PrintOutcome::JobFailed, 0};

  const PicturePlacement placement =
      placePicture(window.size().toSizeF(), printableArea(*printer, QPageLayout::Portrait),
                   printableArea(*printer, QPageLayout::Landscape));
  printer->setPageOrientation(placement.orientation);
  QPainter painter;
  if (!painter.begin(printer.get())) return {PrintOutcome::PainterRefused, 0};
  drawWindowPage(painter, window, placement.target);
  return finish(painter, *printer, 1);
}

PrintResult QtPrintService::printText(const QString& text, const QFont& font) {
  const std::unique_ptr<QPrinter> printer = openPrinter(pdfFile_);
  if (!printer) return {PrintOutcome::NoPrinter, 0};
  printer->setPageOrientation(QPageLayout::Portrait);
  const std::vector<PrintedPage> pages =
      layoutText(text, font, *printer, printableArea(*printer, QPageLayout::Portrait));

  QPainter painter;
  if (!painter.begin(printer.get())) return {PrintOutcome::PainterRefused, 0};
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double ascent = QFontMetricsF(font, printer.get()).ascent();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !printer->newPage()) {
      printer->abort();
      painter.end();
      return {PrintOutcome::JobFailed, 0};
    }
    for (const PrintedLine& line : pages[p]) painter.drawText(line.topLeft + QPointF(0, ascent), line.text);
  }
  return finish(painter, *printer, static_cast<int>(pages.size()));
}

}  // namespace brv
