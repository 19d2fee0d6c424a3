// Key filters of input fields (the wizards, the file-compare window) and the
// binary/hexadecimal conversions.
// Texts are Windows-1252; a filter sets the character code to 0 to swallow the key.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::runtime {

// Two-digit hexadecimal byte fields: 0-9, A-F (a-f become upper case), backspace.
void HexTaste(std::string_view text, int16_t selLength, int16_t& keyAscii);
// Eight-digit binary fields: 0, 1, backspace.
void BinTaste(std::string_view text, int16_t selLength, int16_t& keyAscii);
// Decimal integer fields: 0-9, backspace.
void DezTaste(int16_t& keyAscii);
// Decimal numbers: 0-9, backspace, and "." or "," as the locale's decimal separator.
void KommaTaste(int16_t& keyAscii);

// Binary digit text as a number (0 for ""). Other characters count with their digit
// value (letters 0); the sum stops at 32767 instead of overflowing.
int16_t BinInDez(std::string_view bits);
// The leading hexadecimal digits as an unsigned 32-bit number; 0 for "".
// Inline: the assembler's output files read every code field through it.
inline uint32_t hexval(std::string_view text) {
  uint32_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else break;
    v = v * 16u + static_cast<uint32_t>(d);
  }
  return v;
}
// Hexadecimal text (read up to its first non-hexadecimal character) as sixteen binary
// digits, most significant first. Longer numbers keep their low sixteen bits.
std::string HexInBin(std::string_view hex);

// The same filters for the int key codes of the platform's KeyPress events.
void HexTaste(std::string_view text, int selLength, int& keyAscii);
void BinTaste(std::string_view text, int selLength, int& keyAscii);
void DezTaste(int& keyAscii);
void KommaTaste(int& keyAscii);

}  // namespace tavrin::runtime
