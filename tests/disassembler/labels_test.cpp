// The label pass: its cases, and the same output as a plain search over every line.
#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "assembler/isa51.h"

#include "disassembler/listing.h"
#include "runtime/vbstring.h"
#include "test_host.h"

namespace tavrin::disasm {
namespace {

using runtime::InStr;
using runtime::Mid;

DisasDaten entries(std::initializer_list<const char*> bytes, uint32_t start = 0) {
  DisasDaten d;
  for (const char* b : bytes) d.push_back({start++, ByteText::of(b)});
  return d;
}

Listing listingOf(const DisasDaten& d) {
  Listing l;
  writeHeader(l, "/x/prog.z51", "8032");
  sweep(d, test::cpuNames(), l);
  return l;
}

// The body after the two header lines, one line per "\n".
std::string body(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 2; i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

std::string labelled(const DisasDaten& d) { return body(labelPass(listingOf(d)).toVector()); }

TEST(LabelPass, JumpToItselfAndSharedTargets) {
  // 0100: sjmp 0100 / 0102: jz 0100 / 0104: ljmp 0100
  EXPECT_EQ(labelled(entries({"80", "FE", "60", "FC", "02", "01", "00"}, 0x100)),
            "\torg 0100h\n"
            "L0100h:\n"
            "sjmp L0100h\t; End\n"
            "jz L0100h\n"
            "ljmp L0100h\n");
}

TEST(LabelPass, TargetsThatAreNoListedInstruction) {
  // lcall 1234h outside the image; ljmp 0001 into the middle of an instruction;
  // a lower-case ljmp target never matches an address column.
  EXPECT_EQ(labelled(entries({"12", "12", "34", "02", "01", "01", "02", "01", "0a", "00", "00"},
                            0x100)),
            "\torg 0100h\n"
            "lcall 1234h\n"
            "ljmp 0101h\n"
            "ljmp 010ah\n"
            "\tnop\n"
            "\tnop\n");
}

TEST(LabelPass, EveryJumpFormFindsItsTarget) {
  // Each jump kind aims at the nop at 0000; data operands that hold the same digits stay.
  DisasDaten d = entries({"00",                           // 0000 nop
                          "B5", "E0", "FC",               // 0001 cjne a, ACC, 0000
                          "B4", "00", "F9",               // 0004 cjne a, #00h, 0000
                          "B9", "01", "F6",               // 0007 cjne r1, #01h, 0000
                          "B6", "00", "F3",               // 000A cjne @r0, #00h, 0000
                          "D5", "30", "F0",               // 000D djnz 30h, 0000
                          "DF", "EE",                     // 0010 djnz r7, 0000
                          "20", "D7", "EB",               // 0012 jb CY, 0000
                          "01", "00",                     // 0015 ajmp 0000
                          "11", "00",                     // 0017 acall 0000
                          "90", "00", "00",               // 0019 mov dptr, #0000h
                          "70", "E3"});                   // 001C jnz 0001
  EXPECT_EQ(labelled(d),
            "L0000h:\n"
            "\tnop\n"
            "L0001h:\n"
            "cjne a, ACC, L0000h\n"
            "cjne a, #00h, L0000h\t; 0d\n"
            "cjne r1, #01h, L0000h\t; 1d\n"
            "cjne @r0, #00h, L0000h\t; 0d\n"
            "djnz 30h, L0000h\n"
            "djnz r7, L0000h\n"
            "jb CY, L0000h\n"
            "ajmp L0000h\n"
            "acall L0000h\n"
            "\tmov dptr, #0000h\n"
            "jnz L0001h\n");
}

TEST(LabelPass, SameAddressTwiceGetsTheLabelTwice) {
  DisasDaten d = {{0x10, ByteText::of("00")}, {0x10, ByteText::of("04")},
                  {0x11, ByteText::of("80")}, {0x12, ByteText::of("FD")}};
  EXPECT_EQ(labelled(d),
            "\torg 0010h\nL0010h:\n\tnop\n\torg 0010h\nL0010h:\n\tinc a\nsjmp L0010h\n");
}

TEST(LabelPass, HeaderLinesStay) {
  std::vector<std::string> out = labelPass(listingOf(entries({"80", "FE"}))).toVector();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], "; Tavrin Disassembler, Datei: /x/prog.z51");
  EXPECT_EQ(out[1], "#cpu = 8032");
}

// The pass written as a plain search: rows 2k hold the lines, rows 2k+1 the label slots,
// and every jump looks at every row.
std::vector<std::string> plainLabelPass(const Listing& l) {
  size_t n = l.size();
  std::vector<std::array<std::string, 2>> rows(2 * n);
  for (size_t k = 0; k < n; ++k)
    rows[2 * k] = {std::string(l.columns[k]), std::string(l.text(k))};
  for (size_t i = 0; i < rows.size(); i += 2) {
    std::string op = Mid(rows[i][0], 6, 2);
    std::string& t = rows[i][1];
    size_t pos = 0;
    auto is = [&](std::initializer_list<const char*> list) {
      for (const char* s : list)
        if (op == s) return true;
      return false;
    };
    if (is({"01", "21", "41", "61", "81", "A1", "C1", "E1"})) pos = 6;
    else if (is({"11", "31", "51", "71", "91", "B1", "D1", "F1"})) pos = 7;
    else if (is({"40", "50", "60", "70", "80", "02", "12"})) pos = InStr(t, " ") + 1;
    else if (op >= "D8" && op <= "DF") pos = 10;
    else if (is({"D5", "10", "20", "30"})) pos = InStr(t, ",") + 2;
    else if (op == "B5") pos = InStr(InStr(t, ",") + 1, t, ",") + 2;
    else if (is({"B4", "B6", "B7"}) || (op >= "B8" && op <= "BF")) pos = InStr(11, t, ",") + 2;
    if (!pos) continue;
    std::string target = Mid(t, pos, 4);
    bool found = false;
    for (size_t j = 2; j < rows.size(); j += 2)
      if (target.size() == 4 && runtime::Left(rows[j][0], 4) == target) {
        rows[j - 1][1] = "L" + target + "h:";
        found = true;
      }
    if (found) t = runtime::Replace(t, target, "L" + target);
  }
  std::vector<std::string> out;
  for (auto& r : rows)
    if (!r[1].empty()) out.push_back(r[1]);
  return out;
}

TEST(LabelPass, IndexGivesTheSameOutputAsThePlainSearch) {
  std::mt19937 rng(51);
  const char* hex = "0123456789ABCDEF0123456789abcdef";
  for (int round = 0; round < 6; ++round) {
    DisasDaten d;
    uint32_t address = round * 0x0700;
    auto put = [&](uint8_t v) {
      char t[3] = {hex[(v >> 4) + (round % 2 ? 16 : 0) * (rng() % 2)], hex[v & 15], 0};
      d.push_back({address++, ByteText::of(t)});
    };
    for (int i = 0; i < 2000; ++i) {
      // Jump-heavy instructions, some lower-case texts, and now and then a record that
      // goes back (between instructions, so that every line stays an instruction).
      uint8_t v = uint8_t(rng());
      if (rng() % 3 == 0) v = uint8_t(0x80 | (rng() % 2 ? 0x00 : 0x50));
      if (v == 0xA5) v = 0;
      if (rng() % 200 == 0) address -= rng() % 64;
      put(v);
      for (int b = 1; b < isa51::kInstructions[v].length; ++b) put(uint8_t(rng()));
    }
    Listing l = listingOf(d);
    // The plain search knows no "org" lines.
    std::vector<std::string> got;
    for (const std::string& line : labelPass(l).toVector())
      if (line.rfind("\torg ", 0) != 0) got.push_back(line);
    EXPECT_EQ(got, plainLabelPass(l)) << "round " << round;
  }
}

TEST(LabelPass, ManyLinesSharingOneAddress) {
  // 200000 jumps at 0000, each to 0000: every one names the same chain of lines.
  DisasDaten d;
  for (int i = 0; i < 200000; ++i) {
    d.push_back({0, ByteText::of("80")});
    d.push_back({1, ByteText::of("FE")});
  }
  Listing l = listingOf(d);
  const std::clock_t start = std::clock();  // CPU time: a busy machine does not stretch it
  Lines out = labelPass(l);
  EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 10.0);
  EXPECT_EQ(out.size(), 2u + 200000 * 3 - 1);  // label, line and "org" (none before the first)
  EXPECT_EQ(out[2], "L0000h:");
  EXPECT_EQ(out[3], "sjmp L0000h\t; End");
  EXPECT_EQ(out[4], "\torg 0000h");
}

