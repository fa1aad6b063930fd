// The print service: the picture of a window, where it goes on the page, how a text is laid out on
// pages, real printouts into PDF files, the failure when the system has no default printer, and the
// event loop going on while a printer is slow to take a job.

#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "fakes/picture_window.h"
#include "fakes/recording_printer.h"
#include "print/print_service.h"

namespace brv {

namespace {

int countColour(const QImage& image, Colour colour) {
  const QRgb wanted = toQRgb(colour) | 0xff000000u;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xff000000u) == wanted;
  return n;
}

// A page device at 300 dpi and the printable area of an A4 page with 10 mm margins on it.
QImage pageDevice() {
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(11811);
  device.setDotsPerMeterY(11811);
  return device;
}
const QSizeF kA4Area(2244, 3272);

struct PdfFacts {
  int pages = 0;
  QSizeF mediaBox;  // of the first page, in points
};

// What a PDF written by Qt says about its pages: Qt writes the page objects uncompressed.
PdfFacts readPdf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString pdf = QString::fromLatin1(f.readAll());
  PdfFacts facts;
  facts.pages = static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]")).match(pdf);
  if (box.hasMatch()) facts.mediaBox = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
  return facts;
}

// Shows the window, waits until it is on the screen and draws its picture.
bool showDrawn(fake::PictureWindow& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  window.draw();
  return true;
}

// Starts a printout through `start` and waits for its answer on the event loop.
PrintResult answerOf(const std::function<void(PrintDone)>& start) {
  // Shared with the callback, which may come after a wait that gave up.
  const auto got = std::make_shared<std::optional<PrintResult>>();
  start([got](PrintResult r) { *got = r; });
  if (!QTest::qWaitFor([&] { return got->has_value(); }, 60000)) return {PrintOutcome::JobFailed, -1};
  return **got;
}

QString lineOf(int n, int length) {
  return QStringLiteral("Zeile %1 ").arg(n, 4, 10, QLatin1Char('0')).leftJustified(length, QLatin1Char('x'));
}

}  // namespace

class PrintServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The tests must not reach a printing system that may run on this machine: a scheduler socket
    // that does not exist makes the machine one without printers.
    qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath(QStringLiteral("no-cupsd.sock"))));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    QVERIFY(dir_.isValid());
  }

  // The picture is the drawing with the visible control on it; the hidden control is not in it, and
  // taking the picture leaves the window as it was.
  void windowPictureShowsDrawingAndVisibleControlsOnly() {
    fake::PictureWindow window;
    QVERIFY(showDrawn(window));
    const QImage before = window.canvas().image();

    const QImage picture = windowPicture(window);
    QCOMPARE(picture.size(), window.size());
    QCOMPARE(fromQRgb(picture.pixel(5, 5)), fake::kDrawingBlue);
    QCOMPARE(fromQRgb(picture.pixel(5, 150)), fake::kDrawingYellow);
    QCOMPARE(fromQRgb(picture.pixel(25, 25)), fake::kShownGreen);
    // Where the hidden control lies, the drawing shows.
    QCOMPARE(fromQRgb(picture.pixel(window.hidden->x() + 5, window.hidden->y() + 5)), fake::kDrawingYellow);
    QCOMPARE(countColour(picture, fake::kHiddenRed), 0);

    QVERIFY(window.hidden->isHidden());
    QVERIFY(window.shown->isVisible());
    QCOMPARE(window.canvas().image(), before);
  }

  void picturePlacement_data() {
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("size");
    // A4-like area 2000 x 3000 upright, 3000 x 2000 turned.
    QTest::newRow("wide window: landscape, full width")
        << QSizeF(735, 576) << int(QPageLayout::Landscape) << QSizeF(2000.0 * 735 / 576, 2000);
    QTest::newRow("very wide: landscape, full width")
        << QSizeF(900, 100) << int(QPageLayout::Landscape) << QSizeF(3000, 3000.0 / 9);
    QTest::newRow("tall window: portrait")
        << QSizeF(400, 700) << int(QPageLayout::Portrait) << QSizeF(3000.0 * 400 / 700, 3000);
    QTest::newRow("square: portrait, full width")
        << QSizeF(500, 500) << int(QPageLayout::Portrait) << QSizeF(2000, 2000);
  }
  void picturePlacement() {
    QFETCH(QSizeF, picture);
    QFETCH(int, orientation);
    QFETCH(QSizeF, size);
    const PicturePlacement p = placePicture(picture, QSizeF(2000, 3000), QSizeF(3000, 2000));
    QCOMPARE(int(p.orientation), orientation);
    QCOMPARE(p.target.size(), size);
    // Proportions kept, inside the area, centred across, at the top.
    QVERIFY(qAbs(p.target.width() / p.target.height() - picture.width() / picture.height()) < 1e-9);
    const QSizeF area = orientation == QPageLayout::Landscape ? QSizeF(3000, 2000) : QSizeF(2000, 3000);
    QCOMPARE(p.target.top(), 0.0);
    QVERIFY(p.target.bottom() <= area.height() + 1e-9);
    QCOMPARE(p.target.left(), area.width() - p.target.right());
  }

  // A text longer than a page goes on as many pages as it needs, every line in order, none lost.
  void longTextFillsSeveralPages() {
    const QImage device = pageDevice();
    const QFont font(QStringLiteral("Courier New"), 12);
    const double lineHeight = QFontMetricsF(font, &device).lineSpacing();
    const int perPage = int(kA4Area.height() / lineHeight);
    QStringList lines;
    for (int i = 0; i < 2 * perPage + 5; ++i) lines << lineOf(i, 20);

    const std::vector<PrintedPage> pages = layoutText(lines.join(QLatin1Char('\n')), font, device, kA4Area);
    QCOMPARE(int(pages.size()), 3);
    QCOMPARE(int(pages[0].size()), perPage);
    QCOMPARE(int(pages[2].size()), 5);
    int next = 0;
    for (const PrintedPage& page : pages) {
      double y = 0;
      for (const PrintedLine& line : page) {
        QCOMPARE(line.text, lines[next]);
        QCOMPARE(line.sourceLine, next);
        QCOMPARE(line.topLeft, QPointF(0, y));
        QVERIFY(line.topLeft.y() + lineHeight <= kA4Area.height());
        y += lineHeight;
        ++next;
      }
    }
    QCOMPARE(next, lines.size());
  }

  void longLinesBreakAtThePageEdge_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("wholeWords");
    QString words;
    for (int i = 0; words.size() < 400; ++i) words += QStringLiteral("Wort%1 ").arg(i);
    QTest::newRow("words: broken at blanks") << words.trimmed() << true;
    QTest::newRow("one word wider than the page: broken inside") << QString(300, QLatin1Char('M')) << false;
  }
  void longLinesBreakAtThePageEdge() {
    QFETCH(QString, line);
    QFETCH(bool, wholeWords);
    const QImage device = pageDevice();
    const QFont font(QStringLiteral("Courier New"), 12);
    const QFontMetricsF metrics(font, &device);
    const QString text = QStringLiteral("vorher\n") + line + QStringLiteral("\nnachher");

    const std::vector<PrintedPage> pages = layoutText(text, font, device, kA4Area);
    QCOMPARE(int(pages.size()), 1);
    const PrintedPage& page = pages[0];
    QVERIFY(page.size() > 3);
    QCOMPARE(page.front().text, QStringLiteral("vorher"));
    QCOMPARE(page.back().text, QStringLiteral("nachher"));
    QString joined;
    for (std::size_t i = 1; i + 1 < page.size(); ++i) {
      QCOMPARE(page[i].sourceLine, 1);
      QVERIFY2(metrics.horizontalAdvance(page[i].text.trimmed()) <= kA4Area.width(),
               qPrintable(page[i].text));
      if (wholeWords && i + 2 < page.size())
        QVERIFY2(page[i].text.endsWith(QLatin1Char(' ')), qPrintable(page[i].text));
      joined += page[i].text;
    }
    QCOMPARE(joined, line);
  }

  void lineEndsAndTabs() {
    const QImage device = pageDevice();
    const QFont font(QStringLiteral("Courier New"), 12);
    const std::vector<PrintedPage> pages =
        layoutText(QStringLiteral("a\tb\r\n\r\nab\tc\n"), font, device, kA4Area);
    QCOMPARE(int(pages.size()), 1);
    QStringList got;
    for (const PrintedLine& l : pages[0]) got << l.text;
    QCOMPARE(got, QStringList({QStringLiteral("a       b"), QString(), QStringLiteral("ab      c")}));
    QCOMPARE(int(layoutText(QString(), font, device, kA4Area).size()), 1);
  }

  // The real service into PDF files: a wide window is one landscape page, a long text several pages.
  void realPrintoutsIntoPdf() {
    fake::PictureWindow window;
    QVERIFY(showDrawn(window));
    const QString picturePdf = dir_.filePath(QStringLiteral("picture.pdf"));
    QtPrintService pictureService(picturePdf);
    PrintResult r = answerOf([&](PrintDone done) { pictureService.printWindow(window, done); });
    QCOMPARE(int(r.outcome), int(PrintOutcome::Printed));
    QCOMPARE(r.pages, 1);
    PdfFacts facts = readPdf(picturePdf);
    QCOMPARE(facts.pages, 1);
    QVERIFY2(facts.mediaBox.width() > facts.mediaBox.height(), "the page is not landscape");

    QStringList lines;
    for (int i = 0; i < 150; ++i) lines << lineOf(i, 150);
    const QString textPdf = dir_.filePath(QStringLiteral("text.pdf"));
    QtPrintService textService(textPdf);
    r = answerOf([&](PrintDone done) {
      textService.printText(lines.join(QLatin1Char('\n')), QFont(QStringLiteral("Courier New"), 12), done);
    });
    QCOMPARE(int(r.outcome), int(PrintOutcome::Printed));
    QVERIFY(r.pages >= 4);  // 150 lines of two printed lines each
    facts = readPdf(textPdf);
    QCOMPARE(facts.pages, r.pages);
    QVERIFY2(facts.mediaBox.width() < facts.mediaBox.height(), "the text page is not upright");
  }

  // Without a default printer both printouts come back as failures, and the window stays as it was.
  void noDefaultPrinterIsAFailure() {
    fake::PictureWindow window;
    QVERIFY(showDrawn(window));
    const QImage before = windowPicture(window);

    QtPrintService service;
    PrintResult r = answerOf([&](PrintDone done) { service.printWindow(window, done); });
    QCOMPARE(int(r.outcome), int(PrintOutcome::NoPrinter));
    QCOMPARE(r.pages, 0);
    QVERIFY(!r.ok());
    r = answerOf([&](PrintDone done) {
      service.printText(QStringLiteral("Text"), QFont(QStringLiteral("Courier New"), 12), done);
    });
    QCOMPARE(int(r.outcome), int(PrintOutcome::NoPrinter));
    QCOMPARE(windowPicture(window), before);
    QVERIFY(window.hidden->isHidden());
  }

  // A printer that cannot be opened (here a PDF file in a directory that does not exist) is a
  // failure of its own; nothing is written.
  void printerThatRefusesIsAFailure() {
    fake::PictureWindow window;
    QVERIFY(showDrawn(window));
    const QString path = dir_.filePath(QStringLiteral("fehlt/x.pdf"));
    QtPrintService service(path);
    QCOMPARE(int(answerOf([&](PrintDone done) { service.printWindow(window, done); }).outcome),
             int(PrintOutcome::PainterRefused));
    QCOMPARE(int(answerOf([&](PrintDone done) {
                   service.printText(QStringLiteral("Text"), QFont(), done);
                 }).outcome),
             int(PrintOutcome::PainterRefused));
    QVERIFY(!QFile::exists(path));
  }

  // A printer slow to take the job does not hold the event loop, on which the recorder ticks: here
  // the page goes into a FIFO that nobody reads until a timer on the event loop has fired five
  // times. Were the printout drawn on the event loop's thread, it would wait in the FIFO's open and
  // no tick would come (the reader gives up waiting after 10 s, so the test ends either way).
  void ticksGoOnWhileThePrinterIsSlow() {
    fake::PictureWindow window;
    QVERIFY(showDrawn(window));
    const QString fifo = dir_.filePath(QStringLiteral("langsam.pdf"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    std::atomic<int> ticksWhileWaiting{0};
    std::atomic<bool> read{false};
    QTimer tick;
    tick.setInterval(20);
    connect(&tick, &QTimer::timeout, this, [&] {
      if (!read) ++ticksWhileWaiting;
    });
    tick.start();
    QByteArray pdf;
    std::thread reader([&] {
      const QDeadlineTimer patience(10000);
      while (ticksWhileWaiting < 5 && !patience.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      read = true;
      QFile f(fifo);
      if (f.open(QIODevice::ReadOnly)) pdf = f.readAll();
    });
    QtPrintService service(fifo);
    const PrintResult r = answerOf([&](PrintDone done) { service.printWindow(window, done); });
    reader.join();
    QCOMPARE(int(r.outcome), int(PrintOutcome::Printed));
    QVERIFY2(ticksWhileWaiting >= 5, qPrintable(QString::number(ticksWhileWaiting)));
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("%%EOF"));
  }

  // The fake installed in place of the real service records the picture and the pages and fails on
  // request.
  void recordingPrinterStandsIn() {
    fake::ScopedPrinter scoped;
    fake::PictureWindow window;
    QVERIFY(showDrawn(window));
    std::optional<PrintResult> r;
    printService().printWindow(window, [&](PrintResult got) { r = got; });
    QVERIFY(r && r->ok());  // answered at once
    QCOMPARE(scoped.printer.pictures.size(), std::size_t(1));
    QCOMPARE(countColour(scoped.printer.pictures[0], fake::kHiddenRed), 0);

    scoped.printer.failWith = PrintOutcome::JobFailed;
    r.reset();
    printService().printText(QStringLiteral("eins\nzwei"), QFont(QStringLiteral("Arial"), 10),
                             [&](PrintResult got) { r = got; });
    QVERIFY(r);
    QCOMPARE(int(r->outcome), int(PrintOutcome::JobFailed));
    QCOMPARE(scoped.printer.texts.size(), std::size_t(1));
    QCOMPARE(int(scoped.printer.texts[0].pages.size()), 1);
    QCOMPARE(int(scoped.printer.texts[0].pages[0].size()), 2);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace brv

QTEST_MAIN(brv::PrintServiceTest)
#include "print_service_test.moc"
