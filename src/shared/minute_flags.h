#pragma once
// The flag bits of one minute byte of the year log file.

#include <cstdint>

namespace brv {

inline constexpr std::uint8_t PcAn = 16;
inline constexpr std::uint8_t Taste = 32;
inline constexpr std::uint8_t Maus = 64;
inline constexpr std::uint8_t Online = 128;
// Input of a kind the session does not tell (keyboard, mouse or touch, counted together). A bit of
// the low four, which readers that divide by 16 never see; the program's own readers count it as
// key-or-mouse time. Set only where the session cannot tell keys from the pointer.
inline constexpr std::uint8_t Eingabe = 8;

// Readers divide a byte by 16 and test the bits of the quotient.
inline constexpr unsigned kBitPcAn = 1;
inline constexpr unsigned kBitTaste = 2;
inline constexpr unsigned kBitMaus = 4;
inline constexpr unsigned kBitOnline = 8;
// The program's own readers add one bit above the quotient's four for the value 8 (Eingabe), which
// the division drops.
inline constexpr unsigned kBitEingabe = 16;
// The bits that make a minute key-or-mouse time (series 3, the month chart's yellow bar): a key, a
// mouse movement or input of unknown kind.
inline constexpr unsigned kBitsTasteMaus = kBitTaste | kBitMaus | kBitEingabe;

// A byte as the program's readers take it: the quotient by 16 and kBitEingabe for the value 8. A byte
// without the value 8 decodes exactly to its quotient; the other low bits are never looked at.
inline constexpr unsigned decodeMinutenbyte(std::uint8_t b) {
  return b / 16u | ((b & Eingabe) != 0 ? kBitEingabe : 0u);
}

// Key-or-mouse time: a key, a mouse movement or input of unknown kind.
inline constexpr bool tasteOderMaus(std::uint8_t b) {
  return (decodeMinutenbyte(b) & kBitsTasteMaus) != 0;
}

// Series codes of the three kinds of time the charts count.
inline constexpr int kCodePcAn = 1;
inline constexpr int kCodeTasteMaus = 3;
inline constexpr int kCodeOnline = 4;

}  // namespace brv
