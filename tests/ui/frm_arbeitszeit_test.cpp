// The working-time window: a prepared month drawn with its rows and footer, with and without a Soll;
// the time sheet's prepared month (tests/fixtures/zeitblatt_2026_01, the report's too) with every
// kind of entry, as the core's table has it; a bad settings value or entry line told once; printing,
// with the signature line; the PDF file written whole or not at all; Enter and Escape; today's row
// growing; Ctrl+A in the month window; a day chosen and its entries changed in the day dialog by keys
// alone; the spreadsheet file; the settings button.

#include <sys/stat.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <sstream>

#include "app/viewer_windows.h"
#include "evaluation/zeitblatt.h"
#include "fakes/fakes.h"
#include "fakes/pdf_probe.h"
#include "fakes/recording_boxes.h"
#include "fakes/recording_links.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_save_dialog.h"
#include "fixtures/zeitblatt_fixture.h"
#include "month/frm_grafik.h"
#include "report/report.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "worktime/frm_arbeitstag.h"
#include "worktime/frm_arbeitszeit.h"

using namespace brv;

namespace {

using W = frmArbeitszeit;

// The texts drawn in the row of `day`, left to right (`down` twips below the row's top; the sums
// stand 45 twips below the top of the row after the month's last day).
QStringList rowTexts(const TwipCanvas& c, int day, double down = 15) {
  const double top = W::kRowTop + (day - 1) * W::kRowHeight + down;
  std::vector<std::pair<double, QString>> found;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == DrawOp::Kind::Text && std::abs(op.y1 - top) < 1) found.emplace_back(op.x1, op.text);
  std::sort(found.begin(), found.end());
  QStringList out;
  for (const auto& f : found) out << f.second;
  return out;
}

