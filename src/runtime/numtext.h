// Number and date texts in the program's (German) conventions, half-to-even
// rounding, and the clock and locale that tests can fix.
#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace tavrin::runtime {

// ---------------------------------------------------------------- locale

// What number and date texts take from the user's settings. Texts are Windows-1252.
struct Locale {
  char decimalSeparator = ',';
  char dateSeparator = '.';
  std::array<std::string, 12> monthNames;  // full names, January first
};

Locale germanLocale();   // "10416,67", "05.05.2024", "Mai" (the default)
Locale englishLocale();  // "10416.67", "05/05/2024", "May" (day-month-year order kept)

const Locale& currentLocale();
void setLocale(const Locale& locale);

// Sets a locale for the lifetime of the object (tests).
class ScopedLocale {
 public:
  explicit ScopedLocale(const Locale& locale);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  Locale saved_;
};

// ---------------------------------------------------------------- number -> text
//
// Double precision keeps 15 significant digits, single precision 7. Trailing
// zeros go, there is no digit grouping, and the plain form is used while it
// needs no more than those digits; otherwise the exponent form: mantissa, "E",
// sign, at least two digits ("1E+07", "1,25E+07", "1,666667E-02").

// The locale's form without a leading blank: "10416,67", "0,256", "-3".
std::string CStr(double value);
std::string CStr(float value);
template <std::integral T>
std::string CStr(T value) { return std::to_string(value); }

// The fixed form: "." as decimal point, a leading blank for values >= 0, and no
// zero before the point (" 12", "-3", " .5", " 2.5", " 1E+20").
std::string Str(double value);
std::string Str(float value);
template <std::integral T>
std::string Str(T value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

// Digit patterns of '0' (a digit always written) and '#' (written when needed),
// with an optional '.' that stands for the locale's separator, e.g. "0.####",
// "0.00", "#". Characters before and after the placeholders are copied. Values
// are rounded half away from zero; a separator without decimals after it is left
// out ("0.####" of 5 gives "5").
std::string Format(double value, std::string_view pattern);

// ---------------------------------------------------------------- rounding

// Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// Rounds to `places` decimals (0 or more; negative raises error 5). The half is
// judged on the value's decimal form of 15 (single: 7) significant digits, so
// 0.125 -> 0.12 and 2.675 -> 2.68.
double roundHalfEven(double value, int places);
float roundHalfEven(float value, int places);

// ---------------------------------------------------------------- text -> number

// The whole text as a number in the locale: blanks around it, a sign, digits
// with at most one locale decimal separator ("12," and ",5" count), an optional
// exponent. Raises error 13 when the text is no number ("", ",", "1,2,3", "1.5"
// under a comma locale) and error 6 when it is out of range.
double CDbl(std::string_view text);
float CSng(std::string_view text);

// ---------------------------------------------------------------- dates

struct DateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

// Local date and time of a file time or of the system clock.
DateTime localDateTime(std::time_t t);

// The current date and time from the clock (the system clock unless set).
DateTime Now();
using ClockFunction = std::function<DateTime()>;
// An empty function goes back to the system clock.
void setClock(ClockFunction clock);

// Sets a fixed time or clock for the lifetime of the object (tests).
class ScopedClock {
 public:
  explicit ScopedClock(DateTime fixed);
  explicit ScopedClock(ClockFunction clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  ClockFunction saved_;
};

// Month name of the locale, 1 = January; "" outside 1..12.
std::string monthName(int month);

// Short date "05.05.2024" (day, month, four-digit year with the date separator).
std::string dateText(const DateTime& dt);
// Long time "14:03:07".
std::string timeText(const DateTime& dt);
// Short date, a blank, long time.
std::string dateTimeText(const DateTime& dt);
// As dateTimeText, but a time of exactly midnight is left out.
std::string generalDateText(const DateTime& dt);

// Date patterns: d dd (day), m mm (month; minutes right after h or hh), mmm mmmm
// (month name, short and full), yy yyyy, h hh, n nn (minutes), s ss, "/" for the
// locale's date separator, ":" for the time separator; anything else is copied.
// "d/ mmmm yyyy" gives "5. Mai 2024".
std::string Format(const DateTime& dt, std::string_view pattern);

}  // namespace tavrin::runtime
