#pragma once
// The encodings of the text files a user writes by hand (the settings file, the entries files): UTF-8,
// or Windows-1252 where an editor on Windows saved them so. Each reader decodes a line here once, so
// everything it passes on (notes, names of free days, problems) is UTF-8 whatever the file held.

#include <cstddef>
#include <string>
#include <string_view>

namespace brv {

// The length of the UTF-8 sequence at `s[i]` and its code point, or 0 when the bytes there are not
// UTF-8 (overlong forms and surrogates included).
std::size_t utf8Sequence(std::string_view s, std::size_t i, char32_t& cp);

// Appends the code point `cp` (at most U+10FFFF, no surrogate) in UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// True when `bytes` is UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// `bytes` read as Windows-1252, in UTF-8. Every byte has a character: the five the code page leaves
// free (81, 8D, 8F, 90, 9D) are the C1 controls of the same number, as Latin-1 has them.
std::string windows1252ToUtf8(std::string_view bytes);

// A line of a hand-written file as UTF-8: as it is when it is UTF-8, else read as Windows-1252. A
// line is decided on its own, so a file edited on both systems reads right line by line.
std::string lineAsUtf8(std::string_view line);

}  // namespace brv
