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
      {"package without any home", {"/usr/bin", false, "", ""}, ""},
      {"package, home not absolute", {"/usr/bin", false, "", "anna"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(datenOrdner(c.in), c.folder) << c.what;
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
