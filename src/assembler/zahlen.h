// Reading the numbers that the engine's tables keep as text.
#pragma once
#include <cstdint>
#include <string_view>

#include "runtime/error.h"

namespace tavrin::asm51 {

// A decimal table value ("-12", "300"); reading stops at the first other character.
// Values beyond 32 bits are an overflow.
inline int32_t dezimalWert(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negativ = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativ = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > 2147483648LL) runtime::raise(runtime::ErrOverflow);
  }
  if (negativ) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) runtime::raise(runtime::ErrOverflow);
  return static_cast<int32_t>(v);
}

inline int hexZiffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The hexadecimal digits at the start of a text as a 32-bit value (eight digits
// may give a negative value); no digit gives 0, more than 32 bits an overflow.
inline int32_t hexWert(std::string_view s) {
  uint64_t v = 0;
  for (char c : s) {
    int d = hexZiffer(c);
    if (d < 0) break;
    v = v * 16 + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFULL) runtime::raise(runtime::ErrOverflow);
  }
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

}  // namespace tavrin::asm51
