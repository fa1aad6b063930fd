// The real file system's whole-or-nothing write of a text file (the entries file), on a real folder:
// through symbolic links to the file they lead to, the mode kept, a link to nothing refused.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "posixfs/posix_file_system.h"

namespace brv {
namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brv-replace-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::create_directory(dir_ / "daten");
    fs::create_directory(dir_ / "sync");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static mode_t modeOf(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  }
  // The names in a folder: no temporary file may stay behind.
  std::size_t namesIn(const std::string& folder) const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_ / folder), fs::directory_iterator()));
  }
  fs::path dir_;
  PosixFileSystem posix_;
};

// The name written may be the file, a link to it (relative or absolute), or a link to a link: the
// file at the end is replaced with its mode, every link stays a link to it, and the temporary file
// lies beside the target (so the rename stays within one file system).
TEST_F(ReplaceFile, WritesThroughLinksToTheTargetAndKeepsItsMode) {
  const std::string target = path("sync/Arbeitszeit_26.txt");
  const struct {
    const char* what;
    std::string link1, link2;  // link1 -> link2 (or the target when link2 is empty) -> target
    std::string name;          // the name written
  } cases[] = {
      {"the file itself", "", "", target},
      {"a relative link", "../sync/Arbeitszeit_26.txt", "", path("daten/Arbeitszeit_26.txt")},
      {"an absolute link", target, "", path("daten/Arbeitszeit_26.txt")},
      {"a link to a link", "zwischen.txt", "../sync/Arbeitszeit_26.txt", path("daten/Arbeitszeit_26.txt")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path("daten/Arbeitszeit_26.txt"));
    fs::remove(path("daten/zwischen.txt"));
    { std::ofstream(target, std::ios::binary) << "alt\r\n"; }
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    if (!c.link1.empty()) {
      ASSERT_EQ(::symlink(c.link1.c_str(), path("daten/Arbeitszeit_26.txt").c_str()), 0);
      if (!c.link2.empty()) {
        ASSERT_EQ(::symlink(c.link2.c_str(), path("daten/zwischen.txt").c_str()), 0);
      }
    }
    const IoStatus st = posix_.replaceFile(c.name, "neu\r\n");
    ASSERT_TRUE(st) << st.error;
    EXPECT_EQ(contents(target), "neu\r\n");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(namesIn("sync"), 1u);
    if (!c.link1.empty()) {
      EXPECT_TRUE(fs::is_symlink(path("daten/Arbeitszeit_26.txt")));
      EXPECT_EQ(fs::read_symlink(path("daten/Arbeitszeit_26.txt")).string(), c.link1);
      EXPECT_EQ(contents(path("daten/Arbeitszeit_26.txt")), "neu\r\n");
    }
  }
}

// A new file is its owner's only; a link to nothing, or to a folder, is refused in German, and the
// link and everything else stay as they were.
TEST_F(ReplaceFile, NewFileIsPrivateAndABrokenLinkIsRefused) {
  ASSERT_TRUE(posix_.replaceFile(path("daten/neu.txt"), "x\n"));
  EXPECT_EQ(modeOf(path("daten/neu.txt")), 0600u);

  const std::string link = path("daten/Arbeitszeit_26.txt");
  ASSERT_EQ(::symlink("../sync/fehlt.txt", link.c_str()), 0);
  IoStatus st = posix_.replaceFile(link, "neu\n");
  EXPECT_FALSE(st);
  EXPECT_EQ(st.error, "Sie ist ein symbolischer Verweis auf " + path("daten/../sync/fehlt.txt") +
                          ", und das gibt es nicht.");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(namesIn("sync"), 0u);
  EXPECT_EQ(namesIn("daten"), 2u);

  fs::remove(link);
  fs::create_directory(path("sync/ordner"));
  ASSERT_EQ(::symlink("../sync/ordner", link.c_str()), 0);
  st = posix_.replaceFile(link, "neu\n");
  EXPECT_FALSE(st);
  EXPECT_EQ(st.error, "Unter dem Namen steht ein Ordner, keine Datei.");
  EXPECT_TRUE(fs::is_directory(path("sync/ordner")));
  EXPECT_EQ(namesIn("sync"), 1u);

  fs::remove(link);
  ASSERT_EQ(::symlink("Arbeitszeit_26.txt", link.c_str()), 0);  // a link to itself
  st = posix_.replaceFile(link, "neu\n");
  EXPECT_FALSE(st);
  EXPECT_EQ(st.error, "Ihre symbolischen Verweise führen im Kreis.");
  EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
}  // namespace brv
