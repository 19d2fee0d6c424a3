// The disassembly's text forms of an instruction.
#include "disassembler/formatter.h"

#include <array>
#include <cstring>

namespace tavrin::disasm {

using isa51::Operand;

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

char* put(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}

// A byte's text as stored; both characters are copied (the second may be a filler
// that the next write covers), which spares a loop of one or two.
char* put(char* out, const ByteText& b) {
  std::memcpy(out, b.chars, 2);
  return out + b.length;
}

// Two upper-case hex digits for each byte value.
constexpr std::array<std::array<char, 2>, 256> kPairs = [] {
  std::array<std::array<char, 2>, 256> t{};
  for (int v = 0; v < 256; ++v) t[size_t(v)] = {kDigits[v >> 4], kDigits[v & 15]};
  return t;
}();

char* putHex4(char* out, uint32_t v) {
  std::memcpy(out, kPairs[(v >> 8) & 255].data(), 2);
  std::memcpy(out + 2, kPairs[v & 255].data(), 2);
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

bool isJump(uint8_t op) {
  if (op == 0x22 || op == 0x32) return true;  // RET, RETI
  for (Operand k : isa51::kInstructions[op].op)
    if (k == Operand::Rel || k == Operand::Addr11 || k == Operand::Addr16) return true;
  return false;
}

// What an opcode's text starts with, worked out once: the tab (jumps, calls and
// returns have none), the mnemonic in lower case and the blank before the operands.
struct Head {
  char text[8];
  uint8_t length;
  uint8_t separatorLength;  // ", " between operands, "," for anl/orl c,bit
};
const std::array<Head, 256> kHeads = [] {
  std::array<Head, 256> t{};
  for (int op = 0; op < 256; ++op) {
    const isa51::Instruction& row = isa51::kInstructions[size_t(op)];
    Head& h = t[size_t(op)];
    h.separatorLength = (op == 0x82 || op == 0xB0) ? 1 : 2;
    if (!row.mnemonic) continue;
    if (!isJump(uint8_t(op))) h.text[h.length++] = '\t';
    for (const char* m = row.mnemonic; *m; ++m) h.text[h.length++] = char(*m | 0x20);
    if (row.op[0] != Operand::None) h.text[h.length++] = ' ';
  }
  return t;
}();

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
      out = put(out, in.bytes[o.byte]);
      *out++ = 'h';
      return out;
    case Operand::Imm16:
      *out++ = '#';
      [[fallthrough]];
    case Operand::Addr16:
      out = put(out, in.bytes[o.byte]);
      out = put(out, in.bytes[o.byte + 1]);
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
  // Columns 14, tab, mnemonic and blank 7, separators 4, three operands, comment and
  // marker 24, and 8 for the whole words written ahead of the end.
  return 14 + 7 + 4 + 3 * (names.longestName() + 10) + 24 + 8;
}

char* writeInstructionText(char* out, const Instruction& in, const NameResolver& names) {
  if (!in.defined()) {
    *out++ = '?';
    return out;
  }
  const uint8_t op = in.opcode();
  const Head& head = kHeads[op];
  std::memcpy(out, head.text, sizeof head.text);
  out += head.length;

  const DecodedOperand* immediate = nullptr;
  bool relative = false;
  for (int k = 0; k < 3 && in.operands[k].kind != Operand::None; ++k) {
    const DecodedOperand& o = in.operands[k];
    if (k > 0) {
      std::memcpy(out, ", ", 2);
      out += head.separatorLength;
    }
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
    if (b < in.length) out = put(out, in.bytes[b]);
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
