// The month chart on a canvas: the gradient painter, the empty frame and the month loader.

#include <QDate>
#include <QLocale>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "canvas/farbverlauf.h"
#include "canvas/twip_canvas.h"
#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "month/month_chart.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "ui/labels.h"
#include "ui/message_box.h"

using namespace brv;

namespace {

using fake::RecordingBoxes;

using Kind = DrawOp::Kind;

std::vector<DrawOp> opsOf(const TwipCanvas& c, Kind kind) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == kind) out.push_back(op);
  return out;
}

const DrawOp* textOp(const TwipCanvas& c, const QString& text) {
  for (const DrawOp& op : c.drawOps())
    if (op.kind == Kind::Text && op.text == text) return &op;
  return nullptr;
}

// Texts drawn with their top edge at y, ordered from left to right.
QStringList textsAtY(const TwipCanvas& c, double y) {
  std::vector<DrawOp> row;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == Kind::Text && std::abs(op.y1 - y) < 1e-6) row.push_back(op);
  std::sort(row.begin(), row.end(), [](const DrawOp& a, const DrawOp& b) { return a.x1 < b.x1; });
  QStringList out;
  for (const DrawOp& op : row) out << op.text;
  return out;
}

constexpr double L = 85, R = 17, S = 340, Z = 221, O = 714;
constexpr const char* kProg = "/opt/brv/";

}  // namespace

class MonthChartTest : public QObject {
  Q_OBJECT

  fake::FakeFileSystem files;
  fake::FakeClock clock;
  RecordingBoxes boxes;
  MonthState state;
  std::unique_ptr<TwipCanvas> canvas;
  std::unique_ptr<MonthChart> chart;
  int shownNow = 0;
  int magnifierClosed = 0;
  std::vector<bool> busy;

  // A chart of `year`/`month` on a fresh canvas of the month window's inner size.
  void setUpChart(int year, int month) {
    files = fake::FakeFileSystem();
    boxes.shown.clear();
    state = MonthState();
    state.GrafJahr = year;
    state.GrafMonat = month;
    canvas = std::make_unique<TwipCanvas>(QSize(735, 556));
    canvas->setBackColour(rgb(192, 255, 255));
    canvas->setRecording(true);
    chart = std::make_unique<MonthChart>(state, *canvas, files, clock);
    shownNow = magnifierClosed = 0;
    busy.clear();
    chart->hooks.showNow = [this] { ++shownNow; };
    chart->hooks.closeMagnifier = [this] { ++magnifierClosed; };
    chart->hooks.busyPointer = [this](bool on) { busy.push_back(on); };
    chart->hooks.outerSize = [] { return QSizeF(11018, 8639); };
  }

  std::string yearFile(int year) { return Jahresdatei(kProg, year); }

  // A zero year file for `year` with `bytes` at (day of month, minute of day) of `month`.
  void writeYear(int year, int month, std::initializer_list<std::tuple<int, int, std::uint8_t>> bytes) {
    auto& data = files.files[yearFile(year)];
    data.assign(kYearFileSize, 0);
    for (auto [day, minute, value] : bytes)
      data[dayOffset(dayOfYear(year, month, day)) + static_cast<std::size_t>(minute)] = value;
  }

  void drawMonth() {
    chart->GRAFIK();
    chart->DATEILESEN();
  }

  // Filled boxes in the weekend colour, as day numbers.
  std::set<int> weekendRows() {
    std::set<int> rows;
    for (const DrawOp& op : opsOf(*canvas, Kind::FilledBox))
      if (op.colour == state.WochenendFarbe && op.x1 == L) rows.insert(static_cast<int>((op.y1 - R - O) / Z));
    return rows;
  }

  // Bar lines drawn at x, as (colour, top, bottom).
  std::vector<std::tuple<Colour, double, double>> barsAt(double x) {
    std::vector<std::tuple<Colour, double, double>> out;
    for (const DrawOp& op : opsOf(*canvas, Kind::Line))
      if (op.x1 == x && op.x2 == x && op.y1 >= O) out.emplace_back(op.colour, op.y1, op.y2);
    return out;
  }

