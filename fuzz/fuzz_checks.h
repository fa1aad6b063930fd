#pragma once
// What every fuzz target here checks the same way: a broken promise stops the run with its name,
// so that libFuzzer keeps the input, and messages for people are clean UTF-8.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brv::fuzz {

inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

// Valid UTF-8 without C0 or C1 control characters and without DEL: text that can stand in a
// message box or on a terminal without changing what else it shows.
inline bool cleanUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || c > 0xF4 || i + static_cast<std::size_t>(len) > s.size()) return false;
    std::uint32_t cp = c & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
      const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      cp = cp << 6 | (t & 0x3Fu);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp < 0xA0))
      return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

}  // namespace brv::fuzz
