#pragma once
// Texts of the tray icon and its information box.

#include <string>

#include "shared/settings.h"

namespace brv {

inline constexpr std::string_view kTrayTip = "Brenvolat  starten";
inline constexpr std::string_view kMenuTitle = "Alles";
inline constexpr std::string_view kMenuInfo = "Info";

std::string infoBoxTitle(const ProgramSettings& s);
// The five lines of the information box, joined by line ends, none after the last.
std::string infoBoxText(const ProgramSettings& s);

}  // namespace brv
