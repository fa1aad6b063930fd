#pragma once
// The program's German help text: what the info window shows and prints. It is part of the program,
// not read from a file.

#include <array>
#include <string>
#include <string_view>

#include "shared/session.h"

namespace brv {

// The headings of the help text, in the order of its table of contents and of its sections.
inline constexpr std::array<std::string_view, 8> kLiesmichHeadings = {
    "1.) Beschreibung des Programms",
    "2.) Systemvoraussetzungen",
    "3.) Installation",
    "4.) Erklärung des Programms",
    "4.1) Monatsübersicht",
    "4.2) Lupenfunktion",
    "4.3) Arbeitszeit",
    "5.) Lizenzvertrag",
};

// The whole help text, UTF-8, lines separated by "\n": a title block, the table of contents (each
// entry indented by ten blanks), a line of 79 hyphens and the sections, each under its heading at the
// start of a line; body lines are indented by five blanks, list lines by seven. Where the session
// may count a program that keeps the screen awake as input (InputRecording::AnyInputKeptAwake), the
// requirements say so (tray_texts.h: kKeptAwakeCountsAsInput).
const std::string& liesmichText(InputRecording recording);
// The text for the session the program runs in, as set by setLiesmichRecording (once at start, before
// any window shows it); until then the text without the session's note.
const std::string& liesmichText();
void setLiesmichRecording(InputRecording recording);

}  // namespace brv
