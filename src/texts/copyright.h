#pragma once
// The user's log-on name and the about texts: the texts themselves, without any window.

#include <array>
#include <string>
#include <string_view>

#include "shared/probes.h"
#include "shared/settings.h"

namespace brv {

// The author's lines of the about box.
inline constexpr std::string_view kMakerMailLine = " E-Mail:  post@brenvolat.example";
inline constexpr std::string_view kAuthorNameTown = " Konrad Beispiel,  D-99999 Musterhausen";
inline constexpr std::string_view kAuthorStreet = " Am Probeweg 7";
// The short copyright text of an author label and its tool tip.
inline constexpr std::string_view kCopyrightLabelText = "(c) Brenvolat";
inline constexpr std::string_view kCopyrightLabelTip = "  Info  ";

// Longest log-on name that is passed on; a longer one counts as unknown.
inline constexpr std::size_t kMaxUserNameLength = 254;

// The log-on name of the user the program runs for, as `probe` reports it, cut at the first zero
// character. Never fails: an unknown name, an exception from the probe or a name longer than
// kMaxUserNameLength gives the empty text.
std::string Benutzer_Name(UserNameProbe& probe);

// Title and the fifteen lines of the about box. Every line of the text ends with a line break.
std::string crInfoTitle(const ProgramSettings& s);
std::array<std::string, 15> crInfoLines(const ProgramSettings& s);
std::string crInfoText(const ProgramSettings& s);

}  // namespace brv
