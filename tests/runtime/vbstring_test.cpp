// Val, TabTrim, case, search and slicing over Windows-1252 text.
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "runtime/vbstring.h"

using namespace tavrin::runtime;

TEST(VbString, Val) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"12abc", 12},   {"2.6", 2.6},     {"", 0},          {"0.3", 0.3},   {"abc", 0},
      {"2,5", 2},      {".5", 0.5},      {"-.5", -0.5},    {"5.", 5},      {"+", 0},
      {" 1 2 3", 123}, {"\t7\n", 7},     {"  -12.5e1x", -125}, {"1e", 1},  {"1E+2", 100},
      {"1D2", 100},    {"1.2.3", 1.2},   {"1e-400", 0},    {"&HFF", 255},  {"&hFFFF", -1},
      {"&H8000", -32768}, {"&H10000", 65536}, {"&O17", 15}, {"&H", 0},     {"&HFDh", 253},
      {"32.768", 32.768},
  };
  for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.value) << c.text;
  EXPECT_THROW(Val("1e400"), Error);
}

TEST(VbString, TabTrim) {
  struct Case { std::string in, out; };
  const Case cases[] = {
      {"\t \tx \t", "x"}, {"  a b  ", "a b"}, {"\t\t\t", ""},     {"", ""},
      {"x", "x"},         {"\ta\tb\t", "a\tb"}, {"a  \t", "a"},    {"\r x", "\r x"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    TabTrim(s);
    EXPECT_EQ(s, c.out) << c.in;
    EXPECT_EQ(TabTrimmed(c.in), c.out);
  }
  EXPECT_EQ(Trim("\t a \t"), "\t a \t");  // Trim takes blanks only
  EXPECT_EQ(Trim("  a  "), "a");
}

TEST(VbString, CaseOverWindows1252) {
  EXPECT_EQ(UCase("\344\366\374"), "\304\326\334");  // äöü -> ÄÖÜ
  EXPECT_EQ(UCase("abc\337\367"), "ABC\337\367");    // ß and ÷ stay
  EXPECT_EQ(UCase("\232\234\236\377"), "\212\214\216\237");  // š œ ž ÿ
  EXPECT_EQ(UCase("mov a,#1"), "MOV A,#1");
  EXPECT_EQ(LCase("\304\326\334\327XY"), "\344\366\374\327xy");  // × stays
}

TEST(VbString, InStrAndMid) {
  struct Find { size_t start; const char* hay; const char* needle; size_t pos; };
  const Find finds[] = {
      {1, "abcabc", "bc", 2}, {3, "abcabc", "bc", 5}, {6, "abcabc", "bc", 0},
      {7, "abcabc", "c", 0},  {1, "", "a", 0},        {1, "abc", "", 1},
      {3, "abc", "", 3},      {4, "abc", "", 0},      {0, "abc", "a", 1},
      {1, "ab", "abc", 0},    {1, "\344x", "X", 0},
  };
  for (const Find& f : finds) EXPECT_EQ(InStr(f.start, f.hay, f.needle), f.pos) << f.hay << " " << f.start;
  EXPECT_EQ(InStrRev("a.b.c", "."), 4u);
  EXPECT_EQ(InStrRev("abc", "x"), 0u);

  struct Slice { const char* s; size_t start, length; const char* out; };
  const Slice slices[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 5, std::string::npos, "ef"}, {"abcdef", 7, 1, ""},
      {"abcdef", 6, 10, "f"},  {"abc", 0, 2, "ab"},                    {"", 1, 1, ""},
      {"abc", 2, 0, ""},
  };
  for (const Slice& s : slices) EXPECT_EQ(Mid(s.s, s.start, s.length), s.out) << s.s << " " << s.start;
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Left("abc", 0), "");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 5), "abc");
}

TEST(VbString, Hex) {
  EXPECT_EQ(Hex(0), "0");
  EXPECT_EQ(Hex(253), "FD");
  EXPECT_EQ(Hex(-1), "FFFFFFFF");
  EXPECT_EQ(Hex(2.5), "2");
  EXPECT_EQ(Hex(3.5), "4");
  EXPECT_EQ(Hex(255.5), "100");
  EXPECT_EQ(Hex(-1.0), "FFFFFFFF");
  EXPECT_THROW(Hex(1e10), Error);
  EXPECT_EQ(HexPad(5, 2), "05");
  EXPECT_EQ(HexPad(0x1FF, 2), "FF");
}