 private slots:
  void initTestCase() {
    Var_Setzen(kProg);
    setMessageBoxes(&boxes);
    clock.t = {2004, 3, 17, 12, 0, 0};
  }
  void cleanupTestCase() { setMessageBoxes(nullptr); }

  // ---- gradient painter ----------------------------------------------------------------------

  void gradientHas64BandsWhateverTheSize() {
    for (double h : {64.0 * 15, 7772.0, 300.0}) {
      TwipCanvas c(QSize(800, 600));
      c.setRecording(true);
      c.setDrawWidth(3);
      FarbVerlauf(c, paletteColour(11), rgb(100, 255, 120), 15, 300, 10882, h, 0);
      const auto bands = opsOf(c, Kind::FilledBox);
      QCOMPARE(bands.size(), std::size_t(64));
      QCOMPARE(bands.front().colour, rgb(2, 255, 253));
      QCOMPARE(bands[31].colour, rgb(50, 255, 188));
      QCOMPARE(bands.back().colour, rgb(100, 255, 120));
      QCOMPARE(bands.front().y1, 300.0);
      QCOMPARE(bands.front().y2, 300 + h / 64);
      QCOMPARE(bands.back().y2, 300 + h);
      QCOMPARE(c.foreColour(), rgb(100, 255, 120));
      QCOMPARE(c.currentX(), 15.0 + 10882);
      QCOMPARE(c.currentY(), 300 + h);
      QCOMPARE(c.drawWidth(), 3);
    }
  }

  void gradientWholeCanvasLeavesNoGap() {
    // 0 stands for the whole inner width and height; a band height of 1.5 pixels still leaves no
    // row unpainted, and the last row has exactly the end colour.
    TwipCanvas c(QSize(20, 96));
    c.setBackColour(rgb(255, 0, 255));
    c.cls();
    FarbVerlauf(c, paletteColour(9), paletteColour(7), 0, 0, 0, 0, 0);
    for (int y = 0; y < 96; ++y) QVERIFY(fromQRgb(c.image().pixel(10, y)) != rgb(255, 0, 255));
    QCOMPARE(fromQRgb(c.image().pixel(19, 95)), paletteColour(7));
    QCOMPARE(fromQRgb(c.image().pixel(0, 0)), gradientBand(paletteColour(9), paletteColour(7), 1));
    QCOMPARE(c.currentX(), 300.0);
    QCOMPARE(c.currentY(), 1440.0);
  }

  // ---- chart frame ---------------------------------------------------------------------------

