// A path in the drivers' own lines, UTF-8 on the screen. A UTF-8 name stays as it
// is, whatever its letters; a byte that is no UTF-8 (a name an old archive unpacked
// in the code page's bytes) shows as its Windows-1252 letter. A control character,
// or a byte the code page leaves undefined, would act on a terminal: it is a "?".
#pragma once
#include <string>
#include <string_view>

#include "runtime/codec.h"

namespace tavrin::drivers {

// Length of the well-formed UTF-8 sequence at s[i], 0 where there is none.
inline size_t utf8Laenge(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const unsigned c = b(0);
  const auto folge = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return b(k) >= lo && b(k) <= hi; };
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return folge(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const bool zweites = c == 0xE0 ? folge(1, 0xA0) : c == 0xED ? folge(1, 0x80, 0x9F) : folge(1);
    return zweites && folge(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const bool zweites = c == 0xF0 ? folge(1, 0x90) : c == 0xF4 ? folge(1, 0x80, 0x8F) : folge(1);
    return zweites && folge(2) && folge(3) ? 4 : 0;
  }
  return 0;
}

inline std::string pfadGezeigt(std::string_view pfad) {
  std::string text;
  text.reserve(pfad.size());
  for (size_t i = 0; i < pfad.size();) {
    const auto c = static_cast<unsigned char>(pfad[i]);
    if (const size_t n = utf8Laenge(pfad, i); n > 0) {
      // C0, DEL and the C1 controls (C2 80..C2 9F).
      const bool steuer = c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(pfad[i + 1]) < 0xA0);
      text += steuer ? std::string("?") : std::string(pfad.substr(i, n));
      i += n;
    } else {
      text += runtime::cp1252Undefined(c) ? std::string("?") : runtime::cp1252ToUtf8(pfad.substr(i, 1));
      ++i;
    }
  }
  return text;
}

}  // namespace tavrin::drivers
