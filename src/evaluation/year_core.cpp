#include "evaluation/year_core.h"

#include <cstdio>

#include "shared/minute_flags.h"

namespace brv {

int seriesMinutes(const SeriesCounts& counts, int code) {
  switch (code) {
    case kCodePcAn:
      return counts.pcAn;
    case kCodeTasteMaus:
      return counts.tasteMaus;
    case kCodeOnline:
      return counts.online;
    default:
      return 0;
  }
}

SeriesCounts countDay(const DayBlock& block) {
  SeriesCounts c;
  for (const std::uint8_t b : block) {
    if (b == 0) continue;
    const unsigned v = decodeMinutenbyte(b);
    c.pcAn += (v & kBitPcAn) ? 1 : 0;
    c.tasteMaus += (v & kBitsTasteMaus) ? 1 : 0;
    c.online += (v & kBitOnline) ? 1 : 0;
  }
  return c;
}

namespace {
int columnOf(int month) {
  return month <= 6 ? month : month - 6;
}
}  // namespace

int monthColumnOffset(int month) {
  return (columnOf(month) - 1) * 100 * kDiaRaster;
}

int monthBarBase(int month) {
  return (month <= 6 ? kTableTopUpper : kTableTopLower) + 3390;
}

DayBar dayBar(int month, int day, int minutes) {
  DayBar bar;
  bar.x = monthColumnOffset(month) + 1350 + 45 * day;
  bar.base = monthBarBase(month);
  int h = kBarTwipsPerMinute * minutes;
  if (h > kTableHeight) {
    bar.cyanTop = bar.base - kTableHeight;
    h -= kTableHeight;
  }
  bar.blueTop = bar.base - h;
  return bar;
}

int roundedAverage(int total, int days) {
  const int q = total / days;
  const int twiceRest = 2 * (total % days);
  if (twiceRest > days || (twiceRest == days && q % 2 != 0)) return q + 1;
  return q;
}

namespace {
std::string hoursMinutes(int minutes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
  return buf;
}
}  // namespace

StatisticsLine statisticsLine(int total, int activeDays) {
  StatisticsLine s;
  s.total = hoursMinutes(total);
  s.days = "   " + std::to_string(activeDays);
  s.average = "   " + hoursMinutes(roundedAverage(total, activeDays));
  s.lineHeight = 4.0 * total / activeDays;
  return s;
}

TextPos statisticsPosition(int month) {
  const int spalte = (month - 1) % 6 + 1;
  const int zeile = (month - 1) / 6;
  return {spalte * 100 * kDiaRaster, 765 + zeile * 248 * kDiaRaster};
}

double titleX(double windowWidth, int characters) {
  return windowWidth / 2 - 60.0 * characters - 345;
}

int monthNameX(int month, int characters) {
  return monthColumnOffset(month) + 2025 - 60 * characters;
}

int characterCount(const std::string& utf8) {
  int n = 0;
  for (const char ch : utf8) {
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string yearTotalCaption(int minutes) {
  return "Jahressumme = " + std::to_string(minutes / 60) + " Std " + std::to_string(minutes % 60) + " Min ";
}

void YearReader::startYear(const std::string& path, int year) {
  file_.reset();
  path_ = path;
  year_ = year;
  triedOpen_ = false;
  missing_ = false;
  failure_.clear();
}

bool YearReader::openIfNeeded() {
  if (file_) return true;
  if (triedOpen_) return false;  // one attempt per year read: a failure is not repeated per month
  triedOpen_ = true;
  // Never created here: a year without a file reads as empty.
  if (!files_.exists(path_)) {
    missing_ = true;
    return false;
  }
  IoStatus st;
  file_ = files_.openForReading(path_, st);
  if (!file_ && failure_.empty()) failure_ = st.error;
  return file_ != nullptr;
}

bool YearReader::readDayBlock(int dayOfYear, DayBlock& block) {
  const IoStatus st = readDay(*file_, dayOfYear, block);
  if (!st && failure_.empty()) failure_ = st.error;
  return static_cast<bool>(st);
}

}  // namespace brv
