#pragma once
// The user's working-time settings: the shortest break and the hours owed per weekday, in the
// section [Arbeitszeit] of the small INI file $XDG_CONFIG_HOME/brenvolat/brenvolat.ini:
//
//   [Arbeitszeit]
//   Pause=15      ; minutes without input from which a gap is a break (1 to 1440)
//   Soll=8:00     ; hours owed Monday to Friday, H:MM
//   Fr=6:00       ; one weekday's own Soll: Mo Di Mi Do Fr Sa So; empty: that day owes nothing
//
// Weekday keys win over Soll whatever their order; an empty value means the default (Pause) or no
// Soll. Keys and section names are matched without regard to case; lines starting with ';' or '#'
// are comments; other sections belong to other parts of the program and are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"

namespace brv {

struct ArbeitszeitSettings {
  ArbeitszeitRule rule;               // the file's values, the default in place of each bad one
  std::vector<std::string> problems;  // German, one per bad line; empty when all is well
};

// Where the settings file lies: $XDG_CONFIG_HOME/brenvolat/brenvolat.ini, or
// $HOME/.config/brenvolat/brenvolat.ini when XDG_CONFIG_HOME is unset, empty or not an absolute
// path. Empty when neither gives a folder. The first form takes the two variables' values (null:
// unset); the second reads them from the environment.
std::string arbeitszeitSettingsPath(const char* xdgConfigHome, const char* home);
std::string arbeitszeitSettingsPath();

// Reads the settings from the text of a file; `fileName` only names it in the problems.
ArbeitszeitSettings parseArbeitszeitSettings(std::string_view text, std::string_view fileName);

// Reads the settings file `path`. A file that does not exist (or an empty path) gives the defaults
// without a problem; one that cannot be read gives the defaults and a problem.
ArbeitszeitSettings readArbeitszeitSettings(const std::string& path);

// The value forms, shared by the file and the report command's options. Each returns true and sets
// `minutes`, or returns false; the matching *Problem function then says in German what is wrong with
// `value` given for `name` ("Pause", "--pause", ...).
bool parsePauseValue(std::string_view value, int& minutes);  // whole minutes, 1 to 1440
bool parseSollValue(std::string_view value, int& minutes);   // H:MM or HH:MM, 0:00 to 24:00
std::string pauseProblem(std::string_view name, std::string_view value);
std::string sollProblem(std::string_view name, std::string_view value);

}  // namespace brv
