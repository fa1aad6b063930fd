// brenvolat-report run as a process on small prepared year files: its output in each format, its
// notes and its exit status. The outputs of a month are compared with the files in golden/; to
// rewrite them after a deliberate change, run with BRV_UPDATE_GOLDEN=1 and review the difference.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/arbeitszeit_table.h"
#include "evaluation/zeitblatt.h"
#include "fixtures/zeitblatt_fixture.h"
#include "posixfs/posix_file_system.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

extern char** environ;

namespace brv {
namespace {

namespace fs = std::filesystem;

const fs::path kExe = BRV_REPORT_EXE;
const fs::path kGolden = BRV_GOLDEN_DIR;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
  int status = -1;  // exit status, -1 when the process did not end normally
  std::string out;
  std::string err;
};

// Runs `exe` with `args` in the folder `cwd`; stdout and stderr go to files in `scratch`.
Outcome runIn(const fs::path& exe, const std::vector<std::string>& args, const fs::path& cwd,
              const fs::path& scratch) {
  const fs::path outFile = scratch / "stdout", errFile = scratch / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<std::string> argv{exe.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_t pid = 0;
  Outcome r;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return r;
  // A command that hangs (reading a FIFO, say) is killed after 30 seconds and counts as failed.
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t ended = 0;
  while ((ended = waitpid(pid, &wstatus, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      r.err = "(killed after 30 seconds)";
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  r.out = readText(outFile);
  r.err = readText(errFile);
  return r;
}

constexpr int hm(int h, int m) {
  return h * 60 + m;
}

class ReportProcess : public ::testing::Test {
 protected:
  fs::path root, data, scratch;

  void SetUp() override {
    char tmpl[] = "/tmp/brv-report-test.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root = tmpl;
    data = root / "data";
    scratch = root / "scratch";
    fs::create_directory(data);
    fs::create_directory(scratch);
    // The command reads the user's settings file; never the real one of whoever runs the tests.
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root); }

  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", data.string()});
    return runIn(kExe, args, scratch, scratch);
  }

  // A year file in `data` of `size` zero bytes with bytes at (month, day, minute of day).
  void writeYear(int year, std::initializer_list<std::tuple<int, int, int, std::uint8_t>> bytes,
                 std::size_t size = kYearFileSize) {
    writeYearIn(data, year, bytes, size);
  }
  static void writeYearIn(const fs::path& dir, int year,
                          std::initializer_list<std::tuple<int, int, int, std::uint8_t>> bytes,
                          std::size_t size = kYearFileSize) {
    std::vector<char> content(size, 0);
    for (auto [month, day, minute, value] : bytes)
      content.at(dayOffset(dayOfYear(year, month, day)) + static_cast<std::size_t>(minute)) =
          static_cast<char>(value);
    std::ofstream(Jahresdatei(dir.string() + "/", year), std::ios::binary)
        .write(content.data(), content.size());
  }

  // Sets minutes `from` to `to` (both included) of a day of an existing year file in `dir`.
  static void fill(const fs::path& dir, int year, int month, int day, int from, int to, std::uint8_t value) {
    std::fstream f(Jahresdatei(dir.string() + "/", year), std::ios::binary | std::ios::in | std::ios::out);
    const std::string run(static_cast<std::size_t>(to - from + 1), static_cast<char>(value));
    f.seekp(
        static_cast<std::streamoff>(dayOffset(dayOfYear(year, month, day)) + static_cast<std::size_t>(from)));
    f.write(run.data(), static_cast<std::streamsize>(run.size()));
  }

  // A week (2026-W10) as the working-time rule sees it: Monday input 08:03-11:59 and 12:45-16:46,
  // Tuesday the computer on without input, Wednesday 09:00-17:29 with a gap of 14 minutes, Saturday
  // input of unknown kind 10:00-11:59, Sunday 23:30 up to midnight.
  void writeWorkWeek(const fs::path& dir) {
    writeYearIn(dir, 2026, {});
    fill(dir, 2026, 3, 2, hm(8, 3), hm(11, 59), PcAn | Taste | Online);
    fill(dir, 2026, 3, 2, hm(12, 45), hm(16, 46), PcAn | Maus | Online);
    fill(dir, 2026, 3, 3, hm(8, 0), hm(16, 0), PcAn | Online);
    fill(dir, 2026, 3, 4, hm(9, 0), hm(11, 59), PcAn | Taste);
    fill(dir, 2026, 3, 4, hm(12, 14), hm(17, 29), PcAn | Taste);
    fill(dir, 2026, 3, 7, hm(10, 0), hm(11, 59), PcAn | Eingabe);
    fill(dir, 2026, 3, 8, hm(23, 30), hm(23, 59), PcAn | Maus);
  }

  void writeSettings(const std::string& text) {
    fs::create_directories(root / "config/brenvolat");
    std::ofstream(root / "config/brenvolat/brenvolat.ini") << text;
  }

  // February 2026: pairs on the 2nd, key and online without the computer on on the 3rd (counts
  // nothing, as in the month chart), computer and mouse from 08:00 to 18:04 on the 9th, every flag
  // all day on the 28th.
  void writeFebruary() {
    constexpr std::uint8_t all = PcAn | Taste | Maus | Online;
    writeYear(
        2026,
        {{2, 2, 0, all}, {2, 2, 1, all}, {2, 2, 2, all}, {2, 2, 5, Online}, {2, 3, 100, Taste | Online}});
    std::fstream f(data / "Brvo_26.log", std::ios::binary | std::ios::in | std::ios::out);
    const std::string on(605, static_cast<char>(PcAn | Maus));
    f.seekp(static_cast<std::streamoff>(dayOffset(dayOfYear(2026, 2, 9)) + 8 * 60));
    f.write(on.data(), static_cast<std::streamsize>(on.size()));
    const std::string full(1440, static_cast<char>(all));
    f.seekp(static_cast<std::streamoff>(dayOffset(dayOfYear(2026, 2, 28))));
    f.write(full.data(), static_cast<std::streamsize>(full.size()));
  }

  void expectGolden(const Outcome& r, const std::string& name) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const fs::path golden = kGolden / name;
    if (std::getenv("BRV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << r.out;
    EXPECT_EQ(r.out, readText(golden)) << "golden file " << golden;
  }

  std::vector<std::string> dataFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ReportProcess, MonthInEachFormat) {
  writeFebruary();
  expectGolden(run({"--month", "2026-02"}), "month_2026-02.txt");
  expectGolden(run({"--month", "2026-02", "--format", "csv"}), "month_2026-02.csv");
  expectGolden(run({"--month=2026-02", "--format=json"}), "month_2026-02.json");
  EXPECT_EQ(dataFiles(), std::vector<std::string>{"Brvo_26.log"});
}

TEST_F(ReportProcess, WeekAcrossNewYearFromTwoFiles) {
  writeYear(2025, {{12, 29, 0, PcAn}, {12, 31, 1439, PcAn | Taste | Online}});
  writeYear(2026, {{1, 1, 0, PcAn | Maus}, {1, 1, 1, PcAn | Maus}, {1, 4, 1439, PcAn}, {1, 5, 0, PcAn}});
  const Outcome r = run({"--week", "2026-W01", "--format", "csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Datum,PC-an,T+M,Online\r\n"
            "2025-12-29,1,0,0\r\n"
            "2025-12-30,0,0,0\r\n"
            "2025-12-31,1,1,1\r\n"
            "2026-01-01,2,2,0\r\n"
            "2026-01-02,0,0,0\r\n"
            "2026-01-03,0,0,0\r\n"
            "2026-01-04,1,0,0\r\n"
            "Summe,5,3,1\r\n");
}

TEST_F(ReportProcess, MinutesOfADay) {
  writeYear(2026, {{3, 5, 0, PcAn},
                   {3, 5, 845, PcAn | Taste | Online},
                   {3, 5, 846, PcAn | Maus},
                   {3, 5, 847, PcAn | Eingabe | Online},
                   {3, 6, 0, PcAn}});
  const Outcome r = run({"--day", "2026-03-05", "--minutes"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u + 1440u + 2u);
  EXPECT_EQ(lines[0], "Aufgezeichnete Zeit am Do 05.03.2026");
  EXPECT_EQ(lines[2], "Zeit               PC-an   Taste    Maus  Online Eingabe");
  EXPECT_EQ(lines[3], "2026-03-05 00:00       1       0       0       0       0");
  EXPECT_EQ(lines[4], "2026-03-05 00:01       0       0       0       0       0");
  EXPECT_EQ(lines[3 + 845], "2026-03-05 14:05       1       1       0       1       0");
  EXPECT_EQ(lines[3 + 846], "2026-03-05 14:06       1       0       1       0       0");
  EXPECT_EQ(lines[3 + 847], "2026-03-05 14:07       1       0       0       1       1");
  EXPECT_EQ(lines[3 + 1439], "2026-03-05 23:59       0       0       0       0       0");
  EXPECT_EQ(lines[3 + 1441], "Summe               0:04    0:01    0:01    0:02    0:01");

  const Outcome csv = run({"--day", "2026-03-05", "--minutes", "--format", "csv"});
  EXPECT_TRUE(csv.out.starts_with("Zeit,PC-an,Taste,Maus,Online,Eingabe\r\n2026-03-05 00:00,1,0,0,0,0\r\n"))
      << csv.out.substr(0, 80);
  EXPECT_TRUE(csv.out.ends_with("2026-03-05 23:59,0,0,0,0,0\r\nSumme,4,1,1,2,1\r\n"))
      << csv.out.substr(csv.out.size() - 80);

  const Outcome json = run({"--day", "2026-03-05", "--minutes", "--format", "json"});
  EXPECT_NE(json.out.find("\n    {\"zeit\": \"2026-03-05 14:07\", \"pc_an\": 1, \"taste\": 0, \"maus\": 0, "
                          "\"online\": 1, \"eingabe\": 1},\n"),
            std::string::npos)
      << json.out.substr(0, 400);
  EXPECT_TRUE(
      json.out.ends_with("\"eingabe\": 0}\n  ],\n  \"summe\": {\"pc_an\": 4, \"taste\": 1, \"maus\": 1, "
                         "\"online\": 2, \"eingabe\": 1}\n}\n"));

  // The day row counts that minute as key-or-mouse time, as the month window does.
  const Outcome day = run({"--day", "2026-03-05", "--format", "csv"});
  EXPECT_EQ(day.out, "Datum,PC-an,T+M,Online\r\n2026-03-05,4,3,2\r\nSumme,4,3,2\r\n");
}

// --trennzeichen ';' puts semicolons between the fields of every mode's CSV; as no field of these
// modes holds a comma, the rows are the comma rows with each comma a semicolon.
TEST_F(ReportProcess, SemicolonSeparatedCsvInEveryMode) {
  writeWorkWeek(data);
  writeSettings("[Arbeitszeit]\nSoll=8:00\n");
  const std::vector<std::vector<std::string>> modes = {
      {"--week", "2026-W10"}, {"--day", "2026-03-02", "--minutes"}, {"--week", "2026-W10", "--arbeitszeit"}};
  for (std::vector<std::string> args : modes) {
    args.insert(args.end(), {"--format", "csv"});
    const Outcome comma = run(args);
    args.insert(args.end(), {"--trennzeichen", ";"});
    const Outcome semicolon = run(args);
    ASSERT_EQ(comma.status, 0) << comma.err;
    ASSERT_EQ(semicolon.status, 0) << semicolon.err;
    EXPECT_NE(comma.out.find(','), std::string::npos);
    std::string expected = comma.out;
    std::replace(expected.begin(), expected.end(), ',', ';');
    EXPECT_EQ(semicolon.out, expected) << args[0];
    EXPECT_EQ(semicolon.err, comma.err);
  }
}

TEST_F(ReportProcess, MissingYearFileReadsAsNothingRecorded) {
  writeYear(2026, {{1, 2, 10, PcAn}});
  const Outcome r = run({"--week", "2026-W01", "--format", "csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "brenvolat-report: Hinweis: Die Jahresdatei " + data.string() +
                "/Brvo_25.log gibt es nicht; ihre Tage im Zeitraum (2025) gelten als nicht aufgezeichnet.\n");
  EXPECT_TRUE(r.out.starts_with("Datum,PC-an,T+M,Online\r\n2025-12-29,0,0,0\r\n")) << r.out;
  EXPECT_NE(r.out.find("2026-01-02,1,0,0\r\n"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("Summe,1,0,0\r\n"));
  EXPECT_EQ(dataFiles(), std::vector<std::string>{"Brvo_26.log"});  // nothing created
}

TEST_F(ReportProcess, ShortFileReadsItsMissingBytesAsZero) {
  // The file ends after minute 9 of 2 January.
  writeYear(2026, {{1, 2, 0, PcAn}, {1, 2, 9, PcAn | Online}}, 1440 + 10);
  const Outcome r = run({"--month", "2026-01", "--format", "csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("2026-01-02,2,0,1\r\n2026-01-03,0,0,0\r\n"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("Summe,2,0,1\r\n"));
  EXPECT_EQ(fs::file_size(data / "Brvo_26.log"), 1450u);  // not lengthened
}

TEST_F(ReportProcess, BadArgumentsGiveExitStatus2AndAMessage) {
  writeYear(2026, {});
  std::ofstream(root / "a-file") << "x";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "Unbekannte Option \"--bogus\"."},
      {{"-x"}, "Unbekannte Option \"-x\"."},
      {{"2026-02"}, "Unerwartetes Argument \"2026-02\"."},
      {{"--day", "2026-02-30"}, "Den Tag \"2026-02-30\" gibt es nicht."},
      {{"--day", "2026-2-3"}, "Kein Tag in der Form JJJJ-MM-TT: \"2026-2-3\"."},
      {{"--day", "0000-01-01"}, "Das Jahr \"0000-01-01\" gibt es nicht (erlaubt sind 0001 bis 9999)."},
      {{"--week", "2026-W54"}, "Die Woche \"2026-W54\" gibt es nicht: 2026 hat die Wochen 01 bis 53."},
      {{"--week", "2026-01"}, "Keine Woche in der Form JJJJ-Www (etwa 2026-W01): \"2026-01\"."},
      {{"--month", "2026-13"}, "Den Monat \"2026-13\" gibt es nicht."},
      {{"--year", "26"}, "Kein Jahr in der Form JJJJ: \"26\"."},
      {{"--format", "xml"}, "Unbekanntes Format \"xml\" (erlaubt: text, csv, json, xlsx)."},
      {{"--format"}, "Zu --format fehlt der Wert (text, csv, json oder xlsx)."},
      {{"--day="}, "Zu --day fehlt der Wert (JJJJ-MM-TT)."},
      {{"--minutes=1"}, "--minutes nimmt keinen Wert: \"--minutes=1\"."},
      {{"--day", "2026-01-01", "--month", "2026-01"}, "Nur ein Zeitraum ist möglich: --day und --month."},
      {{"--format", "csv", "--format", "json"}, "--format ist mehrfach angegeben."},
      {{"--dir", (root / "nicht-da").string()},
       "Den Ordner " + (root / "nicht-da").string() + " gibt es nicht."},
      {{"--dir", (root / "a-file").string()}, (root / "a-file").string() + " ist kein Ordner."},
      {{"--dir", data.string(), "--dir", (root / "nicht-da").string()},
       "Den Ordner " + (root / "nicht-da").string() + " gibt es nicht."},
      {{"--arbeitszeit", "--pause", "0"},
       "Der Wert \"0\" für --pause ist keine ganze Zahl von 1 bis 1440 (Minuten)."},
      {{"--arbeitszeit", "--pause=1441"},
       "Der Wert \"1441\" für --pause ist keine ganze Zahl von 1 bis 1440 (Minuten)."},
      {{"--arbeitszeit", "--soll", "8"},
       "Der Wert \"8\" für --soll ist keine Dauer in der Form H:MM von 0:00 bis 24:00."},
      {{"--arbeitszeit", "--soll", "7:45", "--soll", "8:00"}, "--soll ist mehrfach angegeben."},
      {{"--arbeitszeit", "--arbeitszeit"}, "--arbeitszeit ist mehrfach angegeben."},
      {{"--arbeitszeit=ja"}, "--arbeitszeit nimmt keinen Wert: \"--arbeitszeit=ja\"."},
      {{"--arbeitszeit", "--minutes"}, "--arbeitszeit und --minutes schließen einander aus."},
      {{"--minutes", "--arbeitszeit"}, "--arbeitszeit und --minutes schließen einander aus."},
      {{"--format", "csv", "--trennzeichen", "|"}, "Unbekanntes Trennzeichen \"|\" (erlaubt: , oder ;)."},
      {{"--format", "csv", "--trennzeichen", ";;"}, "Unbekanntes Trennzeichen \";;\" (erlaubt: , oder ;)."},
      {{"--trennzeichen", ";"}, "--trennzeichen gilt nur zusammen mit --format csv."},
      {{"--format", "json", "--trennzeichen=;"}, "--trennzeichen gilt nur zusammen mit --format csv."},
      {{"--pause", "15"}, "--pause gilt nur zusammen mit --arbeitszeit."},
      {{"--soll", "8:00"}, "--soll gilt nur zusammen mit --arbeitszeit."},
      {{"--arbeitszeit", "--format", "xlsx"},
       "--format xlsx schreibt eine Tabellendatei, nie auf das Terminal oder die Standardausgabe: Bitte "
       "mit --output DATEI angeben."},
      {{"--format", "xlsx", "--output", "a.xlsx"},
       "--format xlsx gilt nur zusammen mit --arbeitszeit (ohne --je-monat)."},
      {{"--arbeitszeit", "--year", "2026", "--je-monat", "--format", "xlsx", "--output", "a.xlsx"},
       "--format xlsx gilt nur zusammen mit --arbeitszeit (ohne --je-monat)."},
      {{"--arbeitszeit", "--format", "xlsx", "--output", "a.xlsx", "--trennzeichen", ";"},
       "--trennzeichen gilt nur zusammen mit --format csv."},
      {{"--output", "a", "--output", "b"}, "--output ist mehrfach angegeben."},
      {{"--output"}, "Zu --output fehlt der Wert (DATEI)."},
  };
  for (const auto& c : cases) {
    // Without --dir in front, so that a --dir of the case is the only one.
    const Outcome r = runIn(kExe, c.args, data, scratch);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_TRUE(r.err.starts_with("brenvolat-report: " + c.message + "\n")) << r.err;
  }
  EXPECT_EQ(dataFiles(), std::vector<std::string>{"Brvo_26.log"});
}

TEST_F(ReportProcess, UnreadableYearFileIsAnErrorWithoutOutput) {
  fs::create_directory(data / "Brvo_26.log");  // exists, but reading it fails
  const Outcome r = run({"--month", "2026-01"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(
      r.err.starts_with("brenvolat-report: Kann die Jahresdatei " + data.string() + "/Brvo_26.log nicht"))
      << r.err;
}

TEST_F(ReportProcess, HelpIsGerman) {
  const Outcome r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with("Aufruf: brenvolat-report [ZEITRAUM]")) << r.out;
  EXPECT_NE(r.out.find("sonst der aktuelle Ordner"), std::string::npos);
  // It tells how the time sheet counts absences: they credit the Soll, they do not stay out of it.
  EXPECT_NE(r.out.find("Urlaub und Krank schreiben das Soll\n                      des Tages gut"),
            std::string::npos);
  EXPECT_EQ(r.out.find("zählen nicht gegen den Saldo"), std::string::npos);
}

// Without --dir the command reads the folder it lies in when that folder holds year files, else the
// current folder.
TEST_F(ReportProcess, DefaultFolder) {
  writeYear(2026, {{1, 1, 0, PcAn}});
  const fs::path prog = root / "prog";
  fs::create_directory(prog);
  fs::copy_file(kExe, prog / "brenvolat-report");
  // The program's folder has no year file and no brenvolat: the current folder (data) is read.
  Outcome r = runIn(prog / "brenvolat-report", {"--year", "2026", "--format", "csv"}, data, scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("Summe,1,0,0\r\n")) << r.err;
  // The program's folder holds a year file: it is read, not the current folder.
  fs::copy_file(data / "Brvo_26.log", prog / "Brvo_26.log");
  {
    std::fstream f(prog / "Brvo_26.log", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(1);
    f.put(static_cast<char>(PcAn));
  }
  r = runIn(prog / "brenvolat-report", {"--year", "2026", "--format", "csv"}, data, scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("Summe,2,0,0\r\n")) << r.err;
}

// Size and an FNV-1a checksum of each file in `dirs`, by path.
std::map<std::string, std::pair<std::uintmax_t, std::uint64_t>> checksums(const std::vector<fs::path>& dirs) {
  std::map<std::string, std::pair<std::uintmax_t, std::uint64_t>> sums;
  for (const fs::path& dir : dirs) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      std::uint64_t h = 14695981039346656037ull;
      for (unsigned char c : readText(e.path())) h = (h ^ c) * 1099511628211ull;
      sums[e.path().string()] = {e.file_size(), h};
    }
  }
  return sums;
}

TEST_F(ReportProcess, WorkingTimeInEachFormat) {
  writeWorkWeek(data);
  writeSettings("[Arbeitszeit]\nSoll=8:00\n");
  expectGolden(run({"--week", "2026-W10", "--arbeitszeit"}), "arbeitszeit_2026-W10.txt");
  expectGolden(run({"--week", "2026-W10", "--arbeitszeit", "--format", "json"}), "arbeitszeit_2026-W10.json");
  // CSV cannot carry the note about the balance; it goes to stderr.
  const Outcome csv = run({"--week", "2026-W10", "--arbeitszeit", "--format", "csv"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "Datum,Beginn,Ende,Pausen,Arbeitszeit,Soll,Saldo\r\n"
            "2026-03-02,08:03,16:47,45,479,480,-1\r\n"
            "2026-03-03,,,,,480,\r\n"
            "2026-03-04,09:00,17:30,0,510,480,30\r\n"
            "2026-03-05,,,,,480,\r\n"
            "2026-03-06,,,,,480,\r\n"
            "2026-03-07,10:00,12:00,0,120,,120\r\n"
            "2026-03-08,23:30,24:00,0,30,,30\r\n"
            "Summe,,,45,1139,960,179\r\n");
  EXPECT_EQ(
      csv.err,
      "brenvolat-report: Hinweis: Der Saldo zählt nur Tage mit Arbeitszeit; Tage ohne Eingabe (Feiertage, "
      "Urlaub, Krankheit) zählen nicht gegen ihn.\n");
}

// In Central European time the report counts real minutes on the two days the clock is changed,
// as the working-time window does: the skipped hour is no break, the doubled hour lasts two.
TEST_F(ReportProcess, WorkingTimeOnTheSummerTimeDaysIsRealTime) {
  writeYear(2026, {});
  fill(data, 2026, 3, 29, hm(1, 0), hm(1, 49), PcAn | Taste);
  fill(data, 2026, 3, 29, hm(3, 0), hm(3, 59), PcAn | Taste);
  fill(data, 2026, 10, 25, 0, hm(3, 59), PcAn | Maus);
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  ::setenv("TZ", "Europe/Berlin", 1);
  const Outcome spring = run({"--day", "2026-03-29", "--arbeitszeit", "--format", "csv"});
  const Outcome autumn = run({"--day", "2026-10-25", "--arbeitszeit", "--format", "csv"});
  if (old)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  EXPECT_EQ(spring.out,
            "Datum,Beginn,Ende,Pausen,Arbeitszeit\r\n2026-03-29,01:00,04:00,0,120\r\nSumme,,,0,120\r\n")
      << spring.err;
  EXPECT_EQ(autumn.out,
            "Datum,Beginn,Ende,Pausen,Arbeitszeit\r\n2026-10-25,00:00,04:00,0,300\r\nSumme,,,0,300\r\n")
      << autumn.err;
}

// Without a settings file: breaks from 15 minutes and no Soll; --pause and --soll override the file.
TEST_F(ReportProcess, WorkingTimeSettingsAndOverrides) {
  writeWorkWeek(data);
  const std::vector<std::string> monday = {"--day", "2026-03-02", "--arbeitszeit", "--format", "csv"};
  const auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), monday.begin(), monday.end());
    return run(extra);
  };
  const struct {
    const char* settings;  // null: no file
    std::vector<std::string> extra;
    std::string out;
  } cases[] = {
      {nullptr,
       {},
       "Datum,Beginn,Ende,Pausen,Arbeitszeit\r\n2026-03-02,08:03,16:47,45,479\r\nSumme,,,45,479\r\n"},
      {"[Arbeitszeit]\nPause=60\n",
       {},
       "Datum,Beginn,Ende,Pausen,Arbeitszeit\r\n2026-03-02,08:03,16:47,0,524\r\nSumme,,,0,524\r\n"},
      {"[Arbeitszeit]\nPause=60\n",
       {"--pause", "15"},
       "Datum,Beginn,Ende,Pausen,Arbeitszeit\r\n2026-03-02,08:03,16:47,45,479\r\nSumme,,,45,479\r\n"},
      {nullptr,
       {"--soll", "7:00"},
       "Datum,Beginn,Ende,Pausen,Arbeitszeit,Soll,Saldo\r\n2026-03-02,08:03,16:47,45,479,420,59\r\nSumme,,,"
       "45,479,420,59\r\n"},
      {"[Arbeitszeit]\nMo=9:00\n",
       {"--soll", "7:00"},
       "Datum,Beginn,Ende,Pausen,Arbeitszeit,Soll,Saldo\r\n2026-03-02,08:03,16:47,45,479,420,59\r\nSumme,,,"
       "45,479,420,59\r\n"},
      {"[Arbeitszeit]\nMo=9:00\n",
       {},
       "Datum,Beginn,Ende,Pausen,Arbeitszeit,Soll,Saldo\r\n2026-03-02,08:03,16:47,45,479,540,-61\r\nSumme,,,"
       "45,479,540,-61\r\n"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root / "config");
    if (c.settings) writeSettings(c.settings);
    const Outcome r = with(c.extra);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << (c.settings ? c.settings : "no file");
  }
}

// A bad value in the settings file ends the working-time report with its German description; the
// day sums do not read the file.
TEST_F(ReportProcess, BadSettingsFileIsAnError) {
  writeWorkWeek(data);
  writeSettings("[Arbeitszeit]\nPause=viertel\nSa=4h\n");
  const std::string file = (root / "config/brenvolat/brenvolat.ini").string();
  Outcome r = run({"--week", "2026-W10", "--arbeitszeit", "--pause", "15"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "brenvolat-report: Einstellungsdatei " + file +
                ", Zeile 2: Der Wert \"viertel\" für Pause ist keine ganze Zahl von 1 bis 1440 (Minuten).\n"
                "brenvolat-report: Einstellungsdatei " +
                file +
                ", Zeile 3: Der Wert \"4h\" für Sa ist keine Dauer in der Form H:MM von 0:00 bis 24:00.\n");
  r = run({"--week", "2026-W10", "--format", "csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// A settings file with lines that would not take effect ends the working-time report with status 2
// and a German message naming file and line; whatever a line holds, stderr stays short and free of
// control characters. What is not a regular file is refused without waiting.
TEST_F(ReportProcess, SettingsThatWouldNotTakeEffectAreAnError) {
  writeWorkWeek(data);
  const std::string file = (root / "config/brenvolat/brenvolat.ini").string();
  const std::string head = "brenvolat-report: Einstellungsdatei " + file;
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Arbeitszeit]\nPause=viertel\n")) utf16 += {c, '\0'};
  const struct {
    const char* what;
    std::string text;
    std::string err;
  } cases[] = {
      {"comment after the header", "[Arbeitszeit] ; meine Werte\nPause=viertel\n",
       head + ", Zeile 2: Der Wert \"viertel\" für Pause ist keine ganze Zahl von 1 bis 1440 (Minuten).\n"},
      {"misspelt section", "[Arbeitzeit]\nSoll=8:00\n",
       head + ", Zeile 1: Unbekannter Abschnitt [Arbeitzeit]; seine Zeilen gelten nicht (bekannt ist nur "
              "[Arbeitszeit]).\n"},
      {"unknown key", "[Arbeitszeit]\nMindestpause=30\n",
       head + ", Zeile 2: Unbekannter Schlüssel \"Mindestpause\" im Abschnitt [Arbeitszeit] (erlaubt: Pause, "
              "Soll, Mo, Di, Mi, Do, Fr, Sa, So, Bundesland, Freie_Tage, Saldo_Start, Saldo_ab, Urlaubstage, "
              "Hinweise, Erinnerungen).\n"},
      {"UTF-16", utf16,
       head + ", Zeile 2: Der Wert \"viertel\" für Pause ist keine ganze Zahl von 1 bis 1440 (Minuten).\n"},
      {"escape sequences in a line of 60 KiB",
       "[Arbeitszeit]\nSoll=\x1b[2J" + std::string(60 * 1024, 'x') + "\n",
       head + ", Zeile 2: Der Wert \"\\x1b[2J" + std::string(36, 'x') +
           "…\" für Soll ist keine Dauer in der Form H:MM von 0:00 bis 24:00.\n"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root / "config");
    writeSettings(c.text);
    const Outcome r = run({"--week", "2026-W10", "--arbeitszeit"});
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }

  // A FIFO in the settings file's place, then in a year file's: refused at once, status 2.
  fs::remove_all(root / "config");
  fs::create_directories(root / "config/brenvolat");
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  Outcome r = run({"--week", "2026-W10", "--arbeitszeit"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "brenvolat-report: Kann die Einstellungsdatei " + file +
                       " nicht lesen: Sie ist eine FIFO (benannte Pipe), keine gewöhnliche Datei.\n");
  fs::remove_all(root / "config");
  fs::remove(data / "Brvo_26.log");
  ASSERT_EQ(::mkfifo((data / "Brvo_26.log").c_str(), 0600), 0);
  r = run({"--week", "2026-W10"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "brenvolat-report: Kann die Jahresdatei " + data.string() +
                       "/Brvo_26.log nicht öffnen: Unter dem Namen steht keine gewöhnliche Datei.\n");
}

// Two computers' folders that overlap for half an hour on 2 March: 08:00-12:29 keys on one, 12:00-16:59
// mouse and online on the other. Every report mode counts each minute once; nothing is written.
TEST_F(ReportProcess, FoldersOfSeveralComputersMergeMinuteByMinute) {
  const fs::path other = root / "other";
  fs::create_directory(other);
  writeYearIn(data, 2026, {});
  writeYearIn(other, 2026, {});
  writeYearIn(other, 2025, {{12, 31, hm(22, 0), PcAn | Taste}});  // only the other computer has 2025
  fill(data, 2026, 3, 2, hm(8, 0), hm(12, 29), PcAn | Taste);
  fill(other, 2026, 3, 2, hm(12, 0), hm(16, 59), PcAn | Maus | Online);
  const auto before = checksums({data, other});
  const auto both = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", data.string(), "--dir", other.string()});
    return runIn(kExe, args, scratch, scratch);
  };

  Outcome r = both({"--day", "2026-03-02", "--format", "csv"});
  EXPECT_EQ(r.out, "Datum,PC-an,T+M,Online\r\n2026-03-02,540,540,300\r\nSumme,540,540,300\r\n") << r.err;
  r = both({"--day", "2026-03-02", "--format", "csv", "--minutes"});
  EXPECT_NE(r.out.find("\r\n2026-03-02 12:15,1,1,1,1,0\r\n"), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("\r\nSumme,540,270,300,300,0\r\n")) << r.out.substr(r.out.size() - 60);
  r = both({"--day", "2026-03-02", "--format", "csv", "--arbeitszeit"});
  EXPECT_EQ(r.out,
            "Datum,Beginn,Ende,Pausen,Arbeitszeit\r\n2026-03-02,08:00,17:00,0,540\r\nSumme,,,0,540\r\n");

  // A year file missing in one folder is nothing recorded there, with a note; the other's minutes count.
  r = both({"--day", "2025-12-31", "--format", "csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Datum,PC-an,T+M,Online\r\n2025-12-31,1,1,0\r\nSumme,1,1,0\r\n");
  EXPECT_EQ(r.err,
            "brenvolat-report: Hinweis: Die Jahresdatei " + data.string() +
                "/Brvo_25.log gibt es nicht; ihre Tage im Zeitraum (2025) gelten als nicht aufgezeichnet.\n");

  // The same folder named twice, under any spelling, is the folder once: the same rows and notes.
  const std::vector<std::string> week = {"--week", "2026-W01", "--format", "csv"};
  const auto dirs = [&](std::vector<std::string> names) {
    std::vector<std::string> args;
    for (const std::string& n : names) args.insert(args.end(), {"--dir", n});
    args.insert(args.end(), week.begin(), week.end());
    return runIn(kExe, args, scratch, scratch);
  };
  const Outcome once = dirs({data.string()});
  const Outcome twice = dirs({data.string(), data.string() + "/", (data / "." / ".." / "data").string()});
  EXPECT_EQ(twice.status, 0);
  EXPECT_EQ(twice.out, once.out);
  EXPECT_EQ(twice.err, once.err);
  EXPECT_EQ(dirs({data.string(), other.string(), data.string()}).out,
            dirs({data.string(), other.string()}).out);

  EXPECT_EQ(checksums({data, other}), before);
}

// ---- the time sheet -----------------------------------------------------------------------------

// Rows of a CSV text with separator `sep`: fields split, quoted fields unquoted.
std::vector<std::vector<std::string>> parseCsv(const std::string& text, char sep) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == sep) {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  return rows;
}

class ReportTimeSheet : public ReportProcess {
 protected:
  // The shared fixture's month: its year file, entries file and settings.
  void SetUp() override {
    ReportProcess::SetUp();
    const std::vector<char> year = fixture::zeitblattYearFile();
    std::ofstream(data / "Brvo_26.log", std::ios::binary)
        .write(year.data(), static_cast<std::streamsize>(year.size()));
    std::ofstream(data / "Arbeitszeit_26.txt", std::ios::binary)
        << fixture::readFixtureFile("Arbeitszeit_26.txt");
    writeSettings(fixture::readFixtureFile("brenvolat.ini"));
  }

  // The core's table of the month from the same folders and settings, as the window shows it.
  ArbeitszeitMonthTable coreTable(const std::vector<fs::path>& dirs) {
    const ArbeitszeitSettings settings =
        readArbeitszeitSettings((root / "config/brenvolat/brenvolat.ini").string());
    EXPECT_TRUE(settings.problems.empty());
    std::vector<std::string> folders;
    for (const fs::path& d : dirs) folders.push_back(d.string() + "/");
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const auto today = std::chrono::sys_days{std::chrono::year{tm.tm_year + 1900} /
                                             std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)} /
                                             std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
    PosixFileSystem files;
    Zeitblatt sheet;
    std::string error;
    EXPECT_TRUE(readZeitblatt(files, folders, settings,
                              std::chrono::sys_days{std::chrono::year{2026} / 1 / 1},
                              std::chrono::sys_days{std::chrono::year{2026} / 1 / 31}, today, sheet, error))
        << error;
    return arbeitszeitMonthTable(2026, 1, sheet);
  }
};

// The report's CSV of the prepared month shows every row's figures and marks as the core's table
// (the working-time window's) does, and the balance and leave below; the text and JSON forms carry
// the same balance.
TEST_F(ReportTimeSheet, MonthWithEveryKindOfEntryAgreesWithTheCoreTable) {
  const ArbeitszeitMonthTable table = coreTable({data});
  ASSERT_TRUE(table.zeitblatt);
  const Outcome csv = run({"--arbeitszeit", "--month", "2026-01", "--format", "csv", "--trennzeichen", ";"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = parseCsv(csv.out, ';');
  ASSERT_GE(rows.size(), 33u) << csv.out;
  const std::vector<std::string>& header = rows[0];
  const auto column = [&header](const std::string& name) {
    const auto it = std::find(header.begin(), header.end(), name);
    EXPECT_NE(it, header.end()) << name;
    return static_cast<std::size_t>(it - header.begin());
  };
  const auto minutes = [](const std::string& cell, bool sign) {
    return cell.empty() ? std::string()
           : sign       ? signedHoursMinutes(std::stoi(cell))
                        : hoursMinutes(std::stoi(cell));
  };
  ASSERT_EQ(table.rows.size(), 31u);
  for (std::size_t d = 0; d < 31; ++d) {
    const std::vector<std::string>& r = rows[d + 1];
    const ArbeitszeitRow& t = table.rows[d];
    ASSERT_EQ(r.size(), header.size()) << d + 1;
    const std::string day = "day " + std::to_string(d + 1);
    EXPECT_EQ(r[column("Beginn")], t.beginn) << day;
    EXPECT_EQ(r[column("Ende")], t.ende) << day;
    EXPECT_EQ(minutes(r[column("Pausen")], false), t.pausen) << day;
    EXPECT_EQ(minutes(r[column("Arbeitszeit")], false), t.arbeitszeit) << day;
    EXPECT_EQ(minutes(r[column("Soll")], false), t.soll) << day;
    EXPECT_EQ(minutes(r[column("Saldo")], true), t.saldo) << day;
    EXPECT_EQ(r[column("Feiertag")], t.feiertag) << day;
    EXPECT_EQ(r[column("Abwesenheit")], t.abwesenheit) << day;
    EXPECT_EQ(!r[column("Korrekturen")].empty(), t.korrigiert) << day;
    EXPECT_EQ(r[column("Offen")] == "1", t.offen) << day;
    EXPECT_EQ(r[column("Hinweise")], t.hinweise) << day;
  }
  // What the fixture holds, independently of both: the holidays owe nothing, the week of leave,
  // the customer visit, the open day, the day over ten hours and the balance carried into January.
  EXPECT_EQ(rows[6][column("Feiertag")], "Heilige Drei Könige");
  EXPECT_EQ(rows[6][column("Soll")], "0");
  EXPECT_EQ(rows[1][column("Feiertag")], "Neujahr");
  for (int d = 12; d <= 16; ++d) EXPECT_EQ(rows[d][column("Abwesenheit")], "Urlaub") << d;
  EXPECT_EQ(rows[9][column("Abwesenheit")], "½ Urlaub");
  EXPECT_EQ(rows[19][column("Abwesenheit")], "Krank");
  EXPECT_NE(rows[7][column("Korrekturen")].find("Kundentermin"), std::string::npos);
  EXPECT_EQ(rows[7][column("Ende")], "17:00");
  EXPECT_EQ(rows[20][column("Offen")], "1");
  EXPECT_NE(rows[5][column("Hinweise")].find("§3"), std::string::npos);

  const auto labelled = [&rows](const std::string& label) {
    for (const auto& r : rows)
      if (r[0] == label) return r;
    ADD_FAILURE() << "no row " << label;
    return std::vector<std::string>{};
  };
  const Zeitblatt& sheet = table.sheet;
  ASSERT_TRUE(sheet.saldoVortrag && sheet.saldoUebertrag);
  EXPECT_EQ(*sheet.saldoVortrag, 210);
  EXPECT_EQ(labelled("Saldo-Vortrag")[column("Saldo")], "210");
  EXPECT_EQ(labelled("Saldo-Übertrag")[column("Saldo")], std::to_string(*sheet.saldoUebertrag));
  EXPECT_EQ(labelled("Summe")[column("Saldo")], std::to_string(sheet.summen.saldo));
  // Open at the real date: 20 and 29 January (the 23rd owes its Soll, its input taken back).
  EXPECT_EQ(labelled("Summe")[column("Offen")], "2");
  EXPECT_EQ(labelled("Urlaub genommen")[column("Abwesenheit")], halbeTageText(sheet.urlaubGenommenHalbe));
  EXPECT_EQ(labelled("Krank im Zeitraum")[column("Abwesenheit")], "1");
  EXPECT_EQ(csv.err, "brenvolat-report: Hinweis: " + std::string(kZeitblattNote) + "\n");

  const Outcome text = run({"--arbeitszeit", "--month", "2026-01"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Heilige Drei Könige"), std::string::npos);
  EXPECT_NE(text.out.find("Saldo-Übertrag nach dem 31.01.2026: " + signedHoursMinutes(*sheet.saldoUebertrag)),
            std::string::npos)
      << text.out;
  const Outcome json = run({"--arbeitszeit", "--month", "2026-01", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"saldo\": {\"vortrag_zum\": \"2026-01-01\", \"vortrag\": 210, \"zeitraum\": " +
                          std::to_string(*sheet.saldoPeriode) +
                          ", \"uebertrag\": " + std::to_string(*sheet.saldoUebertrag) + "}"),
            std::string::npos)
      << json.out.substr(json.out.size() - 600);
  EXPECT_EQ(dataFiles(), (std::vector<std::string>{"Arbeitszeit_26.txt", "Brvo_26.log"}));
}

// Several folders: each folder's entries count; an absence entered in two folders counts once.
TEST_F(ReportTimeSheet, EntriesOfEveryFolderCountOnce) {
  const fs::path other = root / "other";
  fs::create_directory(other);
  std::ofstream(other / "Arbeitszeit_26.txt") << "2026-01-19 Krank\n2026-01-20 Urlaub\n";
  const ArbeitszeitMonthTable table = coreTable({data, other});
  const Outcome r = runIn(kExe,
                          {"--dir", data.string(), "--dir", other.string(), "--arbeitszeit", "--month",
                           "2026-01", "--format", "csv"},
                          scratch, scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = parseCsv(r.out, ',');
  const auto col = [&rows](const std::string& name) {
    return static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
  };
  EXPECT_EQ(rows[19][col("Abwesenheit")], "Krank");
  EXPECT_EQ(rows[20][col("Abwesenheit")], "Urlaub");  // the open day, now entered in the other folder
  EXPECT_EQ(rows[20][col("Offen")], "");
  EXPECT_EQ(table.sheet.summen.krankHalbe, 2);
  bool krank = false;
  for (const auto& row : rows)
    if (row[0] == "Krank im Zeitraum") krank = row[col("Abwesenheit")] == "1";
  EXPECT_TRUE(krank) << r.out;
  EXPECT_EQ(rows[32][col("Saldo")], std::to_string(table.sheet.summen.saldo));  // the Summe row
}

// The python3 found on PATH; empty when there is none.
fs::path python3() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / "python3").c_str(), X_OK) == 0)
      return fs::path(dir) / "python3";
  return {};
}

// A note and the name of a free day written on Windows (Windows-1252) reach every format as UTF-8:
// a real parser reads the text as strict UTF-8, the CSV with Python's csv module and the JSON with
// its json module, and finds them there as they were meant.
TEST_F(ReportTimeSheet, WindowsTextReachesEveryFormatAsUtf8) {
  const fs::path python = python3();
  if (python.empty()) GTEST_SKIP() << "no python3 on PATH";
  // The entries file as saved on Windows: Windows-1252 throughout (its Latin-1 letters moved down from
  // their two UTF-8 bytes), with a note that only Windows-1252 holds.
  std::string entries;
  {
    std::ifstream in(data / "Arbeitszeit_26.txt", std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      const bool latin1 = (b == 0xC2 || b == 0xC3) && i + 1 < utf8.size();
      entries += latin1 ? static_cast<char>(static_cast<unsigned char>(utf8[++i]) + (b == 0xC3 ? 0x40 : 0))
                        : utf8[i];
    }
  }
  std::ofstream(data / "Arbeitszeit_26.txt", std::ios::binary)
      << entries
      << "2026-01-21 +18:00-19:00 B\xfcro M\xfcller \x84Stra\xdf"
         "e\x93 \x80\n";
  std::ofstream(root / "config/brenvolat/brenvolat.ini", std::ios::binary | std::ios::app)
      << "Freie_Tage=22.01. Br\xfc"
         "ckentag\n";
  // Every string the parser finds, one per line, in UTF-8.
  const std::string script =
      "import csv, json, sys\n"
      "kind, path = sys.argv[1], sys.argv[2]\n"
      "found = []\n"
      "def walk(v):\n"
      "    if isinstance(v, str): found.append(v)\n"
      "    elif isinstance(v, list): [walk(x) for x in v]\n"
      "    elif isinstance(v, dict): [walk(x) for x in v.values()]\n"
      "with open(path, encoding='utf-8', errors='strict', newline='') as f:\n"
      "    if kind == 'json': walk(json.load(f))\n"
      "    elif kind == 'csv': walk(list(csv.reader(f, delimiter=';', strict=True)))\n"
      "    else: found.append(f.read())\n"
      "sys.stdout.buffer.write('\\n'.join(found).encode('utf-8'))\n";
  const std::string note = "18:00-19:00 Büro Müller „Straße“ € (+)";
  for (const std::string format : {"text", "csv", "json"}) {
    std::vector<std::string> args{"--arbeitszeit", "--month", "2026-01", "--format", format};
    if (format == "csv") args.insert(args.end(), {"--trennzeichen", ";"});
    const Outcome r = run(args);
    ASSERT_EQ(r.status, 0) << format << ": " << r.err;
    std::ofstream(root / "output", std::ios::binary) << r.out;
    const Outcome parsed =
        runIn(python, {"-c", script, format, (root / "output").string()}, scratch, scratch);
    ASSERT_EQ(parsed.status, 0) << format << ": " << parsed.err;
    EXPECT_NE(parsed.out.find("Brückentag"), std::string::npos) << format << ": " << parsed.out;
    // JSON has the note as its own string, CSV inside the cell of the day's corrections.
    const std::string wanted = format == "json" ? "Büro Müller „Straße“ €" : note;
    if (format != "text") {
      EXPECT_NE(parsed.out.find("\n" + wanted + "\n"), std::string::npos) << parsed.out;
    }
  }
  // The other lines of the file read as before, the half day's mark too.
  const Outcome csv = run({"--arbeitszeit", "--month", "2026-01", "--format", "csv"});
  const auto rows = parseCsv(csv.out, ',');
  EXPECT_EQ(rows[9][std::find(rows[0].begin(), rows[0].end(), "Abwesenheit") - rows[0].begin()], "½ Urlaub");
}

// --je-monat gives twelve month rows whose January is the month report's sum; --year alone keeps a
// row per day; --bundesland overrides the settings file.
TEST_F(ReportTimeSheet, YearPerMonthAndBundeslandOverride) {
  const Outcome month = run({"--arbeitszeit", "--month", "2026-01", "--format", "csv"});
  const auto monthRows = parseCsv(month.out, ',');
  std::vector<std::string> monthSum;
  for (const auto& row : monthRows)
    if (row[0] == "Summe") monthSum = row;
  ASSERT_FALSE(monthSum.empty()) << month.out;
  const auto col = [](const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };

  const Outcome year = run({"--arbeitszeit", "--year", "2026", "--je-monat", "--format", "csv"});
  ASSERT_EQ(year.status, 0) << year.err;
  const auto rows = parseCsv(year.out, ',');
  ASSERT_EQ(rows.size(), 14u) << year.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Monat", "Soll", "Ist", "Gutschrift", "Saldo", "Übertrag",
                                               "Urlaub", "Krank", "Offen"}));
  EXPECT_EQ(rows[1][0], "2026-01");
  EXPECT_EQ(rows[12][0], "2026-12");
  EXPECT_EQ(rows[13][0], "Summe");
  EXPECT_EQ(rows[1][1], monthSum[col(monthRows[0], "Soll")]);
  std::string ist;  // working time and credit
  for (const auto& row : monthRows)
    if (row[0] == "Ist (Arbeitszeit und Gutschrift)") ist = row[col(monthRows[0], "Arbeitszeit")];
  EXPECT_EQ(rows[1][2], ist);
  EXPECT_EQ(rows[1][4], monthSum[col(monthRows[0], "Saldo")]);
  EXPECT_EQ(rows[1][6], "6,5");  // six days and a half of leave, the 30th's included
  EXPECT_EQ(rows[1][7], "1");
  std::string carried;
  for (const auto& row : monthRows)
    if (row[0] == "Saldo-Übertrag") carried = row[col(monthRows[0], "Saldo")];
  EXPECT_EQ(rows[1][5], carried);

  const Outcome days = run({"--arbeitszeit", "--year", "2026", "--format", "csv"});
  EXPECT_EQ(parseCsv(days.out, ',')[365][0], "2026-12-31");

  // In Hessen 6 January is no holiday: it owes the day's Soll.
  const Outcome hessen =
      run({"--arbeitszeit", "--month", "2026-01", "--format", "csv", "--bundesland", "HE"});
  ASSERT_EQ(hessen.status, 0) << hessen.err;
  const auto he = parseCsv(hessen.out, ',');
  EXPECT_EQ(he[6][col(he[0], "Feiertag")], "");
  EXPECT_EQ(he[6][col(he[0], "Soll")], "480");
  EXPECT_EQ(he[1][col(he[0], "Feiertag")], "Neujahr");
}

// --output: the report in a file instead of stdout, the same bytes, written whole; the spreadsheet
// file only there; a terminal or another file that is not a plain one is refused and nothing written.
TEST_F(ReportTimeSheet, OutputFileAndSpreadsheet) {
  const std::vector<std::string> month = {"--arbeitszeit", "--month", "2026-01"};
  const auto with = [&month](std::vector<std::string> more) {
    more.insert(more.begin(), month.begin(), month.end());
    return more;
  };
  const Outcome csv = run(with({"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const fs::path out = scratch / "monat.csv";
  Outcome r = run(with({"--format", "csv", "--output", out.string()}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::ifstream in(out, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), csv.out);

  const fs::path xlsx = scratch / "Arbeitszeit.xlsx";
  r = run(with({"--format", "xlsx", "--output", xlsx.string()}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::ifstream book(xlsx, std::ios::binary);
  std::string magic(4, '\0');
  book.read(magic.data(), 4);
  EXPECT_EQ(magic, std::string("PK\x03\x04", 4));

  r = run(with({"--format", "xlsx", "--output", "/dev/null"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "brenvolat-report: Kann den Bericht nicht in /dev/null schreiben: Unter dem Namen steht keine "
            "gewöhnliche Datei.\n");
}

}  // namespace
}  // namespace brv
