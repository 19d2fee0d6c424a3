// Decoding one instruction from the image list through the shared opcode map.
#include "disassembler/decoder.h"

namespace tavrin::disasm {

using isa51::Operand;

uint16_t relativeTarget(uint32_t address, int length, uint8_t offset) {
  int32_t d = offset >= 128 ? int32_t(offset) - 256 : int32_t(offset);
  return uint16_t(int64_t(address) + length + d);
}

uint16_t absoluteTarget(uint32_t address, uint8_t opcode, uint8_t low) {
  return uint16_t(((address + 2) & 0xF800u) + (opcode >> 5) * 256u + low);
}

namespace {
// Index in Instruction::bytes of each operand's first byte (0 for operands in the
// opcode), worked out once per opcode. Operand bytes follow the opcode in source
// order; MOV direct,direct stores the source first, so its destination sits in the
// last byte.
using OperandBytes = std::array<uint8_t, 3>;
const std::array<OperandBytes, 256> kOperandBytes = [] {
  std::array<OperandBytes, 256> t{};
  for (int op = 0; op < 256; ++op) {
    const isa51::Instruction& row = isa51::kInstructions[size_t(op)];
    uint8_t next = 1;
    for (int k = 0; k < 3 && row.op[k] != Operand::None; ++k) {
      const int size = isa51::operandBytes(row.op[k]);
      t[size_t(op)][size_t(k)] = size ? next : 0;
      if (isa51::sourceByteFirst(uint8_t(op)) && size) t[size_t(op)][size_t(k)] = k == 0 ? 2 : 1;
      next = uint8_t(next + size);
    }
  }
  return t;
}();
}  // namespace

bool decode(const Entry* entries, size_t remaining, Instruction& in) {
  if (remaining == 0) return false;
  const uint8_t op = entries[0].byte.value;
  const isa51::Instruction& row = isa51::kInstructions[op];
  // The undefined opcode is looked for among the three-byte forms last.
  const int needed = row.mnemonic ? row.length : 3;
  if (remaining < size_t(needed)) return false;
  in = Instruction{};
  in.address = entries[0].address;
  in.bytes[0] = entries[0].byte;
  if (!row.mnemonic) return true;  // "?", one entry

  in.length = row.length;
  for (int b = 1; b < row.length; ++b) in.bytes[b] = entries[b].byte;

  const OperandBytes& at = kOperandBytes[op];
  for (int k = 0; k < 3 && row.op[k] != Operand::None; ++k) {
    DecodedOperand& o = in.operands[k];
    o.kind = row.op[k];
    o.byte = at[size_t(k)];
    const uint8_t b1 = o.byte ? in.bytes[o.byte].value : 0;
    switch (o.kind) {
      case Operand::Rn: o.value = op & 7u; break;
      case Operand::AtRi: o.value = op & 1u; break;
      case Operand::Direct: case Operand::Bit: case Operand::NotBit: case Operand::Imm8:
        o.value = b1;
        break;
      case Operand::Imm16: case Operand::Addr16:
        o.value = uint32_t(b1) << 8 | in.bytes[o.byte + 1].value;
        break;
      case Operand::Rel: o.value = relativeTarget(in.address, in.length, b1); break;
      case Operand::Addr11: o.value = absoluteTarget(in.address, op, b1); break;
      default: break;
    }
  }
  return true;
}

std::optional<Instruction> decode(const Entry* entries, size_t remaining) {
  Instruction in;
  if (!decode(entries, remaining, in)) return std::nullopt;
  return in;
}

}  // namespace tavrin::disasm
