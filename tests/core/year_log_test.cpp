#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "fakes/returns_within.h"
#include "posixfs/posix_file_system.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv {
namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brv-yearlog-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
  PosixFileSystem posix_;
};

TEST(Jahresdatei, TwoDigitYearNames) {
  EXPECT_EQ(Jahresdatei("/opt/brv/", 2004), "/opt/brv/Brvo_04.log");
  EXPECT_EQ(Jahresdatei("/opt/brv/", 1904), "/opt/brv/Brvo_04.log");
  EXPECT_EQ(Jahresdatei("/opt/brv/", 2110), "/opt/brv/Brvo_10.log");
}

// Bytes without the value 8 decode to their quotient by 16 (the other low bits are never looked at);
// the value 8 adds kBitEingabe, which makes the minute key-or-mouse time.
TEST(MinuteFlags, DecodeByDivisionBy16AndInputOfUnknownKind) {
  const struct {
    std::uint8_t b;
    unsigned decoded;
    bool tasteOderMaus;
  } cases[] = {
      {0, 0, false},
      {80, kBitPcAn | kBitMaus, true},
      {240, 15, true},
      {PcAn | Online | 7, kBitPcAn | kBitOnline, false},
      {Eingabe, kBitEingabe, true},
      {PcAn | Eingabe | Online, kBitPcAn | kBitOnline | kBitEingabe, true},
      {15, kBitEingabe, true},
      {255, 15 | kBitEingabe, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeMinutenbyte(c.b), c.decoded) << int{c.b};
    EXPECT_EQ(tasteOderMaus(c.b), c.tasteOderMaus) << int{c.b};
  }
}

