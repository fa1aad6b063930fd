// The report command and the month chart agree: for one prepared year file, the day and month sums
// the chart draws are the report's sums written the chart's way.

#include <QtTest>
#include <algorithm>

#include "canvas/twip_canvas.h"
#include "fakes/fakes.h"
#include "fakes/recording_boxes.h"
#include "month/month_chart.h"
#include "report/report.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "ui/message_box.h"

using namespace brv;

namespace {

constexpr const char* kProg = "/opt/brv/";

// Texts drawn with their top edge at y, from left to right.
QStringList textsAtY(const TwipCanvas& c, double y) {
  std::vector<DrawOp> row;
  for (const DrawOp& op : c.drawOps())
    if (op.kind == DrawOp::Kind::Text && std::abs(op.y1 - y) < 1e-6) row.push_back(op);
  std::sort(row.begin(), row.end(), [](const DrawOp& a, const DrawOp& b) { return a.x1 < b.x1; });
  QStringList out;
  for (const DrawOp& op : row) out << op.text;
  return out;
}

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

class ReportAgreementTest : public QObject {
  Q_OBJECT

  fake::RecordingBoxes boxes;

 private slots:
  void initTestCase() {
    Var_Setzen(kProg);
    setMessageBoxes(&boxes);
  }
  void cleanupTestCase() { setMessageBoxes(nullptr); }

  void daySumsOfChartAndReportAgree() {
    const int year = 2024, month = 2;  // a leap February
    fake::FakeFileSystem files;
    auto& data = files.files[Jahresdatei(kProg, year)];
    data.assign(kYearFileSize, 0);
    // Every kind of minute byte, including ones the recorder never writes (key without the
    // computer on, low bits), scattered over the month so that pairs are split every way.
    std::uint32_t seed = 12345;
    const std::size_t first = dayOffset(dayOfYear(year, month, 1));
    for (std::size_t k = 0; k < 29u * kMinutesPerDay; ++k) {
      seed = seed * 1103515245u + 12345u;
      const unsigned r = (seed >> 16) & 0x3ff;
      if (r < 600) continue;                                  // most minutes stay empty
      data[first + k] = static_cast<std::uint8_t>(r & 0xff);  // any byte, low bits included
    }
    for (std::size_t k = 0; k < kMinutesPerDay; ++k)
      data[first + 3 * kMinutesPerDay + k] = Taste | Online;                                    // day 4
    for (std::size_t k = 0; k < kMinutesPerDay; ++k) data[first + 9 * kMinutesPerDay + k] = 0;  // day 10
    for (std::size_t k = 0; k < kMinutesPerDay; ++k)
      data[first + 11 * kMinutesPerDay + k] = PcAn | Eingabe;  // day 12: input of unknown kind all day

    MonthState state;
    state.GrafJahr = year;
    state.GrafMonat = month;
    TwipCanvas canvas(QSize(735, 556));
    canvas.setRecording(true);
    fake::FakeClock clock;
    clock.t = {2024, 3, 1, 12, 0, 0};
    MonthChart chart(state, canvas, files, clock);
    chart.GRAFIK();
    chart.DATEILESEN();
    QVERIFY(boxes.shown.empty());

    report::Period period;
    std::string error;
    QVERIFY(report::parseMonth("2024-02", period, error));
    report::PeriodData period_data;
    QVERIFY(report::loadPeriod(files, kProg, period, period_data, error));
    const std::vector<report::DayRow> rows = report::dayRows(period_data);
    QCOMPARE(rows.size(), std::size_t(29));

    SeriesCounts total;
    int daysWithSums = 0;
    for (int d = 1; d <= 29; ++d) {
      const SeriesCounts& s = rows[static_cast<std::size_t>(d - 1)].sums;
      QStringList expected;
      if (s.pcAn != 0) {
        ++daysWithSums;
        expected << q(daySumText(s.pcAn));
        if (s.tasteMaus > 0) expected << q(daySumText(s.tasteMaus));
        if (s.online > 0) expected << q(daySumText(s.online));
      }
      QCOMPARE(textsAtY(canvas, dayRowTop(state, d)).mid(2), expected);  // after day number and weekday
      total.add(s);
    }
    QVERIFY(daysWithSums >= 25);             // the data reaches most days, so the comparison means something
    QCOMPARE(rows[3].sums, SeriesCounts{});  // key and online all day, never the computer on
    QCOMPARE(rows[11].sums, (SeriesCounts{1440, 1440, 0}));  // key-or-mouse time in both
    const double O = state.ObenRand, Z = state.ZeilenHoehe;
    QCOMPARE(textsAtY(canvas, O + 32.22 * Z), QStringList({q(monthSumText(total.pcAn))}));
    QCOMPARE(textsAtY(canvas, O + 32.2 * Z),
             QStringList({q(monthSumText(total.tasteMaus)), q(monthSumText(total.online))}));
  }
};

QTEST_MAIN(ReportAgreementTest)
#include "report_agreement_test.moc"
