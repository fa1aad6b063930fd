#pragma once
// Program-wide values every window uses: title, version, program directory and the calendar tables.

#include <array>
#include <string>
#include <string_view>

namespace brv {

// Days per month of a common year; index 0 holds February of a leap year.
inline constexpr std::array<int, 13> kMonatTage = {29, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct ProgramSettings {
  std::string ProgTitel;
  std::string ProgVersion;
  std::string ProgPfad;  // folder of the year log files (datenOrdner), always with exactly one closing '/'
  std::array<std::string, 7> TagName;     // weekday names (calendar.h) by weekday number mod 7: "Sa", "So" ..
  std::array<std::string, 13> MonatName;  // upper-case month names, 1 = "JANUAR"; index 0 "Null"
  std::array<int, 13> MonatTage{};
};

// The one program-wide instance, written only by Var_Setzen.
ProgramSettings& Var_Deklar();

// Fills every program-wide value; exeDir is the folder of the year log files: the directory that
// holds the executable, or for a packaged program the one datenOrdner names.
// Filling twice gives the same values.
void Var_Setzen(std::string_view exeDir);

// The program directory with one closing slash added unless it already ends in one.
std::string progPfadFrom(std::string_view exeDir);

// What decides where the year log files live.
struct DataFolderInput {
  std::string_view exeDir;          // folder of the executable
  bool exeDirWritable = false;      // the user may create files there
  std::string_view xdgDataHome;     // $XDG_DATA_HOME; honoured only as an absolute path
  std::string_view home;            // $HOME, or the account's home when HOME is unset
  bool exeDirHasYearFiles = false;  // exeDir holds an entry named like a year file (Brvo_NN.log)
};

// The folder of the year log files, with one closing slash. A program built from source or
// installed for one user keeps them beside itself; a program under /usr (installed as a package)
// keeps them in $XDG_DATA_HOME/brenvolat/ (~/.local/share/brenvolat/), so every user records into a
// folder of their own and nothing is written under /usr, not even by root. A folder outside /usr
// that the user may not write is passed over for that folder too, but only while it holds no year
// file: where the history already lies the program records on, and a folder it cannot write (read-
// only, full) is a write failure it tells and outlasts, never a reason to start a second history
// elsewhere. Empty when the per-user folder is needed but no home is known.
std::string datenOrdner(const DataFolderInput& in);

// The folder holds an entry named like a year file ("Brvo_" + two digits + ".log").
bool holdsYearFiles(std::string_view dir);

// datenOrdner for the running process: reads XDG_DATA_HOME and HOME (the account's home when
// HOME is unset or not absolute), whether the user may write into exeDir and whether it holds
// year files.
std::string datenOrdnerFuer(std::string_view exeDir);

// Creates a missing folder and its missing parents with mode 0700 (a folder that exists is left
// as it is). Returns an empty string, or the German reason it failed.
std::string ensurePrivateFolder(const std::string& folder);

}  // namespace brv
