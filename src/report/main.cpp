// brenvolat-report: the recorded time (or the working time) of a day, week, month or year as a German
// table, CSV or JSON on stdout, or with --output in a file (the working time also as a spreadsheet
// file). Reads the year log files of one or more folders and the user's settings file; writes no
// file but the one --output names, whole or not at all (FileSystem::replaceUserFile). Exit status 0 when the
// report is written, 2 on bad arguments, a bad settings file, a missing folder or a file that cannot be read.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/zeitblatt.h"
#include "posixfs/posix_file_system.h"
#include "report/report.h"
#include "shared/settings.h"

namespace {

namespace fs = std::filesystem;
namespace rep = brv::report;

constexpr int kExitOk = 0;
constexpr int kExitError = 2;

void say(std::string_view text) {
  std::cerr << rep::kCommandName << ": " << text << "\n";
}

int failWith(std::string_view text) {
  say(text);
  return kExitError;
}

brv::LocalDateTime localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The program's folder holds year log files or the recorder itself.
bool isProgramFolder(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(dir / "brenvolat", ec) || brv::holdsYearFiles(dir.string());
}

// Without --dir: the folder the program records into (datenOrdnerFuer: the per-user folder for a
// package, or for a program folder that holds no year file and cannot be written), else the folder
// of this executable when it is the program's folder, else the current one. So a program folder
// with year files is read even while it is read-only, as the program keeps recording there.
std::string defaultFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::string data = brv::datenOrdnerFuer(exe.parent_path().string());
    if (!data.empty() && data != brv::progPfadFrom(exe.parent_path().string())) return data;
  }
  if (!ec && isProgramFolder(exe.parent_path())) return exe.parent_path().string();
  const fs::path current = fs::current_path(ec);
  return ec ? std::string(".") : current.string();
}

int run(const std::vector<std::string_view>& args) {
  const rep::ParsedArguments parsed = rep::parseArguments(args, localNow());
  if (!parsed.ok) {
    say(parsed.error);
    std::cerr << "Hilfe: " << rep::kCommandName << " --help\n";
    return kExitError;
  }
  const rep::Options& o = parsed.options;
  if (o.help) {
    std::cout << rep::usageText();
    std::cout.flush();
    return std::cout ? kExitOk : kExitError;
  }

  // Each folder must exist; a folder named twice, under any name, is read once.
  std::vector<std::string> folders;
  std::vector<std::pair<dev_t, ino_t>> seen;
  for (const std::string& folder : o.dirs.empty() ? std::vector<std::string>{defaultFolder()} : o.dirs) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return failWith("Den Ordner " + folder + " gibt es nicht.");
      return failWith("Kann den Ordner " + folder + " nicht öffnen: " + std::strerror(errno));
    }
    if (!S_ISDIR(st.st_mode)) return failWith(folder + " ist kein Ordner.");
    if (std::find(seen.begin(), seen.end(), std::pair{st.st_dev, st.st_ino}) != seen.end()) continue;
    seen.emplace_back(st.st_dev, st.st_ino);
    folders.push_back(brv::progPfadFrom(folder));
  }

  const bool workingTime =
      o.mode == rep::ReportMode::Arbeitszeit || o.mode == rep::ReportMode::ArbeitszeitJeMonat;
  brv::ArbeitszeitSettings settings;
  if (workingTime) {
    settings = brv::readArbeitszeitSettings(brv::arbeitszeitSettingsPath());
    if (!settings.problems.empty()) {
      for (const std::string& p : settings.problems) say(p);
      return kExitError;
    }
    if (o.pause) settings.rule.pause = *o.pause;
    if (o.soll)
      for (std::size_t d = 0; d < 5; ++d) settings.rule.soll[d] = *o.soll;
    if (o.bundesland) settings.bundesland = o.bundesland;
  }
  rep::ReportInputs inputs;
  inputs.rule = settings.rule;

  brv::PosixFileSystem files;
  rep::PeriodData data;
  std::string error;
  if (!rep::loadPeriod(files, folders, o.period, data, error)) return failWith(error);
  for (const std::string& note : data.notes) say(note);

  if (workingTime) {
    // The time sheet: the entries files of every folder, the balance since Saldo_ab, the holidays.
    const brv::LocalDateTime now = localNow();
    const auto today = std::chrono::sys_days{std::chrono::year{now.year} /
                                             std::chrono::month{static_cast<unsigned>(now.month)} /
                                             std::chrono::day{static_cast<unsigned>(now.day)}};
    inputs.sheet.emplace();
    if (!brv::readZeitblatt(files, folders, settings, o.period.first, o.period.last, today, *inputs.sheet,
                            error))
      return failWith(error);
    for (const std::string& note : inputs.sheet->notes) say(note);
  }

  // CSV has no place for a note: the one about the balance goes to stderr.
  if (o.mode == rep::ReportMode::Arbeitszeit && o.format == rep::Format::Csv && inputs.rule.hasSoll())
    say(std::string("Hinweis: ") +
        std::string(inputs.sheet->inForce ? brv::kZeitblattNote : rep::kSaldoNote));
  if (o.output.empty()) {
    rep::writeReport(std::cout, o.mode, o.form(), data, inputs);
    std::cout.flush();
    if (!std::cout) return failWith("Kann den Bericht nicht ausgeben.");
    return kExitOk;
  }
  std::string bytes;
  if (o.xlsx) {
    if (!rep::arbeitszeitXlsx(data, inputs, bytes, error))
      return failWith("Kann die Tabellendatei nicht erstellen: " + error);
  } else {
    std::ostringstream text;
    rep::writeReport(text, o.mode, o.form(), data, inputs);
    bytes = text.str();
  }
  if (const brv::IoStatus st = files.replaceUserFile(o.output, bytes); !st)
    return failWith("Kann den Bericht nicht in " + o.output + " schreiben: " + st.error);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    return run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    return failWith(std::string("Unerwarteter Fehler: ") + e.what());
  }
}
