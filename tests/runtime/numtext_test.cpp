// Number texts in the German form, rounding, locale parsing and dates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "error_of.h"
#include "runtime/error.h"
#include "runtime/numtext.h"

using namespace tavrin::runtime;

// A single shows at most seven significant digits, without trailing zeros: 12e6 / 1152 is
// 10416.666..., so the text is 10416,67. From 1e7 on the exponent form takes over, with at least
// two exponent digits. Negative zero loses its sign.
TEST(NumText, SinglePrecisionGerman) {
  struct Case { float value; const char* text; };
  const Case cases[] = {
      {12e6f / (384.0f * 3), "10416,67"},     // baud rate of reload FD at 12 MHz
      {12e6f / (384.0f * 13), "2403,846"},
      {0.256f, "0,256"},
      {1000.0f / 60000.0f, "1,666667E-02"},  // plain form would need 8 digits
      {244.140625f, "244,1406"},
      {4.096f, "4,096"},
      {7812.5f, "7812,5"},
      {122.0703125f, "122,0703"},
      {15.258789f, "15,25879"},
      {20833.334f, "20833,33"},
      {1333333.4f, "1333333"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {1.25e7f, "1,25E+07"},
      {16500000.0f, "1,65E+07"},
      {0.1f, "0,1"},
      {0.0001f, "0,0001"},
      {1e-10f, "1E-10"},
      {10000.0f, "10000"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-2.5f, "-2,5"},
      {-1e7f, "-1E+07"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStr(c.value), c.text) << c.value;
}

// Doubles follow the same scheme with fifteen digits, and the exponent form starts at 1e15. The
// cut also hides binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and shows as 0,3.
TEST(NumText, DoublePrecisionGerman) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {1.0 / 60.0, "1,66666666666667E-02"},
      {1.0 / 3.0, "0,333333333333333"},
      {0.3125, "0,3125"},
      {32.768, "32,768"},
      {0.1 + 0.2, "0,3"},
      {5000000.0, "5000000"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1,23456789012346E+17"},
      {1e100, "1E+100"},
      {-1.5e-20, "-1,5E-20"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStr(c.value), c.text) << c.value;
  EXPECT_EQ(CStr(12), "12");
  EXPECT_EQ(CStr(-7L), "-7");
}

TEST(NumText, LocaleWithDecimalPoint) {
  // The locale holds until the end of the scope. The other tests expect the German form without
  // setting it, so it must be back afterwards.
  ScopedLocale english(englishLocale());
  EXPECT_EQ(CStr(12e6f / (384.0f * 3)), "10416.67");
  EXPECT_EQ(CStr(1.0 / 60.0), "1.66666666666667E-02");
  EXPECT_EQ(Format(5.24288, "0.####"), "5.2429");
}

// The blank stands where a minus sign would, and a zero before the point is dropped: 0.5 gives "
// .5" and -0.5 gives "-.5".
TEST(NumText, StrHasLeadingBlankAndPoint) {
  // The locale is German; Str keeps the point.
  EXPECT_EQ(Str(12), " 12");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-3), "-3");
  EXPECT_EQ(Str(2.5), " 2.5");
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(-0.5), "-.5");
  EXPECT_EQ(Str(1e20), " 1E+20");
  EXPECT_EQ(Str(10416.667f), " 10416.67");
}

