// String helpers with 1-based positions over Windows-1252 text.
#include "runtime/vbstring.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "runtime/checked.h"

namespace tavrin::runtime {

size_t InStr(size_t start, std::string_view hay, std::string_view needle) {
  if (start < 1) start = 1;
  if (start > hay.size() + 1) return 0;
  if (needle.empty()) return start <= hay.size() ? start : 0;
  size_t p = hay.find(needle, start - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

size_t InStrRev(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return hay.size();
  size_t p = hay.rfind(needle);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string Mid(std::string_view s, size_t start, size_t length) {
  if (start < 1) start = 1;
  if (start > s.size()) return {};
  return std::string(s.substr(start - 1, length));
}

std::string Left(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }

std::string Right(std::string_view s, size_t n) {
  if (n >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - n));
}

namespace {
bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
}

void TabTrim(std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlankOrTab(s[b])) ++b;
  while (e > b && isBlankOrTab(s[e - 1])) --e;
  if (e < s.size()) s.resize(e);
  if (b > 0) s.erase(0, b);
}

std::string TabTrimmed(std::string_view s) {
  std::string r(s);
  TabTrim(r);
  return r;
}

std::string LTrim(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

namespace {
char LCaseChar(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 16);
  if (c == 0x9F) return static_cast<char>(0xFF);
  return ch;
}
}  // namespace

std::string UCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UCaseChar(c);
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LCaseChar(c);
  return r;
}

namespace {
// The hexadecimal digits of v (a 32-bit pattern for a negative value), written
// backwards from `ende`; returns where they start.
char* hexRueckwaerts(int64_t value, char* ende) {
  uint64_t v = value < 0 ? static_cast<uint32_t>(static_cast<int32_t>(value)) : static_cast<uint64_t>(value);
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  do {
    *--ende = kZiffern[v & 15];
    v >>= 4;
  } while (v);
  return ende;
}
}  // namespace

std::string hexDigits(int64_t value) {
  char puffer[16];
  char* ende = puffer + sizeof puffer;
  char* anfang = hexRueckwaerts(value, ende);
  return std::string(anfang, ende);
}

std::string Hex(double value) { return hexDigits(checkedCast<int32_t>(value)); }

std::string HexPad(int64_t value, int digits) {
  char puffer[16];
  char* ende = puffer + sizeof puffer;
  char* anfang = hexRueckwaerts(value, ende);
  const int n = static_cast<int>(ende - anfang);
  if (n >= digits) return std::string(ende - std::max(digits, 0), ende);
  std::string r(static_cast<size_t>(digits), '0');
  std::copy(anfang, ende, r.end() - n);
  return r;
}

double Val(std::string_view s) {
  // Blanks, tabs and line feeds are skipped anywhere in the number.
  std::string t;
  t.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') t += c;
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    int64_t v = 0;
    size_t i = 2;
    for (; i < t.size(); ++i) {
      int d;
      char c = t[i];
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else break;
      if (d >= base) break;
      v = v * base + d;
      if (v > 0xFFFFFFFFLL) raise(ErrOverflow);
    }
    // Hex and octal literals are 16-bit or 32-bit signed, as written.
    if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(v));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
  }
  // Decimal: copied into a plain form for from_chars, which ignores the C locale.
  std::string num;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') num += '-';
    ++i;
  }
  bool any = false;
  long magnitude = 0;  // place of the first non-zero digit
  bool nonZero = false, point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      num += c;
      any = true;
      nonZero = nonZero || c != '0';
      if (!point && nonZero) ++magnitude;
      if (point && !nonZero) --magnitude;
    } else if (c == '.' && !point) {
      num += c;
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    size_t j = i + 1;
    bool eneg = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) eneg = t[j++] == '-';
    if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      while (j < t.size() && t[j] >= '0' && t[j] <= '9')
        exponent = std::min(exponent * 10 + (t[j++] - '0'), 100000L);
      if (eneg) exponent = -exponent;
      num += 'e' + std::to_string(exponent);
    }
  }
  double v = 0;
  auto res = std::from_chars(num.data(), num.data() + num.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    if (nonZero && magnitude + exponent > 0) raise(ErrOverflow);
    return 0;
  }
  return v;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string r;
  size_t pos = 0;
  while (true) {
    size_t p = s.find(from, pos);
    if (p == std::string_view::npos) break;
    r.append(s.substr(pos, p - pos));
    r.append(to);
    pos = p + from.size();
  }
  r.append(s.substr(pos));
  return r;
}

}  // namespace tavrin::runtime
