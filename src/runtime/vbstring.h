// String helpers in the forms the program's logic is written in: 1-based
// positions, Windows-1252 bytes as characters.
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::runtime {

// Position (from 1) of needle in hay at or after start (from 1); 0 when absent.
// An empty needle is found at start, when start lies within hay.
size_t InStr(size_t start, std::string_view hay, std::string_view needle);
inline size_t InStr(std::string_view hay, std::string_view needle) { return InStr(1, hay, needle); }
// Position of the last occurrence, 0 when absent.
size_t InStrRev(std::string_view hay, std::string_view needle);

// Characters from start (from 1); length npos means to the end. Out of range gives "".
std::string Mid(std::string_view s, size_t start, size_t length = std::string::npos);
std::string Left(std::string_view s, size_t n);
std::string Right(std::string_view s, size_t n);

// Removes blanks and tabs at both ends, in place.
void TabTrim(std::string& s);
std::string TabTrimmed(std::string_view s);
// Blanks only, as Trim/LTrim/RTrim do.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Upper and lower case over Windows-1252 (a-z, the accented letters, ä ö ü, š œ ž ÿ).
// Inline: the assembler calls it for every character of every statement.
inline char UCaseChar(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c < 0x80) return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : ch;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<char>(c - 16);  // š œ ž
  if (c == 0xFF) return static_cast<char>(0x9F);                              // ÿ
  return ch;
}
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Exchanges two values.
template <typename T>
void Tausche(T& a, T& b) {
  T t = std::move(a);
  a = std::move(b);
  b = std::move(t);
}

// Adds 1 in place.
template <typename T>
void Erhoehe(T& v) { v = v + 1; }

// Upper-case hexadecimal digits of a value without leading zeros (negative
// values in two's complement of 32 bits).
std::string hexDigits(int64_t value);
template <std::integral T>
std::string Hex(T value) { return hexDigits(static_cast<int64_t>(value)); }
// A computed number is first rounded half to even to a 32-bit integer; error 6 outside.
std::string Hex(double value);
// The last `digits` characters of zeros followed by Hex(value).
std::string HexPad(int64_t value, int digits);

// The number at the start of a text: blanks, tabs and line feeds anywhere are
// ignored, then a sign, digits with a decimal point (never a comma) and an
// exponent ("E" or "D"), or the "&H" and "&O" prefixes. "12abc" gives 12, "" gives
// 0. Error 6 when the number is beyond double range.
double Val(std::string_view s);

// Replaces every occurrence of `from` by `to`.
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

}  // namespace tavrin::runtime
