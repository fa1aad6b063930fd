#include "evaluation/text_encoding.h"

#include <array>

namespace brv {

namespace {

// The characters of the bytes 80 to 9F in Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// UTF-16 (without its byte order mark) as UTF-8; false for an odd length or a lone surrogate.
bool utf16ToUtf8(std::string_view bytes, bool littleEndian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(littleEndian ? a | b << 8 : a << 8 | b);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    appendUtf8(out, cp);
  }
  return true;
}

// The Windows-1252 byte of `cp`, or -1 when it has none.
int windows1252Byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
    if (kWindows1252High[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

void appendUtf16(std::string& out, char32_t cp, bool littleEndian) {
  const auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += littleEndian ? lo : hi;
    out += littleEndian ? hi : lo;
  };
  if (cp < 0x10000) {
    unit(cp);
  } else {
    unit(0xD800 + ((cp - 0x10000) >> 10));
    unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
  }
}

}  // namespace

std::size_t utf8Sequence(std::string_view s, std::size_t i, char32_t& cp) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char first = byte(i);
  if (first < 0x80) {
    cp = first;
    return 1;
  }
  std::size_t n = 0;
  char32_t least = 0;
  if ((first & 0xE0) == 0xC0) {
    n = 2, cp = first & 0x1F, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    n = 3, cp = first & 0x0F, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    n = 4, cp = first & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t n = utf8Sequence(bytes, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    appendUtf8(out, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t{b});
  }
  return out;
}

std::string_view charsetName(Charset c) {
  switch (c) {
    case Charset::Utf8:
      return "UTF-8";
    case Charset::Windows1252:
      return "Windows-1252";
    default:
      return "UTF-16";
  }
}

std::optional<std::string> decodeText(std::string_view raw, TextEncoding& encoding) {
  encoding = {};
  std::string out;
  if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
    const bool little = raw[0] == '\xFF';
    if (!utf16ToUtf8(raw.substr(2), little, out)) return std::nullopt;
    encoding = {true, little ? Charset::Utf16LE : Charset::Utf16BE};
    return out;
  }
  if (raw.starts_with("\xEF\xBB\xBF")) {
    encoding.bom = true;
    raw.remove_prefix(3);
  }
  if (isUtf8(raw)) return std::string(raw);
  encoding.charset = Charset::Windows1252;
  return windows1252ToUtf8(raw);
}

bool encodeText(std::string_view utf8, TextEncoding encoding, std::string& out, std::string& missing) {
  out.clear();
  missing.clear();
  const bool utf16 = encoding.charset == Charset::Utf16LE || encoding.charset == Charset::Utf16BE;
  const bool little = encoding.charset == Charset::Utf16LE;
  if (utf16) {
    out = little ? "\xFF\xFE" : "\xFE\xFF";
  } else if (encoding.bom) {
    out = "\xEF\xBB\xBF";
  }
  if (encoding.charset == Charset::Utf8) {
    out += utf8;
    return true;
  }
  for (std::size_t i = 0, n = 0; i < utf8.size(); i += n) {
    char32_t cp = 0;
    n = utf8Sequence(utf8, i, cp);
    if (n == 0) {
      missing = std::string(utf8.substr(i, 1));
      return false;
    }
    if (utf16) {
      appendUtf16(out, cp, little);
      continue;
    }
    const int byte = windows1252Byte(cp);
    if (byte < 0) {
      missing = std::string(utf8.substr(i, n));
      return false;
    }
    out += static_cast<char>(byte);
  }
  return true;
}

}  // namespace brv
