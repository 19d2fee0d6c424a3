// The dump viewers' rows and the file compare's images and difference list.
#include <gtest/gtest.h>

#include "disassembler/compare.h"
#include "disassembler/dump.h"

namespace tavrin::disasm {
namespace {

// Rows as "<address>:<cells separated by blanks, '.' for empty>".
std::string show(const std::vector<DumpRow>& rows) {
  std::string out;
  for (const DumpRow& r : rows) {
    out += r.addressText() + ":";
    for (int c = 0; c < 16; ++c) {
      out += ' ';
      out += r.has(c) ? std::string(r.cells[size_t(c)].text()) : ".";
    }
    out += "\n";
  }
  return out;
}

const char* kEnd = ":00000001FF\r\n";

TEST(HexDump, RowsFollowTheRecords) {
  // One record and the end record: its bytes only.
  EXPECT_EQ(show(hexDumpRows(std::string(":0400120001a2FF4168\r\n") + kEnd)),
            "0010: . . 01 a2 FF 41 . . . . . . . . . .\n");
  // Two records over the same row: the second starts a new row with the same address.
  EXPECT_EQ(show(hexDumpRows(std::string(":080000000102030405060708D4\r\n"
                                         ":080004001112131415161718F4\r\n") + kEnd)),
            "0000: 01 02 03 04 05 06 07 08 . . . . . . . .\n"
            "0000: . . . . 11 12 13 14 15 16 17 18 . . . .\n");
  // A record that goes back starts a new row; one that follows on continues the row.
  EXPECT_EQ(show(hexDumpRows(std::string(":0401000001020304F2\n:04000800AABBCCDDEE\n"
                                         ":02000C00EEFF05\n") + kEnd)),
            "0100: 01 02 03 04 . . . . . . . . . . . .\n"
            "0000: . . . . . . . . AA BB CC DD EE FF . .\n");
  // A record across the row end goes on in the next row.
  EXPECT_EQ(show(hexDumpRows(std::string(":03000F00010203EA\r") + kEnd)),
            "0000: . . . . . . . . . . . . . . . 01\n0010: 02 03 . . . . . . . . . . . . . .\n");
}

TEST(HexDump, LastLineIsNeverRead) {
  // No end record: the last data record is not shown; an end record in the middle
  // shows its checksum as a byte at 0000.
  EXPECT_EQ(show(hexDumpRows(":0100000011EE\r\n:0100100022CD\r\n")),
            "0000: 11 . . . . . . . . . . . . . . .\n");
  EXPECT_EQ(show(hexDumpRows(std::string(":00000001FF\r\n:0100100022CD\r\n") + kEnd)),
            "0000: FF . . . . . . . . . . . . . . .\n0010: 22 . . . . . . . . . . . . . . .\n");
}

TEST(HexDump, Checks) {
  EXPECT_EQ(checkHexDump(":00000001FF\r\n"), HexDumpStatus::EmptyOrInvalid);  // 13 bytes
  EXPECT_EQ(checkHexDump(":0100000011EE\r\n\r\n:00000001FF\r\n"), HexDumpStatus::InvalidFormat);
  EXPECT_EQ(checkHexDump("0100000011EE\r\n:00000001FF\r\n"), HexDumpStatus::InvalidFormat);
  EXPECT_EQ(checkHexDump(":0100000011EE\n:00000001FF\n"), HexDumpStatus::Ok);
}

TEST(BinaryDump, RowsOfSixteenAndTheAnsiColumn) {
  EXPECT_EQ(binaryDumpRows(std::string(32, 'x')).size(), 2u);
  std::vector<DumpRow> rows = binaryDumpRows(std::string(33, '\x1f'));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].addressText(), "0020");
  EXPECT_EQ(rows[2].filled, 1);
  EXPECT_EQ(rows[0].cells[0].text(), "1F");
  EXPECT_EQ(rows[2].ansiText(), "\267               ");
  std::vector<DumpRow> a = binaryDumpRows("A\xe4 ");
  EXPECT_EQ(a[0].ansiText(), std::string("A\344") + std::string(14, ' '));
  // Row addresses repeat after 64 KB.
  EXPECT_EQ(binaryDumpRows(std::string(65536 + 16, '\0')).back().addressText(), "0000");
}

TEST(Compare, HexCheckAndFields) {
  EXPECT_TRUE(HexCheck(":0100000011EE"));
  EXPECT_TRUE(HexCheck(":a"));
  EXPECT_FALSE(HexCheck(":"));
  EXPECT_FALSE(HexCheck(":01 00"));
  EXPECT_FALSE(HexCheck(""));
  EXPECT_EQ(textFields("  :01, \"b,c\" \r\n\r\nlast"),
            (std::vector<std::string>{":01", "b,c", "", "last"}));
}

