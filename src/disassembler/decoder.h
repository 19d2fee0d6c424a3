// The 8051 decoder: entries of the image list in, a neutral instruction value out.
// Operand kinds and lengths come from the assembler's opcode map.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "assembler/isa51.h"
#include "disassembler/image.h"

namespace tavrin::disasm {

struct DecodedOperand {
  isa51::Operand kind = isa51::Operand::None;
  // Index in Instruction::bytes of the operand's first byte (0 for operands in the opcode).
  uint8_t byte = 0;
  // Rn/@Ri: register number; Direct: address; Bit/NotBit: bit address; Imm8/Imm16: data;
  // Rel/Addr11/Addr16: the jump target, 16 bits.
  uint32_t value = 0;
  bool operator==(const DecodedOperand&) const = default;
};

struct Instruction {
  uint32_t address = 0;           // the first entry's address
  uint8_t length = 1;             // entries taken: 1, 2 or 3 (1 for the undefined A5)
  std::array<ByteText, 3> bytes;  // opcode, B2, B3 exactly as stored
  std::array<DecodedOperand, 3> operands;

  uint8_t opcode() const { return bytes[0].value; }
  bool defined() const { return isa51::kInstructions[opcode()].mnemonic != nullptr; }
  const isa51::Instruction& row() const { return isa51::kInstructions[opcode()]; }
  bool operator==(const Instruction&) const = default;
};

// Decodes the instruction that starts at entries[0]; its operand bytes are the next
// entries in list order, whatever their addresses. Empty when fewer than the
// instruction's length remain (the sweep ends there); the undefined opcode needs as
// many entries as the longest instruction before it counts as one entry.
std::optional<Instruction> decode(const Entry* entries, size_t remaining);
// The same into an instruction the caller keeps (a sweep reuses one); false when empty.
bool decode(const Entry* entries, size_t remaining, Instruction& in);

// Target of a relative jump: address + length + signed offset, low 16 bits.
uint16_t relativeTarget(uint32_t address, int length, uint8_t offset);
// Target of AJMP/ACALL: bits 15..11 of the address after the instruction, bits 10..8
// from the opcode, bits 7..0 from the operand byte.
uint16_t absoluteTarget(uint32_t address, uint8_t opcode, uint8_t low);

}  // namespace tavrin::disasm
