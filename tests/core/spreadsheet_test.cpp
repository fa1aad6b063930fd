// The spreadsheet file: typed cells from the CSV rows, the sums as formulas only where they give the
// row's figure, the head, and the file written without leaving anything behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "evaluation/arbeitszeit_csv.h"
#include "evaluation/zeitblatt.h"
#include "posixfs/posix_file_system.h"
#include "shared/minute_flags.h"
#include "spreadsheet/arbeitszeit_xlsx.h"
#include "spreadsheet/xlsx_table.h"

namespace brv {
namespace {

using namespace std::chrono;
using Typ = XlsxZelle::Typ;

// Three days, the Summe row and the rows below it, as arbeitszeitCsvZeilen gives them in minutes.
// The 7th has no Saldo (open), so the Soll of the sum counts only the days with one.
XlsxTabelle beispiel() {
  XlsxTabelle t;
  t.blatt = "Arbeitszeit";
  t.titel = "Arbeitszeit Januar 2026";
  t.kopf = {{"Bundesland", "Bayern"}};
  t.zeilen = {
      {"Datum", "Beginn", "Ende", "Pausen", "Arbeitszeit", "Soll", "Saldo", "Feiertag", "Abwesenheit",
       "Korrekturen", "Offen"},
      {"2026-01-05", "07:00", "18:30", "45", "645", "480", "165", "", "", "", ""},
      {"2026-01-06", "08:00", "14:00", "30", "330", "480", "-150", "", "", "=Kunde", ""},
      {"2026-01-07", "", "", "", "", "480", "", "Heilige Drei Könige", "", "", "1"},
      {"Summe", "", "", "75", "975", "960", "15", "", "", "", "1"},
      {"Saldo-Vortrag", "", "", "", "", "", "-540", "", "", "", ""},
      {"Urlaub genommen", "", "", "", "", "", "", "", "5,5", "", ""},
  };
  return t;
}

TEST(XlsxBlatt, CellsAreTypedByTheirColumn) {
  const XlsxBlatt b = xlsxBlatt(beispiel());
  // Title, one head line, a blank line, then the headings; a Saldo (Std.) column right of Saldo.
  ASSERT_EQ(b.kopfzeile, 3);
  EXPECT_EQ(b.zeilen[0][0].text, "Arbeitszeit Januar 2026");
  EXPECT_EQ(b.zeilen[1][1].text, "Bayern");
  const std::vector<XlsxZelle>& kopf = b.zeilen[3];
  ASSERT_EQ(kopf.size(), 12u);
  EXPECT_EQ(kopf[6].text, "Saldo");
  EXPECT_EQ(kopf[7].text, "Saldo (Std.)");
  EXPECT_EQ(kopf[8].text, "Feiertag");

  const std::vector<XlsxZelle>& tag = b.zeilen[4];
  EXPECT_EQ(tag[0].typ, Typ::Zahl);
  EXPECT_EQ(tag[0].art, XlsxArt::Datum);
  EXPECT_EQ(tag[0].wert, 46027);  // 5 January 2026 in the 1900 date system
  EXPECT_EQ(tag[1].art, XlsxArt::Uhrzeit);
  EXPECT_DOUBLE_EQ(tag[1].wert, 7.0 / 24);
  EXPECT_EQ(tag[4].art, XlsxArt::Dauer);
  EXPECT_DOUBLE_EQ(tag[4].wert, 645.0 / 1440);
  EXPECT_DOUBLE_EQ(tag[7].wert, 2.75);
  // A negative balance is a negative number in both columns; a formula's text stays text.
  const std::vector<XlsxZelle>& minus = b.zeilen[5];
  EXPECT_EQ(minus[6].art, XlsxArt::Saldo);
  EXPECT_DOUBLE_EQ(minus[6].wert, -150.0 / 1440);
  EXPECT_EQ(minus[7].art, XlsxArt::SaldoStunden);
  EXPECT_DOUBLE_EQ(minus[7].wert, -2.5);
  EXPECT_EQ(minus[10].typ, Typ::Text);
  EXPECT_EQ(minus[10].text, "=Kunde");
  // Empty cells stay empty, the decimal balance too; umlauts are kept.
  const std::vector<XlsxZelle>& frei = b.zeilen[6];
  EXPECT_EQ(frei[1].typ, Typ::Leer);
  EXPECT_EQ(frei[7].typ, Typ::Leer);
  EXPECT_EQ(frei[8].text, "Heilige Drei Könige");
  EXPECT_EQ(frei[11].typ, Typ::Zahl);
  // Below the sums: labels as text, the carried balance and the days of leave as numbers.
  EXPECT_EQ(b.zeilen[8][0].text, "Saldo-Vortrag");
  EXPECT_DOUBLE_EQ(b.zeilen[8][7].wert, -9.0);
  EXPECT_EQ(b.zeilen[9][9].typ, Typ::Zahl);
  EXPECT_DOUBLE_EQ(b.zeilen[9][9].wert, 5.5);
  // Text columns as wide as their longest cell, a date column wide enough for its format.
  EXPECT_EQ(b.breiten[8], 20);
  EXPECT_GE(b.breiten[0], 11);
}

// The sums: =SUM where the days add up to the figure, =SUMIF over the days with a Saldo where only
// those do, the plain figure where neither gives it.
TEST(XlsxBlatt, SumsAreFormulasOnlyWhereTheyGiveTheFigure) {
  XlsxTabelle t = beispiel();
  const std::vector<XlsxZelle> summe = xlsxBlatt(t).zeilen[7];
  EXPECT_EQ(summe[0].text, "Summe");
  EXPECT_EQ(summe[3].typ, Typ::Formel);
  EXPECT_EQ(summe[3].text, "=SUM(D5:D7)");
  EXPECT_EQ(summe[4].text, "=SUM(E5:E7)");
  EXPECT_DOUBLE_EQ(summe[4].wert, 975.0 / 1440);
  EXPECT_EQ(summe[5].text, "=SUMIF(G5:G7,\"<>\",F5:F7)");
  EXPECT_DOUBLE_EQ(summe[5].wert, 960.0 / 1440);
  EXPECT_EQ(summe[6].text, "=SUM(G5:G7)");
  EXPECT_EQ(summe[7].text, "=SUM(H5:H7)");
  EXPECT_DOUBLE_EQ(summe[7].wert, 0.25);
  EXPECT_EQ(summe[11].text, "=SUM(L5:L7)");
  EXPECT_TRUE(summe[4].fett);

  t.zeilen[4][4] = "976";
  const XlsxZelle falsch = xlsxBlatt(t).zeilen[7][4];
  EXPECT_EQ(falsch.typ, Typ::Zahl);
  EXPECT_DOUBLE_EQ(falsch.wert, 976.0 / 1440);
}

TEST(XlsxBlatt, ColumnNames) {
  EXPECT_EQ(xlsxSpaltenname(0), "A");
  EXPECT_EQ(xlsxSpaltenname(25), "Z");
  EXPECT_EQ(xlsxSpaltenname(26), "AA");
  EXPECT_EQ(xlsxSpaltenname(27 * 26), "AAA");
}

// The time sheet's rows without the CSV's apostrophe, under a head naming the month and Bundesland.
TEST(ArbeitszeitXlsx, TheSheetsRowsUnderItsHead) {
  ZeitblattEingabe in;
  in.settings.rule.soll[sollIndex(Monday)] = 8 * 60;
  in.settings.bundesland = Bundesland::BY;
  in.settings.freieTage = parseFreieTage("03.03. =1+1").tage;
  in.first = sys_days{2026y / 3 / 1};
  in.last = sys_days{2026y / 3 / 31};
  in.blocks.resize(31);
  for (int m = 8 * 60; m < 14 * 60 - 1; ++m) in.blocks[1][static_cast<std::size_t>(m)] = PcAn | Taste;
  in.today = in.last;
  const Zeitblatt z = zeitblattOf(in);
  ASSERT_TRUE(z.inForce);
  const XlsxTabelle t = arbeitszeitXlsxTabelle(z);
  EXPECT_EQ(t.titel, "Arbeitszeit März 2026");
  ASSERT_GE(t.kopf.size(), 1u);
  EXPECT_EQ(t.kopf[0], (std::pair<std::string, std::string>{"Bundesland", "Bayern"}));
  EXPECT_EQ(t.zeilen, arbeitszeitCsvZeilen(z, CsvDauer::Minuten, CsvText::WieGeschrieben));
  EXPECT_EQ(t.zeilen[3][7], "=1+1");
  EXPECT_EQ(arbeitszeitCsvZeilen(z, CsvDauer::Minuten)[3][7], "'=1+1");
  EXPECT_EQ(t.zeilen[2][6], "-121");

  in.last = sys_days{2026y / 3 / 2};
  EXPECT_EQ(zeitraumText(zeitblattOf(in)), "01.03.2026 bis 02.03.2026");
  in.first = in.last;
  EXPECT_EQ(zeitraumText(zeitblattOf(in)), "02.03.2026");
}

// A scratch folder as $TMPDIR for one test.
class XlsxDatei : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    std::string tmpl = (std::filesystem::temp_directory_path() / "brv-xlsx-test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ::setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_)
      ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

TEST_F(XlsxDatei, BytesOfAZipAndNothingLeftBehind) {
  std::string bytes, fehler;
  ASSERT_TRUE(xlsxDatei(beispiel(), bytes, fehler)) << fehler;
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_GT(bytes.size(), 3000u);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(XlsxDatei, FailuresAreGerman) {
  std::string bytes, fehler;
  ::setenv("TMPDIR", "/proc", 1);  // a folder where nobody, root included, can make one
  EXPECT_FALSE(xlsxDatei(beispiel(), bytes, fehler));
  EXPECT_NE(fehler.find("Im temporären Ordner"), std::string::npos) << fehler;
  ::setenv("TMPDIR", dir_.c_str(), 1);
  XlsxTabelle t = beispiel();
  t.blatt = "Arbeitszeit [Januar]";  // a name no spreadsheet takes
  EXPECT_FALSE(xlsxDatei(t, bytes, fehler));
  EXPECT_NE(fehler.find("Das Tabellenblatt"), std::string::npos) << fehler;
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// The report's --output: through links, keeping the mode, never onto a folder or a terminal.
TEST_F(XlsxDatei, UserFileIsReplacedWholeThroughItsLinks) {
  PosixFileSystem files;
  const std::filesystem::path ziel = dir_ / "ziel.xlsx", link = dir_ / "link.xlsx";
  { std::ofstream(ziel) << "alt"; }
  ::chmod(ziel.c_str(), 0640);
  std::filesystem::create_symlink("ziel.xlsx", link);
  ASSERT_TRUE(files.replaceUserFile(link.string(), "neu"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::ifstream in(ziel);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "neu");
  struct stat st {};
  ASSERT_EQ(::stat(ziel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const mode_t mask = ::umask(027);
  ASSERT_TRUE(files.replaceUserFile((dir_ / "neu.csv").string(), "x"));
  ::umask(mask);
  ASSERT_EQ(::stat((dir_ / "neu.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  std::filesystem::create_directory(dir_ / "ordner");
  std::filesystem::create_symlink("schleife", dir_ / "schleife");
  const struct {
    std::string path, reason;
  } refused[] = {
      {(dir_ / "ordner").string(), "Unter dem Namen steht ein Ordner, keine Datei."},
      {"/dev/null", "Unter dem Namen steht keine gewöhnliche Datei."},
      {(dir_ / "schleife").string(), "Ihre symbolischen Verweise führen im Kreis."},
  };
  for (const auto& r : refused) {
    const IoStatus st = files.replaceUserFile(r.path, "x");
    EXPECT_FALSE(st.ok) << r.path;
    EXPECT_EQ(st.error, r.reason);
  }
  EXPECT_FALSE(files.replaceUserFile((dir_ / "fehlt" / "a.xlsx").string(), "x").ok);
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) namen.push_back(e.path().filename());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"link.xlsx", "neu.csv", "ordner", "schleife", "ziel.xlsx"}));
}

}  // namespace
}  // namespace brv
