// The disassembly's text forms of an instruction.
#include "disassembler/formatter.h"

namespace tavrin::disasm {

using isa51::Operand;

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

char* put(char* out, std::string_view s) {
  for (char c : s) *out++ = c;
  return out;
}

char* putHex4(char* out, uint32_t v) {
  out[0] = kDigits[(v >> 12) & 15];
  out[1] = kDigits[(v >> 8) & 15];
  out[2] = kDigits[(v >> 4) & 15];
  out[3] = kDigits[v & 15];
  return out + 4;
}

char* putDecimal(char* out, unsigned v) {
  if (v >= 100) *out++ = char('0' + v / 100);
  if (v >= 10) *out++ = char('0' + v / 10 % 10);
  *out++ = char('0' + v % 10);
  return out;
}

// " = '<c>'" for printable bytes; the byte stands for itself in the ANSI code page.
char* putCharacterPart(char* out, uint8_t v) {
  if (v <= 32) return out;
  out = put(out, " = '");
  *out++ = char(v);
  *out++ = '\'';
  return out;
}

bool isJump(const Instruction& in) {
  const uint8_t op = in.opcode();
  if (op == 0x22 || op == 0x32) return true;  // RET, RETI
  for (const DecodedOperand& o : in.operands)
    if (o.kind == Operand::Rel || o.kind == Operand::Addr11 || o.kind == Operand::Addr16) return true;
  return false;
}

bool isCjneImmediate(uint8_t op) { return op == 0xB4 || (op >= 0xB6 && op <= 0xBF); }

char* putOperand(char* out, const Instruction& in, const DecodedOperand& o,
                 const NameResolver& names) {
  switch (o.kind) {
    case Operand::A: return put(out, "a");
    case Operand::C: return put(out, "c");
    case Operand::AB: return put(out, "ab");
    case Operand::DPTR: return put(out, "dptr");
    case Operand::AtDPTR: return put(out, "@dptr");
    case Operand::AtA_DPTR: return put(out, "@a+dptr");
    case Operand::AtA_PC: return put(out, "@a+pc");
    case Operand::Rn: *out++ = 'r'; *out++ = char('0' + o.value); return out;
    case Operand::AtRi: out = put(out, "@r"); *out++ = char('0' + o.value); return out;
    case Operand::Direct: return names.writeDirect(out, in.bytes[o.byte]);
    case Operand::Bit: return names.writeBit(out, in.bytes[o.byte]);
    case Operand::NotBit: *out++ = '/'; return names.writeBit(out, in.bytes[o.byte]);
    case Operand::Imm8:
      *out++ = '#';
      out = put(out, in.bytes[o.byte].text());
      *out++ = 'h';
      return out;
    case Operand::Imm16:
      *out++ = '#';
      [[fallthrough]];
    case Operand::Addr16:
      out = put(out, in.bytes[o.byte].text());
      out = put(out, in.bytes[o.byte + 1].text());
      *out++ = 'h';
      return out;
    case Operand::Rel: case Operand::Addr11:
      out = putHex4(out, o.value);
      *out++ = 'h';
      return out;
    case Operand::None: break;
  }
  return out;
}

// The marker of a relative jump whose offset, as stored in upper case, points at the
// instruction itself.
const char* selfJumpMarker(const Instruction& in) {
  const uint8_t op = in.opcode();
  const ByteText& offset = in.bytes[in.length - 1];
  if (in.length == 2 ? !offset.is('F', 'E') : !offset.is('F', 'D')) return "";
  if (op == 0x80) return "\t; End";
  if (op >= 0xB6 && op <= 0xBF) return ", Hier";
  return "\t; Hier";
}
}  // namespace

size_t maxLineLength(const NameResolver& names) {
  // Columns 14, tab, mnemonic and blank 7, separators 4, three operands, comment and marker 24.
  return 14 + 7 + 4 + 3 * (names.longestName() + 10) + 24;
}

char* writeInstructionText(char* out, const Instruction& in, const NameResolver& names) {
  if (!in.defined()) {
    *out++ = '?';
    return out;
  }
  const uint8_t op = in.opcode();
  if (!isJump(in)) *out++ = '\t';
  for (const char* m = in.row().mnemonic; *m; ++m) *out++ = char(*m | 0x20);

  const DecodedOperand* immediate = nullptr;
  bool relative = false;
  const std::string_view separator = (op == 0x82 || op == 0xB0) ? "," : ", ";  // anl c,bit
  for (int k = 0; k < 3 && in.operands[k].kind != Operand::None; ++k) {
    const DecodedOperand& o = in.operands[k];
    out = k == 0 ? put(out, " ") : put(out, separator);
    out = putOperand(out, in, o, names);
    if (o.kind == Operand::Imm8) immediate = &o;
    if (o.kind == Operand::Rel) relative = true;
  }

  const std::string_view marker = relative ? selfJumpMarker(in) : "";
  if (immediate) {
    const uint8_t v = in.bytes[immediate->byte].value;
    out = put(out, "\t; ");
    out = putDecimal(out, v);
    *out++ = 'd';
    if (isCjneImmediate(op) && op != 0xB4) {
      out = put(out, marker);  // "; 65d, Hier = 'A'"
      return putCharacterPart(out, v);
    }
    out = putCharacterPart(out, v);
  }
  return put(out, marker);
}

char* writeColumns(char* out, const Instruction& in) {
  out = putHex4(out, in.address);
  for (int b = 0; b < 3; ++b) {
    *out++ = '\t';
    if (b < in.length) out = put(out, in.bytes[b].text());
  }
  *out++ = '\t';
  return out;
}

std::string instructionText(const Instruction& in, const NameResolver& names) {
  std::string s(maxLineLength(names), '\0');
  s.resize(size_t(writeInstructionText(s.data(), in, names) - s.data()));
  return s;
}

std::string columnLine(const Instruction& in, const NameResolver& names) {
  std::string s(maxLineLength(names), '\0');
  char* end = writeColumns(s.data(), in);
  s.resize(size_t(writeInstructionText(end, in, names) - s.data()));
  return s;
}

}  // namespace tavrin::disasm
