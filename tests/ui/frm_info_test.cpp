// The info window, the help text behind it and the website launcher, as the month window opens them;
// the help text saved as a PDF file.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "fakes/pdf_failure.h"
#include "fakes/pdf_probe.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_save_dialog.h"
#include "fakes/recording_urls.h"
#include "info/frm_info.h"
#include "info/frm_online.h"
#include "info/liesmich.h"
#include "shared/colour.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "texts/liesmich_text.h"

using namespace brv;

namespace {

int px(double twips, double tpp) {
  return roundHalfEven(twips / tpp);
}

// Colour of the window's background at its top and bottom pixel rows (left of the text box).
struct Shade {
  Colour top, bottom;
};
Shade shadeOf(frmInfo& w) {
  const QImage& img = w.canvas().image();
  return {fromQRgb(img.pixel(2, 0)), fromQRgb(img.pixel(2, img.height() - 1))};
}

// What the window looked like while it rested after a print, sampled from inside the rest.
struct DuringRest {
  bool sampled = false;
  bool resting = false;
  QString caption;
  Shade shade{};
  bool visible = false;
};

const QString kCaption = QStringLiteral("Brenvolat   -  INFO");

// The message box on the screen, if there is one.
QMessageBox* openMessageBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  }
  return nullptr;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class FrmInfoTest : public QObject {
  Q_OBJECT

  std::unique_ptr<frmInfo> filled(const QString& text) {
    auto w = std::make_unique<frmInfo>();
    w->Form_Load();
    w->LIESMICH_ANZEIGEN(text);
    w->show();
    return w;
  }

 private slots:
  void init() { Var_Setzen("/prog"); }

  void loadHandlerAndFilling() {
    frmInfo w;
    const double tpp = w.tppX();
    w.Form_Load();
    w.show();
    QVERIFY(w.Text2->isVisible());
    QVERIFY(!w.cmdDruck->isVisible());
    QVERIFY(!w.cmdPdf->isVisible());

    w.LIESMICH_ANZEIGEN(QStringLiteral("Zeile 1\nZeile 2"));
    QCOMPARE(w.windowTitle(), kCaption);
    QCOMPARE(w.size(), QSize(px(6255, tpp), px(5730, tpp)));
    // A tool window: not in the task bar, no maximise or minimise button.
    QVERIFY(w.windowFlags() & Qt::Tool);
    QVERIFY(!(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    const QRect screen = w.screen()->geometry();
    QCOMPARE(w.pos(), QPoint((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2));

    struct Expect {
      QWidget* control;
      double left, top, width, height;
      bool visible;
    };
    const Expect table[] = {
        {w.Text1, 120, 120, 6015, 5000, true},          {w.Text2, 120, 0, 6015, 285, false},
        {w.cmdDruck, 120, 5280, 1095, 375, true},       {w.cmdUnload, 5040, 5280, 1095, 375, true},
        {w.cmdZeitenPCein, 120, 4860, 975, 375, false}, {w.cmdLiesmich, 1320, 5280, 975, 375, false},
        {w.cmdBestellTxt, 2520, 5280, 975, 375, false}, {w.cmdPdf, 1320, 5280, 2175, 375, true},
    };
    for (const Expect& e : table) {
      QCOMPARE(e.control->geometry(),
               QRect(px(e.left, tpp), px(e.top, tpp), px(e.width, tpp), px(e.height, tpp)));
      QCOMPARE(e.control->isVisible(), e.visible);
    }
    QCOMPARE(w.cmdDruck->text(), QStringLiteral("&Drucken"));
    QCOMPARE(w.cmdUnload->text(), QStringLiteral("&Schliessen"));
    QCOMPARE(w.cmdPdf->text(), QStringLiteral("Als &PDF speichern …"));
    QVERIFY(w.Text1->isReadOnly());
    QCOMPARE(w.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.Text1->palette().color(QPalette::Base), QColor(192, 255, 192));
    QCOMPARE(w.Text1->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w.Text1->font().pointSizeF(), 8.25);
    QCOMPARE(w.Text1->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));

    // Blue at the top (one band into the gradient) to exactly light grey at the bottom.
    const Shade s = shadeOf(w);
    QCOMPARE(s.top, gradientBand(paletteColour(9), paletteColour(7), 1));
    QCOMPARE(s.bottom, rgb(192, 192, 192));
  }

  // "Als PDF speichern" (the button, Ctrl+Shift+P): the text as "&Drucken" sets it, through the real
  // PDF writer, on as many pages as it needs, every line searchable.
  void thePdfHoldsTheWholeText() {
    fake::ScopedSaveDialog dialog;
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    dialog.dialog.answer = out.filePath("hilfe.pdf");
    QString text;
    for (int i = 1; i <= 120; ++i)
      text += QStringLiteral("Zeile %1: Brenvolat zeichnet jede Minute auf.\n").arg(i);
    auto w = filled(text);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dialog.dialog.questions.size(), size_t(1));
    QCOMPARE(QFileInfo(dialog.dialog.questions[0].suggested).fileName(),
             QStringLiteral("Brenvolat_Hilfe.pdf"));
    const QString pdf = out.filePath("hilfe.pdf");
    // 120 lines of 12 points do not fit one A4 page.
    QVERIFY(fake::pdfPages(pdf) >= 2);
    const QString written = fake::pdfText(pdf);
    for (int i : {1, 60, 120})
      QVERIFY2(written.contains(QStringLiteral("Zeile %1: Brenvolat zeichnet jede Minute auf.").arg(i)),
               qPrintable(written.left(400)));
    const QStringList faults = fake::paperFaults(pdf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    QVERIFY(boxes.boxes.shown.empty());
    QVERIFY(!w->printing());
  }

  void aFailedPdfIsToldAndLeavesNothing_data() { fake::PdfFailureCase::addRows(); }
  void aFailedPdfIsToldAndLeavesNothing() {
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    fake::PdfFailureCase failure(printer.printer);
    auto w = filled(QStringLiteral("Zeile 1"));
    QVERIFY(!w->savePdf(failure.path(QStringLiteral("Brenvolat_Hilfe.pdf"))));
    failure.expectTold(boxes.boxes, QStringLiteral("Der Hilfetext kann nicht als PDF gespeichert werden:\n"));
  }

  void anEmptyTextStillOffersPrinting() {
    auto w = filled(QString());
    QVERIFY(w->Text1->toPlainText().isEmpty());
    QVERIFY(w->cmdDruck->isVisible());
    QVERIFY(w->cmdDruck->isEnabled());
  }

  // The print: the text in "Courier New" 12 through the print service, the caption and the red
  // shading while it runs and during the rest, in which timers go on, input is dropped and a close
  // waits; then plain grey with the caption back.
  void printingRestsTwoSecondsWithoutInput() {
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    const QString text = QString::fromStdString(liesmichText());
    auto w = filled(text);

    int ticks = 0;
    QTimer other;
    other.setInterval(100);
    connect(&other, &QTimer::timeout, [&ticks] { ++ticks; });
    other.start();

    DuringRest seen;
    QTimer::singleShot(500, w.get(), [&] {
      seen.sampled = true;
      seen.resting = w->resting();
      seen.caption = w->windowTitle();
      seen.shade = shadeOf(*w);
      // Input during the rest goes nowhere: no second print, no close, no scrolling.
      QTest::mouseClick(w->cmdDruck, Qt::LeftButton);
      QTest::mouseClick(w->cmdUnload, Qt::LeftButton);
      QTest::keyClick(w->Text1, Qt::Key_PageDown);
      seen.visible = w->isVisible();
      w->update();  // the window still paints while it rests
    });
    PaintCounter painter;
    int paintsBeforeUpdate = -1;
    int paintsLaterInTheRest = -1;
    QTimer::singleShot(450, w.get(), [&] { paintsBeforeUpdate = painter.paints; });
    QTimer::singleShot(1500, w.get(), [&] { paintsLaterInTheRest = painter.paints; });
    w->installEventFilter(&painter);
    QSignalSpy finished(w.get(), &frmInfo::printFinished);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(w->cmdDruck, Qt::LeftButton);
    QVERIFY(w->printing());
    QVERIFY(finished.wait(10000));
    const qint64 elapsed = clock.elapsed();

    QVERIFY(seen.sampled);
    QVERIFY(seen.resting);
    QCOMPARE(seen.caption, kCaption + QStringLiteral("               DRUCKEN"));
    QCOMPARE(seen.shade.top, gradientBand(paletteColour(7), paletteColour(12), 1));
    QCOMPARE(seen.shade.bottom, rgb(255, 0, 0));
    QVERIFY(seen.visible);
    QVERIFY(paintsBeforeUpdate >= 0);
    QVERIFY2(paintsLaterInTheRest > paintsBeforeUpdate, "no paint after the update during the rest");
    w->removeEventFilter(&painter);
    QVERIFY2(elapsed >= frmInfo::kPrintRestMs, qPrintable(QString::number(elapsed)));
    QVERIFY2(ticks >= 15, qPrintable(QStringLiteral("%1 ticks of a 100 ms timer").arg(ticks)));
    QCOMPARE(w->Text1->verticalScrollBar()->value(), 0);

    QCOMPARE(printer.printer.texts.size(), size_t(1));
    const auto& job = printer.printer.texts[0];
    QCOMPARE(job.text, text);
    QCOMPARE(job.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(job.font.pointSize(), 12);
    // Every line of the text, in order, from the top of the first page; the text needs a second page.
    QVERIFY(job.pages.size() >= 2);
    QCOMPARE(job.pages[0].front().topLeft.y(), 0.0);
    QStringList printed;
    for (const PrintedPage& page : job.pages) {
      for (const PrintedLine& line : page) {
        while (printed.size() <= line.sourceLine) printed.append(QString());
        printed[line.sourceLine] += line.text;
      }
    }
    QCOMPARE(printed, text.split(QLatin1Char('\n')));
    QVERIFY(boxes.boxes.shown.empty());

    QVERIFY(!w->resting());
    QCOMPARE(w->windowTitle(), kCaption);
    const Shade after = shadeOf(*w);
    QCOMPARE(after.top, rgb(192, 192, 192));
    QCOMPARE(after.bottom, rgb(192, 192, 192));
    QVERIFY(w->isVisible());

    // A close asked for during the rest happens when the rest is over.
    QTimer::singleShot(300, w.get(), [&] {
      w->close();
      seen.visible = w->isVisible();
    });
    w->cmdDruck_Click();
    QVERIFY(finished.wait(10000));
    QVERIFY(seen.visible);
    QVERIFY(!w->isVisible());
  }

  void aFailedPrintIsReportedAndTheWindowEndsGrey_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("words");
    QTest::newRow("no default printer")
        << int(PrintOutcome::NoPrinter) << QStringLiteral("kein Standarddrucker");
    QTest::newRow("job failed") << int(PrintOutcome::JobFailed) << QStringLiteral("Fehler");
  }
  void aFailedPrintIsReportedAndTheWindowEndsGrey() {
    QFETCH(int, outcome);
    QFETCH(QString, words);
    fake::ScopedPrinter printer;
    printer.printer.failWith = static_cast<PrintOutcome>(outcome);
    fake::ScopedBoxes boxes;
    auto w = filled(QStringLiteral("Text"));
    QString captionWhileBox;
    bool visibleAfterClose = false;
    boxes.boxes.whileOpen = [&] {
      captionWhileBox = w->windowTitle();
      // A close asked for while the message is open waits for the end of the print.
      w->close();
      visibleAfterClose = w->isVisible();
    };
    QSignalSpy finished(w.get(), &frmInfo::printFinished);
    w->cmdDruck_Click();
    QVERIFY(finished.wait(10000));
    QVERIFY(visibleAfterClose);
    QVERIFY(!w->isVisible());
    QCOMPARE(boxes.boxes.shown.size(), size_t(1));
    QVERIFY2(boxes.boxes.shown[0].text.contains(words), qPrintable(boxes.boxes.shown[0].text));
    QVERIFY(boxes.boxes.shown[0].text.contains(QStringLiteral("nicht")));
    QCOMPARE(boxes.boxes.shown[0].title, QStringLiteral("Brenvolat"));
    QCOMPARE(captionWhileBox, kCaption + QStringLiteral("               DRUCKEN"));
    QCOMPARE(w->windowTitle(), kCaption);
    QCOMPARE(shadeOf(*w).top, rgb(192, 192, 192));
    QCOMPARE(shadeOf(*w).bottom, rgb(192, 192, 192));
  }

  // With the program's real message box, which returns while it is open: the window stays red and
  // takes no input until the user confirms the message, and only then rests its 2 seconds.
  void theRestBeginsWhenTheFailureMessageIsConfirmed() {
    fake::ScopedPrinter printer;
    printer.printer.failWith = PrintOutcome::NoPrinter;
    auto w = filled(QStringLiteral("Text"));
    QSignalSpy finished(w.get(), &frmInfo::printFinished);
    w->cmdDruck_Click();
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = openMessageBox()));
    QVERIFY(!w->resting());
    QVERIFY(w->printing());
    QTest::qWait(300);
    QVERIFY(!w->resting());
    QCOMPARE(w->windowTitle(), kCaption + QStringLiteral("               DRUCKEN"));
    QElapsedTimer clock;
    clock.start();
    box->accept();
    QVERIFY(w->resting());
    QVERIFY(finished.wait(10000));
    QVERIFY2(clock.elapsed() >= frmInfo::kPrintRestMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(w->windowTitle(), kCaption);
    QTRY_VERIFY(!box);
  }

  // "&Info" and Enter in the month window: the help text, loaded once, in a modal info window that
  // closes with the month window.
  void theMonthWindowOpensTheInfoWindow() {
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    fake::FakeUserName user;
    fs.files["/prog/Brvo_26.log"].assign(kYearFileSize, 0);
    clock.t = {2026, 3, 15, 10, 20, 0};
    ViewerWindows viewers(fs, clock, user);
    viewers.Viewer_Starten();
    frmGrafik* month = viewers.monthWindow();
    QVERIFY(month);

    QVERIFY(QTest::qWaitForWindowActive(month));
    QTest::keyClick(month, Qt::Key_Return);
    QPointer<frmInfo> info = viewers.infoWindow();
    QVERIFY(info);
    QVERIFY(info->isVisible());
    QCOMPARE(info->windowModality(), Qt::ApplicationModal);
    QPointer<Liesmich> readme = viewers.readmeWindow();
    QVERIFY(readme);
    QVERIFY(!readme->isVisible());
    QCOMPARE(readme->LMich, QString::fromStdString(liesmichText()));
    QCOMPARE(info->Text1->toPlainText(), readme->LMich);

    // Closed and opened again by "&Info": the same text, from the same help-text window.
    info->cmdUnload->click();
    QTRY_VERIFY(!info);
    QVERIFY(readme);
    month->Command4->click();
    info = viewers.infoWindow();
    QVERIFY(info);
    QCOMPARE(viewers.readmeWindow(), readme.data());
    QCOMPARE(info->Text1->toPlainText(), readme->LMich);

    // Closing the month window closes the info window; the help text stays loaded.
    month->Form_Unload();
    QTRY_VERIFY(!info);
    QVERIFY(readme);
    QVERIFY(!readme->isVisible());
  }

  void theLinkLabelOpensTheWebPageEachTime() {
    fake::ScopedUrls urls;
    fake::ScopedBoxes boxes;
    fake::FakeFileSystem fs;
    fake::FakeClock clock;
    fake::FakeUserName user;
    ViewerWindows viewers(fs, clock, user);
    const auto before = QApplication::topLevelWidgets().size();
    viewers.openWebsite();
    urls.urls.fail = true;  // no browser: nothing is reported
    viewers.openWebsite();
    QCoreApplication::processEvents();
    QCOMPARE(urls.urls.opened, (std::vector<QString>{QStringLiteral("http://www.brenvolat.example"),
                                                     QStringLiteral("http://www.brenvolat.example")}));
    QVERIFY(boxes.boxes.shown.empty());
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
  }
};

QTEST_MAIN(FrmInfoTest)
#include "frm_info_test.moc"
