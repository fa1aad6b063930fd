#include "shared/autostart.h"

#include <vector>

#include "shared/about.h"

namespace brv {
namespace {

// The largest desktop entry read; ours are well under 1 KiB.
constexpr std::size_t kMaxEntryBytes = 64 * 1024;

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
  }
  return lines;
}

// Calls `each(key, value)` for every key line of the [Desktop Entry] group.
template <class Each>
void eachMainKey(std::string_view text, Each each) {
  bool main = false;
  for (std::string_view line : linesOf(text)) {
    line = trimmed(line);
    if (line.starts_with('[')) {
      main = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!main || line.starts_with('#') || eq == std::string_view::npos) continue;
    each(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)));
  }
}

bool absolute(const char* path) {
  return path && path[0] == '/';
}

std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The system entry `text` as the user's entry that hides it: the same lines without the keys that
// switch it, and Hidden=true at the head of its [Desktop Entry] group.
std::string hidingEntry(std::string_view text) {
  std::string out;
  bool main = false, hidden = false;
  for (std::string_view line : linesOf(text)) {
    const std::string_view t = trimmed(line);
    if (t.starts_with('[')) main = t == "[Desktop Entry]";
    const std::size_t eq = t.find('=');
    if (main && eq != std::string_view::npos) {
      const std::string_view key = trimmed(t.substr(0, eq));
      if (key == "Hidden" || key == "X-GNOME-Autostart-enabled") continue;
    }
    out += std::string(line) + "\n";
    if (main && !hidden && t == "[Desktop Entry]") {
      out += "Hidden=true\n";
      hidden = true;
    }
  }
  if (!hidden) out = "[Desktop Entry]\nType=Application\nName=Brenvolat\nHidden=true\n";
  return out;
}

}  // namespace

AutostartPaths autostartPaths(FileSystem& files, const char* xdgConfigHome, const char* xdgConfigDirs,
                              const char* home, std::string_view appId) {
  AutostartPaths p;
  const std::string name = "autostart/" + std::string(appId) + ".desktop";
  if (absolute(xdgConfigHome)) {
    p.user = withSlash(xdgConfigHome) + name;
  } else if (home && home[0] != '\0') {
    p.user = withSlash(home) + ".config/" + name;
  }
  std::string_view dirs = xdgConfigDirs && xdgConfigDirs[0] != '\0' ? xdgConfigDirs : "/etc/xdg";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    if (dir.empty() || dir.front() != '/') continue;
    if (files.exists(withSlash(dir) + name)) {
      p.system = withSlash(dir) + name;
      break;
    }
  }
  return p;
}

bool desktopEntryStarts(std::string_view text) {
  bool starts = true;
  eachMainKey(text, [&](std::string_view key, std::string_view value) {
    if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
      starts = false;
  });
  return starts;
}

namespace {

// An entry that stands and starts the program; one that cannot be read starts nothing.
bool entryStarts(FileSystem& files, const std::string& path, std::string* text = nullptr) {
  if (path.empty() || !files.exists(path)) return false;
  std::string content;
  if (!files.readTextFile(path, kMaxEntryBytes, content)) return false;
  if (text) *text = content;
  return desktopEntryStarts(content);
}

}  // namespace

bool autostartOn(FileSystem& files, const AutostartPaths& paths) {
  if (!paths.user.empty() && files.exists(paths.user)) return entryStarts(files, paths.user);
  return entryStarts(files, paths.system);
}

AutostartChange autostartChange(FileSystem& files, const AutostartPaths& paths, bool on,
                                std::string_view programPath) {
  using Action = AutostartChange::Action;
  if (paths.user.empty() || autostartOn(files, paths) == on) return {};
  std::string systemText;
  const bool systemStarts = entryStarts(files, paths.system, &systemText);
  if (on)
    return systemStarts ? AutostartChange{Action::Remove, {}}
                        : AutostartChange{Action::Write, autostartEntry(programPath)};
  return systemStarts ? AutostartChange{Action::Write, hidingEntry(systemText)}
                      : AutostartChange{Action::Remove, {}};
}

std::string autostartEntry(std::string_view programPath) {
  // The Exec argument quoted as scripts/install.sh quotes it: in double quotes with " ` $ \ escaped,
  // every backslash then doubled for the string value, and % written as %%.
  std::string quoted;
  for (char c : programPath) {
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '\\') quoted += "\\\\\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Brenvolat\n"
         "GenericName=Aktivitätsaufzeichnung\n"
         "Comment=Zeichnet für jede Minute auf, ob der Computer an war, ob Tastatur oder Maus benutzt wurden "
         "und ob eine Internetverbindung bestand\n"
         "Exec=\"" +
         quoted +
         "\"\n"
         "Icon=" +
         std::string(kApplicationId) +
         "\n"
         "Terminal=false\n"
         "Categories=Utility;\n"
         "Keywords=Zeit;Aktivität;Arbeitszeit;Online;\n"
         "StartupNotify=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace brv
