#pragma once
// The month chart: the empty frame of one month (GRAFIK) and the month read from the year log file
// and drawn into it (DATEILESEN), on any TwipCanvas: the month window's, a printout's or a test's.
//
// GRAFIK clears the canvas and draws the frame of MonthState::GrafMonat / GrafJahr: the background
// gradient (not while printing), frame and sums box, one row per day with day number and weekday name,
// Saturday and Sunday rows filled in WochenendFarbe, the hour grid with its labels, the title, today's
// date and the caption of the month sums. It sets TageImMonat and GrafDatei and leaves the canvas at
// font Arial 8.5 points, not bold, draw width 1, ready for the loader.
//
// DATEILESEN then reads the month's days from GrafDatei and draws one bar position per minute pair
// (blue: computer on, yellow: key, mouse or input of unknown kind, red: online), the day sums at the
// right of each row and the three month sums in the sums box. It sets TageVorMonat. Failures are
// shown in message boxes ("Kann datei  <path>  nicht finden" for a missing file and nothing else is
// done; "Fehler = <the system's description>" for an open or read that fails, after which the loader
// goes on: a day that could not be read is drawn empty). After every fifth day the drawing so far is
// shown at once.

#include <QDate>
#include <QSizeF>
#include <functional>

#include "canvas/twip_canvas.h"
#include "evaluation/month_core.h"
#include "shared/file_system.h"
#include "shared/probes.h"
#include "texts/chart_descriptions.h"

namespace brv {

// What the chart asks of the window it is drawn on. Every hook may be left empty.
struct MonthChartHooks {
  // Closes the day magnifier if it is open (the frame is drawn anew, so a magnifier would be stale).
  std::function<void()> closeMagnifier;
  // The window's outer width and height in twips, which size the background gradient. Empty: the
  // canvas's own size.
  std::function<QSizeF()> outerSize;
  // Shows the drawing so far on the screen at once. Empty: the canvas's refresh().
  std::function<void()> showNow;
  // Switches the window's mouse pointer to the hourglass (true) and back to the arrow (false).
  std::function<void(bool)> busyPointer;
};

class MonthChart {
 public:
  MonthChart(MonthState& state, TwipCanvas& canvas, FileSystem& files, Clock& clock);

  MonthChartHooks hooks;

  // GRAFIK (the empty chart) and DATEILESEN (Datei lesen, read the file): see the top of this file.
  void GRAFIK();
  void DATEILESEN();

  // The bars of one walked day in the row of day `day` of the shown month.
  void drawDayBars(int day, const DayWalk& walk);
  // The day sums of `counts` at the right of the row of day `day`, in the current foreground colour
  // and font: the first always, the other two only when they are not 0.
  void drawDaySums(int day, const SeriesCounts& counts);

  MonthState& state() { return state_; }
  TwipCanvas& canvas() { return canvas_; }

  // What the chart shows now, for a screen reader: per day the three sums drawn in its row and the
  // month sums (texts/chart_descriptions.h). GRAFIK starts it empty; the loader and a refreshed day
  // fill it.
  QString description() const;

 private:
  void report(const QString& text);
  void showNow();

  MonthState& state_;
  TwipCanvas& canvas_;
  FileSystem& files_;
  Clock& clock_;
  std::vector<DescribedDay> shownDays_;
  SeriesCounts shownTotal_;
};

}  // namespace brv