  void frameOfA31DayMonth() {
    setUpChart(2004, 1);  // January 2004 begins on a Thursday
    chart->GRAFIK();
    QCOMPARE(state.TageImMonat, 31);
    QCOMPARE(state.GrafDatei, std::string("/opt/brv/Brvo_04.log"));
    QCOMPARE(magnifierClosed, 1);
    // Gradient under everything, sized by the window's outer size.
    const auto filled = opsOf(*canvas, Kind::FilledBox);
    QCOMPARE(filled.front().colour, rgb(2, 255, 253));
    QCOMPARE(filled.front().x1, 15.0);
    QCOMPARE(filled.front().x2, 15.0 + 10882);
    QCOMPARE(filled[63].y2, 300.0 + 7772);
    // Frame and sums box, 3 pixels wide, blue.
    const auto frames = opsOf(*canvas, Kind::Box);
    QCOMPARE(frames.size(), std::size_t(2));
    for (const DrawOp& b : frames) {
      QCOMPARE(b.width, 3);
      QCOMPARE(b.colour, paletteColour(1));
    }
    QCOMPARE(frames[0].x1, 51.0);
    QCOMPARE(frames[0].y1, 629.0);
    QCOMPARE(frames[0].x2, 10880.0);
    QCOMPARE(frames[0].y2, 7769.0);
    QVERIFY(std::abs(frames[1].x1 - 9020.2) < 1e-9);
    QVERIFY(std::abs(frames[1].y2 - 8144.7) < 1e-9);
    // Day 1 is a weekday: its top line and labels are blue, the next day's black.
    const auto lines = opsOf(*canvas, Kind::Line);
    QCOMPARE(lines.front().y1, 901.0);
    QCOMPARE(lines.front().x2, L + 31.7 * S);
    QCOMPARE(lines.front().colour, paletteColour(1));
    QCOMPARE(lines.front().width, 1);
    QCOMPARE(lines[1].colour, paletteColour(0));
    QCOMPARE(textsAtY(*canvas, 901), QStringList({"  1", " Do"}));
    for (const DrawOp& op : opsAtY(Kind::Text, 901)) QCOMPARE(op.colour, paletteColour(1));
    for (const DrawOp& op : opsAtY(Kind::Text, 901 + Z)) QCOMPARE(op.colour, paletteColour(0));
    // Saturday 3 January: light blue labels on the weekend fill.
    for (const DrawOp& op : opsAtY(Kind::Text, 901 + 2 * Z)) QCOMPARE(op.colour, paletteColour(9));
    QCOMPARE(textsAtY(*canvas, 901 + 2 * Z), QStringList({"  3", " Sa"}));
    QCOMPARE(textsAtY(*canvas, 901 + 30 * Z), QStringList({" 31", " Sa"}));
    // Hour labels in three-character fields at y 646, after "   Tag  ".
    QStringList hours = textsAtY(*canvas, 646);
    QCOMPARE(hours.size(), 25);
    QCOMPARE(hours.first(), QString("   Tag  "));
    QCOMPARE(hours[1], QString("  0"));
    QCOMPARE(hours[24], QString(" 23"));
    const auto hourLabels = opsAtY(Kind::Text, 646);
    QCOMPARE(hourLabels[0].text, QString("  0"));
    QCOMPARE(hourLabels[0].x1, 850.0);
    QCOMPARE(hourLabels[23].text, QString(" 23"));
    QCOMPARE(hourLabels[23].x1, 850.0 + 23 * 340);
    QCOMPARE(textOp(*canvas, "   Tag  ")->x1, 119.0);
    // Title centred on x 5525 at y 340, date and sums caption.
    const DrawOp* title = textOp(*canvas, QString::fromUtf8("JANUAR  2004"));
    QVERIFY(title);
    QVERIFY(std::abs((title->x1 + title->x2) / 2 - 5525) < 1e-6);
    QCOMPARE(title->y1, 340.0);
    QVERIFY(std::abs(title->fontSize - 11.05) < 1e-9);
    QCOMPARE(title->colour, paletteColour(1));
    const QString date = shortDate(QDate(2004, 3, 17));
    if (QLocale::system().language() == QLocale::C) QCOMPARE(date, QStringLiteral("17.03.04"));
    const DrawOp* datum = textOp(*canvas, "Datum:  " + date);
    QVERIFY(datum);
    QCOMPARE(datum->x1, 9401.0);
    QCOMPARE(datum->y1, 374.0);
    QVERIFY(std::abs(datum->fontSize - 8.2166667) < 1e-6);
    const DrawOp* caption = textOp(*canvas, "Summe Std : Min =");
    QVERIFY(caption);
    QVERIFY(std::abs(caption->x1 - 7429) < 1e-9);
    QCOMPARE(caption->y1, 7837.0);
    QVERIFY(std::abs(caption->fontSize - 9.0666667) < 1e-6);
    QCOMPARE(caption->fontName, QString("Arial"));
    // Left for the loader: Arial 8.5, not bold, width 1.
    QCOMPARE(canvas->fontName(), QString("Arial"));
    QCOMPARE(canvas->fontSize(), 8.5);
    QVERIFY(!canvas->fontBold());
    QCOMPARE(canvas->drawWidth(), 1);
    QVERIFY(!canvas->drawOps().empty() && canvas->drawOps().front().kind == Kind::Clear);
  }

