#pragma once
// Printing without a dialog: a window's picture as one page, or a text over as many pages as it needs,
// on the system's default printer.
//
// Every printout of the program goes through printService(), so window tests can install a recording
// fake. A print never changes the window it prints and never shows a message: a failure comes back as
// a value and the caller shows its own German text.
//
// The layout of a printout (which orientation, where the picture stands, which line goes onto which
// page) is computed by the free functions below, so it can be checked without a printer.

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <utility>
#include <vector>

class QIODevice;
class QPaintDevice;
class QPainter;
class QWidget;

namespace brv {

enum class PrintOutcome {
  Printed,         // the job was handed to the printing system
  NoPrinter,       // the system has no default printer
  PainterRefused,  // the printer could not be opened for drawing
  JobFailed,       // the printer reported an error while or after the pages were drawn
};

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::Printed;
  int pages = 0;  // pages drawn (0 when nothing was printed)
  bool ok() const { return outcome == PrintOutcome::Printed; }
};

class PrintService {
 public:
  virtual ~PrintService() = default;
  // Prints `window` as it looks: its persistent drawing with its visible controls (hidden controls are
  // absent), scaled to fill one page with its proportions kept, in the orientation in which it stands
  // largest. The window is not changed.
  virtual PrintResult printWindow(QWidget& window) = 0;
  // Prints `text` in `font`, line by line from the top of the first page, breaking a line that is wider
  // than the page at the page edge (at a blank where there is one) and going on to new pages as needed.
  virtual PrintResult printText(const QString& text, const QFont& font) = 0;
  // The page printWindow makes, written as a PDF document into `device` (open for writing, or opened
  // by the writer) instead of printed. The device is left open: a QSaveFile is committed or
  // discarded by the caller, so a failure leaves nothing half written under the file's name.
  virtual PrintResult printWindowToPdf(QWidget& window, QIODevice& device);
};

// The program-wide instance; the system's default printer unless a test installed its own.
PrintService& printService();
// Installs `service` (not owned) as the program-wide instance; nullptr restores the real one.
void setPrintService(PrintService* service);

// The real service. With an empty `pdfFile` it prints on the system's default printer; otherwise it
// writes each printout as a PDF file of that name instead (window tests, benchmarks) and needs no
// printer.
class QtPrintService final : public PrintService {
 public:
  explicit QtPrintService(QString pdfFile = QString()) : pdfFile_(std::move(pdfFile)) {}
  PrintResult printWindow(QWidget& window) override;
  PrintResult printText(const QString& text, const QFont& font) override;

 private:
  QString pdfFile_;
};

// --- Layout of a printout -------------------------------------------------------------------------

// The window's picture as a print shows it: the widget and its children rendered, children that are
// hidden left out, on white where the widget paints nothing.
QImage windowPicture(QWidget& window);

// Draws `window` as printWindow puts it on paper, into `target` (device units of `painter`) with its
// proportions as `target` gives them: every canvas replays its drawing at the painter's resolution,
// labels and buttons are rendered by Qt (text as text), hidden children are left out, on white.
void drawWindowPage(QPainter& painter, QWidget& window, const QRectF& target);

struct PicturePlacement {
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QRectF target;  // in the printable area of the page in that orientation, its origin at (0, 0)
};

// Where a picture of `picture` size goes on a page whose printable area measures `portraitArea` upright
// and `landscapeArea` turned: the orientation in which the picture can be drawn larger (portrait on a
// tie), the largest size with the picture's proportions, centred across and at the top.
PicturePlacement placePicture(QSizeF picture, QSizeF portraitArea, QSizeF landscapeArea);

// One printed line: a piece of one line of the text, and where its top left stands on its page.
struct PrintedLine {
  QString text;
  int sourceLine = 0;  // index of the text's line it comes from
  QPointF topLeft;     // device units of `device`, relative to the printable area
};
using PrintedPage = std::vector<PrintedLine>;

// Lays `text` out in `font` on pages whose printable area measures `area` in the units of `device`
// (whose resolution the font is measured at). Lines end at "\n" ("\r\n" too; a final line break starts
// no further line); a tab becomes blanks up to the next multiple of 8 characters. A line wider than the
// area is broken after the last blank that fits, or within a word that alone is too wide; the pieces of
// a line put together give the whole line (its tabs as blanks). An empty text gives one empty page.
std::vector<PrintedPage> layoutText(const QString& text, const QFont& font, const QPaintDevice& device,
                                    QSizeF area);

}  // namespace brv
