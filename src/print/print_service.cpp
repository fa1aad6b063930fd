#include "print/print_service.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRunnable>
#include <QStringList>
#include <QTextLayout>
#include <QThreadPool>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "ui/installed_or_real.h"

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

// The printable area of a page of `device` (a QPrinter or a QPdfWriter) in its device pixels.
template <class PageDevice>
QSizeF printableArea(const PageDevice& device, QPageLayout::Orientation orientation) {
  QPageLayout layout = device.pageLayout();
  layout.setOrientation(orientation);
  return layout.paintRectPixels(device.resolution()).size().toSizeF();
}

// Turns the page of `device` the way `page` stands largest on it and says where the page goes.
template <class PageDevice>
PicturePlacement turnPageFor(PageDevice& device, const WindowPage& page) {
  const PicturePlacement placement =
      placePicture(page.size.toSizeF(), printableArea(device, QPageLayout::Portrait),
                   printableArea(device, QPageLayout::Landscape));
  device.setPageOrientation(placement.orientation);
  return placement;
}

// Ends the document and says whether the printer took it.
PrintResult finish(QPainter& painter, const QPrinter& printer, int pages) {
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    return {PrintOutcome::JobFailed, 0};
  }
  return {PrintOutcome::Printed, pages};
}

constinit InstalledOrReal<PrintService, QtPrintService> programWide;

}  // namespace

PrintService& printService() {
  return programWide.get();
}

