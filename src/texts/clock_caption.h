#pragma once
// The caption the caption clock writes: the first word of a window's caption, one blank, `gap`
// further blanks and the time "HH:MM:SS".

#include <string>

namespace brv {

// At most this many characters of a caption are read (a 255-character buffer with its end mark).
inline constexpr int kCaptionReadLimit = 254;

// `current` (UTF-8) cut to kCaptionReadLimit characters, at its first zero character and before its
// first blank; then " ", `gap` blanks (none when negative) and the time.
std::string clockCaption(const std::string& current, int gap, int hour, int minute, int second);

}  // namespace brv
