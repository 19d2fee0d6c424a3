// Reading HEX and binary files into the entry list.
#include <gtest/gtest.h>

#include "disassembler/image.h"

namespace tavrin::disasm {
namespace {

std::string dump(const DisasDaten& d) {
  std::string out;
  for (const Entry& e : d) out += std::to_string(e.address) + "=" + std::string(e.byte.text()) + " ";
  return out;
}

TEST(Image, HexFileIsRecognisedByItsFirstLine) {
  struct Case {
    const char* text;
    bool hex;
  } cases[] = {
      {":0100000002FD\r\n:00000001FF\r\n", true},
      {":0100000002FD\n:00000001FF\n", true},
      {":0100000002FD\r:00000001FF\r", true},
      {":0100000002FD", true},
      {":00000001FF\r\n:0100000002FD\r\n", false},  // end record first: too short
      {":0200000002FD\r\n", false},                 // length does not fit the count
      {":0100000102FD\r\n", false},                 // record type 01
      {":020000040000FA\r\n:0100000002FD\r\n", true},  // extended linear address first
      {":020000021000EC\r\n", true},                 // extended segment address first
      {":0400000300000000F9\r\n", false},            // start address first
      {"x0100000002FD\r\n", false},
      {"", false},
      // Any file whose first line happens to look like a data record.
      {":01000000\x80\xFF\x01\x02\r\x00\x00", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IstHexdatei(c.text), c.hex) << c.text;
}

TEST(Image, HexRecordsAsStored) {
  DisasDaten d;
  // Lower case stays; a short record gives shorter texts; the end record adds nothing;
  // an extended-address record adds its two bytes as data; records keep file order.
  ASSERT_EQ(readHex(":02001000abCD00\n:03000800E5\r:020000040000FA\r\n:00000001FF", d),
            ReadStatus::Ok);
  EXPECT_EQ(dump(d), "16=ab 17=CD 8=E5 9= 10= 0=00 1=00 ");
  EXPECT_EQ(d[0].byte.value, 0xAB);
  EXPECT_EQ(d[4].byte.value, 0);

  // One odd character: its value alone.
  ASSERT_EQ(readHex(":01000000A", d), ReadStatus::Ok);
  EXPECT_EQ(dump(d), "0=A ");
  EXPECT_EQ(d[0].byte.value, 10);

  // A record at FFF0 runs on past FFFF.
  std::string rec = ":20FFF000";
  for (int i = 0; i < 32; ++i) rec += "00";
  ASSERT_EQ(readHex(rec + "10", d), ReadStatus::Ok);
  ASSERT_EQ(d.size(), 32u);
  EXPECT_EQ(d.front().address, 65520u);
  EXPECT_EQ(d.back().address, 65551u);
}

TEST(Image, LongRecordsAreReadWhole) {
  std::string rec = ":FF000000";
  for (int i = 0; i < 255; ++i) rec += "11";
  DisasDaten d;
  ASSERT_EQ(readHex(rec + "00", d), ReadStatus::Ok);
  ASSERT_EQ(d.size(), 255u);
  EXPECT_EQ(d.back().address, 254u);
  EXPECT_EQ(d.back().byte.text(), "11");
}

TEST(Image, SizeLimits) {
  DisasDaten d;
  EXPECT_EQ(readBinary(std::string(300000, '\x0a'), d), ReadStatus::Ok);
  EXPECT_EQ(d.size(), 300000u);
  EXPECT_EQ(d[299999].address, 299999u);
  EXPECT_EQ(d[5].byte.text(), "0A");
  EXPECT_EQ(readBinary(std::string(300001, '\0'), d), ReadStatus::TooLarge);

  // 300,000 entries from HEX records are taken; one more is refused.
  std::string line = ":F0000000" + std::string(480, '0') + "00\r\n";
  std::string hex;
  for (int i = 0; i < 1250; ++i) hex += line;  // 1250 * 240
  EXPECT_EQ(readHex(hex, d), ReadStatus::Ok);
  EXPECT_EQ(d.size(), 300000u);
  EXPECT_EQ(readHex(hex + ":01000000FFFF\r\n", d), ReadStatus::TooLarge);
}

TEST(Image, SortKeepsTheOrderOfEqualAddresses) {
  DisasDaten d = {{5, ByteText::of("05")}, {1, ByteText::of("a1")}, {5, ByteText::of("b5")},
                  {1, ByteText::of("c1")}, {65536, ByteText::of("00")}};
  sortByAddress(d);
  EXPECT_EQ(dump(d), "1=a1 1=c1 5=05 5=b5 65536=00 ");
}

TEST(Image, HexValueStopsAtTheFirstOtherCharacter) {
  EXPECT_EQ(hexValue("1G"), 1u);
  EXPECT_EQ(hexValue("G1"), 0u);
  EXPECT_EQ(hexValue(""), 0u);
  EXPECT_EQ(hexValue("ffFF"), 65535u);
}

TEST(Image, FirstUnsoundHexLineIsNamedAndReadingGoesOn) {
  struct Case {
    const char* text;
    const char* fault;  // "" for a sound file
    size_t entries;
  } cases[] = {
      {":0100000002FD\r\n:00000001FF\r\n", "", 1},
      {":0100000002FD\r\n\r\n:00000001FF\r\n\x1a", "", 1},  // blank line, end-of-file character
      {":020000040000FA\r\n:0100000002FD\r\n", "Zeile 1: Satzart wird nicht unterst\374tzt", 3},
      {":0100000002FD\r\n:0100010002FD\r\n:0100020003FA\r\n", "Zeile 2: Pr\374fsumme falsch", 3},
      {":0100000002FD\r\n:00000001FF\r\n:0100010002FC\r\n", "Zeile 3: Daten nach dem Endesatz", 2},
      {":0100000002FD\r\nGarbage\r\n", "Zeile 2: kein g\374ltiger Datensatz", 11},  // count "ar" reads as 0Ah
      {":0200000002FD\r\n", "Zeile 1: kein g\374ltiger Datensatz", 2},  // shorter than its count
      {":0100000002fd\n", "", 1},  // lower case is sound
      // A data digit that is none, and a data byte the checksum does not fit.
      {":0100000002FD\r\n:01000100G2FD\r\n", "Zeile 2: kein g\374ltiger Datensatz", 2},
      {":0100000002FD\r\n:0300010003FFFFFD\r\n", "Zeile 2: Pr\374fsumme falsch", 4},
      // Data past FFFFh: listed at 0000 on, so the line is named.
      {":02FFFE001234BB\r\n", "", 2},
      {":0100000002FD\r\n:05FFFE000000000000FE\r\n", "Zeile 2: Daten \374ber FFFFh hinaus", 6},
      // Addresses filled twice would be listed twice; records that only touch are sound.
      {":02000000741278\r\n:0200020080FE7E\r\n:00000001FF\r\n", "", 4},
      {":02000000741278\r\n:0200020080FE7E\r\n:0100010000FE\r\n",
       "Zeile 3: Adressen schon von einer fr\374heren Zeile belegt", 5},
      {":03001000010203E7\r\n:02000000741278\r\n:0100110001ED\r\n",
       "Zeile 3: Adressen schon von einer fr\374heren Zeile belegt", 6},
      {":04003E0001020304B4\r\n:0100420006B7\r\n:0100410005B9\r\n",
       "Zeile 3: Adressen schon von einer fr\374heren Zeile belegt", 6},
      // The first unsound line wins, whatever its kind.
      {":0100000002FD\r\n:0100000002FC\r\n:0100000002FD\r\n", "Zeile 2: Pr\374fsumme falsch", 3},
  };
  for (const Case& c : cases) {
    DisasDaten d;
    HexFault fault;
    ASSERT_EQ(readHex(c.text, d, &fault), ReadStatus::Ok) << c.text;
    EXPECT_EQ(hexFaultText(fault), c.fault) << c.text;
    EXPECT_EQ(d.size(), c.entries) << c.text;
  }
}

}  // namespace
}  // namespace tavrin::disasm
