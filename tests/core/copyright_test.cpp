#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/fakes.h"
#include "texts/copyright.h"

namespace brv {
namespace {

TEST(BenutzerName, PassesTheNameOnExactly) {
  fake::FakeUserName probe;
  probe.name = "Anna";
  EXPECT_EQ(Benutzer_Name(probe), "Anna");
  probe.name = std::string("Anna\0\0\0  ", 9);
  EXPECT_EQ(Benutzer_Name(probe), "Anna");
  probe.name = "Jürgen Groß";
  EXPECT_EQ(Benutzer_Name(probe), "Jürgen Groß");
}

TEST(BenutzerName, UnknownOrOverlongNameGivesTheEmptyText) {
  fake::FakeUserName probe;
  probe.name = "";
  EXPECT_EQ(Benutzer_Name(probe), "");
  probe.name = std::string(254, 'x');
  EXPECT_EQ(Benutzer_Name(probe), std::string(254, 'x'));
  probe.name = std::string(255, 'x');
  EXPECT_EQ(Benutzer_Name(probe), "");
}

class ThrowingUserName final : public UserNameProbe {
 public:
  std::string userName() override { throw std::runtime_error("no account database"); }
};

TEST(BenutzerName, FailingLookupGivesTheEmptyText) {
  ThrowingUserName probe;
  EXPECT_EQ(Benutzer_Name(probe), "");
}

TEST(CrInfo, TitleAndLines) {
  ProgramSettings s;
  s.ProgTitel = "Brenvolat ";
  EXPECT_EQ(crInfoTitle(s), "Brenvolat               - INFO -");
  const auto lines = crInfoLines(s);
  EXPECT_EQ(lines[0], "Das Programm  Brenvolat  1.0\"  ermittelt automatisch die  ");
  EXPECT_EQ(lines[3], "der Online-Zeit.");
  EXPECT_EQ(lines[6], "   Eine Verknüpfung mit dem Progr. \"Quendalw.exe\" ");
  EXPECT_EQ(lines[7], " muß im Windows AutoStart-Verzeichnis angelegt sein.");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], " Copyright (c) 2004 Brenvolat-Software");
  EXPECT_EQ(lines[11], "          ");
  EXPECT_EQ(lines[14], "          ");
  for (std::size_t i : {10u, 12u, 13u}) EXPECT_FALSE(lines[i].empty()) << "line " << i + 1;

  // Every line ends with a line break, and the text holds exactly these lines.
  const std::string text = crInfoText(s);
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  EXPECT_EQ(text, joined);
}

}  // namespace
}  // namespace brv
