// Number and date texts, rounding, and the settable clock and locale.
#include "runtime/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "runtime/error.h"

namespace tavrin::runtime {

// ---------------------------------------------------------------- locale

Locale germanLocale() {
  Locale l;
  l.decimalSeparator = ',';
  l.dateSeparator = '.';
  l.monthNames = {"Januar", "Februar", "M\344rz",     "April",   "Mai",      "Juni",
                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  return l;
}

Locale englishLocale() {
  Locale l;
  l.decimalSeparator = '.';
  l.dateSeparator = '/';
  l.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                  "July",    "August",   "September", "October", "November", "December"};
  return l;
}

namespace {
Locale& localeSlot() {
  static Locale current = germanLocale();
  return current;
}
}  // namespace

const Locale& currentLocale() { return localeSlot(); }
void setLocale(const Locale& locale) { localeSlot() = locale; }

ScopedLocale::ScopedLocale(const Locale& locale) : saved_(currentLocale()) { setLocale(locale); }
ScopedLocale::~ScopedLocale() { setLocale(saved_); }

// ---------------------------------------------------------------- decimal digits

namespace {

// A finite value as decimal digits: value = sign 0.d1d2...dn x 10^point, no
// trailing zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

template <typename F>
Decimal toDecimal(F value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) { d.negative = false; return d; }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           significant - 1);
  std::string_view s(buf, res.ptr - buf);
  size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') d.digits += c;
  int exp = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp);
  d.point = exp + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

enum class Tie { ToEven, AwayFromZero };

// Keeps `places` decimals; false when there was nothing to cut.
bool roundDecimal(Decimal& d, int places, Tie tie) {
  long keep = long(d.point) + places;
  if (keep >= long(d.digits.size())) return false;
  bool up = false;
  if (keep >= 0) {
    char next = d.digits[keep];
    bool restZero = d.digits.find_first_not_of('0', keep + 1) == std::string::npos;
    if (next > '5' || (next == '5' && !restZero)) up = true;
    else if (next == '5') {
      bool prevOdd = keep > 0 && ((d.digits[keep - 1] - '0') & 1);
      up = tie == Tie::AwayFromZero || prevOdd;
    }
    d.digits.resize(keep);
  } else {
    d.digits.clear();  // less than a tenth of the last kept place
  }
  if (up) {
    long i = long(d.digits.size()) - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');  // 9.99 -> 10.0
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) { d.negative = false; d.point = 0; }
  return true;
}

template <typename F>
F fromDecimal(const Decimal& d) {
  if (d.digits.empty()) return 0;
  std::string s = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
  F v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

std::string exponentText(int exp) {
  std::string digits = std::to_string(exp < 0 ? -exp : exp);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string(exp < 0 ? "E-" : "E+") + digits;
}

// The shortest text of d with `significant` digits at most; `zeroBeforePoint`
// writes "0,5" rather than ",5".
std::string decimalText(const Decimal& d, int significant, char sep, bool zeroBeforePoint) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int n = int(d.digits.size());
  const bool plain = d.point <= significant && (d.point > 0 || n - d.point <= significant);
  if (!plain) {
    out += d.digits[0];
    if (n > 1) { out += sep; out.append(d.digits, 1); }
    return out + exponentText(d.point - 1);
  }
  if (d.point <= 0) {
    if (zeroBeforePoint) out += '0';
    out += sep;
    out.append(size_t(-d.point), '0');
    out += d.digits;
  } else if (d.point >= n) {
    out += d.digits;
    out.append(size_t(d.point - n), '0');
  } else {
    out.append(d.digits, 0, d.point);
    out += sep;
    out.append(d.digits, d.point);
  }
  return out;
}

std::string specialText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

// ---------------------------------------------------------------- number -> text

std::string CStr(double value) {
  if (!std::isfinite(value)) return specialText(value);
  return decimalText(toDecimal(value, 15), 15, currentLocale().decimalSeparator, true);
}

std::string CStr(float value) {
  if (!std::isfinite(value)) return specialText(value);
  return decimalText(toDecimal(value, 7), 7, currentLocale().decimalSeparator, true);
}

std::string Str(double value) {
  if (!std::isfinite(value)) return specialText(value);
  std::string t = decimalText(toDecimal(value, 15), 15, '.', false);
  return t[0] == '-' ? t : " " + t;
}

std::string Str(float value) {
  if (!std::isfinite(value)) return specialText(value);
  std::string t = decimalText(toDecimal(value, 7), 7, '.', false);
  return t[0] == '-' ? t : " " + t;
}

std::string Format(double value, std::string_view pattern) {
  size_t first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) return std::string(pattern);
  size_t last = pattern.find_last_of("0#.");
  std::string_view prefix = pattern.substr(0, first);
  std::string_view body = pattern.substr(first, last - first + 1);
  std::string_view suffix = pattern.substr(last + 1);

  size_t dot = body.find('.');
  std::string_view intPart = body.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
  auto count = [](std::string_view s, char c) { return int(std::count(s.begin(), s.end(), c)); };
  const int minInt = count(intPart, '0');
  const int minFrac = count(fracPart, '0');
  const int maxFrac = minFrac + count(fracPart, '#');

  std::string out(prefix);
  if (!std::isfinite(value)) return out + specialText(value) + std::string(suffix);
  Decimal d = toDecimal(value, 15);
  roundDecimal(d, maxFrac, Tie::AwayFromZero);

  std::string intDigits, fracDigits;
  const int n = int(d.digits.size());
  if (d.point > 0) {
    intDigits = d.digits.substr(0, std::min(n, d.point));
    intDigits.append(size_t(std::max(0, d.point - n)), '0');
  }
  if (int(intDigits.size()) < minInt) intDigits.insert(0, size_t(minInt) - intDigits.size(), '0');
  if (d.point < n) {
    if (d.point < 0) fracDigits.append(size_t(-d.point), '0');
    fracDigits += d.digits.substr(size_t(std::max(0, d.point)));
  }
  if (int(fracDigits.size()) < minFrac) fracDigits.append(size_t(minFrac) - fracDigits.size(), '0');

  if (d.negative) out += '-';
  out += intDigits;
  if (!fracDigits.empty()) {
    out += currentLocale().decimalSeparator;
    out += fracDigits;
  }
  return out + std::string(suffix);
}