TEST(Compare, HexFilesBecomeImages) {
  // The same data in records of 16 and of 32 bytes.
  std::string data16, data32 = ":20000000";
  std::string line1 = ":10000000", line2 = ":10001000";
  for (int i = 0; i < 16; ++i) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", i);
    line1 += b;
    data32 += b;
  }
  for (int i = 16; i < 32; ++i) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", i);
    line2 += b;
    data32 += b;
  }
  data16 = line1 + "00\r\n" + line2 + "00\r\n" + kEnd;
  data32 += "00\r\n" + std::string(kEnd);
  EXPECT_EQ(DatenarrayErstellen(data16, true, 0xFF), DatenarrayErstellen(data32, true, 0xFF));
  EXPECT_EQ(DatenarrayErstellen(data16, true, 0xFF).size(), 32u);
  EXPECT_NE(DatenarrayErstellen(data16, false, 0xFF), DatenarrayErstellen(data32, false, 0xFF));

  // Uncovered addresses take the fill byte; an empty line makes the file raw bytes.
  std::string gap = std::string(":0100040011EA\r\n") + kEnd;
  EXPECT_EQ(DatenarrayErstellen(gap, true, 0x00), std::string("\0\0\0\0\x11", 5));
  std::string withEmpty = std::string(":0100040011EA\r\n\r\n") + kEnd;
  EXPECT_EQ(DatenarrayErstellen(withEmpty, true, 0x00), withEmpty);
  // More pairs than the count: those past the image end are dropped.
  EXPECT_EQ(DatenarrayErstellen(":010000001122EA\r\n", true, 0x00), "\x11");
}

TEST(Compare, DifferenceListAndLimit) {
  std::string a(40, '\0'), b(40, '\0');
  for (int i : {0x10, 0x11, 0x12, 0x20, 0x21}) b[size_t(i)] = '\x41';
  a[0x10] = '\x3f';
  EXPECT_EQ(differenceList(a, b, 100, "100"),
            "000010h: 3F 41\r\n000011h: 00 41\r\n000012h: 00 41\r\n000020h: 00 41\r\n000021h: 00 41\r\n");
  EXPECT_EQ(differenceList(a, b, 3, "3"),
            "000010h: 3F 41\r\n000011h: 00 41\r\n000012h: 00 41\r\n3 Differenzen, Vergleich abgebrochen.");
}

TEST(Compare, DifferentLengthsAreNamedAfterTheListOfTheCommonLength) {
  const std::string kurz(0x43, 'k');
  const std::string lang = kurz + std::string(0x64, 'l');
  const std::string endeLang = "Datei 1 endet bei 0000A6h.", endeKurz = "Datei 2 endet bei 000042h.";
  EXPECT_EQ(differenceList(lang, kurz, 100, "100"),
            "L\344ngen verschieden:\r\n" + endeLang + "\r\n" + endeKurz);
  // Past the common length nothing is listed; the list of the common length stays.
  std::string anders = kurz;
  anders[1] = anders[2] = 'x';
  EXPECT_EQ(differenceList(anders, lang, 100, "100"),
            "000001h: 78 6B\r\n000002h: 78 6B\r\nL\344ngen verschieden:\r\n"
            "Datei 1 endet bei 000042h.\r\nDatei 2 endet bei 0000A6h.");
  EXPECT_EQ(differenceList(anders, lang, 1, "1"),
            "000001h: 78 6B\r\n1 Differenzen, Vergleich abgebrochen.\r\nL\344ngen verschieden:\r\n"
            "Datei 1 endet bei 000042h.\r\nDatei 2 endet bei 0000A6h.");
  EXPECT_EQ(differenceList("", "a", 100, "100"),
            "L\344ngen verschieden:\r\nDatei 1 ist leer.\r\nDatei 2 endet bei 000000h.");
}

TEST(Compare, AnEmptyFileOrAHexFileWithoutDataIsNamedNotPassedAsEqual) {
  const std::string kLeer2 = "L\344ngen verschieden:\r\nDatei 1 endet bei 000002h.\r\nDatei 2 ist leer.";
  const std::string kBeideLeer = "Datei 1 ist leer.\r\nDatei 2 ist leer.";
  const std::string nurEnde = kEnd;
  const std::string nullRecords = std::string(":00001000F0\r\n:00400000C0\r\n") + kEnd;
  struct Fall {
    const char* name;
    std::string datei1, datei2;
    bool hex;
    std::string liste;
  } faelle[] = {
      {"0 bytes, option off", "abc", "", false, kLeer2},
      {"0 bytes, option on", "abc", "", true, kLeer2},
      {"end record alone", "abc", nurEnde, true, kLeer2},
      {"records of count 0", "abc", nullRecords, true, kLeer2},
      {"end record alone as text", "abc", nurEnde, false,
       "000000h: 61 3A\r\n000001h: 62 30\r\n000002h: 63 30\r\nL\344ngen verschieden:\r\n"
       "Datei 1 endet bei 000002h.\r\nDatei 2 endet bei 00000Ch."},
      {"file 1 empty", nurEnde, "a", true, "L\344ngen verschieden:\r\nDatei 1 ist leer.\r\nDatei 2 endet bei 000000h."},
      {"both empty, option on", nurEnde, "", true, kBeideLeer},
      {"both empty, option off", "", "", false, kBeideLeer},
      {"one data byte against its twin", std::string(":0100000011EE\r\n") + kEnd, "\x11", true, ""},
      {"equal files", "abc", "abc", true, ""},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(differenceList(DatenarrayErstellen(f.datei1, f.hex, 0xFF), DatenarrayErstellen(f.datei2, f.hex, 0xFF),
                             100, "100"),
              f.liste)
        << f.name;
  }
}

}  // namespace
}  // namespace tavrin::disasm
