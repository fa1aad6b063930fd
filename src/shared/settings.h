#pragma once
// Program-wide values every window uses: title, version, program directory and the calendar tables.

#include <array>
#include <string>
#include <string_view>

namespace brv {

// Weekday abbreviations indexed by (weekday number mod 7), weekday 1 = Sunday .. 7 = Saturday,
// so index 0 is Saturday.
inline constexpr std::array<std::string_view, 7> kTagName = {"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"};

// Upper-case month names indexed by month number; index 0 is a placeholder.
inline constexpr std::array<std::string_view, 13> kMonatName = {
    "Null", "JANUAR", "FEBRUAR",   "MÄRZ",    "APRIL",    "MAI",     "JUNI",
    "JULI", "AUGUST", "SEPTEMBER", "OKTOBER", "NOVEMBER", "DEZEMBER"};

// Days per month of a common year; index 0 holds February of a leap year.
inline constexpr std::array<int, 13> kMonatTage = {29, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct ProgramSettings {
  std::string ProgTitel;
  std::string ProgVersion;
  std::string ProgPfad;  // program directory, always with exactly one closing '/'
  std::array<std::string, 7> TagName;
  std::array<std::string, 13> MonatName;
  std::array<int, 13> MonatTage{};
};

// The one program-wide instance, written only by Var_Setzen.
ProgramSettings& Var_Deklar();

// Fills every program-wide value; exeDir is the directory that holds the executable.
// Filling twice gives the same values.
void Var_Setzen(std::string_view exeDir);

// The program directory with one closing slash added unless it already ends in one.
std::string progPfadFrom(std::string_view exeDir);

}  // namespace brv
