// Windows-1252 <-> Unicode: the one codec for every text file and every window.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrin::runtime {

// Unicode code point of a Windows-1252 byte. The five bytes that the code page
// leaves undefined (81, 8D, 8F, 90, 9D) map to the C1 control of the same value,
// so every byte survives a round trip.
char32_t cp1252ToUnicode(unsigned char byte);
// One of the five bytes (81h, 8Dh, 8Fh, 90h, 9Dh) the code page leaves without a
// character: shown, it would be an invisible control.
inline bool cp1252Undefined(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F && cp1252ToUnicode(byte) == byte; }

// Byte of a code point, or -1 when Windows-1252 has none.
int unicodeToCp1252(char32_t cp);

std::string cp1252ToUtf8(std::string_view bytes);
// A byte's character in UTF-8: bytes that stay where they are for the program's run.
std::string_view cp1252Utf8(unsigned char byte);
// Bit j set where byte j of the (up to) 64 at p, n of them left, is 80h or above.
[[gnu::always_inline]] inline uint64_t hoheBytes64(const char* p, size_t n) {
#if defined(__SSE2__)
  if (n >= 64) {
    const auto* v = reinterpret_cast<const __m128i*>(p);
    const __m128i a = _mm_loadu_si128(v), b = _mm_loadu_si128(v + 1), c = _mm_loadu_si128(v + 2),
                  d = _mm_loadu_si128(v + 3);
    // Nearly always none: one test for the four.
    if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) return 0;
    const auto maske = [](__m128i x) { return uint64_t(uint32_t(_mm_movemask_epi8(x))); };
    return maske(a) | maske(b) << 16 | maske(c) << 32 | maske(d) << 48;
  }
#endif
  uint64_t m = 0;
  for (size_t j = 0; j < n && j < 64; ++j)
    if (static_cast<unsigned char>(p[j]) >= 0x80) m |= uint64_t(1) << j;
  return m;
}

// The bytes in UTF-8, piece by piece to `teil`, in order: runs of ASCII, nearly all of
// a text, as views into `bytes`, every other byte as its character's bytes. Sixty-four
// bytes at a time: a disassembly is about a megabyte, nearly all of it ASCII.
template <class Teil>
[[gnu::always_inline]] inline void cp1252Utf8Stuecke(std::string_view bytes, Teil&& teil) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t lauf = 0;  // where the ASCII run not yet handed on begins
  const auto stuecke = [&](size_t k, uint64_t m) __attribute__((always_inline)) {
    for (; m; m &= m - 1) {
      const size_t j = k + size_t(std::countr_zero(m));
      if (j > lauf) teil(std::string_view(p + lauf, j - lauf));
      teil(cp1252Utf8(static_cast<unsigned char>(p[j])));
      lauf = j + 1;
    }
  };
  size_t k = 0;
#if defined(__SSE2__)
  // From an aligned address on, 128 bytes to a test.
  k = std::min(n, size_t(-reinterpret_cast<uintptr_t>(p) % 16));
  stuecke(0, hoheBytes64(p, k));
  for (; n - k >= 128; k += 128) {
    const auto* v = reinterpret_cast<const __m128i*>(p + k);
    const __m128i x = _mm_or_si128(_mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3])),
                                   _mm_or_si128(_mm_or_si128(v[4], v[5]), _mm_or_si128(v[6], v[7])));
    if (!_mm_movemask_epi8(x)) continue;
    stuecke(k, hoheBytes64(p + k, 64));
    stuecke(k + 64, hoheBytes64(p + k + 64, 64));
  }
#endif
  for (; k < n; k += 64) stuecke(k, hoheBytes64(p + k, n - k));
  if (n > lauf) teil(std::string_view(p + lauf, n - lauf));
}

// Characters without a Windows-1252 byte become '?'.
std::string utf8ToCp1252(std::string_view utf8);
// Whether the bytes are UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// File names. A name written in a Windows-1252 text (a source, the configuration)
// as the file system spells it: UTF-8. Every byte has its character, so no name is lost.
std::string nameToFileSystem(std::string_view cp1252);
// A file system name (or path) for a Windows-1252 text: report, listing, message.
// A character the code page lacks shows as '?'; a byte that is no UTF-8 (a name an old
// archive unpacked in the code page's bytes) as its own letter, or as '?' where the
// code page has none. `exact` then says false: the shown name is no UTF-8 name to be
// read back as the file's.
std::string nameFromFileSystem(std::string_view name, bool* exact = nullptr);

}  // namespace tavrin::runtime