TEST_F(TempDir, WriteCreatesZeroFileAndOrMergesBytes) {
  const std::string p = path("Brvo_04.log");
  ASSERT_TRUE(writeMinute(posix_, p, 85'680, PcAn | Maus));
  EXPECT_EQ(fs::file_size(p), kYearFileSize);
  // A second write to the same minute (clock set back) keeps what was there.
  ASSERT_TRUE(writeMinute(posix_, p, 85'680, PcAn | Taste));
  ASSERT_TRUE(writeMinute(posix_, p, 527'039, PcAn));

  IoStatus st;
  auto file = posix_.openForReading(p, st);
  ASSERT_TRUE(file) << st.error;
  DayBlock day{};
  ASSERT_TRUE(readDay(*file, 60, day));
  EXPECT_EQ(day[720], PcAn | Maus | Taste);
  EXPECT_EQ(day[719], 0);
  ASSERT_TRUE(readDay(*file, 366, day));
  EXPECT_EQ(day[1439], PcAn);
  // Beyond the last day of a leap year the file stays zero; whole file is still 555,555 bytes.
  ASSERT_TRUE(readDay(*file, 386, day));
  EXPECT_EQ(day[0], 0);
  EXPECT_EQ(fs::file_size(p), kYearFileSize);
}

TEST_F(TempDir, CreateNeverReplacesAnExistingFile) {
  const std::string p = path("Brvo_26.log");
  { std::ofstream(p) << "x"; }
  ASSERT_TRUE(posix_.createZeroFile(p, kYearFileSize));
  EXPECT_EQ(fs::file_size(p), 1u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Mode bits of a file, and the process umask set for the length of a scope.
mode_t modeOf(const std::string& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t m) : old_(::umask(m)) {}
  ~ScopedUmask() { ::umask(old_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

TEST_F(TempDir, NewFileIsReadableByItsOwnerOnlyWhateverTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    ScopedUmask um(mask);
    const std::string p = path("Brvo_26.log");
    fs::remove(p);
    ASSERT_TRUE(writeMinute(posix_, p, 0, PcAn));
    EXPECT_EQ(modeOf(p), 0600u);
  }
}

TEST_F(TempDir, ExistingFileKeepsItsMode) {
  ScopedUmask um(077);
  const std::string p = path("Brvo_26.log");
  { std::ofstream(p) << std::string(10, '\0'); }
  ASSERT_EQ(::chmod(p.c_str(), 0644), 0);  // shared on purpose
  ASSERT_TRUE(posix_.createZeroFile(p, kYearFileSize));
  ASSERT_TRUE(writeMinute(posix_, p, 5, PcAn));
  EXPECT_EQ(modeOf(p), 0644u);
}

TEST_F(TempDir, LeftoversOfAKilledCreationAreRemovedAndNothingElse) {
  { std::ofstream(path("Brvo_26.log.Qx7k2P")) << std::string(4096, '\0'); }  // killed while writing
  ASSERT_TRUE(writeMinute(posix_, path("Brvo_26.log"), 3, PcAn));
  ASSERT_EQ(::link(path("Brvo_26.log").c_str(), path("Brvo_26.log.kopie").c_str()), 0);
  ASSERT_EQ(::link(path("Brvo_26.log").c_str(), path("Brvo_26.log.Zz9Zz9").c_str()), 0);  // killed after link
  fs::create_directory(path("Brvo_27.log.dir123"));
  const auto removed = removeUnfinishedYearFiles(posix_, dir_.string() + "/");
  EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()),
            (std::set<std::string>{"Brvo_26.log.Qx7k2P", "Brvo_26.log.Zz9Zz9"}));
  EXPECT_FALSE(fs::exists(path("Brvo_26.log.Qx7k2P")));
  EXPECT_FALSE(fs::exists(path("Brvo_26.log.Zz9Zz9")));
  EXPECT_TRUE(fs::exists(path("Brvo_26.log.kopie")));
  EXPECT_TRUE(fs::is_directory(path("Brvo_27.log.dir123")));
  // The year file itself is untouched by removing its second name.
  EXPECT_EQ(fs::file_size(path("Brvo_26.log")), kYearFileSize);
  IoStatus st;
  auto file = posix_.openForReading(path("Brvo_26.log"), st);
  ASSERT_TRUE(file);
  DayBlock day{};
  ASSERT_TRUE(readDay(*file, 1, day));
  EXPECT_EQ(day[3], PcAn);
}

TEST_F(TempDir, ShortFileIsLengthenedAndReadsZeroBeyondItsEnd) {
  const std::string p = path("Brvo_26.log");
  { std::ofstream(p) << std::string(10, '\x10'); }
  ASSERT_TRUE(writeMinute(posix_, p, 2000, Online));
  EXPECT_EQ(fs::file_size(p), 2001u);
  IoStatus st;
  auto file = posix_.openForReading(p, st);
  ASSERT_TRUE(file);
  DayBlock day{};
  ASSERT_TRUE(readDay(*file, 2, day));
  EXPECT_EQ(day[2000 - 1440], Online);
  EXPECT_EQ(day[0], 0);
  ASSERT_TRUE(readDay(*file, 300, day));  // wholly beyond the end
  EXPECT_EQ(day[5], 0);
}

TEST_F(TempDir, FailuresCarryTheSystemDescription) {
  // A folder where the file should be, and a "directory" that is a plain file.
  fs::create_directory(path("Brvo_26.log"));
  const IoStatus folder = writeMinute(posix_, path("Brvo_26.log"), 0, PcAn);
  EXPECT_FALSE(folder);
  EXPECT_FALSE(folder.error.empty());
  { std::ofstream(path("plain")) << "x"; }
  const IoStatus notDir = writeMinute(posix_, path("plain") + "/Brvo_26.log", 0, PcAn);
  EXPECT_FALSE(notDir);
  EXPECT_EQ(notDir.error, "Not a directory");
  IoStatus st;
  EXPECT_EQ(posix_.openForReading(path("missing.log"), st), nullptr);
  EXPECT_EQ(st.error, "No such file or directory");
}

// A FIFO, a folder or a device under a year file's name is refused at once: a reader never waits for
// a writer on the thread of the recorder's ticks.
TEST_F(TempDir, OnlyARegularFileOpensForReading) {
  const std::string fifo = path("Brvo_25.log");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(path("Brvo_26.log"));
  const struct {
    std::string path, error;
  } cases[] = {
      {fifo, "Unter dem Namen steht keine gewöhnliche Datei."},
      {path("Brvo_26.log"), "Unter dem Namen steht ein Ordner, keine Datei."},
      {"/dev/null", "Unter dem Namen steht keine gewöhnliche Datei."},
  };
  for (const auto& c : cases) {
    IoStatus st;
    std::unique_ptr<ReadableFile> file;
    EXPECT_TRUE(fake::returnsWithin(5, fifo, [&] { file = posix_.openForReading(c.path, st); })) << c.path;
    EXPECT_EQ(file, nullptr) << c.path;
    EXPECT_EQ(st.error, c.error) << c.path;
  }
}

}  // namespace
}  // namespace brv
