#include "shared/year_log.h"

#include <cctype>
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

bool isYearFileName(std::string_view name) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return name.size() == 11 && name.starts_with("Brvo_") && name.ends_with(".log") && digit(name[5]) &&
         digit(name[6]);
}

namespace {

// "Brvo_NN.log.XXXXXX": the temporary name createZeroFile gives a year file while it builds it.
bool isUnfinishedYearFile(std::string_view name) {
  constexpr std::string_view head = "Brvo_";
  constexpr std::string_view log = ".log.";
  if (name.size() != head.size() + 2 + log.size() + 6) return false;
  if (name.substr(0, head.size()) != head || name.substr(head.size() + 2, log.size()) != log) return false;
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (!digit(name[head.size()]) || !digit(name[head.size() + 1])) return false;
  for (char c : name.substr(name.size() - 6))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::vector<std::string> removeUnfinishedYearFiles(FileSystem& fs, const std::string& progPfad) {
  std::vector<std::string> removed;
  const std::string dir = progPfad.empty() ? std::string(".") : progPfad;
  for (const std::string& name : fs.entryNames(dir)) {
    if (!isUnfinishedYearFile(name)) continue;
    if (fs.removeFile(progPfad + name)) removed.push_back(name);
  }
  return removed;
}

IoStatus readDay(ReadableFile& file, int dayOfYear, DayBlock& out) {
  return file.read(dayOffset(dayOfYear), std::span<std::uint8_t>(out));
}

}  // namespace brv
