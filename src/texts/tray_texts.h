#pragma once
// Texts of the tray icon and its information box.

#include <string>

#include "shared/session.h"
#include "shared/settings.h"

namespace brv {

inline constexpr std::string_view kTrayTip = "Brenvolat  starten";
inline constexpr std::string_view kMenuTitle = "Alles";
inline constexpr std::string_view kMenuInfo = "Info";

// The lines that tell what a session records when it is not keys and mouse apart.
inline constexpr std::string_view kRecordsAnyInput =
    "Tastatur und Maus werden zusammen aufgezeichnet, nicht getrennt.";
inline constexpr std::string_view kRecordsNoInput =
    "Aufgezeichnet werden nur Einschaltzeit und Online-Zeit, nicht Tastatur und Maus.";
// Added where the session's idle notification stays "not idle" while a program inhibits idle.
inline constexpr std::string_view kKeptAwakeCountsAsInput =
    "Programme, die den Bildschirm wach halten (Video, Präsentation), können auf diesem Desktop als "
    "Eingabe zählen.";

std::string infoBoxTitle(const ProgramSettings& s);
// The five lines of the information box, joined by line ends, none after the last. When the session
// does not record keys and mouse apart, a sixth line says what it records, and a seventh where a
// program that keeps the screen awake may count as input.
std::string infoBoxText(const ProgramSettings& s, InputRecording recording = InputRecording::KeysAndMouse);

}  // namespace brv