// A 0 in the pattern forces a digit and a # shows one only if needed: 9.96 under "0.0" gives 10,0,
// while 5 under "0.####" gives 5 without a comma. A value that rounds to zero loses its minus
// sign.
TEST(NumText, FormatPatterns) {
  struct Case { double value; const char* pattern; const char* text; };
  const Case cases[] = {
      // watchdog times at 25 MHz
      {131072.0 / 25000, "0.####", "5,2429"},
      {1048576.0 / 25000, "0.####", "41,943"},
      {8388608.0 / 25000, "0.####", "335,5443"},
      {67108864.0 / 25000, "0.####", "2684,3546"},
      {67109376.0 / 25000, "0.####", "2684,375"},
      {5.0, "0.####", "5"},
      {0.00004, "0.####", "0"},
      {0.00005, "0.####", "0,0001"},  // Format takes a half away from zero
      {0.125, "0.00", "0,13"},
      {2.5, "0", "3"},
      {-1.5, "0", "-2"},
      {-0.001, "0.##", "0"},
      {9.96, "0.0", "10,0"},
      {0.5, "#.##", ",5"},
      {7.0, "00", "07"},
      {1234567.0, "0", "1234567"},
      {1.5, "0.## ms", "1,5 ms"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(NumText, RoundHalfEven) {
  struct Case { double value; double rounded; };
  const Case toInteger[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2},
                            {2.4999, 2}, {2.5001, 3}, {253.83, 254}, {-0.4, 0}};
  for (const Case& c : toInteger) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;

  // Ties are judged on the decimal digits, not on the binary value. 2.675 is stored slightly below
  // the tie yet goes up to 2.68, and 2.665 is stored slightly above it yet goes down to 2.66.
  struct PlacesCase { double value; int places; double rounded; };
  const PlacesCase places[] = {
      {0.125, 2, 0.12},  {0.135, 2, 0.14},   {2.675, 2, 2.68},  {2.665, 2, 2.66},
      {9.995, 2, 10.0},  {0.0005, 3, 0.0},   {0.0015, 3, 0.002}, {0.0004, 3, 0.0},
      {-0.125, 2, -0.12}, {1234.5, 0, 1234.0}, {17.3610001, 3, 17.361}, {5.0, 3, 5.0},
      {0.0, 2, 0.0},
  };
  for (const PlacesCase& c : places)
    EXPECT_EQ(roundHalfEven(c.value, c.places), c.rounded) << c.value << " to " << c.places;

  const double big = std::numeric_limits<double>::max();
  EXPECT_EQ(roundHalfEven(big, 2), big);  // nothing to cut: unchanged
  // Widened to double, this single is about 1.23450005 and would go up to 1.235, so its own
  // precision has to decide.
  EXPECT_EQ(roundHalfEven(1.2345f, 3), 1.234f);  // a tie in the single's seven digits
  EXPECT_EQ(roundHalfEven(17.361f, 3), 17.361f);
  EXPECT_EQ(errorOf([] { roundHalfEven(1.0, -1); }), ErrInvalidCall);
}

TEST(NumText, LocaleParsing) {
  struct Case { const char* text; double value; };
  // Blanks around the number are allowed, and digits may be absent on one side of the comma. A
  // value too small for a double becomes 0 instead of raising an error.
  const Case good[] = {{"11,0592", 11.0592}, {"12,", 12}, {",5", 0.5},   {" 3 ", 3},
                       {"-1,5", -1.5},       {"+2", 2},   {"1,5E3", 1500}, {"0", 0},
                       {"1E-400", 0}};
  for (const Case& c : good) EXPECT_EQ(CDbl(c.text), c.value) << c.text;

  // A lone comma, an exponent without digits and a blank between digits are all refused. So is the
  // point under the German locale, rather than being skipped as a group separator.
  const char* notNumbers[] = {"", " ", ",", ",,", "1,2,3", "1.5", "abc", "12a", "-", "1e", "1 2"};
  for (const char* t : notNumbers) EXPECT_EQ(errorOf([t] { CDbl(t); }), ErrTypeMismatch) << t;

  // A well-formed number out of range is an overflow, not a type mismatch. 1E39 would fit a double
  // but exceeds the single maximum of about 3.4E38.
  EXPECT_EQ(errorOf([] { CDbl("1E400"); }), ErrOverflow);
  EXPECT_EQ(errorOf([] { CSng("1E39"); }), ErrOverflow);
  EXPECT_EQ(CSng("11,0592"), 11.0592f);

  ScopedLocale english(englishLocale());
  EXPECT_EQ(CDbl("1.5"), 1.5);
  EXPECT_EQ(errorOf([] { CDbl("1,5"); }), ErrTypeMismatch);
}

TEST(NumText, DatesAndFixedClock) {
  {
    ScopedClock clock(DateTime{2024, 5, 5, 14, 3, 7});
    const DateTime now = Now();
    // The slash stands for the locale's date separator, so the same pattern gives a point here and
    // a slash under the English locale below.
    EXPECT_EQ(Format(now, "d/ mmmm yyyy"), "5. Mai 2024");
    EXPECT_EQ(dateTimeText(now), "05.05.2024 14:03:07");
    EXPECT_EQ(generalDateText(now), "05.05.2024 14:03:07");
    // The letters mm mean minutes after the hours and the month between day and year: 03 and 05
    // here. In the next pattern n gives the minutes, and single letters add no leading zero.
    EXPECT_EQ(Format(now, "hh:mm dd.mm.yy"), "14:03 05.05.24");
    EXPECT_EQ(Format(now, "h:n:s"), "14:3:7");

    ScopedLocale english(englishLocale());
    EXPECT_EQ(Format(now, "d/ mmmm yyyy"), "5/ May 2024");
    EXPECT_EQ(dateTimeText(now), "05/05/2024 14:03:07");
    {
      int ticks = 0;
      // A clock made from a function asks it at each Now(). The seconds 0 and 1 show that one call
      // takes exactly one tick.
      ScopedClock ticking([&ticks] { return DateTime{2000, 1, 1, 0, 0, ticks++}; });
      EXPECT_EQ(Now().second, 0);
      EXPECT_EQ(Now().second, 1);
    }
    EXPECT_EQ(Now(), now);  // the outer clock again
  }
  EXPECT_EQ(Format(DateTime{2024, 3, 12, 0, 0, 0}, "d/ mmmm yyyy"), "12. M\344rz 2024");
  // At midnight the general form leaves the time out, whereas the afternoon value above kept it.
  EXPECT_EQ(generalDateText(DateTime{2024, 12, 31, 0, 0, 0}), "31.12.2024");
  EXPECT_EQ(monthName(1), "Januar");
  // A month outside the year gives an empty text, not an error.
  EXPECT_EQ(monthName(13), "");
  EXPECT_GE(Now().year, 2024);  // back on the system clock
}
