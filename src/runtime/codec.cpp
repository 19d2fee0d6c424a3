// Windows-1252 <-> Unicode.
#include "runtime/codec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrin::runtime {
namespace {
// 0x80..0x9F of Windows-1252; undefined slots keep their C1 value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The UTF-8 bytes of each byte from 80h on: no character of the code page needs more than 3.
struct Utf8Hoch {
  char bytes[3];
  unsigned char len;
};
constexpr auto kUtf8Hoch = [] {
  std::array<Utf8Hoch, 128> t{};
  for (int b = 0x80; b < 0x100; ++b) {
    const char32_t cp = b <= 0x9F ? kHigh[b - 0x80] : char32_t(b);
    Utf8Hoch& z = t[b - 0x80];
    if (cp < 0x800) {
      z = {{char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      z = {{char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))}, 3};
    }
  }
  return t;
}();
constexpr auto kAscii = [] {
  std::array<char, 128> t{};
  for (int b = 0; b < 0x80; ++b) t[b] = char(b);
  return t;
}();
}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

int unicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return 0x80 + i;
  return -1;
}

std::string_view cp1252Utf8(unsigned char byte) {
  if (byte < 0x80) return {&kAscii[byte], 1};
  const Utf8Hoch& z = kUtf8Hoch[byte - 0x80];
  return {z.bytes, z.len};
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  cp1252Utf8Stuecke(bytes, [&out](std::string_view teil) { out.append(teil); });
  return out;
}

namespace {
// Length of the UTF-8 character at s[i] and its code point; 0 when the bytes there are
// no character (a stray or short sequence, an overlong form hiding a "." or "/", a
// surrogate, a value past U+10FFFF). `len` then tells how many bytes to pass over.
size_t utf8Zeichen(std::string_view s, size_t i, char32_t& cp, size_t& len) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { cp = c; len = 1; }
  else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
  else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
  else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
  else { len = 1; return 0; }
  if (i + len > s.size()) { len = s.size() - i; return 0; }
  for (size_t k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) { len = 1; return 0; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return len;
}
}  // namespace

namespace {
// A byte that is no UTF-8 becomes '?', or with `rohBehalten` stays as it is: in a
// file name it is a Windows-1252 letter already. The five bytes the code page leaves
// undefined would show as invisible controls: they become '?' as well.
std::string nachCp1252(std::string_view s, bool rohBehalten) {
  const auto roh = [](char c) { return cp1252Undefined(static_cast<unsigned char>(c)) ? '?' : c; };
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp = 0;
    size_t len = 1;
    if (utf8Zeichen(s, i, cp, len) == 0) {
      if (rohBehalten)
        for (size_t k = i; k < i + len; ++k) out += roh(s[k]);
      else
        out += '?';
      i += len;
      continue;
    }
    const int b = unicodeToCp1252(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
    i += len;
  }
  return out;
}
}  // namespace

std::string utf8ToCp1252(std::string_view s) { return nachCp1252(s, false); }

bool isUtf8(std::string_view s) {
  char32_t cp = 0;
  size_t len = 1;
  for (size_t i = 0; i < s.size(); i += len)
    if (utf8Zeichen(s, i, cp, len) == 0) return false;
  return true;
}

std::string nameToFileSystem(std::string_view cp1252) { return cp1252ToUtf8(cp1252); }

std::string nameFromFileSystem(std::string_view name, bool* exact) {
  std::string shown = nachCp1252(name, true);
  // The way back is one to one: only a name that comes back to its own bytes was shown whole.
  if (exact) *exact = cp1252ToUtf8(shown) == name;
  return shown;
}

}  // namespace tavrin::runtime
