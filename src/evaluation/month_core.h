#pragma once
// The month chart's values and arithmetic, without any drawing: the program-wide month window state,
// the minute-pair walk over one day of the year log file, the day and month sums, where the bars go,
// and the band colours of the gradient painter.

#include <array>
#include <cstdint>
#include <string>

#include "shared/colour.h"
#include "shared/year_log.h"

namespace brv {

// The values the month window, its chart, its refresh and its printout share. Lengths in twips.
struct MonthState {
  int Raster = 17;                            // the month window's unit
  int ZeilenHoehe = 221;                      // height of one day row, 13 Raster
  int StundenBreite = 340;                    // width of one hour column, 20 Raster
  int LinksRand = 85;                         // left margin, 5 Raster
  int ObenRand = 714;                         // top margin, 42 Raster
  int GrafJahr = 2000;                        // shown year, four digits
  int GrafMonat = 1;                          // shown month, 1..12
  std::string GrafDatei;                      // year log file of GrafJahr
  Colour WochenendFarbe = paletteColour(11);  // fill of Saturday and Sunday rows
  int TageImMonat = 0;                        // days of the shown month, set by the chart frame
  int TageVorMonat = 0;                       // days of GrafJahr before the shown month, set by the loader
  int DruckModus = 0;                         // 1 while the chart is drawn for printing

  // Sets Raster and the four layout lengths derived from it.
  void setLayout(int raster);
};

// The program-wide instance the month window and its helpers work on.
MonthState& monthState();

// Minute counts of the three kinds of time, by series code (1 computer on, 3 key or mouse, 4 online).
struct SeriesCounts {
  int pcAn = 0;       // code 1
  int tasteMaus = 0;  // code 3
  int online = 0;     // code 4

  void add(const SeriesCounts& o) {
    pcAn += o.pcAn;
    tasteMaus += o.tasteMaus;
    online += o.online;
  }
  bool operator==(const SeriesCounts&) const = default;
};

inline constexpr int kPairsPerDay = kMinutesPerDay / 2;

// What a zero byte (no minute recorded) does to the pair being collected. The full month load
// clears it, so the first minute's flags of a pair whose second minute is 0 are dropped; the
// current-day refresh keeps it, so they are carried on to the next pair drawn.
enum class ZeroByte { ClearsPair, KeepsPair };

// One day walked minute by minute. Pair p (0..719) ends with minute 2p + 1 of the day, that is hour
// p / 30 and minute 2 (p mod 30) + 1; pairFlags[p] holds the flag bits (decodeMinutenbyte) it is
// drawn with, 0 when nothing is drawn for it. Input of unknown kind (the value 8) counts and draws as
// key or mouse.
struct DayWalk {
  std::array<std::uint8_t, kPairsPerDay> pairFlags{};
  SeriesCounts counts;
};

DayWalk walkDay(const DayBlock& block, ZeroByte zero);

// The sums a walked day shows at the right of its chart row and adds to the month: its counts when
// the computer was on that day, nothing at all otherwise. The report command takes its day sums
// from here too, so the chart and the report never disagree.
SeriesCounts daySums(const DayWalk& walk);
// The same for a day's bytes.
SeriesCounts daySums(const DayBlock& block);

// Where the bar of the pair ending with minute n (odd) of hour h stands, in twips.
double barX(const MonthState& s, int hour, int minute);

// Top and bottom of the bar of a series code (1, 3 or 4) in the row of day d, in twips.
struct BarSpan {
  double top = 0;
  double bottom = 0;
};
BarSpan barSpan(const MonthState& s, int code, int day);

// Top edge of the row of day d.
double dayRowTop(const MonthState& s, int day);

// A day's sum of c minutes: two blanks before a one-digit hour, then h:mm ("  8:05", "10:05").
std::string daySumText(int minutes);
// A month's sum of t minutes: the hours right-aligned in three places, ':' and two-digit minutes
// ("123:05", " 45:05", "  0:00"); more than 999 hours simply take more places.
std::string monthSumText(int minutes);

}  // namespace brv
