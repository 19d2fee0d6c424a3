// Number texts and timer formulas of the generated programs.
#include "wizards/framework/zahlen.h"

#include <cmath>
#include <limits>

#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/vbstring.h"

namespace tavrin::wizards {

std::string hex(double value) { return runtime::Hex(value); }
std::string hex(int64_t value) { return runtime::hexDigits(value); }

std::string hex2(int64_t value) { return runtime::Right("0" + hex(value), 2); }

std::string dec(int64_t value) { return std::to_string(value); }

namespace {
// "9,982639E-02" -> "0,09982639": exponents -2 to -4 written out, the digits unchanged
// (the exponent form starts below -4).
std::string ohneKleinenExponent(std::string t) {
  const size_t e = t.find("E-0");
  if (e == std::string::npos || e + 4 != t.size() || t[e + 3] < '2' || t[e + 3] > '4') return t;
  const size_t nullen = size_t(t[e + 3] - '1');
  std::string out = t[0] == '-' ? "-0" : "0";
  out += runtime::currentLocale().decimalSeparator;
  out.append(nullen, '0');
  for (size_t i = 0; i < e; ++i)
    if (t[i] >= '0' && t[i] <= '9') out += t[i];
  return out;
}
}  // namespace

std::string sig7(float value) { return ohneKleinenExponent(runtime::CStr(value)); }
std::string sig15(double value) { return ohneKleinenExponent(runtime::CStr(value)); }

std::string stamp() { return runtime::dateTimeText(runtime::Now()); }

double number(std::string_view text) { return runtime::CDbl(text); }

double leadnum(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return runtime::Val(text.substr(i));
}

double ohneUeberlauf(double (*lesen)(std::string_view), std::string_view text) {
  try {
    return lesen(text);
  } catch (const runtime::Error& e) {
    if (e.Number != runtime::ErrOverflow) throw;
    return text.find('-') < text.find_first_of("0123456789") ? -std::numeric_limits<double>::max()
                                                             : std::numeric_limits<double>::max();
  }
}

Timer1Reload Timer1Baudreload(float fosc, double baud, int smod, double faktor) {
  const double factor = (smod ? 2.0 : 1.0) * faktor;
  double th1 = runtime::roundHalfEven(256.0 - factor * double(fosc) / (384.0 * baud));
  if (!(th1 >= 0)) th1 = 0;  // also a NaN of a zero rate
  if (th1 > 255) th1 = 255;
  Timer1Reload r;
  r.th1 = static_cast<int32_t>(th1);
  r.rate = static_cast<float>(factor * double(fosc) / ((256.0 - th1) * 384.0));
  return r;
}

Timer2Reload Timer2Baudreload(float fosc, double baud) {
  double rcap2 = runtime::roundHalfEven(65536.0 - double(fosc) / (32.0 * baud));
  if (!(rcap2 >= 0)) rcap2 = 0;
  if (rcap2 > 65535) rcap2 = 65535;
  Timer2Reload r;
  r.rcap2 = static_cast<int32_t>(rcap2);
  r.rate = static_cast<float>(double(fosc) / (32.0 * (65536.0 - rcap2)));
  return r;
}

float ueberlauffrequenz(float fosc, double teiler, double count) {
  return static_cast<float>(double(fosc) / teiler / count);
}

float periodendauer(float f) {
  if (f == 0) runtime::raise(runtime::ErrDivisionByZero);
  const double p = 1000.0 / double(f);
  if (std::fabs(p) > 3.4028234663852886e38) runtime::raise(runtime::ErrOverflow);
  return static_cast<float>(p);
}

std::string frequenzAnfang(std::string_view subjekt, float f) {
  return std::string(subjekt) + " betr\344gt " + sig7(f) + " Hz, ";
}

std::string periodeSatz(float f) { return "die Periodendauer " + sig7(periodendauer(f)) + " ms."; }

int32_t reloadFuerFrequenz(double mhz, double teiler, double frequenz) {
  if (!(frequenz > 0) || !(mhz > 0)) return -1;
  double n = mhz * 1000000.0 / teiler / frequenz;
  if (n > 256) n = 256;
  double reload = runtime::roundHalfEven(256.0 - n);
  if (reload > 255) reload = 255;
  return static_cast<int32_t>(reload);
}

int32_t reload16FuerFrequenz(float fosc, double teiler, double frequenz) {
  if (!(frequenz > 0) || !(fosc > 0)) return -1;
  double r = runtime::roundHalfEven(65536.0 - double(fosc) / teiler / frequenz);
  if (!(r >= double(std::numeric_limits<int32_t>::min()) && r <= double(std::numeric_limits<int32_t>::max())))
    runtime::raise(runtime::ErrOverflow);
  if (r < 0) r = 0;
  if (r > 65535) r = 65535;
  return static_cast<int32_t>(r);
}

}  // namespace tavrin::wizards
