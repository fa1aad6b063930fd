#pragma once
// Small pieces for reading the fields of the settings file: blanks around a value, plain digits and
// ASCII letters in either case. Shared by the settings reader and the holiday lists.

#include <cstddef>
#include <string_view>

namespace brv::fields {

// `s` without blanks, tabs and carriage returns at either end.
inline std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// True when `s` is one or more of the digits 0 to 9 and nothing else.
inline bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits of `s` as a number; `s` holds only digits (allDigits), at most a few of them.
inline int number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// True when `a` and `b` are the same letters, capitals and small letters alike (ASCII only).
inline bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace brv::fields
