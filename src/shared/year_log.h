#pragma once
// The year log file: one byte per minute of a calendar year, no header.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/file_system.h"

namespace brv {

inline constexpr std::uint64_t kYearFileSize = 555'555;  // 5005 blocks of 111 bytes
inline constexpr int kMinutesPerDay = 1440;

using DayBlock = std::array<std::uint8_t, kMinutesPerDay>;

// progPfad + "Brvo_" + last two digits of the year + ".log".
std::string Jahresdatei(std::string_view progPfad, int year);

// The years a file name tells without doubt: its two digits name one year of 2000 to 2099. Any
// other year reads the file of the year of the same two digits in that century.
inline constexpr int kJahresdateiErstesJahr = 2000;
inline constexpr int kJahresdateiLetztesJahr = 2099;

// A name as Jahresdatei gives it: "Brvo_" + two digits + ".log".
bool isYearFileName(std::string_view name);

// Byte offset of the first minute of day `dayOfYear` (1 = 1 January).
inline constexpr std::uint64_t dayOffset(int dayOfYear) {
  return static_cast<std::uint64_t>(dayOfYear - 1) * kMinutesPerDay;
}

// Writes one minute: creates the file (555,555 zero bytes) if it does not exist, then ORs the
// flags into the byte at `offset`.
IoStatus writeMinute(FileSystem& fs, const std::string& path, std::uint64_t offset, std::uint8_t flags);

// Removes what a creation of a year file left behind when its process died before it was done:
// entries of `progPfad` named like a year file plus "." and six letters or digits. Call it only
// while no other process can be creating a year file there (the program holds its instance lock).
// Returns the names removed.
std::vector<std::string> removeUnfinishedYearFiles(FileSystem& fs, const std::string& progPfad);

// Reads the 1440 bytes of day `dayOfYear` from an open file.
IoStatus readDay(ReadableFile& file, int dayOfYear, DayBlock& out);

}  // namespace brv
