#include "shared/year_log.h"

#include <cstdio>

namespace brv {

std::string Jahresdatei(std::string_view progPfad, int year) {
  int yy = year % 100;
  if (yy < 0) yy += 100;
  char name[16];
  std::snprintf(name, sizeof name, "Brvo_%02d.log", yy);
  return std::string(progPfad) + name;
}

IoStatus writeMinute(FileSystem& fs, const std::string& path, std::uint64_t offset, std::uint8_t flags) {
  if (!fs.exists(path)) {
    if (IoStatus st = fs.createZeroFile(path, kYearFileSize); !st) return st;
  }
  return fs.orByte(path, offset, flags);
}

IoStatus readDay(ReadableFile& file, int dayOfYear, DayBlock& out) {
  return file.read(dayOffset(dayOfYear), std::span<std::uint8_t>(out));
}

}  // namespace brv
