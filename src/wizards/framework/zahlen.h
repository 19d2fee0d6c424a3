// The number texts of generated programs and the timer formulas the wizards share:
// hex, hex2, sig7, sig15, stamp, number, leadnum, hexval, the baud-rate reloads, the
// overflow frequency and the "Frequenz vorgeben" reload. Texts are Windows-1252.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/tasten.h"

namespace tavrin::wizards {

// Upper-case hexadecimal without leading zeros ("0" for zero); a fraction is first
// rounded half to even; negative values as 32-bit two's complement.
std::string hex(double value);
std::string hex(int64_t value);
inline std::string hex(int value) { return hex(static_cast<int64_t>(value)); }
// The last two characters of "0" + hex(value).
std::string hex2(int64_t value);
// Decimal integer.
std::string dec(int64_t value);
// At most seven (single) or fifteen (double) significant digits, locale separator.
// The exponent form only where the plain form would need more than two zeros after
// the separator or more digits than these ("0,09982639", but "2,5E-04").
std::string sig7(float value);
std::string sig15(double value);
// The current date and time: short date, a blank, long time.
std::string stamp();

// The text as a number in the locale; error 13 when it is none ("" included).
double number(std::string_view text);
// The leading decimal number with "." as separator; 0 when the text starts with none.
double leadnum(std::string_view text);
// A typed rate read with `lesen` (`leadnum` or `number`); a number beyond the range of
// a double reads as the largest one, whose reload is clamped like any other, so a long
// row of digits raises no overflow on every key.
double ohneUeberlauf(double (*lesen)(std::string_view), std::string_view text);
// The leading hexadecimal digits as an unsigned 32-bit number; 0 for "".
using runtime::hexval;

// Timer 1 in mode 2 as baud-rate generator.
struct Timer1Reload {
  int32_t th1 = 0;   // 0..255
  float rate = 0;    // the baud rate the reload gives
};
// th1 = 256 - 2^smod * faktor * fosc / (384 * baud), rounded half to even, limited to
// 0..255. `faktor` is 1 for a timer clocked at fosc/12 (3 for one clocked at fosc/4).
Timer1Reload Timer1Baudreload(float fosc, double baud, int smod, double faktor = 1);

// Timer 2 as baud-rate generator clocked by the oscillator.
struct Timer2Reload {
  int32_t rcap2 = 0;  // 0..65535
  float rate = 0;
};
// rcap2 = 65536 - fosc / (32 * baud), rounded half to even, limited to 0..65535.
Timer2Reload Timer2Baudreload(float fosc, double baud);

// The clock dividers of the timers: the machine cycle of the 8051 (12), the faster
// timer clock of some derivatives (4).
inline constexpr double Teiler12 = 12;

// Overflow frequency of a timer in Hz: fosc / teiler / count, kept in single precision.
float ueberlauffrequenz(float fosc, double teiler, double count);
// The period in ms, 1000 / f; error 11 when f is 0.
float periodendauer(float f);
// The frequency sentence of the reports and comments, "<subjekt> beträgt <f> Hz, die
// Periodendauer <p> ms.", and its two halves (the second fails with error 11 when f is 0).
inline constexpr const char* Ueberlauffrequenz = "Die \334berlauffrequenz";
std::string frequenzAnfang(std::string_view subjekt, float f);
std::string periodeSatz(float f);
inline std::string frequenzSatz(std::string_view subjekt, float f) { return frequenzAnfang(subjekt, f) + periodeSatz(f); }

// "Frequenz vorgeben": the 8-bit reload for a wanted overflow frequency, or -1 when
// the frequency or the clock is not positive. n = MHz * 1e6 / teiler / f is limited to
// 256; a reload that rounds up to 256 becomes 255.
int32_t reloadFuerFrequenz(double mhz, double teiler, double frequenz);
// The 16-bit reload: 65536 - fosc / teiler / f rounded half to even, limited to
// 0..65535 (a frequency too high for the timer gets the largest reload); -1 when the
// frequency or the clock is not positive; error 6 when the value leaves 32 bits.
int32_t reload16FuerFrequenz(float fosc, double teiler, double frequenz);

}  // namespace tavrin::wizards
