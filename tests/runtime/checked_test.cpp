// Overflow, division and the standard error text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "error_of.h"
#include "runtime/checked.h"

using namespace tavrin::runtime;

// Each case lies just outside its type's range, so one raise is due from each: 200 * 200 is 40000,
// past 32767, and Byte takes neither 256 nor -1. NaN counts as overflow too.
TEST(Checked, OverflowRaisesError6) {
  const std::function<void()> overflows[] = {
      [] { Int16 x = 32767; ++x; },
      [] { Int16 x = -32768; --x; },
      [] { Int16 x = 200; x *= 200; },
      [] { (void)Byte(256); },
      [] { (void)Byte(-1); },
      [] { Byte b = 255; b += 1; },
      [] { (void)Int32(2147483648LL); },
      [] { (void)Int32(4294967295U); },
      [] { (void)Int16(32767.5); },  // rounds to 32768
      [] { CLng(2147483647.5); },
      [] { CLng(std::nan("")); },
      [] { CInt(-32768.6); },
      [] { checkedCast<int64_t>(9.3e18); },
      [] { toSingle(1e39); },
  };
  for (size_t i = 0; i < std::size(overflows); ++i) {
    try {
      overflows[i]();
      // Reached only when the case returned normally. The failure is recorded without leaving the
      // loop, so the later cases still run.
      ADD_FAILURE() << "case " << i << " did not raise";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number, 6) << "case " << i;
      // Octal 334 is the single Windows-1252 byte for Ü, so error texts are compared in the code
      // page, not in UTF-8.
      EXPECT_EQ(e.Description, "\334berlauf");
    }
  }
}

TEST(Checked, InRangeValuesAndRounding) {
  Int16 x = 32766;
  ++x;
  EXPECT_EQ(x.value(), 32767);
  Byte b = 255;
  EXPECT_EQ(int(b), 255);
  EXPECT_EQ(Int16(2.5).value(), 2);
  EXPECT_EQ(Int16(3.5).value(), 4);
  EXPECT_EQ(Int16(-2.5).value(), -2);
  // The value lies below the 32-bit minimum but rounds to it. The range must therefore be checked
  // after rounding, or this would raise an overflow.
  EXPECT_EQ(CLng(-2147483648.4), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(CInt(253.83), 254);
  EXPECT_EQ(toSingle(3.4e38), 3.4e38f);
}

TEST(Checked, Division) {
  EXPECT_EQ(errorOf([] { checkedDivide(1, 0); }), ErrDivisionByZero);
  // Zero by zero counts as overflow, unlike 1 by 0. The next quotient, 1e616, is past the range of
  // a double.
  EXPECT_EQ(errorOf([] { checkedDivide(0, 0); }), ErrOverflow);
  EXPECT_EQ(errorOf([] { checkedDivide(1e308, 1e-308); }), ErrOverflow);
  EXPECT_EQ(checkedDivide(1, 4), 0.25);
}

TEST(Checked, StandardErrorText) {
  try {
    raise(ErrOverflow);
  } catch (const Error& e) {
    EXPECT_EQ(standardErrorText(e), "Fehler Nummer 6 wurde ausgel\366st von Tavrin\r\n\334berlauf");
  }
  EXPECT_EQ(errorDescription(ErrTypeMismatch), "Typen unvertr\344glich");
  EXPECT_EQ(errorDescription(ErrDivisionByZero), "Division durch Null");
}
