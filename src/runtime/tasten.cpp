// Key filters and conversions of input fields.
#include "runtime/tasten.h"

#include "runtime/numtext.h"

namespace tavrin::runtime {

namespace {
constexpr int16_t Backspace = 8;

// Backspace, or a key typed over a selection, does not lengthen the text, so both pass even at the
// limit.
bool full(std::string_view text, size_t limit, int16_t selLength, int16_t key) {
  return text.size() == limit && key != Backspace && selLength == 0;
}
}  // namespace

void HexTaste(std::string_view text, int16_t selLength, int16_t& keyAscii) {
  if (full(text, 2, selLength, keyAscii)) {
    keyAscii = 0;
    return;
  }
  if (keyAscii == Backspace || (keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F'))
    return;
  if (keyAscii >= 'a' && keyAscii <= 'f') {
    // Lower case lies 32 above upper case: 'a' (97) becomes 'A' (65).
    keyAscii = static_cast<int16_t>(keyAscii - 32);
    return;
  }
  keyAscii = 0;
}

void BinTaste(std::string_view text, int16_t selLength, int16_t& keyAscii) {
  if (full(text, 8, selLength, keyAscii)) {
    keyAscii = 0;
    return;
  }
  if (keyAscii != Backspace && keyAscii != '0' && keyAscii != '1') keyAscii = 0;
}

void DezTaste(int16_t& keyAscii) {
  if (keyAscii != Backspace && (keyAscii < '0' || keyAscii > '9')) keyAscii = 0;
}

void KommaTaste(int16_t& keyAscii) {
  const bool comma = runtime::currentLocale().decimalSeparator == ',';
  if (keyAscii == Backspace || (keyAscii >= '0' && keyAscii <= '9')) return;
  if (keyAscii == '.' || keyAscii == ',') {
    // Either key gives the locale's separator, so "." typed under a comma locale arrives as ",".
    keyAscii = comma ? ',' : '.';
    return;
  }
  keyAscii = 0;
}

// Adds up from the rightmost digit, with `position` as the power of two: "101" gives 1 + 4 = 5.
int16_t BinInDez(std::string_view bits) {
  int32_t sum = 0;
  size_t position = 0;
  for (size_t i = bits.size(); i-- > 0; ++position) {
    const char c = bits[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    if (digit == 0) continue;
    // A non-zero digit here weighs at least 32768, too much for the result; zeros were skipped
    // above, so long zero padding does no harm.
    if (position >= 15) return 32767;
    sum += digit << position;
    if (sum >= 32767) return 32767;
  }
  return static_cast<int16_t>(sum);
}

std::string HexInBin(std::string_view hex) {
  // With at most sixteen bits left, each division below yields 0 or 1: "A" ends in 1010 after
  // twelve zeros.
  uint32_t value = hexval(hex) & 0xFFFFu;
  std::string out;
  out.reserve(16);
  for (uint32_t weight = 0x8000; weight != 0; weight >>= 1) {
    out += static_cast<char>('0' + value / weight);
    value %= weight;
  }
  return out;
}

namespace {
template <class F>
void viaShort(int& key, F f) {
  int16_t k = static_cast<int16_t>(key);
  // The cast alone would wrap 65585 to 49, the key '1'; 0 is swallowed by each filter.
  if (key < -32768 || key > 32767) k = 0;
  f(k);
  key = k;
}
// The filters only ask whether the selection is 0; a bare cast would turn 65536 into that.
int16_t clampSel(int n) { return static_cast<int16_t>(n > 32767 ? 32767 : n < 0 ? 0 : n); }
}  // namespace

void HexTaste(std::string_view text, int selLength, int& keyAscii) {
  // `k` is an int16_t reference, which selects the int16_t overload rather than this one again.
  viaShort(keyAscii, [&](int16_t& k) { HexTaste(text, clampSel(selLength), k); });
}
void BinTaste(std::string_view text, int selLength, int& keyAscii) {
  viaShort(keyAscii, [&](int16_t& k) { BinTaste(text, clampSel(selLength), k); });
}
void DezTaste(int& keyAscii) {
  viaShort(keyAscii, [](int16_t& k) { DezTaste(k); });
}
void KommaTaste(int& keyAscii) {
  viaShort(keyAscii, [](int16_t& k) { KommaTaste(k); });
}

}  // namespace tavrin::runtime
