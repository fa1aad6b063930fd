#include "texts/clock_caption.h"

#include <cstdio>

namespace brv {

std::string clockCaption(const std::string& current, int gap, int hour, int minute, int second) {
  std::string word;
  int characters = 0;
  for (const char ch : current) {
    const bool startsCharacter = (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    if (startsCharacter && ++characters > kCaptionReadLimit) break;
    if (ch == '\0' || ch == ' ') break;
    word += ch;
  }
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
  return word + " " + std::string(static_cast<std::size_t>(gap > 0 ? gap : 0), ' ') + time;
}

}  // namespace brv
