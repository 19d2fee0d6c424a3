// The 8051 instruction set: one row per opcode, read by the encoder and the decoder.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace tavrin::isa51 {

// Operand kinds as they stand in the source text, left to right.
enum class Operand : uint8_t {
  None,
  A,         // accumulator
  C,         // carry
  AB,        // MUL AB / DIV AB
  DPTR,
  AtDPTR,    // @DPTR
  AtA_DPTR,  // @A+DPTR
  AtA_PC,    // @A+PC
  Rn,        // R0..R7, register number in opcode bits 2..0
  AtRi,      // @R0/@R1, register number in opcode bit 0
  Direct,    // one byte
  Imm8,      // #data, one byte
  Imm16,     // #data16, high byte first
  Bit,       // bit address, one byte
  NotBit,    // /bit, one byte
  Rel,       // signed displacement from the next instruction, one byte
  Addr11,    // bits 10..8 in opcode bits 7..5, bits 7..0 in one byte
  Addr16,    // high byte first
};

struct Instruction {
  const char* mnemonic;  // nullptr for the one undefined opcode A5
  uint8_t length;        // bytes including the opcode
  Operand op[3];
};

// Row i describes opcode i.
extern const std::array<Instruction, 256> kInstructions;

// Bytes an operand occupies after the opcode.
constexpr int operandBytes(Operand k) {
  switch (k) {
    case Operand::Direct: case Operand::Imm8: case Operand::Bit: case Operand::NotBit:
    case Operand::Rel: case Operand::Addr11:
      return 1;
    case Operand::Imm16: case Operand::Addr16:
      return 2;
    default:
      return 0;
  }
}

// MOV direct,direct (85h) stores the source address byte before the destination.
constexpr bool sourceByteFirst(uint8_t opcode) { return opcode == 0x85; }

// Lowest opcode whose row has this mnemonic (upper case) and these operand kinds,
// or -1. For Rn and @Ri forms that is the opcode of R0 / @R0; for AJMP/ACALL the
// opcode of the first 2 KiB page.
int findOpcode(std::string_view mnemonic, Operand a = Operand::None, Operand b = Operand::None,
               Operand c = Operand::None);

}  // namespace tavrin::isa51
