// The settings window's fields and the rewrite of the settings file: only what changed is written,
// in place, and the reader reads back exactly what was saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/settings_form.h"

namespace brv {
namespace {

using F = SettingsField;

SettingsForm formOf(const std::string& text) {
  return settingsForm(parseArbeitszeitSettings(text, "t.ini"));
}

std::string save(const std::string& text, const SettingsForm& form) {
  return rewriteSettingsText(text, settingsEdits(text, form));
}

TEST(SettingsForm, UnchangedValuesWriteNothing) {
  // Odd spelling, Soll for Monday to Friday, a weekday key, comments: all as the reader takes them.
  const std::string text =
      "; mine\n[arbeitszeit]\n  PAUSE = 20\nsoll=8:00\nFR=6:00\nbundesland=by\n"
      "Freie_Tage=24.12 Heiligabend,31.12.\nSaldo_Start=+1:05\nSaldo_ab=2026-01-01\nUrlaubstage=27.5\n"
      "Hinweise=JA\n";
  const SettingsForm form = formOf(text);
  EXPECT_EQ(form[F::Pause], "20");
  EXPECT_EQ(form[F::Mo], "8:00");
  EXPECT_EQ(form[F::Fr], "6:00");
  EXPECT_EQ(form[F::Sa], "");
  EXPECT_EQ(form[F::Bundesland], "BY");
  EXPECT_EQ(form[F::FreieTage], "24.12. Heiligabend, 31.12.");
  EXPECT_EQ(form[F::SaldoStart], "+1:05");
  EXPECT_EQ(form[F::Urlaubstage], "27,5");
  EXPECT_TRUE(settingsFormValid(form));
  EXPECT_EQ(settingsEdits(text, form), std::vector<SettingsEdit>{});
  EXPECT_EQ(save(text, form), text);
}

TEST(SettingsForm, RewriteKeepsWhatTheUserWrote) {
  const struct {
    const char* what;
    std::string in;
    std::vector<SettingsEdit> edits;
    std::string out;
  } cases[] = {
      {"a changed key keeps its place, spelling and blanks",
       "[Arbeitszeit]\n# Kopf\n  pause = 20\nFoo=1\n[Anderes]\nPause=5\n",
       {{"Pause", "30"}},
       "[Arbeitszeit]\n# Kopf\n  pause = 30\nFoo=1\n[Anderes]\nPause=5\n"},
      {"the last of two lines is the one in force and is changed",
       "[Arbeitszeit]\nPause=20\nPause=25\n",
       {{"Pause", "30"}},
       "[Arbeitszeit]\nPause=20\nPause=30\n"},
      {"a comment after the value moves above the line",
       "[Arbeitszeit]\nPause=20   ; meine Pause\nSoll=8:00\n",
       {{"Pause", "30"}},
       "[Arbeitszeit]\n; meine Pause\nPause=30\nSoll=8:00\n"},
      {"a new key goes to the end of the section, before the blank line",
       "[Arbeitszeit]\nPause=20\n\n[Anderes]\nx=1\n",
       {{"Bundesland", "BY"}, {"Fr", "6:00"}},
       "[Arbeitszeit]\nPause=20\nBundesland=BY\nFr=6:00\n\n[Anderes]\nx=1\n"},
      {"a missing section is added at the end",
       "; nur ein Kommentar",
       {{"Bundesland", "HE"}},
       "; nur ein Kommentar\n\n[Arbeitszeit]\nBundesland=HE\n"},
      {"an empty file gets the section", "", {{"Pause", "10"}}, "[Arbeitszeit]\nPause=10\n"},
      {"an empty value is written as empty",
       "[Arbeitszeit]\nBundesland=BY\n",
       {{"Bundesland", ""}},
       "[Arbeitszeit]\nBundesland=\n"},
      {"Windows line ends stay, new lines get them too",
       "[Arbeitszeit]\r\nPause=20\r\n",
       {{"Pause", "25"}, {"Sa", "4:00"}},
       "[Arbeitszeit]\r\nPause=25\r\nSa=4:00\r\n"},
      {"a last line without line end",
       "[Arbeitszeit]\nPause=20",
       {{"So", "1:00"}},
       "[Arbeitszeit]\nPause=20\nSo=1:00\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewriteSettingsText(c.in, c.edits), c.out) << c.what;
}

// Whatever the window saves over whatever file, the reader reads back exactly the window's values,
// and the lines the window does not know stay.
TEST(SettingsForm, TheReaderReadsBackWhatWasSaved) {
  const std::vector<std::string> files = {
      "",
      "[Arbeitszeit]\nSoll=8:00\nFr=6:00\nUnbekannt=1\n",
      "; Kommentar\n[Arbeitszeit]\r\nPause=abc\r\nSoll=8:00\r\nFr=6:00 ; Kernzeit\r\nSaldo_Start=+3:00\r\n",
      "[Anderes]\nx=y\n",
      "[Arbeitszeit]\nBundesland=XX\nFreie_Tage=24.12., 31.13.\nHinweise=vielleicht\nErinnerungen=ja\n",
  };
  for (const std::string& file : files) {
    SettingsForm form = formOf(file);
    form[F::Pause] = "30";
    form[F::Mo] = "7:30";
    form[F::Fr] = "";
    form[F::Sa] = "2:00";
    form[F::Bundesland] = "NW";
    form[F::FreieTage] = "24.12. Heiligabend, 2026-06-19 Brückentag";
    form[F::SaldoStart] = "-2:15";
    form[F::SaldoAb] = "2026-03-01";
    form[F::Urlaubstage] = "30,5";
    form.hinweise = false;
    form.erinnerungen = !form.erinnerungen;
    ASSERT_TRUE(settingsFormValid(form)) << file;
    const std::string saved = save(file, form);
    const ArbeitszeitSettings back = parseArbeitszeitSettings(saved, "t.ini");
    const SettingsForm read = settingsForm(back);
    EXPECT_EQ(read.text, form.text) << saved;
    EXPECT_EQ(read.hinweise, form.hinweise) << saved;
    EXPECT_EQ(read.erinnerungen, form.erinnerungen) << saved;
    // Only the lines the window does not know may still be problems.
    for (const std::string& p : back.problems)
      EXPECT_TRUE(p.find("Unbekannt") != std::string::npos || p.find("Anderes") != std::string::npos)
          << p << "\n"
          << saved;
    if (file.find("Unbekannt=1") != std::string::npos) {
      EXPECT_NE(saved.find("Unbekannt=1\n"), std::string::npos);
    }
    if (file.find("Kernzeit") != std::string::npos) {
      EXPECT_NE(saved.find("; Kernzeit"), std::string::npos);
    }
  }
}

// The text the window rewrites: a file whose first mark is followed by another cannot be written back
// as it reads (the reader takes the second mark as bytes of the first line; written without the first
// mark, FF FE would make the file read as UTF-16), so the window leaves it alone.
TEST(SettingsForm, OnlyTextThatReadsTheSameWrittenBackIsRewritten) {
  EXPECT_EQ(settingsTextAsUtf8("\xEF\xBB\xBF[Arbeitszeit]\nPause=20\n"), "[Arbeitszeit]\nPause=20\n");
  EXPECT_EQ(settingsTextAsUtf8(std::string("\xFF\xFE[\0A\0", 6)), "[A");
  for (const std::string& raw :
       {std::string("\xEF\xBB\xBF\xFF\xFE"), std::string("\xEF\xBB\xBF\xEF\xBB\xBF[A]"),
        std::string("\xFF\xFE\xFF\xFE", 4), std::string("a\0b", 3)})
    EXPECT_FALSE(settingsTextAsUtf8(raw)) << raw;
}

TEST(SettingsForm, BadLinesAreReplacedByTheShownDefault) {
  // The window shows the default for a bad value; saving it untouched writes that default.
  const std::string text = "[Arbeitszeit]\nPause=viele\nDi=8\nUrlaubstage=30\n";
  const SettingsForm form = formOf(text);
  EXPECT_EQ(form[F::Pause], "15");
  EXPECT_EQ(form[F::Di], "");
  EXPECT_EQ(save(text, form), "[Arbeitszeit]\nPause=15\nDi=\nUrlaubstage=30\n");
}

TEST(SettingsForm, SaldoStartNeedsSaldoAb) {
  SettingsForm form;
  form[F::Pause] = "15";
  form[F::SaldoStart] = "+1:00";
  EXPECT_EQ(settingsFieldProblem(form, F::SaldoStart), kSaldoStartOhneSaldoAb);
  EXPECT_FALSE(settingsFormValid(form));
  form[F::SaldoAb] = "2026-01-01";
  EXPECT_EQ(settingsFieldProblem(form, F::SaldoStart), "");
  EXPECT_TRUE(settingsFormValid(form));
}

}  // namespace
}  // namespace brv
