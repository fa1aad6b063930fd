#pragma once
// The encodings of the text files a user writes by hand (the settings file, the entries files): UTF-8,
// UTF-16 with its byte order mark, or Windows-1252 where an editor on Windows saved them so. Each
// reader decodes a file here once (decodeText), so everything it passes on (notes, names of free
// days, problems) is UTF-8 whatever the file held; a writer encodes the text back (encodeText), so
// every line it did not change keeps its bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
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

// How a text file of the time sheet (the settings, the entries) is written, so that a changed file is
// written back in its own encoding and every line not changed stays byte for byte.
enum class Charset : std::uint8_t { Utf8, Utf16LE, Utf16BE, Windows1252 };
struct TextEncoding {
  bool bom = false;  // a byte order mark in front (UTF-16 always has one)
  Charset charset = Charset::Utf8;
  bool operator==(const TextEncoding&) const = default;
};
// "UTF-8", "UTF-16", "Windows-1252"
std::string_view charsetName(Charset c);

// A file's bytes as UTF-8 text without its byte order mark: UTF-16 with its mark decoded; UTF-8 (with
// or without a mark) when the rest is valid UTF-8; else Windows-1252 (the five bytes it leaves
// unassigned as the control characters of the same number, so that every byte reads back). Nothing
// for a file that begins like UTF-16 and is none. Decoding and encodeText again give the bytes back.
std::optional<std::string> decodeText(std::string_view raw, TextEncoding& encoding);
// `utf8` in `encoding`, byte order mark included. False, with the first character the encoding
// lacks in `missing` (its bytes), when Windows-1252 cannot hold the text.
bool encodeText(std::string_view utf8, TextEncoding encoding, std::string& out, std::string& missing);

}  // namespace brv
