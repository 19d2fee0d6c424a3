// The opcode map's shape: lengths agree with operand kinds, and the index finds every row.
#include <gtest/gtest.h>

#include "assembler/isa51.h"

using namespace tavrin::isa51;

TEST(Isa51, LengthsMatchOperandsAndIndexFindsBase) {
  int defined = 0;
  for (int i = 0; i < 256; ++i) {
    const Instruction& in = kInstructions[i];
    if (!in.mnemonic) {
      EXPECT_EQ(i, 0xA5);
      continue;
    }
    ++defined;
    int len = 1;
    for (Operand k : in.op) len += operandBytes(k);
    EXPECT_EQ(len, in.length) << std::hex << i;
    int base = findOpcode(in.mnemonic, in.op[0], in.op[1], in.op[2]);
    ASSERT_GE(base, 0) << std::hex << i;
    bool reg = in.op[0] == Operand::Rn || in.op[1] == Operand::Rn;
    bool ind = in.op[0] == Operand::AtRi || in.op[1] == Operand::AtRi;
    bool page = in.op[0] == Operand::Addr11;
    int expected = reg ? (i & ~7) : ind ? (i & ~1) : page ? (i & 0x1F) : i;
    EXPECT_EQ(base, expected) << std::hex << i;
  }
  EXPECT_EQ(defined, 255);
  EXPECT_EQ(findOpcode("MOV", Operand::Direct, Operand::Direct), 0x85);
  EXPECT_TRUE(sourceByteFirst(0x85));
  EXPECT_EQ(findOpcode("NOPE"), -1);
}
