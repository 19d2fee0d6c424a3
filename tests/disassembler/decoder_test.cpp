// The decoder and formatter on single instructions, and the sweep over an image list.
#include <gtest/gtest.h>

#include "disassembler/decoder.h"
#include "disassembler/formatter.h"
#include "disassembler/listing.h"
#include "test_host.h"

namespace tavrin::disasm {
namespace {

// Entries from byte texts, addresses counting up from `start`.
DisasDaten entries(std::initializer_list<const char*> bytes, uint32_t start = 0) {
  DisasDaten d;
  for (const char* b : bytes) d.push_back({start++, ByteText::of(b)});
  return d;
}

std::string textOf(std::initializer_list<const char*> bytes, uint32_t start = 0,
                   const NameResolver& names = test::cpuNames()) {
  DisasDaten d = entries(bytes, start);
  auto in = decode(d.data(), d.size());
  return in ? instructionText(*in, names) : "<end>";
}

struct Case {
  std::initializer_list<const char*> bytes;
  uint32_t address;
  const char* text;
};

TEST(Decoder, InstructionTexts) {
  const Case cases[] = {
      {{"02", "01", "00"}, 0x0000, "ljmp 0100h"},
      {{"12", "ab", "cd"}, 0x0000, "lcall abcdh"},  // verbatim, lower case stays
      {{"80", "FE"}, 0x0100, "sjmp 0100h\t; End"},
      {{"80", "fe"}, 0x0100, "sjmp 0100h"},          // lower case never marks
      {{"80", "80"}, 0x0000, "sjmp FF82h"},
      {{"40", "FE"}, 0x0010, "jc 0010h\t; Hier"},
      {{"DA", "FE"}, 0x0010, "djnz r2, 0010h\t; Hier"},
      {{"74", "41"}, 0, "\tmov a, #41h\t; 65d = 'A'"},
      {{"74", "20"}, 0, "\tmov a, #20h\t; 32d"},
      {{"74", "21"}, 0, "\tmov a, #21h\t; 33d = '!'"},
      {{"74", "e4"}, 0, "\tmov a, #e4h\t; 228d = '\344'"},
      {{"75", "81", "2F"}, 0, "\tmov SP, #2Fh\t; 47d = '/'"},
      {{"75", "31", "2F"}, 0, "\tmov 31h, #2Fh\t; 47d = '/'"},
      {{"E5", "3f"}, 0, "\tmov a, 3fh"},
      {{"85", "30", "40"}, 0, "\tmov 40h, 30h"},
      {{"85", "E0", "F0"}, 0, "\tmov B, ACC"},
      {{"D2", "0A"}, 0, "\tsetb 21h.2"},
      {{"C2", "7F"}, 0, "\tclr 2Fh.7"},
      {{"B2", "93"}, 0, "\tcpl P1.3"},
      {{"D2", "D7"}, 0, "\tsetb CY"},
      {{"A2", "F1"}, 0, "\tmov c, B.1"},
      {{"A2", "F9"}, 0, "\tmov c, F9h"},
      {{"92", "c9"}, 0, "\tmov T2CON.1, c"},
      {{"82", "0A"}, 0, "\tanl c,21h.2"},
      {{"B0", "AF"}, 0, "\tanl c,/EA"},
      {{"72", "AF"}, 0, "\torl c, EA"},
      {{"A0", "0A"}, 0, "\torl c, /21h.2"},
      {{"21", "05"}, 0x07FE, "ajmp 0905h"},
      {{"01", "10"}, 0x0000, "ajmp 0010h"},
      {{"F1", "FF"}, 0xF000, "acall F7FFh"},
      {{"90", "12", "34"}, 0, "\tmov dptr, #1234h"},
      {{"B4", "41", "FD"}, 0x0100, "cjne a, #41h, 0100h\t; 65d = 'A'\t; Hier"},
      {{"B8", "41", "FD"}, 0x0100, "cjne r0, #41h, 0100h\t; 65d, Hier = 'A'"},
      {{"B7", "05", "FD"}, 0x0100, "cjne @r1, #05h, 0100h\t; 5d, Hier"},
      {{"BF", "41", "10"}, 0x0100, "cjne r7, #41h, 0113h\t; 65d = 'A'"},
      {{"B5", "E0", "FD"}, 0x0100, "cjne a, ACC, 0100h\t; Hier"},
      {{"D5", "30", "FD"}, 0x0100, "djnz 30h, 0100h\t; Hier"},
      {{"20", "D7", "FD"}, 0x0100, "jb CY, 0100h\t; Hier"},
      {{"10", "00", "00"}, 0x0100, "jbc 20h.0, 0103h"},
      {{"73"}, 0, "\tjmp @a+dptr"},
      {{"22"}, 0, "ret"},
      {{"32"}, 0, "reti"},
      {{"E3"}, 0, "\tmovx a, @r1"},
      {{"FB"}, 0, "\tmov r3, a"},
      {{"86", "90"}, 0, "\tmov P1, @r0"},
      {{"AD", "90"}, 0, "\tmov r5, P1"},
      {{"C0", "E0"}, 0, "\tpush ACC"},
      {{"43", "89", "0f"}, 0, "\torl TMOD, #0fh\t; 15d"},
      {{"A5", "00", "00"}, 0, "?"},
      {{""}, 0, "\tnop"},                       // an empty text reads as 00
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.bytes, c.address), c.text) << c.text;
}

TEST(Decoder, NamesFallBackWithoutCpuFile) {
  NameResolver none;
  EXPECT_EQ(textOf({"75", "81", "2F"}, 0, none), "\tmov 81h, #2Fh\t; 47d = '/'");
  EXPECT_EQ(textOf({"D2", "93"}, 0, none), "\tsetb 93h");
  EXPECT_EQ(textOf({"D2", "0A"}, 0, none), "\tsetb 21h.2");
  // The first row of an address wins; rows without a name are no names.
  NameResolver twice({{"", "90"}, {"P1", "90"}, {"PORT1", "90"}}, {{"X", "0A"}, {"Y", "0a"}});
  EXPECT_EQ(textOf({"F5", "90"}, 0, twice), "\tmov P1, a");
  EXPECT_EQ(textOf({"D2", "0A"}, 0, twice), "\tsetb X");
}

TEST(Decoder, NeutralValue) {
  DisasDaten d = entries({"85", "30", "40"}, 0x10);
  auto in = decode(d.data(), d.size());
  ASSERT_TRUE(in);
  EXPECT_EQ(in->length, 3);
  EXPECT_EQ(in->operands[0].kind, isa51::Operand::Direct);
  EXPECT_EQ(in->operands[0].value, 0x40u);  // destination from the last byte
  EXPECT_EQ(in->operands[1].value, 0x30u);
  DisasDaten e = entries({"85", "30", "40"}, 0x10);
  EXPECT_EQ(*decode(e.data(), e.size()), *in);

  DisasDaten j = entries({"D8", "FE"}, 0x200);
  EXPECT_EQ(decode(j.data(), j.size())->operands[1].value, 0x200u);
  // Too few entries for the instruction: the sweep ends.
  EXPECT_FALSE(decode(j.data(), 1));
  DisasDaten u = entries({"A5", "00"});
  EXPECT_FALSE(decode(u.data(), u.size()));
}

std::string sweepOf(const DisasDaten& d, std::vector<int>* progress = nullptr) {
  Listing l;
  sweep(d, test::cpuNames(), l, [&](int p) {
    if (progress) progress->push_back(p);
  });
  std::string out;
  for (const std::string& s : l.columns.toVector()) out += s + "\n";
  return out;
}

TEST(Sweep, ColumnsAndEnd) {
  EXPECT_EQ(sweepOf(entries({"02", "01", "00"})), "0000\t02\t01\t00\tljmp 0100h\n");
  EXPECT_EQ(sweepOf(entries({"74", "41", "E4", "A5", "04", "00"}, 0x100)),
            "0100\t74\t41\t\t\tmov a, #41h\t; 65d = 'A'\n"
            "0102\tE4\t\t\t\tclr a\n"
            "0103\tA5\t\t\t?\n"
            "0104\t04\t\t\t\tinc a\n"
            "0105\t00\t\t\t\tnop\n");
  // A5, 02 or 12 at the end are not listed, nor a three-byte opcode second to last.
  EXPECT_EQ(sweepOf(entries({"00", "A5"})), "0000\t00\t\t\t\tnop\n");
  EXPECT_EQ(sweepOf(entries({"00", "02"})), "0000\t00\t\t\t\tnop\n");
  EXPECT_EQ(sweepOf(entries({"00", "12", "34"})), "0000\t00\t\t\t\tnop\n");
  EXPECT_EQ(sweepOf(entries({"E4"})), "0000\tE4\t\t\t\tclr a\n");
  // Addresses past FFFF show their low 16 bits.
  EXPECT_EQ(sweepOf(entries({"00", "00"}, 0xFFFF)), "FFFF\t00\t\t\t\tnop\n0000\t00\t\t\t\tnop\n");
}

TEST(Sweep, OperandsComeFromTheNextEntriesWhateverTheirAddress) {
  DisasDaten d = {{0x10, ByteText::of("80")}, {0x40, ByteText::of("10")}};
  EXPECT_EQ(sweepOf(d), "0010\t80\t10\t\tsjmp 0022h\n");
}

TEST(Sweep, ProgressGrowsOnlyToWholePercents) {
  std::vector<int> progress;
  DisasDaten big(1000, {0, ByteText::of("00")});
  for (uint32_t i = 0; i < big.size(); ++i) big[i].address = i;
  sweepOf(big, &progress);
  ASSERT_EQ(progress.size(), 100u);
  EXPECT_EQ(progress.front(), 1);
  EXPECT_EQ(progress.back(), 100);
  progress.clear();
  sweepOf(entries({"00"}), &progress);
  EXPECT_TRUE(progress.empty());
}

}  // namespace
}  // namespace tavrin::disasm