// The text of a PDF file as pdftotext reads it, in reading order.
QString pdfText(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!text.waitForFinished(30000)) return QString();
  return QString::fromUtf8(text.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(30000)) return -1;
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                        .match(QString::fromUtf8(info.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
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
  std::unique_ptr<W> open(int year = 2024, int month = 3) {
    auto w = std::make_unique<W>(fs, clock);
    w->canvas().setRecording(true);
    w->showMonth(year, month);
    return w;
  }
  // The time sheet's prepared month (tests/fixtures/zeitblatt_2026_01, shared with the report's
  // tests): its settings (`settings` in place of the fixture's, when given), its entries file and its
  // year file; the clock at 2026-01-28 10:00, before that day's input.
  void prepareSheetMonth(const std::string& settings = std::string()) {
    writeIni(
        QByteArray::fromStdString(settings.empty() ? fixture::readFixtureFile("brenvolat.ini") : settings));
    const std::string entries = fixture::readFixtureFile("Arbeitszeit_26.txt");
    fs.files["/prog/Arbeitszeit_26.txt"].assign(entries.begin(), entries.end());
    const std::vector<char> year = fixture::zeitblattYearFile();
    fs.files["/prog/Brvo_26.log"].assign(year.begin(), year.end());
    clock.t = {2026, 1, 28, 10, 0, 0};
  }
  // The core's table of the month the window shows, computed here from the same files.
  ArbeitszeitMonthTable coreTable(const W& w) {
    using namespace std::chrono;
    const auto ym = std::chrono::year{w.year()} / std::chrono::month{static_cast<unsigned>(w.month())};
    Zeitblatt sheet;
    std::string error;
    const sys_days today{std::chrono::year{clock.t.year} / clock.t.month / clock.t.day};
    if (!readZeitblatt(fs, {"/prog/"}, w.settings(), sys_days{ym / 1}, sys_days{ym / last}, today, sheet,
                       error))
      qWarning("%s", error.c_str());
    return arbeitszeitMonthTable(w.year(), w.month(), std::move(sheet));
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

  // The prepared month with every kind of entry: holidays named and owing nothing, leave, a half day,
  // illness, both corrections, an open day, a day over ten hours; the balance carried in and out,
  // the leave and the hint list in the footer. Every row and sum drawn is the core table's.
  void timeSheetMonthShowsEveryKindOfEntry() {
    prepareSheetMonth();
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    const TwipCanvas& c = w->canvas();
    QVERIFY(boxes.boxes.shown.empty());
    QCOMPARE(w->layoutWidth(), W::kWideWidth);
    QCOMPARE(rowTexts(c, 1), (QStringList{"1.", "Do", "0:00", "Neujahr"}));
    QCOMPARE(rowTexts(c, 5), (QStringList{"5.", "Mo", "07:00", "18:30", "0:45", "10:45", "8:00", "+2:45",
                                          "§3 über 10 Std."}));
    QCOMPARE(rowTexts(c, 6), (QStringList{"6.", "Di", "0:00", "Heilige Drei Könige"}));
    QCOMPARE(rowTexts(c, 7),
             (QStringList{"7.", "Mi", "08:00", "17:00", "0:30", "8:30", "8:00", "+0:30", "korrigiert"}));
    QCOMPARE(rowTexts(c, 8),
             (QStringList{"8.", "Do", "08:00", "16:30", "0:30", "8:00", "8:00", "0:00", "korrigiert"}));
    QCOMPARE(rowTexts(c, 9),
             (QStringList{"9.", "Fr", "08:00", "12:00", "0:00", "4:00", "8:00", "0:00", "½ Urlaub"}));
    QCOMPARE(rowTexts(c, 12), (QStringList{"12.", "Mo", "8:00", "0:00", "Urlaub"}));
    QCOMPARE(rowTexts(c, 19), (QStringList{"19.", "Mo", "8:00", "0:00", "Krank"}));
    QCOMPARE(rowTexts(c, 20), (QStringList{"20.", "Di", "8:00", "offen"}));
    // The holiday's row is filled like a weekend's; an ordinary weekday's is not.
    const auto colourAt = [&](int day) {
      return *c.point(W::kMargin + 30, W::kRowTop + (day - 1) * W::kRowHeight + 5);
    };
    QCOMPARE(colourAt(6), paletteColour(11));
    QCOMPARE(colourAt(7), paletteColour(15));

    const QStringList texts = allTexts(c);
    for (const char* line :
         {"Übertrag aus dem Vormonat: +3:30", "Saldo des Monats: -4:45", "Übertrag in den Folgemonat: -1:15",
          "Urlaub 2026: 5,5 von 5 Tagen genommen, -0,5 übrig, 1 Tag geplant"})
      QVERIFY2(texts.contains(QString::fromUtf8(line)), line);
    QVERIFY2(texts.join('\n').contains("Mo 05.01.: §3 über 10 Std."), qPrintable(texts.join('\n')));
    QVERIFY(!texts.join('\n').contains("Bundesland="));

    // The window draws the core's table: each row's texts and the sums.
    const ArbeitszeitMonthTable t = coreTable(*w);
    QCOMPARE(t.rows.size(), std::size_t(31));
    for (const ArbeitszeitRow& row : t.rows) {
      QStringList expected{QString::number(row.day) + '.', QString::fromStdString(row.weekday)};
      for (const std::string& cell :
           {row.beginn, row.ende, row.pausen, row.arbeitszeit, row.soll, row.saldo, row.bemerkung()})
        if (!cell.empty()) expected << QString::fromStdString(cell);
      QCOMPARE(rowTexts(c, row.day), expected);
    }
    for (const std::string& line : t.footer)
      QVERIFY2(texts.join('\n').contains(QString::fromStdString(line).left(40)), line.c_str());
    // The sums: Soll and Saldo over the 16 days in the balance (input, an absence or a correction;
    // today and the planned day not yet), as the core's.
    QCOMPARE(rowTexts(c, 32, 45), (QStringList{"Summe", "4:15", "72:45", "128:00", "-4:45"}));
    QCOMPARE(rowTexts(c, 32, 45).mid(3),
             (QStringList{QString::fromStdString(hoursMinutes(t.sheet.summen.soll)),
                          QString::fromStdString(signedHoursMinutes(t.sheet.summen.saldo))}));
  }

  // The prepared month at its clock (Wednesday 28 January 2026, 10:00): the window, the printed page,
  // the spreadsheet file and the report in text, CSV and JSON give the same Soll, Ist, Saldo, balance
  // carried in and out and leave, each in its own form, and mark today's row as running and the
  // planned day of leave as planned. The figures are the fixture's, worked out by hand (README.md).
  void everyOutputShowsTheSameFigures() {
    prepareSheetMonth();
    fake::ScopedBoxes boxes;
    fake::ScopedSaveDialog dialog;
    QTemporaryDir out;
    auto w = open(2026, 1);
    const QString window = allTexts(w->canvas()).join('\n');
    QVERIFY(w->savePdf(out.filePath("a.pdf")));
    const QString printed = pdfText(out.filePath("a.pdf"));
    dialog.dialog.answer = out.filePath("t.csv");
    w->Tabelle_Click();
    QFile tableFile(out.filePath("t.csv"));
    QVERIFY(tableFile.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(tableFile.readAll());
    Zeitblatt sheet;
    std::string error;
    using namespace std::chrono;
    QVERIFY(readZeitblatt(fs, {"/prog/"}, w->settings(), sys_days{2026y / 1 / 1}, sys_days{2026y / 1 / 31},
                          sys_days{2026y / 1 / 28}, sheet, error));
    const auto report = [&](report::Format format) {
      std::ostringstream os;
      {
        report::Sink sink(os);
        report::writeZeitblatt(sink, report::monthPeriod(2026, 1), {format, ';'}, sheet, 15);
      }
      return QString::fromStdString(os.str());
    };
    const QString text = report(report::Format::Text), csv = report(report::Format::Csv),
                  json = report(report::Format::Json);

    // Soll and Saldo of the 16 days over, Ist with 52:00 credited for leave and illness; +3:30 carried
    // in; today's 1:30 (-6:30) running; 5,5 of 5 days of leave taken, the 30th planned.
    const int soll = 128 * 60, ist = 123 * 60 + 15, gutschrift = 52 * 60, saldo = -285, vortrag = 210,
              uebertrag = -75, heute = -390;
    const QString urlaub = "5,5 von 5 Tagen genommen, -0,5 übrig, 1 Tag geplant";
    const auto h = [](int m) { return QString::fromStdString(hoursMinutes(m)); };
    const auto sh = [](int m) { return QString::fromStdString(signedHoursMinutes(m)); };
    const auto cell = [](int m) {
      return m < 0 ? "-" + QString::fromStdString(hoursMinutes(-m)) : QString::fromStdString(hoursMinutes(m));
    };
    const QString sollIst =
        "Soll: " + h(soll) + ", Ist: " + h(ist) + " (davon Gutschrift " + h(gutschrift) + ")";
    const struct {
      const char* output;
      QString all;
      QStringList figures;
    } outputs[] = {
        {"window",
         window,
         {sollIst, "Übertrag aus dem Vormonat: " + sh(vortrag), "Saldo des Monats: " + sh(saldo),
          "Übertrag in den Folgemonat: " + sh(uebertrag), "Urlaub 2026: " + urlaub}},
        {"printout",
         printed,
         {sollIst, "Übertrag aus dem Vormonat: " + sh(vortrag), "Saldo des Monats: " + sh(saldo),
          "Übertrag in den Folgemonat: " + sh(uebertrag), "Urlaub 2026: " + urlaub}},
        {"spreadsheet",
         table,
         {"Summe;;;4:15;72:45;" + cell(soll) + ";" + cell(saldo) + ";;;" + cell(gutschrift) + ";;1;;",
          "Ist (Arbeitszeit und Gutschrift);;;;" + cell(ist) + ";",
          "Saldo-Vortrag;;;;;;" + cell(vortrag) + ";", "Saldo-Übertrag;;;;;;" + cell(uebertrag) + ";",
          "Urlaub genommen;;;;;;;;5,5;", "Urlaub übrig;;;;;;;;-0,5;", "Urlaub geplant;;;;;;;;1;",
          "2026-01-28;08:00;09:30;0:00;1:30;8:00;" + cell(heute) + ";;;;;;läuft;",
          "2026-01-30;;;;;8:00;0:00;;Urlaub;8:00;;;geplant;"}},
        {"report text",
         text,
         {sollIst, "Saldo-Vortrag zum 01.01.2026: " + sh(vortrag), "Saldo des Zeitraums: " + sh(saldo),
          "Saldo-Übertrag nach dem 31.01.2026: " + sh(uebertrag), "Urlaub 2026 bis zum 31.01.2026: " + urlaub,
          "Summe                               4:15        72:45    " + h(soll) + "     " + sh(saldo),
          sh(heute) + "  läuft", "geplant"}},
        {"report CSV",
         csv,
         {"Summe;;;255;4365;" + QString::number(soll) + ";" + QString::number(saldo),
          "Ist (Arbeitszeit und Gutschrift);;;;" + QString::number(ist) + ";",
          "Saldo-Vortrag;;;;;;" + QString::number(vortrag) + ";",
          "Saldo-Übertrag;;;;;;" + QString::number(uebertrag) + ";", "Urlaub genommen;;;;;;;;5,5;",
          "Urlaub übrig;;;;;;;;-0,5;", "Urlaub geplant;;;;;;;;1;",
          "2026-01-28;08:00;09:30;0;90;480;" + QString::number(heute) + ";;;;;;läuft;",
          "2026-01-30;;;;;480;0;;Urlaub;480;;;geplant;"}},
        {"report JSON",
         json,
         {"\"soll\": " + QString::number(soll) + ", \"ist\": " + QString::number(ist) +
              ", \"saldo\": " + QString::number(saldo) + ", \"gutschrift\": " + QString::number(gutschrift),
          "\"vortrag_zum\": \"2026-01-01\", \"vortrag\": " + QString::number(vortrag) +
              ", \"zeitraum\": " + QString::number(saldo) + ", \"uebertrag\": " + QString::number(uebertrag),
          "\"urlaub\": {\"tage\": 5, \"genommen\": 5.5, \"geplant\": 1, \"uebrig\": -0.5}",
          "\"soll\": 480, \"saldo\": " + QString::number(heute),
          "\"offen\": false, \"laeuft\": true, \"geplant\": false",
          "\"offen\": false, \"laeuft\": false, \"geplant\": true"}},
    };
    for (const auto& o : outputs)
      for (const QString& figure : o.figures)
        QVERIFY2(o.all.contains(figure),
                 qPrintable(QString::fromUtf8(o.output) + ": " + figure + "\n" + o.all.right(1200)));
    // The day all taken back by a correction owes its Soll; the open day stays open.
    QCOMPARE(rowTexts(w->canvas(), 23), (QStringList{"23.", "Fr", "8:00", "-8:00", "korrigiert"}));
    QCOMPARE(rowTexts(w->canvas(), 20), (QStringList{"20.", "Di", "8:00", "offen"}));
    QCOMPARE(rowTexts(w->canvas(), 28),
             (QStringList{"28.", "Mi", "08:00", "09:30", "0:00", "1:30", "8:00", sh(heute), "läuft"}));
    QCOMPARE(rowTexts(w->canvas(), 30), (QStringList{"30.", "Fr", "8:00", "0:00", "Urlaub, geplant"}));
    QCOMPARE(rowTexts(w->canvas(), 29), (QStringList{"29.", "Do", "8:00"}));
  }

  // Without a Bundesland the time sheet names no holiday and the window says how to set one; a user
  // without any of the time sheet's settings and entries sees the plain window, narrow and unmarked.
  void theBundeslandNoteOnlyWithTheTimeSheet_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("entries");
    QTest::addColumn<bool>("note");
    QTest::newRow("time sheet without Bundesland")
        << QByteArray("[Arbeitszeit]\nSoll=8:00\nSaldo_ab=2026-01-01\n") << true << true;
    QTest::newRow("entries only") << QByteArray("[Arbeitszeit]\nSoll=8:00\n") << true << true;
    QTest::newRow("plain") << QByteArray("[Arbeitszeit]\nSoll=8:00\n") << false << false;
  }
  void theBundeslandNoteOnlyWithTheTimeSheet() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, entries);
    QFETCH(bool, note);
    prepareSheetMonth(settings.toStdString());
    if (!entries) fs.files.erase("/prog/Arbeitszeit_26.txt");
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    const QStringList texts = allTexts(w->canvas());
    QCOMPARE(texts.join(' ').contains("Bundesland=BY"), note);
    QCOMPARE(rowTexts(w->canvas(), 6),
             (QStringList{"6.", "Di", "8:00"}) + (note ? QStringList{"offen"} : QStringList{}));
    QCOMPARE(texts.contains("Bemerkung"), note);
    QCOMPARE(w->layoutWidth(), note ? W::kWideWidth : W::kWidth);
    if (!note) {
      // The usual size: the footer adds no line (the buttons may take two rows on a narrow window).
      QCOMPARE(w->layoutHeight(), W::kHeight + (w->buttonRows() - 1) * (W::kButtonHeight + W::kButtonGap));
      QVERIFY(texts.contains("Saldo: -9:45 (Soll 88:00)"));  // today counts in the plain sum
    }
  }

  // A bad line of the entries file is named (file, line) in a message at the opening, like a bad
  // settings value, and skipped; the refresh does not tell it again.
  void badEntryLineIsToldAtTheOpening() {
    prepareSheetMonth();
    const std::string bad = "2026-01-07 +14:00-17:00 Kundentermin\n2026-01-0x Urlaub\n2026-01-19 Krank\n";
    fs.files["/prog/Arbeitszeit_26.txt"].assign(bad.begin(), bad.end());
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    const QString text = boxes.boxes.shown[0].text;
    QVERIFY2(text.contains("Arbeitszeit_26.txt, Zeile 2"), qPrintable(text));
    QVERIFY2(text.contains("2026-01-0x"), qPrintable(text));
    // The good lines count.
    QCOMPARE(rowTexts(w->canvas(), 19).last(), QStringLiteral("Krank"));
    clock.t = {2026, 1, 28, 10, 1, 0};
    w->refreshTick();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
  }

  // A month with a hint on every day: the footer lists the days side by side in at most
  // kHinweisLines lines and counts the rest, so the window keeps to its size.
  void manyHintsAreCountedNotListedEach() {
    writeIni("[Arbeitszeit]\nSoll=8:00\nHinweise=ja\n");
    // Every minute of March 2024 with input: over ten hours and no break each day; the month is over.
    for (int day = 1; day <= 31; ++day) input(day, 0, 1439);
    clock.t = {2024, 4, 2, 10, 0, 0};
    fake::ScopedBoxes boxes;
    auto w = open();
    const ArbeitszeitMonthTable& t = w->table();
    QCOMPARE(t.hinweisZeilen.size(), std::size_t(31));
    const QStringList lines = w->footerLines();
    const QStringList listLines =
        lines.filter(QRegularExpression(QStringLiteral("^(Mo|Di|Mi|Do|Fr|Sa|So) \\d\\d\\.\\d\\d\\.:")));
    QVERIFY(!listLines.isEmpty());
    QVERIFY(listLines.size() <= W::kHinweisLines);
    const QRegularExpressionMatch more =
        QRegularExpression(QStringLiteral("… und (\\d+) weitere Tage")).match(listLines.last());
    QVERIFY2(more.hasMatch(), qPrintable(listLines.last()));
    const int listed = static_cast<int>(
        listLines.join(' ').count(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.:"))));
    QCOMPARE(listed + more.captured(1).toInt(), 31);
    // Every row still shows its own hints.
    for (int day = 1; day <= 31; ++day) QVERIFY(rowTexts(w->canvas(), day).last().startsWith("§"));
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
    QTest::newRow("time sheet") << true << false;
  }
  void textsNeitherOverlapNorHideUnderButtons() {
    QFETCH(bool, soll);
    QFETCH(bool, missingFile);
    const bool sheet = QByteArray(QTest::currentDataTag()) == "time sheet";
    if (soll) writeIni("[Arbeitszeit]\nSoll=8:00\n");
    if (missingFile) fs.files.erase(file24);
    if (sheet) prepareSheetMonth("[Arbeitszeit]\nSoll=8:00\nSaldo_ab=2026-01-01\nUrlaubstage=30\n");
    fake::ScopedBoxes boxes;
    auto w = sheet ? open(2026, 1) : open();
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
    QCOMPARE(all.contains("Tage ohne Eingabe (Feiertage, Urlaub, Krankheit) zählen nicht gegen ihn."),
             soll && !sheet);
    // The time sheet's case has its longest footer: balance lines, leave, hints and the note on the
    // Bundesland.
    QCOMPARE(all.join(' ').contains("Bundesland=BY"), sheet);
    const QRectF window(0, 0, w->layoutWidth(), w->layoutHeight());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      QVERIFY2(window.contains(texts[i].rect), qPrintable(texts[i].text));
      for (std::size_t k = i + 1; k < texts.size(); ++k)
        QVERIFY2(!texts[i].rect.intersects(texts[k].rect), qPrintable(texts[i].text + " / " + texts[k].text));
      for (const QPushButton* b :
           {w->cmdDrucken, w->cmdPdf, w->cmdTabelle, w->cmdEinstellungen, w->cmdSchliessen}) {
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
    // Where the buttons stand, the page shows the canvas (white), not a button.
    for (const QPushButton* b :
         {w->cmdDrucken, w->cmdPdf, w->cmdTabelle, w->cmdEinstellungen, w->cmdSchliessen}) {
      QCOMPARE(page.pixelColor(b->geometry().center()), QColor(Qt::white));
      QVERIFY(b->isVisibleTo(w.get()));
    }
    // The chosen day's frame is on the screen, not on paper.
    w->selectDay(4);
    const double frameX = W::kMargin - 45, frameY = W::rowTop(4) + 100;
    QCOMPARE(*w->canvas().point(frameX, frameY), paletteColour(1));
    w->Drucken_Click();
    QCOMPARE(printer.printer.pictures.size(), std::size_t(2));
    const QPoint framePixel(static_cast<int>(frameX / w->tppX()), static_cast<int>(frameY / w->tppY()));
    QCOMPARE(printer.printer.pictures[1].pixelColor(framePixel), QColor(Qt::white));
    QCOMPARE(*w->canvas().point(frameX, frameY), paletteColour(1));
    QVERIFY(boxes.boxes.shown.empty());

    printer.printer.failWith = PrintOutcome::NoPrinter;
    w->Drucken_Click();
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY(boxes.boxes.shown[0].text.contains("kein Standarddrucker"));
    QVERIFY(w->cmdPdf->isVisibleTo(w.get()));
  }

  // The printed page (as PDF, text as text) holds the month's figures and the line to sign on; the
  // window itself has its buttons there and no signature line.
  void printedPageHoldsTheSignatureLine() {
    prepareSheetMonth();
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    QTemporaryDir out;
    const QString pdf = out.filePath("Arbeitszeit_2026-01.pdf");
    QVERIFY(w->savePdf(pdf));
    const QString page = pdfText(pdf);
    for (const char* text :
         {"Heilige Drei Könige", "Übertrag aus dem Vormonat: +3:30", "Saldo des Monats: -4:45",
          "Übertrag in den Folgemonat: -1:15", "§3 über 10 Std."})
      QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    QCOMPARE(page.count(W::kSignatureCaption), 1);
    QCOMPARE(pdfPages(pdf), 1);
    QVERIFY(!allTexts(w->canvas()).contains(W::kSignatureCaption));
    QVERIFY(w->cmdDrucken->isVisibleTo(w.get()));
  }

  // The five buttons fit into the window without covering each other, and their mnemonics differ.
  void buttonsFitAndTheirKeysDiffer() {
    fake::ScopedBoxes boxes;
    auto w = open();
    const std::vector<QPushButton*> buttons = {w->cmdDrucken, w->cmdPdf, w->cmdTabelle, w->cmdEinstellungen,
                                               w->cmdSchliessen};
    QSet<QChar> keys;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const QRect g = buttons[i]->geometry();
      QVERIFY2(w->rect().contains(g), qPrintable(buttons[i]->text()));
      QVERIFY2(g.width() >= buttons[i]->sizeHint().width(), qPrintable(buttons[i]->text()));
      for (std::size_t k = i + 1; k < buttons.size(); ++k)
        QVERIFY2(!g.intersects(buttons[k]->geometry()), qPrintable(buttons[i]->text() + buttons[k]->text()));
      const QString text = buttons[i]->text();
      const qsizetype amp = text.indexOf('&');
      QVERIFY(amp >= 0);
      keys.insert(text[amp + 1].toLower());
    }
    QCOMPARE(keys.size(), 5);
  }

  // "&Einstellungen …" calls what the window was given, by click or by its key; without it nothing.
  void settingsButtonCallsItsCallback() {
    fake::ScopedBoxes boxes;
    auto w = open();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->cmdEinstellungen->click();
    int calls = 0;
    w->setEinstellungenOeffnen([&calls] { ++calls; });
    w->cmdEinstellungen->click();
    w->cmdEinstellungen->setFocus();
    QTest::keyClick(w->cmdEinstellungen, Qt::Key_Space);
    QCOMPARE(calls, 2);
    QVERIFY(boxes.boxes.shown.empty());
  }

  // A day chosen by the arrow keys and opened with Enter; in its dialog, by keys alone, half a day of
  // leave and a correction with a note. The entries file gets exactly these two lines (after the
  // days before it), every other line, comment and bad line as it was; the day's row shows the new
  // figures, as the dialog showed them before saving.
  void dayDialogByKeysWritesTheFileAndTheRow() {
    prepareSheetMonth();
    const std::string original = fixture::readFixtureFile("Arbeitszeit_26.txt") + "2026-01-3x Urlaub\n";
    fs.files["/prog/Arbeitszeit_26.txt"].assign(original.begin(), original.end());
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));  // the bad line, told at the opening
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_Down);  // today, 28 January
    QCOMPARE(w->selectedDay(), 28);
    for (int i = 0; i < 6; ++i) QTest::keyClick(w.get(), Qt::Key_Up);
    QCOMPARE(w->selectedDay(), 22);
    QCOMPARE(rowTexts(w->canvas(), 22),
             (QStringList{"22.", "Do", "08:00", "16:30", "0:30", "8:00", "8:00", "0:00"}));
    QTest::keyClick(w.get(), Qt::Key_Return);
    frmArbeitstag* d = w->dayDialog();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    QVERIFY2(d->lblBisher->text().contains("Beginn 08:00, Ende 16:30, Pausen 0:30, Arbeitszeit 8:00"),
             qPrintable(d->lblBisher->text()));

    // The dialog opens on the absence; Tab leads through the list (the remove button is off while it
    // is empty) and the kind of correction to its fields.
    QTRY_COMPARE(QApplication::focusWidget(), d->cboAbwesenheit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // Urlaub
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // ½ Urlaub
    QCOMPARE(d->cboAbwesenheit->currentText(), QStringLiteral("½ Urlaub"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->txtVon);
    QTest::keyClicks(d->txtVon, "16:30");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "16");
    // Checked as typed: the reason shows and nothing can be saved yet.
    QVERIFY2(d->lblGrund->text().startsWith("\"Bis\" ist keine Uhrzeit"), qPrintable(d->lblGrund->text()));
    QVERIFY(!d->cmdSpeichern->isEnabled());
    QVERIFY(!d->cmdHinzufuegen->isEnabled());
    QTest::keyClicks(QApplication::focusWidget(), ":45");
    QCOMPARE(d->txtBis->text(), QStringLiteral("16:45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Anruf beim Kunden");
    QCOMPARE(d->txtNotiz->text(), QStringLiteral("Anruf beim Kunden"));
    QVERIFY(d->lblGrund->text().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->cmdHinzufuegen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(d->lstKorrekturen->count(), 1);
    QCOMPARE(d->lstKorrekturen->item(0)->text(), QStringLiteral("+ 16:30–16:45 Anruf beim Kunden"));
    // The figures after the change, before anything is written.
    QVERIFY2(d->nachherText().contains("Ende 16:45, Pausen 0:30, Arbeitszeit 8:15, Soll 8:00, Saldo +4:15 "
                                       "(½ Urlaub, korrigiert)"),
             qPrintable(d->nachherText()));
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), original);

    // Enter in a field saves (the default button).
    QCOMPARE(QApplication::focusWidget(), d->txtVon);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!w->dayDialog());
    std::string expected = original;
    expected.insert(expected.find("2026-01-19 Krank\n") + std::string("2026-01-19 Krank\n").size(),
                    "2026-01-22 ½ Urlaub\n2026-01-22 +16:30-16:45 Anruf beim Kunden\n");
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), expected);
    QCOMPARE(rowTexts(w->canvas(), 22), (QStringList{"22.", "Do", "08:00", "16:45", "0:30", "8:15", "8:00",
                                                     "+4:15", "½ Urlaub, korrigiert"}));
    // The other days as they were.
    QCOMPARE(rowTexts(w->canvas(), 21),
             (QStringList{"21.", "Mi", "08:00", "16:30", "0:30", "8:00", "8:00", "0:00"}));
    QCOMPARE(rowTexts(w->canvas(), 9),
             (QStringList{"9.", "Fr", "08:00", "12:00", "0:00", "4:00", "8:00", "0:00", "½ Urlaub"}));

    // Opened again, the dialog shows the day as saved, and removing both entries gives the file back.
    w->openDay(22);
    d = w->dayDialog();
    QVERIFY(d);
    QCOMPARE(d->cboAbwesenheit->currentText(), QStringLiteral("½ Urlaub"));
    QCOMPARE(d->lstKorrekturen->count(), 1);
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->cboAbwesenheit->setCurrentIndex(0);
    d->lstKorrekturen->setFocus();
    QTest::keyClick(d->lstKorrekturen, Qt::Key_Delete);
    QCOMPARE(d->lstKorrekturen->count(), 0);
    QVERIFY(d->speichern());
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), original);
  }

  // A click on a row opens its day; Escape closes the dialog and writes nothing. A file that cannot be
  // written: a German message, the file as it was, the dialog still open.
  void dayDialogLeavesTheFileOnCancelOrFailure() {
    prepareSheetMonth();
    const std::string original = fs.text("/prog/Arbeitszeit_26.txt");
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const QPoint row(static_cast<int>(2000 / w->tppX()), static_cast<int>((W::rowTop(13) + 100) / w->tppY()));
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, row);
    frmArbeitstag* d = w->dayDialog();
    QVERIFY(d);
    QCOMPARE(w->selectedDay(), 13);
    QCOMPARE(d->cboAbwesenheit->currentText(), QStringLiteral("Urlaub"));
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTRY_COMPARE(QApplication::focusWidget(), d->cboAbwesenheit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(d->cboAbwesenheit->currentText(), QStringLiteral("½ Urlaub"));
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!w->dayDialog());
    QCOMPARE(fs.replaces, 0);
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), original);

    w->openDay(13);
    d = w->dayDialog();
    d->cboAbwesenheit->setCurrentText(QStringLiteral("Krank"));
    fs.failReplace = "No space left on device";
    QVERIFY(!d->speichern());
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY2(boxes.boxes.shown[0].text.startsWith("Die Einträge des Tages können nicht gespeichert werden:"),
             qPrintable(boxes.boxes.shown[0].text));
    QVERIFY(boxes.boxes.shown[0].text.contains("No space left on device"));
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), original);
    QCOMPARE(w->dayDialog(), d);
    QCOMPARE(rowTexts(w->canvas(), 13).last(), QStringLiteral("Urlaub"));
    d->reject();
  }

  // Lines that came into the entries file while the dialog was open (by hand, by a synchronised
  // folder) stay when it saves, those of its own day too; an absence changed in the file meanwhile
  // and in the dialog is refused in German, and the file stays as it was.
  void dayDialogKeepsWhatTheFileGainedMeanwhile() {
    prepareSheetMonth();
    fake::ScopedBoxes boxes;
    auto w = open(2026, 1);
    w->openDay(22);
    frmArbeitstag* d = w->dayDialog();
    QVERIFY(d);
    d->cboAbwesenheit->setCurrentText(QStringLiteral("½ Urlaub"));
    const std::string added = "2026-01-22 +18:00-19:00 Nachtrag\r\n2026-01-23 Gleittag\r\n";
    std::string meanwhile = fs.text("/prog/Arbeitszeit_26.txt") + added;
    fs.files["/prog/Arbeitszeit_26.txt"].assign(meanwhile.begin(), meanwhile.end());
    QVERIFY(d->speichern());
    QVERIFY(boxes.boxes.shown.empty());
    std::string expected = meanwhile;
    expected.insert(expected.find("2026-01-23 Gleittag"), "2026-01-22 ½ Urlaub\n");
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), expected);
    QCOMPARE(rowTexts(w->canvas(), 22).last(), QStringLiteral("½ Urlaub, korrigiert"));

    w->openDay(13);
    d = w->dayDialog();
    QVERIFY(d);
    QCOMPARE(d->cboAbwesenheit->currentText(), QStringLiteral("Urlaub"));
    d->cboAbwesenheit->setCurrentText(QStringLiteral("Krank"));
    meanwhile = expected;
    meanwhile.replace(meanwhile.find("2026-01-13 Urlaub"), 17, "2026-01-13 Gleittag");
    fs.files["/prog/Arbeitszeit_26.txt"].assign(meanwhile.begin(), meanwhile.end());
    const int replaces = fs.replaces;
    QVERIFY(!d->speichern());
    QCOMPARE(fs.replaces, replaces);
    QCOMPARE(fs.text("/prog/Arbeitszeit_26.txt"), meanwhile);
    QCOMPARE(w->dayDialog(), d);
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY2(boxes.boxes.shown[0].text.startsWith(
                 "Die Einträge des Tages werden nicht gespeichert: Die Abwesenheit dieses Tages wurde "
                 "inzwischen in der Eintragsdatei geändert."),
             qPrintable(boxes.boxes.shown[0].text));
    d->reject();
  }

  // The CSV file of the prepared month (the save question's second choice): a byte order mark,
  // semicolons, durations as H:MM, CR LF, and a note beginning with "=" inside a cell that begins with
  // its times. The same figures as the window; written through a temporary file.
  void tableFileHoldsTheMonth() {
    prepareSheetMonth();
    std::string entries = fs.text("/prog/Arbeitszeit_26.txt");
    entries.replace(entries.find("Kundentermin"), 12, "=Kunde");
    fs.files["/prog/Arbeitszeit_26.txt"].assign(entries.begin(), entries.end());
    fake::ScopedBoxes boxes;
    fake::ScopedSaveDialog dialog;
    QTemporaryDir out;
    dialog.dialog.answer = out.filePath("tabelle.csv");
    auto w = open(2026, 1);
    w->Tabelle_Click();
    QCOMPARE(dialog.dialog.questions.size(), std::size_t(1));
    QCOMPARE(dialog.dialog.questions[0].suggested,
             QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                 .filePath("Arbeitszeit_2026-01.xlsx"));
    QCOMPARE(dialog.dialog.questions[0].filter,
             QStringLiteral("Excel-Arbeitsmappe (*.xlsx);;CSV-Dateien (*.csv)"));
    QVERIFY(boxes.boxes.shown.empty());
    QFile written(out.filePath("tabelle.csv"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QFile golden(QStringLiteral(BRV_FIXTURE_DIR "/zeitblatt_2026_01/Arbeitszeit_2026-01.csv"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(bytes, golden.readAll());
    QVERIFY(
        bytes.startsWith("\xEF\xBB\xBF"
                         "Datum;Beginn;Ende;Pausen;Arbeitszeit;Soll;Saldo;"));
    QVERIFY(bytes.contains(";14:00-17:00 =Kunde (+);"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tabelle.csv"});
    // Each day's cells are the figures of the window's row.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    for (int day = 1; day <= 31; ++day) {
      const QStringList cells = lines[day].split(';');
      QStringList figures;
      for (int k = 1; k <= 6; ++k)
        if (!cells[k].isEmpty()) figures << cells[k];
      const QStringList drawn = rowTexts(w->canvas(), day).mid(2);
      QCOMPARE(drawn.mid(0, figures.size()).join(' ').remove('+'), figures.join(' '));
    }
  }

  // Any other name gets the spreadsheet file (its cells: the core's and the system test's concern),
  // replacing an older file whole and keeping its mode.
  void tableFileAsSpreadsheet() {
    prepareSheetMonth();
    fake::ScopedBoxes boxes;
    fake::ScopedSaveDialog dialog;
    QTemporaryDir out;
    const QString path = out.filePath("Arbeitszeit_2026-01.xlsx");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    dialog.dialog.answer = path;
    auto w = open(2026, 1);
    w->Tabelle_Click();
    QVERIFY(boxes.boxes.shown.empty());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(4) == QByteArray("PK\x03\x04", 4));
    QVERIFY(written.size() > 3000);
    QCOMPARE(written.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions(QFileDevice::ReadGroup));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Arbeitszeit_2026-01.xlsx"});
  }

  void tableFailureLeavesNoFile() {
    fake::ScopedBoxes boxes;
    QTemporaryDir out;
    QString folder = out.path();
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (::geteuid() == 0) folder = QStringLiteral("/sys/kernel");
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    auto w = open();
    const QString path = QDir(folder).filePath(QStringLiteral("Arbeitszeit_2024-03.csv"));
    QVERIFY(!w->saveTable(path));
    QCOMPARE(boxes.boxes.shown.size(), std::size_t(1));
    QVERIFY(
        boxes.boxes.shown[0].text.startsWith("Die Arbeitszeit kann nicht als Tabelle gespeichert werden:"));
    QVERIFY(boxes.boxes.shown[0].text.contains(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QFile::setPermissions(out.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
