#include "shared/settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "shared/calendar.h"
#include "shared/year_log.h"

namespace brv {

ProgramSettings& Var_Deklar() {
  static ProgramSettings settings;
  return settings;
}

std::string progPfadFrom(std::string_view exeDir) {
  std::string path(exeDir);
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

namespace {

bool isAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

// The path itself or one of its parents is /usr.
bool underUsr(std::string_view dir) {
  return dir == "/usr" || dir.starts_with("/usr/");
}

}  // namespace

std::string datenOrdner(const DataFolderInput& in) {
  if (!underUsr(in.exeDir) && (in.exeDirWritable || in.exeDirHasYearFiles)) return progPfadFrom(in.exeDir);
  std::string base;
  if (isAbsolute(in.xdgDataHome)) {
    base = std::string(in.xdgDataHome);
  } else if (isAbsolute(in.home)) {
    base = progPfadFrom(in.home) + ".local/share";
  } else {
    return {};
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return progPfadFrom(base) + "brenvolat/";
}

bool holdsYearFiles(std::string_view dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::directory_iterator(fs::path(dir), ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (isYearFileName(it->path().filename().string())) return true;
  return false;
}

std::string datenOrdnerFuer(std::string_view exeDir) {
  const std::string dir(exeDir);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string home;
  if (const char* h = std::getenv("HOME"); h && isAbsolute(h)) {
    home = h;
  } else {
    struct passwd pw {};
    struct passwd* result = nullptr;
    std::vector<char> store(4096);
    if (getpwuid_r(geteuid(), &pw, store.data(), store.size(), &result) == 0 && result && result->pw_dir)
      home = result->pw_dir;
  }
  return datenOrdner({dir, ::access(dir.c_str(), W_OK) == 0, xdg ? xdg : "", home, holdsYearFiles(dir)});
}

std::string ensurePrivateFolder(const std::string& folder) {
  // Each missing folder from the top down, so the parents get 0700 too.
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    const std::string part = folder.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return "Der Ordner " + part + " lässt sich nicht anlegen: " + std::strerror(errno);
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return folder + " ist kein Ordner.";
  return {};
}

void Var_Setzen(std::string_view exeDir) {
  ProgramSettings& s = Var_Deklar();
  s.ProgTitel = "Brenvolat ";
  s.ProgVersion = "4.3.23";
  s.ProgPfad = progPfadFrom(exeDir);
  for (std::size_t i = 0; i < s.TagName.size(); ++i)
    s.TagName[i] = std::string(germanWeekdayName(static_cast<int>(i)));
  s.MonatName[0] = "Null";
  for (int m = 1; m <= 12; ++m) s.MonatName[static_cast<std::size_t>(m)] = germanMonthNameUpper(m);
  s.MonatTage = kMonatTage;
}

}  // namespace brv