  void weekendRowsOfSaturdayAndSundayStarts() {
    setUpChart(2000, 1);  // Saturday 1 January 2000
    chart->GRAFIK();
    QCOMPARE(weekendRows(), (std::set<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30}));
    // A Saturday's labels are light blue, and so is day 1's; its top line stays blue.
    for (const DrawOp& op : opsAtY(Kind::Text, 901)) QCOMPARE(op.colour, paletteColour(9));
    QCOMPARE(textsAtY(*canvas, 901), QStringList({"  1", " Sa"}));
    QCOMPARE(opsOf(*canvas, Kind::Line).front().colour, paletteColour(1));
    const DrawOp fill = *std::find_if(
        canvas->drawOps().begin(), canvas->drawOps().end(),
        [&](const DrawOp& op) { return op.kind == Kind::FilledBox && op.colour == state.WochenendFarbe; });
    QCOMPARE(fill.y1, 952.0);
    QCOMPARE(fill.y2, 1071.0);
    QCOMPARE(fill.x2, L + 31.65 * S);

    setUpChart(2004, 8);  // Sunday 1 August 2004
    chart->GRAFIK();
    QCOMPARE(weekendRows(), (std::set<int>{1, 7, 8, 14, 15, 21, 22, 28, 29}));
  }

  void februaryLengths() {
    const struct { int year, days; } cases[] = {{1900, 28}, {2000, 29}, {2003, 28}, {2004, 29}, {2100, 28}};
    for (const auto& c : cases) {
      setUpChart(c.year, 2);
      chart->GRAFIK();
      QCOMPARE(state.TageImMonat, c.days);
      const auto lines = opsOf(*canvas, Kind::Line);
      const double bottom = O - R + (c.days + 1) * Z;
      int rowLines = 0, hourLines = 0, closing = 0;
      for (const DrawOp& op : lines) {
        if (op.y1 == op.y2 && op.x1 == L && op.x2 == L + 31.7 * S) ++rowLines;
        if (op.x1 == op.x2 && op.y1 == O - 5 * R && op.y2 == bottom) ++hourLines;
        if (op.x1 == op.x2 && op.y2 == 7769) ++closing;
      }
      QCOMPARE(rowLines, c.days + 1);  // one above each day and the one under the last
      QCOMPARE(hourLines, 24 + 1);     // the hour lines and the separator left of the grid
      QCOMPARE(closing, 2);            // the two lines closing the grid keep the 31-day size
      const bool bottomLine = std::any_of(lines.begin(), lines.end(), [&](const DrawOp& op) {
        return op.y1 == op.y2 && op.y1 == dayRowTop(state, c.days + 1) && op.x2 == L + 31 * S + 14 * R;
      });
      QVERIFY(bottomLine);
      QVERIFY(textsAtY(*canvas, dayRowTop(state, c.days + 1)).isEmpty());
      QCOMPARE(opsOf(*canvas, Kind::Box)[0].y2, 7769.0);
    }
  }

  void printForm() {
    setUpChart(2004, 1);
    state.DruckModus = 1;
    state.WochenendFarbe = 16777152;
    canvas->setBackColour(paletteColour(15));
    chart->GRAFIK();
    // No gradient: the only filled boxes are the weekend rows, in the printout's colour.
    const auto filled = opsOf(*canvas, Kind::FilledBox);
    QCOMPARE(filled.size(), weekendRows().size());
    QCOMPARE(weekendRows(), (std::set<int>{3, 4, 10, 11, 17, 18, 24, 25, 31}));
    for (const DrawOp& op : filled) QCOMPARE(op.colour, rgb(192, 255, 255));
    // The rest is the screen form: same texts and lines.
    QVERIFY(textOp(*canvas, "Summe Std : Min ="));
    QCOMPARE(opsOf(*canvas, Kind::Box).size(), std::size_t(2));
    // On the picture: white background, pale weekend rows.
    QCOMPARE(canvas->point(3135, 800), std::optional<Colour>(paletteColour(15)));
    QCOMPARE(canvas->point(3000, O + 3 * Z + 4 * R), std::optional<Colour>(rgb(192, 255, 255)));

    state.DruckModus = 0;
    state.WochenendFarbe = paletteColour(11);
    canvas->setBackColour(rgb(192, 255, 255));
    chart->GRAFIK();
    QCOMPARE(canvas->point(3000, O + 3 * Z + 4 * R), std::optional<Colour>(paletteColour(11)));
    QCOMPARE(canvas->point(3135, 800),
             std::optional<Colour>(gradientBand(paletteColour(11), rgb(100, 255, 120), 5)));
  }

  // ---- month loader --------------------------------------------------------------------------

  void barsAndSumsOfDayBlocks() {
    setUpChart(2004, 1);
    const std::uint8_t all = PcAn | Taste | Maus | Online;
    writeYear(2004, 1,
              {
                  {1, 0, all},
                  {1, 1, all},     // hour 0, pair 0: three bars
                  {1, 2, all},     // pair 1: second minute 0, not drawn
                  {1, 5, Online},  // pair 2: red only
                  {1, 70, Taste},
                  {1, 71, PcAn},             // hour 1, pair 5: blue and yellow
                  {2, 601, PcAn},            // day 2: PC only, one minute
                  {3, 1439, Online | Maus},  // day 3: no computer-on minute
              });
    drawMonth();
    QVERIFY(boxes.shown.empty());
    QCOMPARE(state.TageVorMonat, 0);
    const double x0 = barX(state, 0, 1);
    QCOMPARE(barsAt(x0), (std::vector<std::tuple<Colour, double, double>>{{paletteColour(9), 935, 1105},
                                                                          {paletteColour(14), 969, 1071},
                                                                          {paletteColour(12), 986, 1054}}));
    QVERIFY(barsAt(barX(state, 0, 3)).empty());
    QCOMPARE(barsAt(barX(state, 0, 5)),
             (std::vector<std::tuple<Colour, double, double>>{{paletteColour(12), 986, 1054}}));
    QCOMPARE(barsAt(barX(state, 1, 11)), (std::vector<std::tuple<Colour, double, double>>{
                                             {paletteColour(9), 935, 1105}, {paletteColour(14), 969, 1071}}));
    QCOMPARE(barsAt(barX(state, 10, 1)),
             (std::vector<std::tuple<Colour, double, double>>{{paletteColour(9), 935 + Z, 1105 + Z}}));
    QCOMPARE(barsAt(barX(state, 23, 59)), (std::vector<std::tuple<Colour, double, double>>{
                                              {paletteColour(14), 969 + 2 * Z, 1071 + 2 * Z},
                                              {paletteColour(12), 986 + 2 * Z, 1054 + 2 * Z}}));
    // Day sums: day 1 counts 4 minutes on, 4 key or mouse, 4 online; day 2 only the first column;
    // day 3 none, and adds nothing to the month.
    QCOMPARE(textsAtY(*canvas, 901).mid(2), QStringList({"  0:04", "  0:04", "  0:04"}));
    QCOMPARE(textOp(*canvas, "  0:04")->x1, L + 26.6 * S);
    QCOMPARE(textOp(*canvas, "  0:04")->colour, paletteColour(1));
    QCOMPARE(textsAtY(*canvas, 901 + Z).mid(2), QStringList({"  0:01"}));
    QCOMPARE(textsAtY(*canvas, 901 + 2 * Z).size(), 2);  // labels only
    // Month sums in the sums box, blue, Arial 8.5.
    const DrawOp* pc = textOp(*canvas, "  0:05");
    QVERIFY(pc);
    QVERIFY(std::abs(pc->x1 - 9061) < 1e-9);
    QVERIFY(std::abs(pc->y1 - 7834.62) < 1e-9);
    QCOMPARE(pc->colour, paletteColour(1));
    QCOMPARE(pc->fontSize, 8.5);
    QCOMPARE(textsAtY(*canvas, O + 32.2 * Z), QStringList({"  0:04", "  0:04"}));
    QVERIFY(std::abs(textOp(*canvas, "  0:05")->x1 - 9061) < 1e-9);
    QCOMPARE(busy, (std::vector<bool>{true, false}));
  }

  void dayAndMonthSumFormats() {
    setUpChart(2004, 4);
    auto& data = files.files[yearFile(2004)];
    data.assign(kYearFileSize, 0);
    const std::size_t day1 = dayOffset(dayOfYear(2004, 4, 1));
    for (std::size_t k = 0; k < 605; ++k) data[day1 + k] = PcAn;                // 10:05, no other kinds
    for (std::size_t k = 0; k < 59; ++k) data[day1 + 1440 + k] = PcAn | Taste;  // 0:59 twice
    for (int d = 0; d < 30; ++d)  // a full day of online in every row but 1 and 2 adds up
      if (d >= 2)
        for (std::size_t k = 0; k < 1440; ++k)
          data[day1 + 1440 * static_cast<std::size_t>(d) + k] = PcAn | Online;
    drawMonth();
    QCOMPARE(textsAtY(*canvas, 901).mid(2), QStringList({"10:05"}));
    QCOMPARE(textsAtY(*canvas, 901 + Z).mid(2), QStringList({"  0:59", "  0:59"}));
    QCOMPARE(textsAtY(*canvas, 901 + 2 * Z).mid(2), QStringList({"24:00", "24:00"}));
    QCOMPARE(textOp(*canvas, "24:00")->x1, L + 26.6 * S);
    // Month: 605 + 59 + 28 * 1440 = 40984 minutes on (683:04), 59 key, 28 * 1440 online (672:00).
    QVERIFY(textOp(*canvas, "683:04"));
    QCOMPARE(textsAtY(*canvas, O + 32.2 * Z), QStringList({"  0:59", "672:00"}));
    QCOMPARE(shownNow, 6);  // days 5, 10, 15, 20, 25, 30
  }

  void emptyMonthShowsZeroSums() {
    setUpChart(2004, 2);
    writeYear(2004, 2, {});
    drawMonth();
    QVERIFY(boxes.shown.empty());
    for (const DrawOp& op : opsOf(*canvas, Kind::Line))
      QVERIFY(op.colour == paletteColour(0) || op.colour == paletteColour(1));  // frame lines only, no bars
    QCOMPARE(textsAtY(*canvas, O + 32.22 * Z), QStringList({"  0:00"}));
    QCOMPARE(textsAtY(*canvas, O + 32.2 * Z), QStringList({"  0:00", "  0:00"}));
    QCOMPARE(textsAtY(*canvas, 901).size(), 2);
    QCOMPARE(shownNow, 5);  // 29 days: 5, 10, 15, 20, 25
  }

  void monthOffsets() {
    const struct {
      int year, month, tageVorMonat;
      std::size_t offset;
    } cases[] = {{2004, 3, 60, 86'400}, {2003, 3, 59, 84'960}, {2004, 1, 0, 0}, {2004, 12, 335, 482'400}};
    for (const auto& c : cases) {
      setUpChart(c.year, c.month);
      auto& data = files.files[yearFile(c.year)];
      data.assign(kYearFileSize, 0);
      data[c.offset + 1] = PcAn;                    // minute 1 of day 1: a bar in row 1
      if (c.offset > 0) data[c.offset - 1] = PcAn;  // last minute of the day before: not shown
      drawMonth();
      QCOMPARE(state.TageVorMonat, c.tageVorMonat);
      QCOMPARE(barsAt(barX(state, 0, 1)).size(), std::size_t(1));
      QVERIFY(barsAt(barX(state, 23, 59)).empty());
      QCOMPARE(textsAtY(*canvas, 901).mid(2), QStringList({"  0:01"}));
    }
  }

  void barPixelsOnTheChart() {
    setUpChart(2004, 3);
    writeYear(2004, 3, {{10, 600, PcAn | Online}, {10, 601, Taste}, {11, 721, PcAn}});
    drawMonth();
    // Day 10, 10:00-10:01: blue outside, yellow between, red in the middle of the bar.
    const double x = barX(state, 10, 1);
    const BarSpan pc = barSpan(state, kCodePcAn, 10);
    QCOMPARE(canvas->point(x, pc.top + 15), std::optional<Colour>(paletteColour(9)));
    QCOMPARE(canvas->point(x, pc.top + 2 * R), std::optional<Colour>(paletteColour(14)));
    QCOMPARE(canvas->point(x, pc.top + 8 * R), std::optional<Colour>(paletteColour(14)));
    QCOMPARE(canvas->point(x, pc.top + 5 * R), std::optional<Colour>(paletteColour(12)));
    QCOMPARE(canvas->point(x, pc.bottom), std::optional<Colour>(paletteColour(9)));
    QVERIFY(canvas->point(x, pc.bottom + 30) != std::optional<Colour>(paletteColour(9)));
    // The neighbouring pixel columns keep the background.
    QVERIFY(canvas->point(x + 15, pc.top + 5 * R) != std::optional<Colour>(paletteColour(12)));
    QVERIFY(canvas->point(x - 15, pc.top + 5 * R) != std::optional<Colour>(paletteColour(12)));
    // Day 11, 12:01: blue only.
    QCOMPARE(canvas->point(barX(state, 12, 1), barSpan(state, kCodePcAn, 11).top + 5 * R),
             std::optional<Colour>(paletteColour(9)));
  }

  // Input of unknown kind (the value 8) is key-or-mouse time: the yellow bar and the "T + M" sums,
  // alone or with the computer on and online; bytes without it read as before.
  void inputOfUnknownKindIsKeyOrMouseTime() {
    setUpChart(2004, 3);
    writeYear(2004, 3,
              {
                  {10, 600, PcAn | Eingabe | Online},
                  {10, 601, PcAn | Eingabe | Online},  // 10:00-10:01: blue, yellow, red
                  {10, 603, Eingabe},                  // 10:02-10:03: yellow only
                  {10, 605, PcAn | Online | 7},        // 10:04-10:05: low bits other than 8 change nothing
                  {11, 1, Eingabe},                    // day 11: no computer-on minute, no sums
              });
    drawMonth();
    using Bars = std::vector<std::tuple<Colour, double, double>>;
    const BarSpan pc = barSpan(state, kCodePcAn, 10), tm = barSpan(state, kCodeTasteMaus, 10),
                  on = barSpan(state, kCodeOnline, 10);
    const double x = barX(state, 10, 1);
    QCOMPARE(barsAt(x), (Bars{{paletteColour(9), pc.top, pc.bottom},
                              {paletteColour(14), tm.top, tm.bottom},
                              {paletteColour(12), on.top, on.bottom}}));
    QCOMPARE(barsAt(barX(state, 10, 3)), (Bars{{paletteColour(14), tm.top, tm.bottom}}));
    QCOMPARE(barsAt(barX(state, 10, 5)),
             (Bars{{paletteColour(9), pc.top, pc.bottom}, {paletteColour(12), on.top, on.bottom}}));
    QCOMPARE(barsAt(barX(state, 0, 1)), (Bars{{paletteColour(14), tm.top + Z, tm.bottom + Z}}));
    QCOMPARE(canvas->point(x, tm.top), std::optional<Colour>(paletteColour(14)));  // above the red bar
    QCOMPARE(canvas->point(barX(state, 10, 3), tm.top + R), std::optional<Colour>(paletteColour(14)));
    // Day 10: 3 minutes on, 3 key or mouse, 3 online; day 11 shows no sums and adds nothing.
    const double row10 = dayRowTop(state, 10);
    QCOMPARE(textsAtY(*canvas, row10).mid(2), QStringList({"  0:03", "  0:03", "  0:03"}));
    QCOMPARE(textsAtY(*canvas, row10 + Z).size(), 2);
    QCOMPARE(textsAtY(*canvas, O + 32.2 * Z), QStringList({"  0:03", "  0:03"}));
    QVERIFY(textOp(*canvas, "  0:03"));
  }

  void shortFileReadsAsZero() {
    setUpChart(2004, 1);
    files.files[yearFile(2004)] = {PcAn, PcAn, PcAn};
    drawMonth();
    QVERIFY(boxes.shown.empty());
    QCOMPARE(textsAtY(*canvas, 901).mid(2), QStringList({"  0:03"}));
    QCOMPARE(textsAtY(*canvas, O + 32.22 * Z), QStringList({"  0:03"}));
  }

  // ---- failures ------------------------------------------------------------------------------

  void missingFile() {
    setUpChart(2004, 1);
    chart->GRAFIK();
    const auto frame = canvas->drawOps().size();
    chart->DATEILESEN();
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QCOMPARE(boxes.shown[0].text, QString("Kann datei  /opt/brv/Brvo_04.log  nicht finden"));
    QCOMPARE(boxes.shown[0].title, QString("Brenvolat"));
    QCOMPARE(boxes.shown[0].icon, MsgIcon::None);
    QCOMPARE(canvas->drawOps().size(), frame);  // nothing drawn, not even the month sums
    QVERIFY(busy.empty());
  }

  void failingOpenReportsEveryStep() {
    setUpChart(2003, 2);
    writeYear(2003, 2, {{1, 1, PcAn}});
    files.failOpen = "Permission denied";
    drawMonth();
    QCOMPARE(boxes.shown.size(), std::size_t(1 + 28));
    QCOMPARE(boxes.shown[0].text, QString("Fehler = Permission denied"));
    const QString badFile = QString("Fehler = ") + std::strerror(EBADF);
    for (std::size_t i = 1; i < boxes.shown.size(); ++i) {
      QCOMPARE(boxes.shown[i].text, badFile);
      QCOMPARE(boxes.shown[i].title, QString("Brenvolat"));
    }
    QVERIFY(barsAt(barX(state, 0, 1)).empty());
    QCOMPARE(textsAtY(*canvas, O + 32.22 * Z), QStringList({"  0:00"}));
    QCOMPARE(textsAtY(*canvas, O + 32.2 * Z), QStringList({"  0:00", "  0:00"}));
    QCOMPARE(busy, (std::vector<bool>{true, false}));
  }

  void failingReadsDrawEmptyDays() {
    setUpChart(2004, 1);
    writeYear(2004, 1, {{1, 1, PcAn}});
    files.failRead = "Input/output error";
    drawMonth();
    QCOMPARE(boxes.shown.size(), std::size_t(31));
    for (const auto& shown : boxes.shown) QCOMPARE(shown.text, QString("Fehler = Input/output error"));
    QVERIFY(barsAt(barX(state, 0, 1)).empty());
    QCOMPARE(textsAtY(*canvas, 901).size(), 2);
    QCOMPARE(textsAtY(*canvas, O + 32.22 * Z), QStringList({"  0:00"}));
    QCOMPARE(shownNow, 6);
  }

 private:
  std::vector<DrawOp> opsAtY(Kind kind, double y) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : canvas->drawOps())
      if (op.kind == kind && std::abs(op.y1 - y) < 1e-6) out.push_back(op);
    return out;
  }
};

QTEST_MAIN(MonthChartTest)
#include "month_chart_test.moc"
