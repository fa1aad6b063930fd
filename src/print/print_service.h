#pragma once
// Printing without a dialog: a window's picture as one page, or a text over as many pages as it needs,
// on the system's default printer.
//
// Every printout of the program goes through printService(), so window tests can install a recording
// fake. A print never changes the window it prints and never shows a message: a failure comes back as
// a value and the caller shows its own German text.
//
// The printing system may be slow to answer (a busy or remote scheduler, a printer that is off): a
// printout must not hold the event loop, on which the recorder's ticks run. So a window's page is
// taken from the window at once, on the user-interface thread (the window may change right after),
// and everything that talks to the printing system (finding the default printer, opening it, drawing
// the page into it, handing the job over) happens on a thread of the service's own, one job after
// another. The result comes back to the user-interface thread through a callback.
//
// The layout of a printout (which orientation, where the picture stands, which line goes onto which
// page) is computed by the free functions below, so it can be checked without a printer.

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPicture>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class QPaintDevice;
class QPainter;
class QThreadPool;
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

// Called on the user-interface thread with the result of a printout. A caller whose window may be gone
// by then guards it (QPointer).
using PrintDone = std::function<void(PrintResult)>;

// A window's page as a printout shows it, taken on the user-interface thread and drawn later, on any
// thread: the window rendered into a picture (a record of painter commands, text as text; every
// canvas has replayed its drawing into it), hidden children left out.
struct WindowPage {
  QPicture picture;
  QSize size;  // the window's size, in its pixels
};

class PrintService {
 public:
  virtual ~PrintService() = default;
  // Prints `window` as it looks: its persistent drawing with its visible controls (hidden controls are
  // absent), scaled to fill one page with its proportions kept, in the orientation in which it stands
  // largest. The page is taken before the call returns; the window is not changed, and what the caller
  // hid for the printout may come back at once. `done` follows when the printing system has taken
  // the job or the printout has failed.
  virtual void printWindow(QWidget& window, PrintDone done) = 0;
  // Prints `text` in `font`, line by line from the top of the first page, breaking a line that is wider
  // than the page at the page edge (at a blank where there is one) and going on to new pages as needed.
  // `done` follows as for printWindow.
  virtual void printText(const QString& text, const QFont& font, PrintDone done) = 0;
  // The page printWindow makes, written as a PDF document into `device` (open for writing, or opened
  // by the writer) before the call returns, instead of printed (no printing system is asked). The
  // device is left open: a QSaveFile is committed or discarded by the caller, so a failure leaves
  // nothing half written under the file's name.
  virtual PrintResult printWindowToPdf(QWidget& window, QIODevice& device);
  // The pages printText makes, written as a PDF document into `device` as printWindowToPdf does.
  virtual PrintResult printTextToPdf(const QString& text, const QFont& font, QIODevice& device);
};

// The program-wide instance; the system's default printer unless a test installed its own.
PrintService& printService();
// Installs `service` (not owned) as the program-wide instance; nullptr restores the real one.
void setPrintService(PrintService* service);

// The real service. With an empty `pdfFile` it prints on the system's default printer; otherwise it
// writes each printout as a PDF file of that name instead (window tests, benchmarks) and needs no
// printer. Its printouts run one after another on a thread of its own; `done` is delivered through the
// application's event loop.
class QtPrintService final : public PrintService {
 public:
  explicit QtPrintService(QString pdfFile = QString());
  // Waits for printouts under way (they hold the picture and the printer, not the window), at most
  // kExitWaitMs; a printout still held by the printing system after that is left to the process's end.
  ~QtPrintService() override;
  QtPrintService(const QtPrintService&) = delete;
  QtPrintService& operator=(const QtPrintService&) = delete;

  void printWindow(QWidget& window, PrintDone done) override;
  void printText(const QString& text, const QFont& font, PrintDone done) override;

  // The same printouts on the calling thread, which they hold until the printing system has taken the
  // job (benchmarks, and tools that wait anyway). Any thread; not two at once on one service.
  PrintResult printPageNow(const WindowPage& page) const;
  PrintResult printTextNow(const QString& text, const QFont& font) const;

  // How long the end of the program waits for a printout under way.
  static constexpr int kExitWaitMs = 5000;

 private:
  void submit(std::function<PrintResult()> job, PrintDone done);

  QString pdfFile_;
  std::unique_ptr<QThreadPool> jobs_;
};

// --- Layout of a printout -------------------------------------------------------------------------

// The window's picture as a print shows it: the widget and its children rendered, children that are
// hidden left out, on white where the widget paints nothing.
QImage windowPicture(QWidget& window);

// The page of `window` as printWindow prints it (user-interface thread). The window is not changed.
WindowPage takeWindowPage(QWidget& window);

// Draws `page` as printWindow puts it on paper, into `target` (device units of `painter`) with its
// proportions as `target` gives them: every canvas replays its drawing at the painter's resolution,
// labels and buttons are rendered by Qt (text as text), hidden children are left out, on white.
// Pictures on the page (the caption's button faces) go in without lossy compression.
void drawWindowPage(QPainter& painter, const WindowPage& page, const QRectF& target);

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