TEST(LabelPass, BytesThatAreNoInstructionBecomeData) {
  struct Case {
    const char* what;
    DisasDaten data;
    const char* want;
  } cases[] = {
      {"undefined opcode", entries({"00", "A5", "00", "00"}, 0x8000),
       "\torg 8000h\n\tnop\n\tdb 0A5h\n\tnop\n\tnop\n"},
      {"cut off at the end", entries({"00", "02", "12"}), "\tnop\n\tdb 02h, 12h\n"},
      {"undefined opcode near the end", entries({"A5", "C3"}, 0xF000), "\torg 0F000h\n\tdb 0A5h, 0C3h\n"},
      {"bytes not consecutive",
       DisasDaten{{0x10, ByteText::of("74")}, {0x20, ByteText::of("01")}, {0x21, ByteText::of("00")}},
       "\torg 0010h\n\tdb 74h\n\torg 0020h\n\tdb 01h\n\tnop\n"},
      {"gap and a jump into it",
       DisasDaten{{0x0, ByteText::of("80")}, {0x1, ByteText::of("0E")}, {0x10, ByteText::of("22")}},
       "sjmp L0010h\n\torg 0010h\nL0010h:\nret\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(labelled(c.data), c.want) << c.what;
}

}  // namespace
}  // namespace tavrin::disasm
