// Windows-1252 codec round trips.
#include <gtest/gtest.h>

#include "runtime/codec.h"

using namespace tavrin::runtime;

TEST(Codec, AllBytesRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codec, EuroSign) {
  EXPECT_EQ(cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(cp1252ToUtf8("\xE4"), "\xC3\xA4");  // ä
}
