#pragma once
// Starting with the desktop session: which autostart entries stand where, whether they start the
// program, and what switching it on or off changes (the freedesktop autostart rules).
//
// A user's entry $XDG_CONFIG_HOME/autostart/ID.desktop wins over a system entry of the same name in
// the first folder of $XDG_CONFIG_DIRS (default /etc/xdg) that has one; an entry with Hidden=true
// (or GNOME's X-GNOME-Autostart-enabled=false) starts nothing. The Debian package brings the system
// entry, so there switching off writes the user's own entry with Hidden=true, and switching on
// removes it again. A `make install` writes only the user's entry (scripts/install.sh); there
// switching on writes that entry, with the same content, and switching off removes it. What is
// shown is read from the files as they are, never remembered.

#include <string>
#include <string_view>

#include "shared/file_system.h"

namespace brv {

struct AutostartPaths {
  std::string user;    // $XDG_CONFIG_HOME/autostart/ID.desktop (empty without a home)
  std::string system;  // the system entry that stands, or empty when there is none
};

// The two entries' paths for the application ID `appId`; each variable null when unset. Relative
// paths in the variables are ignored, as the freedesktop rules ask.
AutostartPaths autostartPaths(FileSystem& files, const char* xdgConfigHome, const char* xdgConfigDirs,
                              const char* home, std::string_view appId);

// True when the desktop entry `text` starts its program: not Hidden=true and not
// X-GNOME-Autostart-enabled=false in its [Desktop Entry] group.
bool desktopEntryStarts(std::string_view text);

// Whether the program starts with the session now: the user's entry when it stands, else the
// system entry.
bool autostartOn(FileSystem& files, const AutostartPaths& paths);

// What switching to `on` does to the user's entry.
struct AutostartChange {
  enum class Action { Keep, Write, Remove } action = Action::Keep;
  std::string content;  // what to write, with Write
};
// `programPath`: the running program's file, for the Exec line of a written entry.
AutostartChange autostartChange(FileSystem& files, const AutostartPaths& paths, bool on,
                                std::string_view programPath);

// The autostart entry `make install` writes for the program at `programPath`.
std::string autostartEntry(std::string_view programPath);

}  // namespace brv
