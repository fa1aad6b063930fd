#include "month/month_chart.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "canvas/farbverlauf.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/settings.h"
#include "shared/year_log.h"
#include "ui/labels.h"
#include "ui/message_box.h"

namespace brv {

MonthChart::MonthChart(MonthState& state, TwipCanvas& canvas, FileSystem& files, Clock& clock)
    : state_(state), canvas_(canvas), files_(files), clock_(clock) {}

void MonthChart::report(const QString& text) {
  messageBoxes().show(text, kAppTitle, MsgIcon::None);
}

void MonthChart::showNow() {
  if (hooks.showNow) {
    hooks.showNow();
  } else {
    canvas_.refresh();
  }
}

void MonthChart::GRAFIK() {
  MonthState& s = state_;
  TwipCanvas& c = canvas_;
  shownDays_.clear();
  shownTotal_ = SeriesCounts{};
  const ProgramSettings& settings = Var_Deklar();
  const double R = s.Raster, Z = s.ZeilenHoehe, S = s.StundenBreite, L = s.LinksRand, O = s.ObenRand;

  c.cls();
  if (hooks.closeMagnifier) hooks.closeMagnifier();
  c.setFontName(QStringLiteral("Arial"));
  c.setFontSize(R * 8 / 15);
  c.setFontBold(false);
  s.GrafDatei = Jahresdatei(settings.ProgPfad, s.GrafJahr);
  if (s.GrafMonat < 1 || s.GrafMonat > 12) return;  // no such month: nothing to frame

  if (s.DruckModus != 1) {
    const QSizeF outer = hooks.outerSize ? hooks.outerSize() : QSizeF(c.scaleWidth(), c.scaleHeight());
    FarbVerlauf(c, paletteColour(11), rgb(100, 255, 120), 15, 300, outer.width() - 8 * R,
                outer.height() - 51 * R, 0);
  }

  s.TageImMonat = settings.MonatTage[static_cast<std::size_t>(s.GrafMonat)];
  if (s.GrafMonat == 2 && isLeapYear(s.GrafJahr)) s.TageImMonat = settings.MonatTage[0];
  const int T = s.TageImMonat;
  const int w1 = weekday(s.GrafJahr, s.GrafMonat, 1);
  const auto rowTop = [&](int d) { return dayRowTop(s, d); };

  // Frame and sums box.
  c.setDrawWidth(3);
  c.setForeColour(paletteColour(1));
  c.box(L - 2 * R, O - 5 * R, L + 31.75 * S, O - R + 32 * Z);
  c.box(L + 26.28 * S, O - R + 32 * Z, L + 31.75 * S, O - R + 33.7 * Z);

  // Day rows.
  c.setDrawWidth(1);
  for (int d = 1; d <= T; ++d) {
    const int k = (w1 + d - 1) % 7;
    c.line(L, rowTop(d), L + 31.7 * S, rowTop(d));
    if (k == 0 || k == 1) {
      c.filledBox(L, O + d * Z + R, L + 31.65 * S, O + d * Z + 8 * R, s.WochenendFarbe);
      c.setForeColour(paletteColour(9));
    }
    c.setCurrentPos(L, rowTop(d));
    c.print(labelField(QString::number(d)));
    c.setCurrentPos(L + 20 * R, rowTop(d));
    c.print(labelField(QString::fromStdString(settings.TagName[static_cast<std::size_t>(k)])));
    c.setForeColour(paletteColour(0));
  }

  // Separating lines.
  const double gridBottom = O - R + (T + 1) * Z;
  c.line(L, O + 9 * R, L + 26.3 * S, O + 9 * R);
  c.line(L, rowTop(T + 1), L + 31 * S + 14 * R, rowTop(T + 1));
  c.line(L + 18 * R, O + 10 * R, L + 18 * R, gridBottom);
  c.line(L + 42 * R, O - 5 * R, L + 42 * R, gridBottom);
  c.line(L + 28.1 * S, O - 5 * R, L + 28.1 * S, O + 33.5 * Z);
  c.line(L + 29.9 * S, O - 5 * R, L + 29.9 * S, O + 33.5 * Z);

  // Hour grid and labels.
  for (int h = 0; h <= 23; ++h) {
    const double x = L + 44 * R - 12 + h * S;
    c.line(x, O - 5 * R, x, gridBottom);
    c.setCurrentPos(L + 45 * R + h * S, O - 4 * R);
    c.print(labelField(QString::number(h)));
  }
  c.line(L + 44 * R + 24 * S, O - 5 * R, L + 44 * R + 24 * S, O - R + 32 * Z);
  c.line(L + 46 * R + 24 * S, O - 5 * R, L + 46 * R + 24 * S, O - R + 32 * Z);

  c.setCurrentPos(L + 2 * R, O - 4 * R);
  c.print(QStringLiteral("   Tag  "));

  // Title.
  c.setForeColour(paletteColour(1));
  const QString title = QString::fromStdString(settings.MonatName[static_cast<std::size_t>(s.GrafMonat)]) +
                        QStringLiteral("  ") + QString::number(s.GrafJahr);
  c.setFontSize(R * 9.75 / 15);
  c.setCurrentPos(L + 16 * S - c.textWidth(title) / 2, O - 22 * R);
  c.print(title);

  // Today's date in the system's short form.
  c.setFontSize(R * 7.25 / 15);
  c.setForeColour(paletteColour(1));
  const LocalDateTime now = clock_.now();
  const QString today = shortDate(QDate(now.year, now.month, now.day));
  c.setCurrentPos(L + 28 * S - 12 * R, O - 20 * R);
  c.print(QStringLiteral("Datum:  ") + today);

  // Caption of the month sums.
  c.setForeColour(paletteColour(1));
  c.setFontSize(R * 8 / 15);
  c.setCurrentPos(L + 21.6 * S, O + 3 * R + 32 * Z);
  c.print(QStringLiteral("Summe Std : Min ="));

  c.setFontSize(R * 7.5 / 15);
}

void MonthChart::drawDayBars(int day, const DayWalk& walk) {
  const BarSpan pc = barSpan(state_, kCodePcAn, day);
  const BarSpan tm = barSpan(state_, kCodeTasteMaus, day);
  const BarSpan on = barSpan(state_, kCodeOnline, day);
  for (int p = 0; p < kPairsPerDay; ++p) {
    const unsigned f = walk.pairFlags[static_cast<std::size_t>(p)];
    if (f == 0) continue;
    const double x = barX(state_, p / 30, 2 * (p % 30) + 1);
    if (f & kBitPcAn) canvas_.line(x, pc.top, x, pc.bottom, paletteColour(9));
    if (f & kBitsTasteMaus) canvas_.line(x, tm.top, x, tm.bottom, paletteColour(14));
    if (f & kBitOnline) canvas_.line(x, on.top, x, on.bottom, paletteColour(12));
  }
}

QString MonthChart::description() const {
  return QString::fromStdString(
      monthChartDescription(state_.GrafJahr, state_.GrafMonat, shownDays_, shownTotal_));
}

void MonthChart::drawDaySums(int day, const SeriesCounts& counts) {
  // The day's sums as drawn; a refreshed day replaces its entry (the month sums stay as the loader
  // drew them, as on the screen).
  auto known = std::find_if(shownDays_.begin(), shownDays_.end(),
                            [day](const DescribedDay& d) { return d.day == day; });
  if (known == shownDays_.end()) {
    shownDays_.push_back(DescribedDay{day, counts});
  } else {
    known->sums = counts;
  }
  const double S = state_.StundenBreite, L = state_.LinksRand;
  canvas_.setCurrentPos(L + 26.6 * S, dayRowTop(state_, day));
  canvas_.print(QString::fromStdString(daySumText(counts.pcAn)));
  if (counts.tasteMaus > 0) {
    canvas_.setCurrentX(L + 28.4 * S);
    canvas_.print(QString::fromStdString(daySumText(counts.tasteMaus)));
  }
  if (counts.online > 0) {
    canvas_.setCurrentX(L + 30.2 * S);
    canvas_.print(QString::fromStdString(daySumText(counts.online)));
  }
}

void MonthChart::DATEILESEN() {
  MonthState& s = state_;
  if (!files_.exists(s.GrafDatei)) {
    report(QStringLiteral("Kann datei  ") + QString::fromStdString(s.GrafDatei) +
           QStringLiteral("  nicht finden"));
    return;
  }
  if (hooks.busyPointer) hooks.busyPointer(true);
  s.TageVorMonat = daysBeforeMonth(s.GrafJahr, s.GrafMonat);

  IoStatus status;
  std::unique_ptr<ReadableFile> file = files_.openForReading(s.GrafDatei, status);
  if (!file) report(QStringLiteral("Fehler = ") + QString::fromStdString(status.error));
  SeriesCounts Monatszaehler;

  for (int d = 1; d <= s.TageImMonat; ++d) {
    DayBlock block{};
    IoStatus read = file ? readDay(*file, s.TageVorMonat + d, block)
                         : IoStatus::failure(std::strerror(EBADF));  // reading without an open file
    if (read) {
      const DayWalk walk = walkDay(block, ZeroByte::ClearsPair);
      drawDayBars(d, walk);
      const SeriesCounts sums = daySums(walk);
      if (sums.pcAn != 0) {
        canvas_.setForeColour(paletteColour(1));
        drawDaySums(d, sums);
        Monatszaehler.add(sums);
      }
    } else {
      report(QStringLiteral("Fehler = ") + QString::fromStdString(read.error));
    }
    if (d % 5 == 0) showNow();
  }
  file.reset();
  shownTotal_ = Monatszaehler;

  const double Z = s.ZeilenHoehe, S = s.StundenBreite, L = s.LinksRand, O = s.ObenRand;
  canvas_.setForeColour(paletteColour(1));
  canvas_.setCurrentPos(L + 26.4 * S, O + 32.22 * Z);
  canvas_.print(QString::fromStdString(monthSumText(Monatszaehler.pcAn)));
  canvas_.setCurrentPos(L + 28.27 * S, O + 32.2 * Z);
  canvas_.print(QString::fromStdString(monthSumText(Monatszaehler.tasteMaus)));
  canvas_.setCurrentPos(L + 30 * S, O + 32.2 * Z);
  canvas_.print(QString::fromStdString(monthSumText(Monatszaehler.online)));

  if (hooks.busyPointer) hooks.busyPointer(false);
}

}  // namespace brv
