// The working-time window: a prepared month drawn with its rows and footer, with and without a Soll;
// a bad settings value told once; printing; the PDF file written whole or not at all; Enter and
// Escape; today's row growing; Ctrl+A in the month window.

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <sstream>

#include "app/viewer_windows.h"
#include "fakes/fakes.h"
#include "fakes/pdf_probe.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_save_dialog.h"
#include "month/frm_grafik.h"
#include "report/report.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "worktime/frm_arbeitszeit.h"

using namespace brv;

namespace {

using W = frmArbeitszeit;

// The texts drawn in the row of `day`, left to right.
QStringList rowTexts(const TwipCanvas& c, int day) {
  const double top = W::kRowTop + (day - 1) * W::kRowHeight + 15;
  std::vector<std::pair<double, QString>> found;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == DrawOp::Kind::Text && std::abs(op.y1 - top) < 1) found.emplace_back(op.x1, op.text);
  std::sort(found.begin(), found.end());
  QStringList out;
  for (const auto& f : found) out << f.second;
  return out;
}

QStringList allTexts(const TwipCanvas& c) {
  QStringList out;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == DrawOp::Kind::Text) out << op.text;
  return out;
}

}  // namespace

class FrmArbeitszeitTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem fs;
  fake::FakeClock clock;
  const std::string file24 = "/prog/Brvo_24.log";
  std::unique_ptr<QTemporaryDir> config;

  // Input (key) from `from` to `to` (both minutes of the day, included) on a day of March 2024.
  void input(int day, int from, int to) {
    const std::uint64_t base = dayOffset(dayOfYear(2024, 3, day));
    for (int m = from; m <= to; ++m) fs.files[file24][base + static_cast<std::uint64_t>(m)] = PcAn | Taste;
  }
  void writeIni(const QByteArray& text) {
    QDir(config->path()).mkpath(QStringLiteral("brenvolat"));
    QFile f(config->filePath(QStringLiteral("brenvolat/brenvolat.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  std::unique_ptr<W> open() {
    auto w = std::make_unique<W>(fs, clock);
    w->canvas().setRecording(true);
    w->showMonth(2024, 3);
    return w;
  }

 private slots:
  void init() {
    Var_Setzen("/prog");
    fs = fake::FakeFileSystem();
    fs.files[file24].assign(kYearFileSize, 0);
    clock.t = {2024, 3, 20, 10, 0, 0};
    config = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()));
    // The example day, Monday 4 March: input 08:03-11:59 and 12:45-16:46.
    input(4, 8 * 60 + 3, 11 * 60 + 59);
    input(4, 12 * 60 + 45, 16 * 60 + 46);
    // Tuesday 5 March: a 14-minute gap is no break (the default is 15).
    input(5, 9 * 60, 9 * 60 + 59);
    input(5, 10 * 60 + 14, 12 * 60 - 1);
  }

  void drawsTheMonthWithoutSoll() {
    fake::ScopedBoxes boxes;
    auto w = open();
    const TwipCanvas& c = w->canvas();
    QVERIFY(boxes.boxes.shown.empty());
    QCOMPARE(rowTexts(c, 4), (QStringList{"4.", "Mo", "08:03", "16:47", "0:45", "7:59"}));
    QCOMPARE(rowTexts(c, 5), (QStringList{"5.", "Di", "09:00", "12:00", "0:00", "3:00"}));
    // A day without input has only its date.
    QCOMPARE(rowTexts(c, 6), (QStringList{"6.", "Mi"}));
    QCOMPARE(rowTexts(c, 31), (QStringList{"31.", "So"}));
    const QStringList texts = allTexts(c);
    QVERIFY(!texts.contains("Soll"));
    QVERIFY(!texts.contains("Saldo"));
    QVERIFY(texts.contains("Arbeitstage: 2"));
    QVERIFY(texts.contains("Summe: 10:59"));
    QVERIFY(texts.contains("Durchschnitt je Arbeitstag: 5:30"));  // 659 / 2 = 329.5, a half up
    QVERIFY(!texts.join('\n').contains("Saldo"));
    // Saturday 2 March in the weekend colour, Monday 4 March white, left of the text.
    const auto colourAt = [&](int day) {
      return *c.point(W::kMargin + 30, W::kRowTop + (day - 1) * W::kRowHeight + 5);
    };
    QCOMPARE(colourAt(2), paletteColour(11));
    QCOMPARE(colourAt(3), paletteColour(11));
    QCOMPARE(colourAt(4), paletteColour(15));
    QCOMPARE(colourAt(9), paletteColour(11));
    QCOMPARE(w->windowTitle(), QStringLiteral("Brenvolat - Arbeitszeit März 2024"));
  }

  void drawsSollAndSaldoWhenSet() {
    writeIni("[Arbeitszeit]\nSoll=8:00\nSa=\nSo=\n");
    fake::ScopedBoxes boxes;
    auto w = open();
    const TwipCanvas& c = w->canvas();
    QVERIFY(boxes.boxes.shown.empty());
    QCOMPARE(rowTexts(c, 4), (QStringList{"4.", "Mo", "08:03", "16:47", "0:45", "7:59", "8:00", "-0:01"}));
    QCOMPARE(rowTexts(c, 5), (QStringList{"5.", "Di", "09:00", "12:00", "0:00", "3:00", "8:00", "-5:00"}));
    // Without input: the Soll is shown, no Saldo; weekends owe nothing here.
    QCOMPARE(rowTexts(c, 6), (QStringList{"6.", "Mi", "8:00"}));
    QCOMPARE(rowTexts(c, 2), (QStringList{"2.", "Sa"}));
    const QStringList texts = allTexts(c);
    QVERIFY(texts.contains("Soll"));
    QVERIFY(texts.contains("Saldo"));
    QVERIFY(texts.contains("Saldo: -5:01 (Soll 16:00)"));
    QVERIFY(texts.contains("Der Saldo zählt nur Tage mit Arbeitszeit;"));
    QVERIFY(texts.contains("Tage ohne Eingabe (Feiertage, Urlaub, Krankheit) zählen nicht gegen ihn."));
    // Every footer line stands inside the window.
    for (const DrawOp& op : c.drawOps())
      if (op.kind == DrawOp::Kind::Text)
        QVERIFY2(op.x1 + c.textWidth(op.text) <= W::kWidth, qPrintable(op.text));
  }

  // Every day's row in the window has the figures of the report's CSV row for that day (minutes there
  // as H:MM here), and the window's sums those of its Summe row.
  void agreesWithTheReportsCsv() {
    writeIni("[Arbeitszeit]\nSoll=8:00\nFr=6:00\n");
    fake::ScopedBoxes boxes;
    auto w = open();
    report::PeriodData data;
    std::string error;
    QVERIFY(report::loadPeriod(fs, "/prog/", report::monthPeriod(2024, 3), data, error));
    std::ostringstream csv;
    report::writeArbeitszeitReport(csv, data, report::Format::Csv, w->rule());
    const QStringList lines = QString::fromStdString(csv.str()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 31 + 1);
    const auto hm = [](const QString& minutes) {
      if (minutes.isEmpty()) return QString();
      return QString::fromStdString(hoursMinutes(minutes.toInt()));
    };
    const auto signedHm = [](const QString& minutes) {
      if (minutes.isEmpty()) return QString();
      return QString::fromStdString(signedHoursMinutes(minutes.toInt()));
    };
    for (int day = 1; day <= 31; ++day) {
      const QStringList cells = lines[day].split(',');
      QStringList expected{QString::number(day) + '.'};
      expected << rowTexts(w->canvas(), day)[1];  // the weekday
      for (const QString& cell :
           {cells[1], cells[2], hm(cells[3]), hm(cells[4]), hm(cells[5]), signedHm(cells[6])})
        if (!cell.isEmpty()) expected << cell;
      QCOMPARE(rowTexts(w->canvas(), day), expected);
    }
    const QStringList sum = lines[32].split(',');
    QVERIFY(allTexts(w->canvas()).contains("Summe: " + hm(sum[4])));
    QVERIFY(allTexts(w->canvas()).contains("Saldo: " + signedHm(sum[6]) + " (Soll " + hm(sum[5]) + ")"));
  }

  void badSettingsValueIsToldOnceAndTheDefaultUsed() {
    writeIni("[Arbeitszeit]\nPause=viele\n");
    fake::ScopedBoxes boxes;
    auto w = open();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY(boxes.boxes.shown[0].text.contains("viele"));
    QCOMPARE(w->rule().pause, kPauseDefault);
    QCOMPARE(rowTexts(w->canvas(), 4).mid(2), (QStringList{"08:03", "16:47", "0:45", "7:59"}));
    // The refresh draws with the rule of the opening and tells nothing again.
    clock.t = {2024, 3, 4, 17, 0, 0};
    w->refreshTick();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    // A new opening tells it again.
    w->showMonth(2024, 3);
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(2));
  }

  // A year file that cannot be read is told once per opening, not again at every refresh; a new
  // opening tells it again.
  void unreadableYearFileIsToldOncePerOpening() {
    fs.failRead = "Is a directory";
    fake::ScopedBoxes boxes;
    auto w = open();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY(boxes.boxes.shown[0].text.contains("Brvo_24.log"));
    for (int i = 0; i < 5; ++i) w->refreshTick();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    w->showMonth(2024, 3);
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(2));
  }

  // Every text the window draws can be read at once: no two drawn texts share a pixel, and none lies
  // under a button, with and without a Soll (and so the balance lines) and the note on a missing year
  // file.
  void textsNeitherOverlapNorHideUnderButtons_data() {
    QTest::addColumn<bool>("soll");
    QTest::addColumn<bool>("missingFile");
    QTest::newRow("plain") << false << false;
    QTest::newRow("Soll and balance") << true << false;
    QTest::newRow("missing year file") << false << true;
    QTest::newRow("Soll, balance and missing year file") << true << true;
  }
  void textsNeitherOverlapNorHideUnderButtons() {
    QFETCH(bool, soll);
    QFETCH(bool, missingFile);
    if (soll) writeIni("[Arbeitszeit]\nSoll=8:00\n");
    if (missingFile) fs.files.erase(file24);
    fake::ScopedBoxes boxes;
    auto w = open();
    TwipCanvas& c = w->canvas();
    struct Placed {
      QString text;
      QRectF rect;  // twips
    };
    std::vector<Placed> texts;
    for (const DrawOp& op : c.drawOps()) {
      if (op.kind != DrawOp::Kind::Text || op.text.isEmpty()) continue;
      c.setFontName(op.fontName);
      c.setFontSize(op.fontSize);
      c.setFontBold(op.bold);
      texts.push_back({op.text, QRectF(op.x1, op.y1, c.textWidth(op.text), c.textHeight())});
    }
    const QStringList all = allTexts(c);
    QCOMPARE(all.join('\n').contains("gibt es nicht"), missingFile);
    QCOMPARE(all.contains("Tage ohne Eingabe (Feiertage, Urlaub, Krankheit) zählen nicht gegen ihn."), soll);
    const QRectF window(0, 0, W::kWidth, W::kHeight);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      QVERIFY2(window.contains(texts[i].rect), qPrintable(texts[i].text));
      for (std::size_t k = i + 1; k < texts.size(); ++k)
        QVERIFY2(!texts[i].rect.intersects(texts[k].rect), qPrintable(texts[i].text + " / " + texts[k].text));
      for (const QPushButton* b : {w->cmdDrucken, w->cmdPdf, w->cmdSchliessen}) {
        const QRect g = b->geometry();
        const QRectF button(g.x() * c.twipsPerPixelX(), g.y() * c.twipsPerPixelY(),
                            g.width() * c.twipsPerPixelX(), g.height() * c.twipsPerPixelY());
        QVERIFY2(!texts[i].rect.intersects(button), qPrintable(texts[i].text + " / " + b->text()));
      }
    }
  }

  void todaysRowGrowsWithTheRefresh() {
    fake::ScopedBoxes boxes;
    auto w = open();
    QVERIFY(w->refreshTimer().isActive());
    QCOMPARE(w->refreshTimer().interval(), 59000);
    input(4, 17 * 60, 17 * 60 + 20);
    // Another month than the clock's: nothing read again.
    clock.t = {2024, 4, 1, 9, 0, 0};
    w->refreshTick();
    QCOMPARE(rowTexts(w->canvas(), 4).at(3), QStringLiteral("16:47"));
    clock.t = {2024, 3, 4, 17, 21, 0};
    w->refreshTick();
    QCOMPARE(rowTexts(w->canvas(), 4).mid(2), (QStringList{"08:03", "17:21", "0:45", "8:33"}));
  }

  void printsOnePageWithoutButtons() {
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    auto w = open();
    w->Drucken_Click();
    QCOMPARE(printer.printer.pictures.size(), std::size_t(1));
    const QImage page = printer.printer.pictures[0];
    // Where the "&Drucken" button stands, the page shows the canvas (white), not the button.
    const QPoint button = w->cmdDrucken->geometry().center();
    QCOMPARE(page.pixelColor(button), QColor(Qt::white));
    QVERIFY(w->cmdDrucken->isVisibleTo(w.get()));
    QVERIFY(boxes.boxes.shown.empty());

    printer.printer.failWith = PrintOutcome::NoPrinter;
    w->Drucken_Click();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY(boxes.boxes.shown[0].text.contains("kein Standarddrucker"));
    QVERIFY(w->cmdPdf->isVisibleTo(w.get()));
  }

  void pdfDialogSuggestsTheMonthInTheDocumentsFolder() {
    fake::ScopedSaveDialog dialog;
    QTemporaryDir out;
    dialog.dialog.answer = out.filePath("gewählt.pdf");
    auto w = open();
    w->Pdf_Click();
    QCOMPARE(dialog.dialog.questions.size(), std::size_t(1));
    QCOMPARE(QFileInfo(dialog.dialog.questions[0].suggested).fileName(),
             QStringLiteral("Arbeitszeit_2024-03.pdf"));
    QCOMPARE(QFileInfo(dialog.dialog.questions[0].suggested).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QFile pdf(out.filePath("gewählt.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // Nothing but the PDF in the folder: the temporary file was renamed.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"gewählt.pdf"});
    // Nothing on the page that a PostScript printer path would turn into a picture.
    const QStringList faults = fake::paperFaults(out.filePath("gewählt.pdf"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
  }

  void pdfFailureLeavesNoFile_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("writer fails half-way") << false;
  }
  void pdfFailureLeavesNoFile() {
    QFETCH(bool, readOnlyFolder);
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    QString folder = out.path();
    if (readOnlyFolder) {
      QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      // The superuser writes into any folder of a normal file system; sysfs refuses even it.
      if (::geteuid() == 0) folder = QStringLiteral("/sys/kernel");
    } else {
      printer.printer.failWith = PrintOutcome::JobFailed;
    }
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    auto w = open();
    const QString path = QDir(folder).filePath(QStringLiteral("Arbeitszeit_2024-03.pdf"));
    QVERIFY(!w->savePdf(path));
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY(boxes.boxes.shown[0].text.startsWith("Die Arbeitszeit kann nicht als PDF gespeichert werden"));
    QVERIFY(boxes.boxes.shown[0].text.contains(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(w->cmdDrucken->isVisibleTo(w.get()));
    QFile::setPermissions(out.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  void pdfFailureKeepsAnOlderFile() {
    fake::ScopedPrinter printer;
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    const QString path = out.filePath("Arbeitszeit_2024-03.pdf");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("alt");
    }
    printer.printer.failWith = PrintOutcome::JobFailed;
    auto w = open();
    QVERIFY(!w->savePdf(path));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));
  }

  // Saving over what stands under the chosen name writes to what the user chose: through a symbolic
  // link into its target, keeping an existing file's mode. A hard link is replaced by the new file
  // under the chosen name; the other name keeps the old content, as a failure would keep it.
  void pdfWritesWhatTheUserChose_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "symlink";
    QTest::newRow("file of mode 0600") << "private";
    QTest::newRow("hard link") << "hardlink";
    QTest::newRow("new file under umask 027") << "new";
  }
  void pdfWritesWhatTheUserChose() {
    QFETCH(QString, kind);
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    const QString chosen = out.filePath("Arbeitszeit.pdf"), other = out.filePath("anderswo.pdf");
    const auto writeOld = [](const QString& path, QFileDevice::Permissions mode) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("alt");
      f.close();
      QVERIFY(f.setPermissions(mode));
    };
    const auto content = [](const QString& path) {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QFileDevice::Permissions rw =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QFileDevice::Permissions rwr = rw | QFileDevice::ReadGroup;
    mode_t oldMask = ::umask(022);
    if (kind == "symlink") {
      writeOld(other, rwr);
      QVERIFY(QFile::link(other, chosen));
    } else if (kind == "private") {
      writeOld(chosen, rw);
    } else if (kind == "hardlink") {
      writeOld(other, rwr);
      QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(chosen).constData()), 0);
    } else {
      ::umask(027);
    }
    auto w = open();
    const bool saved = w->savePdf(chosen);
    ::umask(oldMask);
    QVERIFY(saved);
    QVERIFY(boxes.boxes.shown.empty());
    QVERIFY(content(chosen).startsWith("%PDF-"));
    QVERIFY(content(chosen).trimmed().endsWith("%%EOF"));
    if (kind == "symlink") {
      QVERIFY(QFileInfo(chosen).isSymLink());
      QCOMPARE(QFileInfo(chosen).symLinkTarget(), other);
      QCOMPARE(QFile::permissions(other), rwr);
    } else if (kind == "private") {
      QCOMPARE(QFile::permissions(chosen), rw);
    } else if (kind == "hardlink") {
      QVERIFY(!QFileInfo(chosen).isSymLink());
      QCOMPARE(content(other), QByteArray("alt"));
    } else {
      QCOMPARE(QFile::permissions(chosen), rwr);
    }
    // No temporary file is left beside it.
    const QStringList names =
        QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(names, kind == "private" || kind == "new" ? QStringList{"Arbeitszeit.pdf"}
                                                       : (QStringList{"anderswo.pdf", "Arbeitszeit.pdf"}));
  }

  void enterDoesNotCloseEscapeDoes() {
    fake::ScopedBoxes boxes;
    auto w = open();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Return);
    QTest::keyClick(w.get(), Qt::Key_Enter);
    QVERIFY(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->refreshTimer().isActive());
  }

  void ctrlAInTheMonthWindowAsksForTheShownMonth() {
    fake::ScopedBoxes boxes;
    fake::FakeUserName user;
    fake::RecordingLinks links;
    frmGrafik month(fs, clock, user, links);
    month.Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(&month));
    QTest::keyClick(&month, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(links.workTimeWindows, (std::vector<std::pair<int, int>>{{2024, 3}}));
  }

  void ownerOpensOneWindowAndSwitchesItsMonth() {
    fake::ScopedBoxes boxes;
    fake::FakeUserName user;
    ViewerWindows viewer(fs, clock, user);
    viewer.showWorkTimeWindow(2024, 3);
    QPointer<frmArbeitszeit> w = viewer.workTimeWindow();
    QVERIFY(w && w->isVisible());
    viewer.showWorkTimeWindow(2024, 2);
    QCOMPARE(viewer.workTimeWindow(), w.data());
    QCOMPARE(w->month(), 2);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!viewer.workTimeWindow());
  }
};

QTEST_MAIN(FrmArbeitszeitTest)
#include "frm_arbeitszeit_test.moc"
