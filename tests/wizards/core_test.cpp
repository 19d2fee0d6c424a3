// Key filters, binary/hexadecimal conversions, number texts and timer formulas.
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/tasten.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {
namespace {

using namespace runtime;

int16_t hexKey(std::string_view text, int16_t sel, char key) {
  int16_t k = static_cast<int16_t>(static_cast<unsigned char>(key));
  HexTaste(text, sel, k);
  return k;
}

TEST(KeyFilters, HexTaste) {
  struct Case {
    const char* text;
    int16_t sel;
    char key;
    int16_t out;
  } cases[] = {
      {"1F", 0, 'a', 0},   {"1F", 1, 'a', 'A'}, {"1F", 2, '5', '5'}, {"1F", 0, '\b', 8},
      {"", 0, 'g', 0},     {"", 0, '-', 0},     {"", 0, ' ', 0},     {"", 0, 'e', 'E'},
      {"1", 0, 'F', 'F'},  {"123", 0, '4', '4'},  // pasted past two characters: typing is not blocked
      {"", 0, '\r', 0},    {"", 0, 3, 0},        {"", 0, 22, 0},      // Enter, Ctrl+C, Ctrl+V
  };
  for (const Case& c : cases)
    EXPECT_EQ(hexKey(c.text, c.sel, c.key), c.out) << "text \"" << c.text << "\" key " << int(c.key);
}

TEST(KeyFilters, BinDezKomma) {
  int16_t k = '1';
  BinTaste("10101010", 0, k);
  EXPECT_EQ(k, 0);
  k = '\b';
  BinTaste("10101010", 0, k);
  EXPECT_EQ(k, 8);
  k = '0';
  BinTaste("10101010", 3, k);
  EXPECT_EQ(k, '0');
  k = '2';
  BinTaste("", 0, k);
  EXPECT_EQ(k, 0);
  for (char c : {'-', '.', '+', 'a'}) {
    k = c;
    DezTaste(k);
    EXPECT_EQ(k, 0) << c;
  }
  k = '7';
  DezTaste(k);
  EXPECT_EQ(k, '7');

  {
    runtime::ScopedLocale german(runtime::germanLocale());
    for (char c : {'.', ','}) {
      k = c;
      KommaTaste(k);
      EXPECT_EQ(k, ',');
    }
  }
  {
    runtime::ScopedLocale english(runtime::englishLocale());
    for (char c : {'.', ','}) {
      k = c;
      KommaTaste(k);
      EXPECT_EQ(k, '.');
    }
  }
  k = 'e';
  KommaTaste(k);
  EXPECT_EQ(k, 0);
}

TEST(Conversions, BinInDezAndHexInBin) {
  EXPECT_EQ(BinInDez(""), 0);
  EXPECT_EQ(BinInDez("11111111"), 255);
  EXPECT_EQ(BinInDez("00000001"), 1);
  EXPECT_EQ(BinInDez("1x1"), 5);                  // other characters count 0
  EXPECT_EQ(BinInDez(std::string(40, '1')), 32767);  // pasted: no overflow
  EXPECT_EQ(HexInBin(""), "0000000000000000");
  EXPECT_EQ(HexInBin("A5"), "0000000010100101");
  EXPECT_EQ(HexInBin("FF").substr(8), "11111111");
  EXPECT_EQ(HexInBin("1FFFF"), "1111111111111111");  // more than four digits: the low sixteen bits
  EXPECT_EQ(HexInBin("3G"), "0000000000000011");
}

TEST(NumberTexts, Conventions) {
  runtime::ScopedLocale german(runtime::germanLocale());
  EXPECT_EQ(hex(int64_t(0)), "0");
  EXPECT_EQ(hex(int64_t(253)), "FD");
  EXPECT_EQ(hex(2.5), "2");  // half to even
  EXPECT_EQ(hex(int64_t(-1)), "FFFFFFFF");
  EXPECT_EQ(hex2(7), "07");
  EXPECT_EQ(hex2(-1), "FF");
  EXPECT_EQ(sig7(10416.6667f), "10416,67");
  EXPECT_EQ(sig7(122.0703125f), "122,0703");
  EXPECT_EQ(sig15(187500.0), "187500");
  // Plain decimals down to the exponent -4; below, the exponent form.
  EXPECT_EQ(sig7(0.09982639f), "0,09982639");
  EXPECT_EQ(sig7(0.001234567f), "0,001234567");
  EXPECT_EQ(sig7(-0.05f), "-0,05");
  EXPECT_EQ(sig7(0.0002441406f), "0,0002441406");
  EXPECT_EQ(sig15(0.0001017253), "0,0001017253");
  EXPECT_EQ(sig7(0.00002441406f), "2,441406E-05");
  EXPECT_EQ(sig7(1e7f), "1E+07");
  EXPECT_EQ(sig15(0.0123456789012345), "0,0123456789012345");
  EXPECT_EQ(number("11,0592"), 11.0592);
  EXPECT_THROW(number(""), runtime::Error);
  EXPECT_THROW(number(","), runtime::Error);
  EXPECT_EQ(leadnum("  2,5"), 2);
  EXPECT_EQ(leadnum("2.5x"), 2.5);
  EXPECT_EQ(leadnum("abc"), 0);
  EXPECT_EQ(hexval(""), 0u);
  EXPECT_EQ(hexval("9c"), 0x9Cu);
  EXPECT_EQ(hexval("1G5"), 1u);
  runtime::ScopedClock clock(runtime::DateTime{2024, 5, 5, 14, 3, 7});
  EXPECT_EQ(stamp(), "05.05.2024 14:03:07");
}

TEST(TimerFormulas, Timer1Baudreload) {
  struct Case {
    float fosc;
    double baud;
    int smod;
    int th1;
    const char* rate;
  } cases[] = {
      {12e6f, 4800, 0, 249, "4464,286"},
      {12e6f, 9600, 0, 253, "10416,67"},
      {11059200.f, 9600, 0, 253, "9600"},
      {11059200.f, 19200, 1, 253, "19200"},
      {12e6f, 1e6, 0, 255, "31250"},  // too fast for the clock: FF
      {12e6f, 110, 0, 0, "122,0703"},  // too slow: 0
  };
  runtime::ScopedLocale german(runtime::germanLocale());
  for (const Case& c : cases) {
    const Timer1Reload r = Timer1Baudreload(c.fosc, c.baud, c.smod);
    EXPECT_EQ(r.th1, c.th1) << c.baud;
    EXPECT_EQ(sig7(r.rate), c.rate) << c.baud;
  }
}

TEST(TimerFormulas, Timer2BaudreloadAndOverflow) {
  runtime::ScopedLocale german(runtime::germanLocale());
  const Timer2Reload r = Timer2Baudreload(12e6f, 9600);
  EXPECT_EQ(r.rcap2, 65497);  // 65536 - 39.0625
  EXPECT_EQ(sig7(r.rate), "9615,385");
  EXPECT_EQ(Timer2Baudreload(12e6f, 1e9).rcap2, 65535);
  EXPECT_EQ(Timer2Baudreload(12e6f, 1).rcap2, 0);

  EXPECT_EQ(sig7(ueberlauffrequenz(12e6f, Teiler12, 8192)), "122,0703");
  EXPECT_EQ(sig7(periodendauer(ueberlauffrequenz(12e6f, Teiler12, 8192))), "8,192");
  EXPECT_EQ(sig7(ueberlauffrequenz(12e6f, Teiler12, 65536)), "15,25879");
  EXPECT_EQ(sig7(periodendauer(ueberlauffrequenz(12e6f, Teiler12, 256))), "0,256");
  try {
    periodendauer(0);
    FAIL();
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.Number, 11);
  }
}

TEST(TimerFormulas, FrequenzVorgeben) {
  EXPECT_EQ(reloadFuerFrequenz(12, Teiler12, 10000), 156);  // 9C
  EXPECT_EQ(reloadFuerFrequenz(12, Teiler12, 1000), 0);     // n limited to 256
  EXPECT_EQ(reloadFuerFrequenz(12, Teiler12, 2e6), 255);    // rounds to 256: the largest reload instead
  EXPECT_EQ(reloadFuerFrequenz(12, Teiler12, 0), -1);
  EXPECT_EQ(reloadFuerFrequenz(0, Teiler12, 100), -1);
  EXPECT_EQ(reloadFuerFrequenz(12, Teiler12, -5), -1);
}

// Dividers other than 12: a timer clocked at fosc/4, and a doubled clock (2^X2) that
// the wizard folds into fosc. The clamps hold for every divider.
TEST(TimerFormulas, DividersAndClamps) {
  runtime::ScopedLocale german(runtime::germanLocale());
  // 25 MHz, fosc/12 and fosc/4: 10 kHz gives 48 (30h); at fosc/4 the 625 steps clamp to 256, reload 0.
  EXPECT_EQ(reloadFuerFrequenz(25, Teiler12, 10000), 48);
  EXPECT_EQ(reloadFuerFrequenz(25, 4, 10000), 0);
  EXPECT_EQ(reloadFuerFrequenz(25, 4, 1e7), 255);  // rounds to 256
  // 16 bit: 65536 - 25e6/12/10000 = 65327.7 -> FF30h; at fosc/4 65536 - 625 = FD8Fh.
  EXPECT_EQ(reload16FuerFrequenz(25e6f, Teiler12, 10000), 0xFF30);
  EXPECT_EQ(reload16FuerFrequenz(25e6f, 4, 10000), 0xFD8F);
  EXPECT_EQ(reload16FuerFrequenz(25e6f, 4, 1e9), 65535);  // too fast: the largest reload, not 65536
  EXPECT_EQ(reload16FuerFrequenz(25e6f, Teiler12, 1), 0);  // too slow: 0
  EXPECT_EQ(reload16FuerFrequenz(25e6f, Teiler12, 0), -1);
  EXPECT_THROW(reload16FuerFrequenz(25e6f, Teiler12, 1e-9), runtime::Error);  // beyond 32 bits
  // The overflow frequency with a divider of 4, and with X2 (2 x 12 MHz, divider 12).
  EXPECT_EQ(sig7(ueberlauffrequenz(25e6f, 4, 65536)), "95,36743");
  EXPECT_EQ(sig7(ueberlauffrequenz(2 * 12e6f, Teiler12, 65536)), "30,51758");
  // Timer 1 baud reload with the factor 3 of a timer clocked at fosc/4.
  const Timer1Reload r = Timer1Baudreload(25e6f, 19200, 0, 3);
  EXPECT_EQ(r.th1, 246);  // 256 - 3 * 25e6 / (384 * 19200) = 245.83
  EXPECT_EQ(sig7(r.rate), "19531,25");
  EXPECT_EQ(Timer1Baudreload(25e6f, 1e7, 1, 3).th1, 255);
}

}  // namespace
}  // namespace tavrin::wizards
