// Every opcode with several operand byte patterns: decode, format, read the text back
// against the opcode map, encode, and get the same bytes again.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <vector>

#include "disassembler/decoder.h"
#include "disassembler/formatter.h"
#include "runtime/vbstring.h"
#include "test_host.h"

namespace tavrin::disasm {
namespace {

using isa51::Operand;
using runtime::UCase;

// Names back to addresses, for the table of test_host.h.
struct Reverse {
  std::map<std::string, int> sfr, bits;
  Reverse() {
    NameResolver n = test::cpuNames();
    for (int a = 0; a < 256; ++a) {
      if (const std::string* s = n.registerName(uint8_t(a))) sfr.emplace(*s, a);
      if (const std::string* s = n.bitName(uint8_t(a))) bits.emplace(*s, a);
    }
  }
};

int hexNumber(const std::string& s) {  // "3Fh" -> 63; -1 when not a number
  if (s.size() < 2 || (s.back() != 'h' && s.back() != 'H')) return -1;
  int v = 0;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    int d = std::isdigit(uint8_t(s[i])) ? s[i] - '0'
            : (s[i] >= 'A' && s[i] <= 'F') ? s[i] - 'A' + 10
            : (s[i] >= 'a' && s[i] <= 'f') ? s[i] - 'a' + 10 : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// One operand token read back: its possible kinds and its value.
struct Token {
  std::vector<Operand> kinds;
  int value = 0;
};

Token readToken(const std::string& t, const Reverse& names) {
  const std::string u = UCase(t);
  static const std::map<std::string, Operand> fixed = {
      {"A", Operand::A},           {"C", Operand::C},          {"AB", Operand::AB},
      {"DPTR", Operand::DPTR},     {"@DPTR", Operand::AtDPTR}, {"@A+DPTR", Operand::AtA_DPTR},
      {"@A+PC", Operand::AtA_PC}};
  if (auto f = fixed.find(u); f != fixed.end()) return {{f->second}, 0};
  if (u.size() == 2 && u[0] == 'R' && u[1] >= '0' && u[1] <= '7') return {{Operand::Rn}, u[1] - '0'};
  if (u == "@R0" || u == "@R1") return {{Operand::AtRi}, u[2] - '0'};
  if (u[0] == '#') {
    int v = hexNumber(t.substr(1));
    return {{t.size() > 4 ? Operand::Imm16 : Operand::Imm8}, v};
  }
  bool inverted = u[0] == '/';
  std::string b = inverted ? t.substr(1) : t;
  // A bit: a name, "<byte>h.<n>", "<register>.<n>" or a number.
  int bit = -1;
  if (auto it = names.bits.find(b); it != names.bits.end()) bit = it->second;
  size_t dot = b.find('.');
  if (dot != std::string::npos) {
    std::string base = b.substr(0, dot);
    int n = b[dot + 1] - '0';
    if (auto it = names.sfr.find(base); it != names.sfr.end()) bit = it->second + n;
    else if (int v = hexNumber(base); v >= 0x20 && v < 0x30) bit = (v - 0x20) * 8 + n;
  }
  int number = hexNumber(b);
  if (inverted) return {{Operand::NotBit}, bit >= 0 ? bit : number};
  if (bit >= 0) return {{Operand::Bit}, bit};
  int direct = number;
  if (auto it = names.sfr.find(b); it != names.sfr.end()) direct = it->second;
  return {{Operand::Direct, Operand::Bit, Operand::Rel, Operand::Addr11, Operand::Addr16},
          direct >= 0 ? direct : number};
}

// Reads "<tab?>mnemonic op, op<tab>; comment" back into bytes at `address`.
std::vector<uint8_t> assemble(const std::string& text, uint32_t address, const Reverse& names) {
  std::string s = text[0] == '\t' ? text.substr(1) : text;
  s = s.substr(0, s.find('\t'));
  size_t blank = s.find(' ');
  std::string mnemonic = UCase(s.substr(0, blank));
  std::vector<Token> tokens;
  if (blank != std::string::npos) {
    std::string rest = s.substr(blank + 1);
    size_t start = 0;
    while (true) {
      size_t comma = rest.find(',', start);
      std::string t = runtime::Trim(rest.substr(start, comma - start));
      tokens.push_back(readToken(t, names));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // The first combination of kinds that the opcode map knows.
  std::vector<Operand> kinds(tokens.size());
  int opcode = -1;
  std::function<bool(size_t)> pick = [&](size_t k) {
    if (k == tokens.size()) {
      Operand a = kinds.size() > 0 ? kinds[0] : Operand::None;
      Operand b = kinds.size() > 1 ? kinds[1] : Operand::None;
      Operand c = kinds.size() > 2 ? kinds[2] : Operand::None;
      opcode = isa51::findOpcode(mnemonic, a, b, c);
      return opcode >= 0;
    }
    for (Operand o : tokens[k].kinds) {
      kinds[k] = o;
      if (pick(k + 1)) return true;
    }
    return false;
  };
  if (mnemonic == "?") return {0xA5};
  if (!pick(0)) return {};
  const isa51::Instruction& row = isa51::kInstructions[size_t(opcode)];
  std::vector<uint8_t> bytes(row.length, 0);
  std::vector<uint8_t> operandBytes;
  for (size_t k = 0; k < tokens.size(); ++k) {
    int v = tokens[k].value;
    switch (kinds[k]) {
      case Operand::Rn: case Operand::AtRi: opcode += v; break;
      case Operand::Addr11:
        opcode |= (v >> 8 & 7) << 5;
        operandBytes.push_back(uint8_t(v));
        break;
      case Operand::Rel:
        operandBytes.push_back(uint8_t(v - int(address + row.length)));
        break;
      case Operand::Imm16: case Operand::Addr16:
        operandBytes.push_back(uint8_t(v >> 8));
        operandBytes.push_back(uint8_t(v));
        break;
      case Operand::Direct: case Operand::Bit: case Operand::NotBit: case Operand::Imm8:
        operandBytes.push_back(uint8_t(v));
        break;
      default: break;
    }
  }
  if (isa51::sourceByteFirst(uint8_t(opcode))) std::swap(operandBytes[0], operandBytes[1]);
  bytes[0] = uint8_t(opcode);
  for (size_t i = 0; i < operandBytes.size(); ++i) bytes[i + 1] = operandBytes[i];
  return bytes;
}

TEST(RoundTrip, EveryOpcodeThroughTextAndBack) {
  const Reverse names;
  const NameResolver resolver = test::cpuNames();
  const char* patterns[][2] = {{"00", "00"}, {"7F", "80"}, {"FE", "FD"}, {"E0", "90"},
                               {"0A", "D7"}, {"FF", "01"}, {"3f", "c9"}, {"81", "AF"}};
  const uint32_t addresses[] = {0x0000, 0x07FE, 0x1234, 0xFFF0};
  int checked = 0;
  for (int op = 0; op < 256; ++op) {
    for (auto& p : patterns) {
      for (uint32_t address : addresses) {
        DisasDaten d = {{address, ByteText::ofValue(uint8_t(op))},
                        {address + 1, ByteText::of(p[0])},
                        {address + 2, ByteText::of(p[1])}};
        auto in = decode(d.data(), d.size());
        ASSERT_TRUE(in);
        std::string text = instructionText(*in, resolver);
        std::vector<uint8_t> again = assemble(text, address, names);
        std::vector<uint8_t> expected;
        for (int b = 0; b < in->length; ++b) expected.push_back(d[size_t(b)].byte.value);
        EXPECT_EQ(again, expected) << text << " at " << std::hex << address;
        // Decoding the bytes again gives the same instruction value.
        DisasDaten back;
        for (size_t b = 0; b < again.size(); ++b)
          back.push_back({address + uint32_t(b), ByteText::ofValue(again[b])});
        back.resize(3, {0, ByteText::ofValue(0)});
        auto in2 = decode(back.data(), back.size());
        ASSERT_TRUE(in2);
        EXPECT_EQ(in2->operands, in->operands) << text;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 256 * 8 * 4);
}

}  // namespace
}  // namespace tavrin::disasm
