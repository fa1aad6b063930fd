// The help text the info window shows and prints.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "texts/liesmich_text.h"
#include "texts/tray_texts.h"

using namespace brv;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string readme() {
  std::ifstream in(BRV_SOURCE_DIR "/README.md");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return i;
  }
  return lines.size();
}

}  // namespace

TEST(LiesmichText, TitleBlockTableOfContentsAndSeparator) {
  const auto lines = linesOf(liesmichText());
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "          Brenvolat");
  EXPECT_EQ(lines[4], "          Version 4.3");
  const std::size_t info = indexOf(lines, "              Info");
  ASSERT_LT(info, lines.size());
  const std::string headings[] = {"1.) Beschreibung des Programms",
                                  "2.) Systemvoraussetzungen",
                                  "3.) Installation",
                                  "4.) Erklärung des Programms",
                                  "4.1) Monatsübersicht",
                                  "4.2) Lupenfunktion",
                                  "4.3) Arbeitszeit",
                                  "5.) Lizenzvertrag"};
  // The table of contents after the title block, each entry indented by ten blanks, in order.
  std::size_t at = info;
  for (const std::string& h : headings) {
    const std::size_t next = indexOf(lines, "          " + h, at + 1);
    ASSERT_LT(next, lines.size()) << "table of contents lacks " << h;
    at = next;
  }
  const std::size_t separator = indexOf(lines, std::string(79, '-'), at);
  ASSERT_LT(separator, lines.size());
  // The sections, each under its heading at the start of a line, in the same order.
  at = separator;
  for (const std::string& h : headings) {
    const std::size_t next = indexOf(lines, h, at + 1);
    ASSERT_LT(next, lines.size()) << "no section " << h;
    at = next;
  }
}

TEST(LiesmichText, TheTwoSentencesAboutBarsStandInTheMonthSection) {
  const auto lines = linesOf(liesmichText());
  const std::size_t month = indexOf(lines, "4.1) Monatsübersicht", indexOf(lines, std::string(79, '-')));
  const std::size_t magnifier = indexOf(lines, "4.2) Lupenfunktion", month);
  ASSERT_LT(magnifier, lines.size());
  for (const char* sentence :
       {"Die minimale Balkenlänge beträgt 3 Minuten.", "Die Zeiterfassung erfolgt aber im Minutenabstand."}) {
    bool found = false;
    for (std::size_t i = month; i < magnifier; ++i)
      found = found || lines[i].find(sentence) != std::string::npos;
    EXPECT_TRUE(found) << sentence;
  }
}

TEST(LiesmichText, BodyLinesAreIndentedAndNoLineIsWiderThanTheSeparator) {
  const auto lines = linesOf(liesmichText());
  const std::size_t separator = indexOf(lines, std::string(79, '-'));
  for (std::size_t i = separator + 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty() || std::isdigit(static_cast<unsigned char>(l[0]))) continue;  // blank or heading
    const auto blanks = l.find_first_not_of(' ');
    EXPECT_TRUE(blanks == 5 || blanks == 7) << "line " << i << ": '" << l << "'";
  }
  for (const std::string& l : lines) {
    // UTF-8: count characters, not bytes.
    std::size_t chars = 0;
    for (unsigned char c : l) chars += (c & 0xC0) != 0x80;
    EXPECT_LE(chars, 79u) << l;
  }
}

