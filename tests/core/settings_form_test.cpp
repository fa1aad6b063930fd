// The settings window's fields and the rewrite of the settings file: only what changed is written,
// in place, and the reader reads back exactly what was saved.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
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
// as it reads (the reader takes the second mark as bytes of the first line, the window's text would
// begin with it), so the window leaves it alone. A mark followed by FF FE is Windows-1252 behind it,
// and written back with its mark, the file reads as before.
TEST(SettingsForm, OnlyTextThatReadsTheSameWrittenBackIsRewritten) {
  EXPECT_EQ(settingsTextAsUtf8("\xEF\xBB\xBF[Arbeitszeit]\nPause=20\n"), "[Arbeitszeit]\nPause=20\n");
  EXPECT_EQ(settingsTextAsUtf8(std::string("\xFF\xFE[\0A\0", 6)), "[A");
  EXPECT_EQ(settingsTextAsUtf8("\xEF\xBB\xBF\xFF\xFE"), "ÿþ");
  for (const std::string& raw : {std::string("\xEF\xBB\xBF\xEF\xBB\xBF[A]"),
                                 std::string("\xFF\xFE\xFF\xFE", 4), std::string("a\0b", 3)})
    EXPECT_FALSE(settingsTextAsUtf8(raw)) << raw;
}

// `text` (ASCII and Latin-1 letters given as UTF-8) as UTF-16 with its byte order mark.
std::string utf16(std::string_view text, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned c = static_cast<unsigned char>(text[i]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    out += littleEndian ? static_cast<char>(c) : '\0';
    out += littleEndian ? '\0' : static_cast<char>(c);
  }
  return out;
}

// The file as the window saves it over what it read: the values in the file's own encoding, so that
// a key not touched (a free day's name in Windows-1252, a comment) stays byte for byte, and so do the
// byte order mark and the line ends. The window shows the name as its author wrote it.
TEST(SettingsForm, TheFileKeepsItsEncodingAndEveryByteNotChanged) {
  const struct {
    const char* what;
    std::string raw, expected;  // Pause changed to 30
  } cases[] = {
      {"Windows-1252",
       "; f\xFCr Windows\r\n[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Br\xFC"
       "ckentag\r\nPause=20\r\n",
       "; f\xFCr Windows\r\n[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Br\xFC"
       "ckentag\r\nPause=30\r\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[Arbeitszeit]\nFreie_Tage=2026-06-05 Brückentag\nPause=20",
       "\xEF\xBB\xBF[Arbeitszeit]\nFreie_Tage=2026-06-05 Brückentag\nPause=30"},
      {"Windows-1252 behind a UTF-8 mark",
       "\xEF\xBB\xBF[Arbeitszeit]\nFreie_Tage=2026-06-05 Br\xFC"
       "ckentag\n",
       "\xEF\xBB\xBF[Arbeitszeit]\nFreie_Tage=2026-06-05 Br\xFC"
       "ckentag\nPause=30\n"},
      {"UTF-16 little-endian",
       utf16("[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Brückentag\r\nPause=20\r\n", true),
       utf16("[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Brückentag\r\nPause=30\r\n", true)},
      {"UTF-16 big-endian", utf16("[Arbeitszeit]\nFreie_Tage=2026-06-05 Brückentag\n", false),
       utf16("[Arbeitszeit]\nFreie_Tage=2026-06-05 Brückentag\nPause=30\n", false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> text = settingsTextAsUtf8(c.raw);
    ASSERT_TRUE(text);
    SettingsForm form = formOf(*text);
    EXPECT_EQ(form[F::FreieTage], "2026-06-05 Brückentag");
    EXPECT_EQ(formOf(c.raw).text, form.text);  // the reader reads the file as the window does
    form[F::Pause] = "30";
    std::string out, problem;
    ASSERT_TRUE(rewriteSettingsFile(c.raw, settingsEdits(*text, form), out, problem)) << problem;
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(problem, "");
  }
}

// A changed value the file's encoding cannot hold is refused in German, and nothing is written.
TEST(SettingsForm, AValueTheEncodingLacksIsRefused) {
  const std::string raw =
      "[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Br\xFC"
      "ckentag\r\n";
  SettingsForm form = formOf(raw);
  form[F::FreieTage] = "2026-06-05 Brückentag, 2026-07-01 Łódź";
  std::string out = "x", problem;
  EXPECT_FALSE(rewriteSettingsFile(raw, settingsEdits(*settingsTextAsUtf8(raw), form), out, problem));
  EXPECT_EQ(out, "");
  EXPECT_EQ(
      problem,
      "Die Einstellungsdatei ist in Windows-1252 geschrieben, und darin gibt es das Zeichen \"Ł\" nicht. "
      "Bitte ändern Sie den Wert, oder speichern Sie die Datei in einem Editor als UTF-8.");
  // The euro sign and the typographic quotes are Windows-1252's own.
  form[F::FreieTage] = "2026-06-05 Brückentag, 2026-07-01 „€“";
  ASSERT_TRUE(rewriteSettingsFile(raw, settingsEdits(*settingsTextAsUtf8(raw), form), out, problem))
      << problem;
  EXPECT_EQ(out,
            "[Arbeitszeit]\r\nFreie_Tage=2026-06-05 Br\xFC"
            "ckentag, 2026-07-01 \x84\x80\x93\r\n");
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
