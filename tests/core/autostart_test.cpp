// Starting with the session: the state read from the entries that stand, and switching it for a
// packaged program (system entry) and for a `make install` (the user's entry only).

#include <gtest/gtest.h>

#include <string>

#include "fakes/fakes.h"
#include "shared/autostart.h"

namespace brv {
namespace {

constexpr const char* kUser = "/home/anna/.config/autostart/example.brenvolat.Brenvolat.desktop";
constexpr const char* kSystem = "/etc/xdg/autostart/example.brenvolat.Brenvolat.desktop";
const std::string kSystemEntry =
    "[Desktop "
    "Entry]\nType=Application\nName=Brenvolat\nExec=/usr/bin/brenvolat\nX-GNOME-Autostart-enabled=true\n";

void put(fake::FakeFileSystem& fs, const std::string& path, const std::string& text) {
  fs.files[path].assign(text.begin(), text.end());
}

// Applies the change as the window does.
void apply(fake::FakeFileSystem& fs, const AutostartChange& c) {
  if (c.action == AutostartChange::Action::Write) put(fs, kUser, c.content);
  if (c.action == AutostartChange::Action::Remove) fs.files.erase(kUser);
}

TEST(Autostart, PathsFollowTheXdgVariables) {
  fake::FakeFileSystem fs;
  put(fs, "/opt/conf/autostart/id.desktop", "");
  put(fs, "/etc/xdg/autostart/id.desktop", "");
  AutostartPaths p = autostartPaths(fs, nullptr, nullptr, "/home/anna", "id");
  EXPECT_EQ(p.user, "/home/anna/.config/autostart/id.desktop");
  EXPECT_EQ(p.system, "/etc/xdg/autostart/id.desktop");
  // The first folder that has the entry; relative folders and XDG_CONFIG_HOME do not count.
  p = autostartPaths(fs, "/cfg/", "rel:/nothing:/opt/conf:/etc/xdg", "/home/anna", "id");
  EXPECT_EQ(p.user, "/cfg/autostart/id.desktop");
  EXPECT_EQ(p.system, "/opt/conf/autostart/id.desktop");
  p = autostartPaths(fs, "relative", "/nothing", "/home/anna", "id");
  EXPECT_EQ(p.user, "/home/anna/.config/autostart/id.desktop");
  EXPECT_EQ(p.system, "");
}

TEST(Autostart, EntriesThatStartNothing) {
  EXPECT_TRUE(desktopEntryStarts(kSystemEntry));
  EXPECT_FALSE(desktopEntryStarts("[Desktop Entry]\nName=B\nHidden=true\n"));
  EXPECT_FALSE(desktopEntryStarts("[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n"));
  // Only the main group counts.
  EXPECT_TRUE(desktopEntryStarts("[Desktop Entry]\nName=B\n[Desktop Action x]\nHidden=true\n"));
}

// Every start (system entry that starts, one hidden by its admin, none; a user entry that starts,
// one that hides, none) switched on and off reads back as asked; the user's entry is what changes.
TEST(Autostart, SwitchingReadsBackAsAsked) {
  const std::string hidden = "[Desktop Entry]\nName=Brenvolat\nHidden=true\n";
  const std::string userStarts = autostartEntry("/home/anna/.local/lib/brenvolat/brenvolat");
  for (const std::string* system : {&kSystemEntry, &hidden, static_cast<const std::string*>(nullptr)})
    for (const std::string* user : {&userStarts, &hidden, static_cast<const std::string*>(nullptr)})
      for (const bool on : {true, false}) {
        fake::FakeFileSystem fs;
        if (system) put(fs, kSystem, *system);
        if (user) put(fs, kUser, *user);
        const AutostartPaths paths =
            autostartPaths(fs, nullptr, nullptr, "/home/anna", "example.brenvolat.Brenvolat");
        apply(fs, autostartChange(fs, paths, on, "/home/anna/.local/lib/brenvolat/brenvolat"));
        EXPECT_EQ(autostartOn(fs, paths), on) << (system ? *system : "-") << (user ? *user : "-") << on;
        if (system) {
          EXPECT_EQ(fs.text(kSystem), *system) << "the system entry is never touched";
        }
      }
}

TEST(Autostart, PackagedProgramHidesAndUnhidesItsSystemEntry) {
  fake::FakeFileSystem fs;
  put(fs, kSystem, kSystemEntry);
  const AutostartPaths paths =
      autostartPaths(fs, nullptr, nullptr, "/home/anna", "example.brenvolat.Brenvolat");
  EXPECT_TRUE(autostartOn(fs, paths));
  const AutostartChange off = autostartChange(fs, paths, false, "/usr/bin/brenvolat");
  ASSERT_EQ(off.action, AutostartChange::Action::Write);
  EXPECT_EQ(off.content,
            "[Desktop Entry]\nHidden=true\nType=Application\nName=Brenvolat\nExec=/usr/bin/brenvolat\n");
  apply(fs, off);
  EXPECT_FALSE(autostartOn(fs, paths));
  EXPECT_EQ(autostartChange(fs, paths, true, "/usr/bin/brenvolat").action, AutostartChange::Action::Remove);
}

TEST(Autostart, MakeInstallWritesTheEntryOfInstallSh) {
  fake::FakeFileSystem fs;
  const AutostartPaths paths =
      autostartPaths(fs, nullptr, nullptr, "/home/anna", "example.brenvolat.Brenvolat");
  EXPECT_FALSE(autostartOn(fs, paths));
  // The Exec line quoted as scripts/install.sh's exec_argument quotes this path.
  const AutostartChange on = autostartChange(fs, paths, true, "/home/a b/$x\"`%\\q/brenvolat");
  ASSERT_EQ(on.action, AutostartChange::Action::Write);
  EXPECT_NE(on.content.find("\nExec=\"/home/a b/\\\\$x\\\\\"\\\\`%%\\\\\\\\q/brenvolat\"\n"),
            std::string::npos)
      << on.content;
  EXPECT_NE(on.content.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos);
  apply(fs, on);
  EXPECT_TRUE(autostartOn(fs, paths));
  EXPECT_EQ(autostartChange(fs, paths, false, "/x").action, AutostartChange::Action::Remove);
}

}  // namespace
}  // namespace brv
