#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "shared/settings.h"

namespace brv {
namespace {

TEST(DataFolder, BesideTheProgramOrInTheUsersDataFolder) {
  struct Case {
    const char* what;
    DataFolderInput in;
    const char* folder;
  };
  const Case cases[] = {
      {"built from source", {"/home/anna/src/build", true, "", "/home/anna"}, "/home/anna/src/build/"},
      {"make install",
       {"/home/anna/.local/lib/brenvolat", true, "/x", "/home/anna"},
       "/home/anna/.local/lib/brenvolat/"},
      {"package, default", {"/usr/bin", false, "", "/home/anna"}, "/home/anna/.local/share/brenvolat/"},
      {"package, XDG_DATA_HOME",
       {"/usr/lib/brenvolat", false, "/data/anna/", "/home/anna"},
       "/data/anna/brenvolat/"},
      {"package run by root", {"/usr/bin", true, "", "/root"}, "/root/.local/share/brenvolat/"},
      {"relative XDG_DATA_HOME is ignored",
       {"/usr/bin", false, "share", "/home/anna/"},
       "/home/anna/.local/share/brenvolat/"},
      {"folder the user may not write",
       {"/opt/brenvolat", false, "", "/home/anna"},
       "/home/anna/.local/share/brenvolat/"},
      {"/usrlocal is not /usr", {"/usrlocal/bin", true, "", "/home/anna"}, "/usrlocal/bin/"},
      {"/usr/local counts as /usr", {"/usr/local/bin", true, "", "/root"}, "/root/.local/share/brenvolat/"},
      // Where the history lies the program records on: a folder it cannot write now (read-only,
      // full, chmod -w) is a write failure, not a reason to begin a second history elsewhere.
      {"make install folder with year files, not writable",
       {"/home/anna/.local/lib/brenvolat", false, "", "/home/anna", true},
       "/home/anna/.local/lib/brenvolat/"},
      {"source build with year files, not writable",
       {"/opt/brenvolat", false, "/x", "/home/anna", true},
       "/opt/brenvolat/"},
      {"package with year files under /usr",
       {"/usr/bin", false, "", "/home/anna", true},
       "/home/anna/.local/share/brenvolat/"},
      {"package without any home", {"/usr/bin", false, "", ""}, ""},
      {"package, home not absolute", {"/usr/bin", false, "", "anna"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(datenOrdner(c.in), c.folder) << c.what;
}

// Only names a year file has count; anything else in the folder (the program, a leftover of a
// creation, other logs) leaves it free to be passed over.
TEST(DataFolder, YearFilesAreFoundByTheirName) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("brv_year_names_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directory(root);
  const struct {
    const char* name;
    bool yearFile;
  } cases[] = {
      {"Brvo_26.log", true},   {"Brvo_99.log", true},  {"Brvo_26.log.a1B2c3", false}, {"Brvo_2x.log", false},
      {"Brvo_026.log", false}, {"brvo_26.log", false}, {"brenvolat", false},
  };
  EXPECT_FALSE(holdsYearFiles(root.string()));
  for (const auto& c : cases) {
    std::FILE* f = std::fopen((root / c.name).c_str(), "w");
    ASSERT_NE(f, nullptr) << c.name;
    std::fclose(f);
    EXPECT_EQ(holdsYearFiles(root.string()), c.yearFile) << c.name;
    fs::remove(root / c.name);
  }
  EXPECT_FALSE(holdsYearFiles((root / "nicht-da").string()));
  fs::remove_all(root);
}

TEST(DataFolder, CreatedPrivateWithItsParents) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("brv_data_folder_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directory(root);
  fs::permissions(root, fs::perms::owner_all);
  const std::string folder = (root / "share/brenvolat").string() + "/";
  ASSERT_EQ(ensurePrivateFolder(folder), "");
  for (const fs::path& p : {root / "share", root / "share/brenvolat"}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << p;
  }
  // A folder that is there already keeps its mode; a file in the way is refused.
  fs::permissions(root / "share", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(ensurePrivateFolder(folder), "");
  EXPECT_EQ(fs::status(root / "share").permissions() & fs::perms::group_read, fs::perms::group_read);
  {
    std::FILE* f = std::fopen((root / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  EXPECT_NE(ensurePrivateFolder((root / "file/brenvolat").string()), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace brv