// The installation section tells the same way of installing and starting with the session as the
// README does, and where the private year files are.
TEST(LiesmichText, InstallationAgreesWithTheReadme) {
  const std::string& text = liesmichText();
  const auto from = text.find("\n3.) Installation");
  const auto to = text.find("\n4.) ", from);
  ASSERT_NE(from, std::string::npos);
  const std::string install = text.substr(from, to - from);
  std::ifstream readme(BRV_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme.good());
  const std::string md((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
  for (const char* phrase :
       {"make install", "make uninstall", "~/.local/lib/brenvolat/", "autostart/",
        "example.brenvolat.Brenvolat.desktop", "make deb", "$XDG_DATA_HOME/brenvolat/", "Hidden=true"}) {
    EXPECT_NE(install.find(phrase), std::string::npos) << "installation section lacks " << phrase;
    EXPECT_NE(md.find(phrase), std::string::npos) << "README lacks " << phrase;
  }
}

// The requirements say what each kind of session records, in the words the tray's information box
// uses, and the README quotes the same sentences.
TEST(LiesmichText, RequirementsSayWhatEachSessionRecords) {
  const std::string& text = liesmichText();
  const auto from = text.find("\n2.) Systemvoraussetzungen");
  const auto to = text.find("\n3.) ", from);
  ASSERT_NE(from, std::string::npos);
  // The section as running text: its lines without their indentation, joined by blanks.
  std::string running;
  for (const std::string& line : linesOf(text.substr(from, to - from))) {
    const auto start = line.find_first_not_of(' ');
    if (start != std::string::npos) running += line.substr(start) + " ";
  }
  const std::string md = readme();
  ASSERT_FALSE(md.empty());
  for (std::string_view sentence : {kRecordsAnyInput, kRecordsNoInput}) {
    EXPECT_NE(running.find(sentence), std::string::npos) << "requirements lack: " << sentence;
    EXPECT_NE(md.find(sentence), std::string::npos) << "README lacks: " << sentence;
  }
  EXPECT_NE(running.find("Unter X11 werden Tastatur und Maus getrennt aufgezeichnet."), std::string::npos);
  EXPECT_NE(
      running.find("Ohne Benachrichtigungsfeld zeichnet das Programm trotzdem auf; ein erneuter Start des "
                   "Programms öffnet dann die Monatsübersicht."),
      std::string::npos);
}

// The settings file as the help text shows it is the README's example, line for line, and a file the
// program reads without a problem.
TEST(LiesmichText, SettingsFileExampleAgreesWithTheReadmeAndIsValid) {
  const std::string& text = liesmichText();
  const auto from = text.find("\n4.3) Arbeitszeit");
  const auto to = text.find("\n5.) ", from);
  ASSERT_NE(from, std::string::npos);
  // The example: "[Arbeitszeit]" and the list lines after it, without their indentation.
  std::string example;
  bool inExample = false;
  for (const std::string& line : linesOf(text.substr(from, to - from))) {
    if (line == "       [Arbeitszeit]") inExample = true;
    if (inExample && !line.starts_with("       ")) break;
    if (inExample) example += line.substr(7) + "\n";
  }
  ASSERT_FALSE(example.empty());
  EXPECT_NE(readme().find("```ini\n" + example + "```\n"), std::string::npos) << example;
  const ArbeitszeitSettings s = parseArbeitszeitSettings(example, "Hilfetext");
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.rule.pause, 15);
  const std::array<std::optional<int>, 7> soll = {480, 480, 480, 480, 360, std::nullopt, std::nullopt};
  EXPECT_EQ(s.rule.soll, soll);
}

// The month window's key-or-mouse sum has a name of its own: "Arbeitszeit" is the working-time record
// (section 4.3), which counts short gaps too. The legend is quoted as the month window shows it.
TEST(LiesmichText, TheKeyOrMouseSumIsNotCalledWorkingTime) {
  const std::string& text = liesmichText();
  const auto from = text.find("\n4.1) Monatsübersicht");
  const auto to = text.find("\n4.2) ", from);
  ASSERT_NE(to, std::string::npos);
  std::string running;
  for (const std::string& line : linesOf(text.substr(from, to - from))) {
    const auto start = line.find_first_not_of(' ');
    if (start != std::string::npos) running += line.substr(start) + " ";
  }
  const auto legend = running.find("unter \"T + M\" (gelb)");
  ASSERT_NE(legend, std::string::npos) << running;
  const auto begin = running.rfind(". ", legend);
  const std::string sentence = running.substr(begin + 2, running.find(". ", legend) + 1 - (begin + 2));
  EXPECT_NE(sentence.find("die Tastatur- oder Mauszeit:"), std::string::npos) << sentence;
  EXPECT_EQ(sentence.find("Arbeitszeit"), std::string::npos) << sentence;
  EXPECT_EQ(text.find("\"T+M\""), std::string::npos);
}

// Only a session whose idle notification follows idle inhibitors ends its requirements with the note
// the tray's information box adds; the text keeps its layout either way.
TEST(LiesmichText, TheKeptAwakeNoteStandsOnlyWhereItHolds) {
  struct Case {
    InputRecording recording;
    bool note;
  };
  const Case cases[] = {
      {InputRecording::KeysAndMouse, false},
      {InputRecording::AnyInput, false},
      {InputRecording::AnyInputKeptAwake, true},
      {InputRecording::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.recording));
    const std::string& text = liesmichText(c.recording);
    const auto from = text.find("\n2.) Systemvoraussetzungen");
    const auto to = text.find("\n3.) ", from);
    ASSERT_NE(to, std::string::npos);
    std::string running;
    for (const std::string& line : linesOf(text.substr(from, to - from))) {
      const auto start = line.find_first_not_of(' ');
      if (start != std::string::npos) running += line.substr(start) + " ";
    }
    EXPECT_EQ(running.find(kKeptAwakeCountsAsInput) != std::string::npos, c.note) << running;
    EXPECT_EQ(text.find("wach halten") != std::string::npos, c.note);
    // A blank line still ends the requirements; body lines keep their indentation and width.
    EXPECT_EQ(text.substr(to - 1, 2), "\n\n");
    const auto lines = linesOf(text);
    for (std::size_t i = indexOf(lines, std::string(79, '-')) + 1; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (l.empty() || std::isdigit(static_cast<unsigned char>(l[0]))) continue;
      EXPECT_TRUE(l.find_first_not_of(' ') == 5 || l.find_first_not_of(' ') == 7) << l;
      std::size_t chars = 0;
      for (unsigned char ch : l) chars += (ch & 0xC0) != 0x80;
      EXPECT_LE(chars, 79u) << l;
    }
  }
}

// The info window shows the text for the session the program found at start.
TEST(LiesmichText, TheWindowsTextFollowsTheSession) {
  setLiesmichRecording(InputRecording::AnyInputKeptAwake);
  EXPECT_EQ(liesmichText(), liesmichText(InputRecording::AnyInputKeptAwake));
  setLiesmichRecording(InputRecording::AnyInput);
  EXPECT_EQ(liesmichText(), liesmichText(InputRecording::AnyInput));
  EXPECT_NE(liesmichText(InputRecording::AnyInput), liesmichText(InputRecording::AnyInputKeptAwake));
}
