// The disassembly's text forms of an instruction.
#include "disassembler/formatter.h"

namespace tavrin::disasm {

using isa51::Operand;

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

void appendHex4(std::string& out, uint32_t v) {
  out += kDigits[(v >> 12) & 15];
  out += kDigits[(v >> 8) & 15];
  out += kDigits[(v >> 4) & 15];
  out += kDigits[v & 15];
}

void appendDecimal(std::string& out, unsigned v) {
  if (v >= 100) out += char('0' + v / 100);
  if (v >= 10) out += char('0' + v / 10 % 10);
  out += char('0' + v % 10);
}

// " = '<c>'" for printable bytes; the byte stands for itself in the ANSI code page.
void appendCharacterPart(std::string& out, uint8_t v) {
  if (v <= 32) return;
  out += " = '";
  out += char(v);
  out += '\'';
}

bool isJump(const Instruction& in) {
  const uint8_t op = in.opcode();
  if (op == 0x22 || op == 0x32) return true;  // RET, RETI
  for (const DecodedOperand& o : in.operands)
    if (o.kind == Operand::Rel || o.kind == Operand::Addr11 || o.kind == Operand::Addr16) return true;
  return false;
}

bool isCjneImmediate(uint8_t op) { return op == 0xB4 || (op >= 0xB6 && op <= 0xBF); }

void appendOperand(std::string& out, const Instruction& in, const DecodedOperand& o,
                   const NameResolver& names) {
  switch (o.kind) {
    case Operand::A: out += 'a'; break;
    case Operand::C: out += 'c'; break;
    case Operand::AB: out += "ab"; break;
    case Operand::DPTR: out += "dptr"; break;
    case Operand::AtDPTR: out += "@dptr"; break;
    case Operand::AtA_DPTR: out += "@a+dptr"; break;
    case Operand::AtA_PC: out += "@a+pc"; break;
    case Operand::Rn: out += 'r'; out += char('0' + o.value); break;
    case Operand::AtRi: out += "@r"; out += char('0' + o.value); break;
    case Operand::Direct: names.appendDirect(out, in.bytes[o.byte]); break;
    case Operand::Bit: names.appendBit(out, in.bytes[o.byte]); break;
    case Operand::NotBit: out += '/'; names.appendBit(out, in.bytes[o.byte]); break;
    case Operand::Imm8: out += '#'; out += in.bytes[o.byte].text(); out += 'h'; break;
    case Operand::Imm16:
      out += '#';
      out += in.bytes[o.byte].text();
      out += in.bytes[o.byte + 1].text();
      out += 'h';
      break;
    case Operand::Addr16:
      out += in.bytes[o.byte].text();
      out += in.bytes[o.byte + 1].text();
      out += 'h';
      break;
    case Operand::Rel: case Operand::Addr11: appendHex4(out, o.value); out += 'h'; break;
    case Operand::None: break;
  }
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

void appendInstructionText(std::string& out, const Instruction& in, const NameResolver& names) {
  if (!in.defined()) {
    out += '?';
    return;
  }
  const uint8_t op = in.opcode();
  if (!isJump(in)) out += '\t';
  for (const char* m = in.row().mnemonic; *m; ++m) out += char(*m | 0x20);

  const DecodedOperand* immediate = nullptr;
  bool relative = false;
  const char* separator = (op == 0x82 || op == 0xB0) ? "," : ", ";  // anl c,bit  anl c,/bit
  for (int k = 0; k < 3 && in.operands[k].kind != Operand::None; ++k) {
    const DecodedOperand& o = in.operands[k];
    out += k == 0 ? " " : separator;
    appendOperand(out, in, o, names);
    if (o.kind == Operand::Imm8) immediate = &o;
    if (o.kind == Operand::Rel) relative = true;
  }

  const char* marker = relative ? selfJumpMarker(in) : "";
  if (immediate) {
    const uint8_t v = in.bytes[immediate->byte].value;
    out += "\t; ";
    appendDecimal(out, v);
    out += 'd';
    if (isCjneImmediate(op) && op != 0xB4) {
      out += marker;  // "; 65d, Hier = 'A'"
      appendCharacterPart(out, v);
      return;
    }
    appendCharacterPart(out, v);
  }
  out += marker;
}

std::string instructionText(const Instruction& in, const NameResolver& names) {
  std::string s;
  appendInstructionText(s, in, names);
  return s;
}

void appendColumns(std::string& out, const Instruction& in) {
  appendHex4(out, in.address);
  for (int b = 0; b < 3; ++b) {
    out += '\t';
    if (b < in.length) out += in.bytes[b].text();
  }
  out += '\t';
}

}  // namespace tavrin::disasm