void setPrintService(PrintService* service) {
  programWide.install(service);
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

WindowPage takeWindowPage(QWidget& window) {
  WindowPage page;
  page.size = window.size();
  if (page.size.isEmpty()) return page;
  // Qt renders a widget onto a printer through a pixmap at the printer's resolution, so the window
  // is rendered into a picture (a record of painter commands) that is played onto the page later:
  // labels and buttons keep their text as text, and every canvas has replayed its drawing
  // (CanvasWidget::paintEvent) instead of showing its screen pixels. Hidden children stay out;
  // nothing of the window changes.
  window.render(&page.picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return page;
}

void drawWindowPage(QPainter& painter, const WindowPage& page, const QRectF& target) {
  const QSize size = page.size;
  if (size.isEmpty()) return;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / size.width(), target.height() / size.height());
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  // The PDF engine would store a picture as JPEG where that is smaller: blurred edges on the small
  // button faces. The picture's replay sets only antialiasing and smooth scaling, so this stays.
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  // A picture played onto a device of another resolution is scaled by the ratio of the two; the
  // page's scale is already set.
  const QPaintDevice* device = painter.device();
  if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
    painter.scale(static_cast<double>(page.picture.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<double>(page.picture.logicalDpiY()) / device->logicalDpiY());
  painter.drawPicture(QPointF(0, 0), page.picture);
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

namespace {

// The printouts themselves, on any thread; see QtPrintService::printPageNow and printTextNow.
PrintResult printPage(const WindowPage& page, const QString& pdfFile) {
  const std::unique_ptr<QPrinter> printer = openPrinter(pdfFile);
  if (!printer) return {PrintOutcome::NoPrinter, 0};
  // A window without any area has no picture; nothing is sent.
  if (page.size.isEmpty()) return {PrintOutcome::JobFailed, 0};

  const PicturePlacement placement = turnPageFor(*printer, page);
  QPainter painter;
  if (!painter.begin(printer.get())) return {PrintOutcome::PainterRefused, 0};
  drawWindowPage(painter, page, placement.target);
  return finish(painter, *printer, 1);
}

// Lays `text` out on the pages of `device` (a QPrinter or a QPdfWriter, not yet begun) and draws it.
template <class PageDevice>
PrintResult drawTextPages(PageDevice& device, const QString& text, const QFont& font) {
  device.setPageOrientation(QPageLayout::Portrait);
  const std::vector<PrintedPage> pages =
      layoutText(text, font, device, printableArea(device, QPageLayout::Portrait));

  QPainter painter;
  if (!painter.begin(&device)) return {PrintOutcome::PainterRefused, 0};
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double ascent = QFontMetricsF(font, &device).ascent();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && !device.newPage()) {
      if constexpr (std::is_same_v<PageDevice, QPrinter>) device.abort();
      painter.end();
      return {PrintOutcome::JobFailed, 0};
    }
    for (const PrintedLine& line : pages[p]) painter.drawText(line.topLeft + QPointF(0, ascent), line.text);
  }
  if constexpr (std::is_same_v<PageDevice, QPrinter>) {
    return finish(painter, device, static_cast<int>(pages.size()));
  } else {
    if (!painter.end()) return {PrintOutcome::JobFailed, 0};
    return {PrintOutcome::Printed, static_cast<int>(pages.size())};
  }
}

PrintResult printTextPages(const QString& text, const QFont& font, const QString& pdfFile) {
  const std::unique_ptr<QPrinter> printer = openPrinter(pdfFile);
  if (!printer) return {PrintOutcome::NoPrinter, 0};
  return drawTextPages(*printer, text, font);
}

// A PDF writer on `device` with the printer's page: A4 with 10 mm margins at 1200 dpi, which are
// QPdfWriter's defaults as they are QPrinter's in PDF form.
std::unique_ptr<QPdfWriter> pdfWriter(QIODevice& device) {
  auto writer = std::make_unique<QPdfWriter>(&device);
  writer->setTitle(QStringLiteral("Brenvolat"));
  writer->setCreator(QStringLiteral("Brenvolat"));
  return writer;
}

}  // namespace

PrintResult PrintService::printWindowToPdf(QWidget& window, QIODevice& device) {
  const WindowPage page = takeWindowPage(window);
  if (page.size.isEmpty()) return {PrintOutcome::JobFailed, 0};
  const std::unique_ptr<QPdfWriter> writer = pdfWriter(device);
  const PicturePlacement placement = turnPageFor(*writer, page);
  QPainter painter;
  if (!painter.begin(writer.get())) return {PrintOutcome::PainterRefused, 0};
  drawWindowPage(painter, page, placement.target);
  if (!painter.end()) return {PrintOutcome::JobFailed, 0};
  return {PrintOutcome::Printed, 1};
}

PrintResult PrintService::printTextToPdf(const QString& text, const QFont& font, QIODevice& device) {
  const std::unique_ptr<QPdfWriter> writer = pdfWriter(device);
  return drawTextPages(*writer, text, font);
}

QtPrintService::QtPrintService(QString pdfFile) : pdfFile_(std::move(pdfFile)) {}

QtPrintService::~QtPrintService() {
  // A job still held by the printing system keeps its thread; the pool is then left to the end of the
  // process rather than joined (its destructor would wait for ever). The job holds nothing of the
  // service.
  if (jobs_ && !jobs_->waitForDone(kExitWaitMs)) (void)jobs_.release();
}

void QtPrintService::submit(std::function<PrintResult()> job, PrintDone done) {
  if (!jobs_) {
    jobs_ = std::make_unique<QThreadPool>();
    // One job after another: the printing system is asked by one thread at a time.
    jobs_->setMaxThreadCount(1);
    if (QCoreApplication* app = QCoreApplication::instance()) {
      // The program's end waits a little for a printout under way, while the application object and
      // its fonts, which the printout uses, are still there; printouts not yet begun are dropped.
      QThreadPool* pool = jobs_.get();
      QObject::connect(app, &QCoreApplication::aboutToQuit, pool, [pool] {
        pool->clear();
        pool->waitForDone(kExitWaitMs);
      });
    }
  }
  jobs_->start(QRunnable::create([job = std::move(job), done = std::move(done)]() mutable {
    const PrintResult result = job();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !done) return;
    QMetaObject::invokeMethod(
        app, [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
  }));
}

void QtPrintService::printWindow(QWidget& window, PrintDone done) {
  submit([pdfFile = pdfFile_, page = takeWindowPage(window)] { return printPage(page, pdfFile); },
         std::move(done));
}

void QtPrintService::printText(const QString& text, const QFont& font, PrintDone done) {
  // The printout's own font, described rather than shared: the font the caller goes on using on the
  // user-interface thread keeps its caches to itself.
  submit(
      [pdfFile = pdfFile_, text, description = font.toString()] {
        QFont own;
        own.fromString(description);
        return printTextPages(text, own, pdfFile);
      },
      std::move(done));
}

PrintResult QtPrintService::printPageNow(const WindowPage& page) const {
  return printPage(page, pdfFile_);
}

PrintResult QtPrintService::printTextNow(const QString& text, const QFont& font) const {
  return printTextPages(text, font, pdfFile_);
}

}  // namespace brv