// ---------------------------------------------------------------- rounding

double roundHalfEven(double value) { return std::nearbyint(value); }

double roundHalfEven(double value, int places) {
  if (places < 0) raise(ErrInvalidCall);
  if (!std::isfinite(value)) return value;
  Decimal d = toDecimal(value, 15);
  return roundDecimal(d, places, Tie::ToEven) ? fromDecimal<double>(d) : value;
}

float roundHalfEven(float value, int places) {
  if (places < 0) raise(ErrInvalidCall);
  if (!std::isfinite(value)) return value;
  Decimal d = toDecimal(value, 7);
  return roundDecimal(d, places, Tie::ToEven) ? fromDecimal<float>(d) : value;
}

// ---------------------------------------------------------------- text -> number

namespace {

template <typename F>
F parseLocaleNumber(std::string_view text) {
  const char sep = currentLocale().decimalSeparator;
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  std::string_view t = text.substr(b, e - b);

  std::string norm;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') norm += '-';
    ++i;
  }
  bool digits = false, point = false;
  long magnitude = 0;  // decimal position of the first non-zero digit, before the exponent
  bool nonZero = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      norm += c;
      digits = true;
      if (c != '0' && !nonZero) nonZero = true;
      if (!point && nonZero) ++magnitude;
      if (point && !nonZero) --magnitude;
    } else if (c == sep && !point) {
      norm += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) raise(ErrTypeMismatch);
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    norm += 'e';
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      negative = t[i] == '-';
      norm += t[i++];
    }
    size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      norm += t[i];
      exponent = std::min(exponent * 10 + (t[i++] - '0'), 100000L);
    }
    if (i == start) raise(ErrTypeMismatch);
    if (negative) exponent = -exponent;
  }
  if (i != t.size()) raise(ErrTypeMismatch);

  F v = 0;
  auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude + exponent > 0) raise(ErrOverflow);
    return 0;  // too small: zero
  }
  if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) raise(ErrTypeMismatch);
  return v;
}

}  // namespace

double CDbl(std::string_view text) { return parseLocaleNumber<double>(text); }
float CSng(std::string_view text) { return parseLocaleNumber<float>(text); }

// ---------------------------------------------------------------- dates

namespace {
ClockFunction& clockSlot() {
  static ClockFunction clock;
  return clock;
}

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}
}  // namespace

DateTime localDateTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime Now() {
  const ClockFunction& clock = clockSlot();
  return clock ? clock() : localDateTime(std::time(nullptr));
}

void setClock(ClockFunction clock) { clockSlot() = std::move(clock); }

ScopedClock::ScopedClock(DateTime fixed) : saved_(clockSlot()) { setClock([fixed] { return fixed; }); }
ScopedClock::ScopedClock(ClockFunction clock) : saved_(clockSlot()) { setClock(std::move(clock)); }
ScopedClock::~ScopedClock() { setClock(std::move(saved_)); }

std::string monthName(int month) {
  if (month < 1 || month > 12) return {};
  return currentLocale().monthNames[size_t(month - 1)];
}

std::string dateText(const DateTime& dt) { return Format(dt, "dd/mm/yyyy"); }
std::string timeText(const DateTime& dt) { return Format(dt, "hh:nn:ss"); }
std::string dateTimeText(const DateTime& dt) { return dateText(dt) + " " + timeText(dt); }

std::string generalDateText(const DateTime& dt) {
  if (dt.hour == 0 && dt.minute == 0 && dt.second == 0) return dateText(dt);
  return dateTimeText(dt);
}

std::string Format(const DateTime& dt, std::string_view pattern) {
  std::string out;
  bool afterHour = false;  // "m" right after an hour token means minutes
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    char lc = char(c | 0x20);
    size_t run = 1;
    while (i + run < pattern.size() && char(pattern[i + run] | 0x20) == lc && lc >= 'a' && lc <= 'z')
      ++run;
    bool token = true;
    switch (lc) {
      case 'd':
        out += run >= 2 ? twoDigits(dt.day) : std::to_string(dt.day);
        break;
      case 'm':
        if (afterHour && run <= 2) out += run == 2 ? twoDigits(dt.minute) : std::to_string(dt.minute);
        else if (run >= 4) out += monthName(dt.month);
        else if (run == 3) out += monthName(dt.month).substr(0, 3);
        else out += run == 2 ? twoDigits(dt.month) : std::to_string(dt.month);
        break;
      case 'y':
        out += run >= 4 ? std::to_string(dt.year) : twoDigits(dt.year % 100);
        break;
      case 'h':
        out += run >= 2 ? twoDigits(dt.hour) : std::to_string(dt.hour);
        break;
      case 'n':
        out += run >= 2 ? twoDigits(dt.minute) : std::to_string(dt.minute);
        break;
      case 's':
        out += run >= 2 ? twoDigits(dt.second) : std::to_string(dt.second);
        break;
      default:
        token = false;
        run = 1;
        if (c == '/') out += currentLocale().dateSeparator;
        else out += c;
        break;
    }
    if (token) afterHour = lc == 'h';
    i += run;
  }
  return out;
}

}  // namespace tavrin::runtime
