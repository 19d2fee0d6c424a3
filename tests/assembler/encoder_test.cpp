// Every opcode of the 8051 map encodes from its source form, and values that fit
// no byte end the run with the overflow message.
#include <gtest/gtest.h>

#include "assembler/isa51.h"
#include "runtime/vbstring.h"
#include "test_host.h"

namespace tavrin::asm51::test {
namespace {

using isa51::Operand;

constexpr int kAdresse = 0x1000;

// The source text of opcode i with sample operands, and the bytes it must give.
std::string quelltext(int i, std::vector<int>& bytes) {
  const isa51::Instruction& in = isa51::kInstructions[static_cast<size_t>(i)];
  std::string text = std::string("\t") + in.mnemonic;
  std::vector<int> operandBytes;
  int direktNr = 0;
  for (int k = 0; k < 3 && in.op[k] != Operand::None; ++k) {
    text += k == 0 ? " " : ",";
    switch (in.op[k]) {
      case Operand::A: text += "A"; break;
      case Operand::C: text += "C"; break;
      case Operand::AB: text += "AB"; break;
      case Operand::DPTR: text += "DPTR"; break;
      case Operand::AtDPTR: text += "@DPTR"; break;
      case Operand::AtA_DPTR: text += "@A+DPTR"; break;
      case Operand::AtA_PC: text += "@A+PC"; break;
      case Operand::Rn: text += "R" + std::to_string(i & 7); break;
      case Operand::AtRi: text += "@R" + std::to_string(i & 1); break;
      case Operand::Direct: {
        int v = direktNr++ == 0 ? 0x3A : 0x4B;
        text += std::to_string(v);
        operandBytes.push_back(v);
        break;
      }
      case Operand::Imm8: text += "#5Ch"; operandBytes.push_back(0x5C); break;
      case Operand::Imm16: text += "#1234h"; operandBytes.push_back(0x12); operandBytes.push_back(0x34); break;
      case Operand::Bit: text += "2Fh.5"; operandBytes.push_back(0x7D); break;
      case Operand::NotBit: text += "/2Fh.5"; operandBytes.push_back(0x7D); break;
      case Operand::Rel: {
        text += "HIER+10h";
        operandBytes.push_back((0x10 - in.length) & 0xFF);
        break;
      }
      case Operand::Addr11: {
        int ziel = (kAdresse & ~0x7FF) | ((i >> 5) << 8) | 0x34;
        text += std::to_string(ziel);
        operandBytes.push_back(0x34);
        break;
      }
      case Operand::Addr16: text += "0ABCDh"; operandBytes.push_back(0xAB); operandBytes.push_back(0xCD); break;
      case Operand::None: break;
    }
  }
  if (isa51::sourceByteFirst(static_cast<uint8_t>(i))) std::swap(operandBytes[0], operandBytes[1]);
  bytes = {i};
  bytes.insert(bytes.end(), operandBytes.begin(), operandBytes.end());
  return text;
}

TEST(Encoder, EveryOpcodeEncodesFromItsSourceForm) {
  TestHost host;
  Assembler a(host);
  int geprueft = 0;
  for (int i = 0; i < 256; ++i) {
    if (!isa51::kInstructions[static_cast<size_t>(i)].mnemonic) continue;
    std::vector<int> erwartet;
    std::string zeile = quelltext(i, erwartet);
    ASSERT_EQ(host.run(a, "\torg " + std::to_string(kAdresse) + "\r\n" + zeile + "\r\n"), RunResult::Complete) << zeile;
    ASSERT_GE(a.Codezeile.size(), 2u);
    int adresse = -1;
    EXPECT_EQ(codeBytes(a.Codezeile[1], &adresse), erwartet) << std::hex << i << ": " << zeile;
    EXPECT_EQ(adresse, kAdresse) << zeile;
    EXPECT_EQ(a.Zeilentabelle[1][1], "") << zeile;
    EXPECT_EQ(a.Programmzaehler, kAdresse + isa51::kInstructions[static_cast<size_t>(i)].length) << zeile;
    ++geprueft;
  }
  EXPECT_EQ(geprueft, 255);
}

// Before the trim, every instruction row holds the address and four TABs; rows
// without code hold four TABs alone. The run polls events once after pass 2.
TEST(Encoder, CodeStringsBeforeTheTrim) {
  TestHost host;
  Assembler a(host);
  std::vector<std::string> vorDemKuerzen;
  host.onEvents = [&] { vorDemKuerzen = a.Codezeile; };
  ASSERT_EQ(host.run(a, "\tnop\r\n\tmov a,#1\r\n\tljmp 1234h\r\n\torg 10h\r\n; nichts\r\nx:\r\n"), RunResult::Complete);
  ASSERT_EQ(vorDemKuerzen.size(), 6u);
  EXPECT_EQ(vorDemKuerzen[0], "0000\t00\t\t\t");
  EXPECT_EQ(vorDemKuerzen[1], "0001\t74\t01\t\t");
  EXPECT_EQ(vorDemKuerzen[2], "0003\t02\t12\t34\t");
  EXPECT_EQ(vorDemKuerzen[3], "\t\t\t\t");
  EXPECT_EQ(vorDemKuerzen[4], "\t\t\t\t");
  EXPECT_EQ(vorDemKuerzen[5], "0010\t\t\t\t");
  EXPECT_EQ(a.Codezeile[1], "0001\t74\t01");
  EXPECT_EQ(a.Codezeile[3], "");
}

TEST(Encoder, ValuesThatFitNoByteEndTheRun) {
  const char* faelle[] = {
      "\tmov dptr,#10000h", "\tljmp 10000h", "\tlcall 0-300", "\tjb 100h.0,hier", "\tmov c,100h.1",
      "\tmov a,#0-300",     "\tanl c,/108h.0", "\tmov r0,#0-1000", "\tmov a,#12345678901234567890123456789012345678901",
  };
  for (const char* f : faelle) {
    TestHost host;
    Assembler a(host);
    EXPECT_EQ(host.run(a, "\tnop ; davor\r\n" + std::string(f) + " \t\r\n"), RunResult::Failed) << f;
    ASSERT_EQ(host.boxes.size(), 1u) << f;
    EXPECT_EQ(host.boxes[0].first, "Fehler Nummer 6 wurde ausgel\366st von Tavrin\r\n\334berlauf\r\nSub: Kolbex, Datei: " +
                                       pfadText(host.lastName) + ", Zeile 2, Quelltext: " + std::string(f + 1))
        << f;
    EXPECT_EQ(host.boxes[0].second, "Fehler");
  }
}

// The message says where the value stands: in an include file, in a later statement
// of a line, or in a statement that only pass 2 can encode.
TEST(Encoder, TheOverflowMessageNamesFileLineAndText) {
  struct Fall {
    const char* quelle;
    const char* ort;  // file (with "@" for the source directory), line, text
  } faelle[] = {
      {"\tnop\r\n#include 'inc.a51'\r\n", "@inc.a51, Zeile 3, Quelltext: inc a: mov a,#0-300"},
      {"\tnop\r\n\tnop\r\n\tljmp weit\r\n#CONST weit = 10000h\r\n", "@Test.a51, Zeile 3, Quelltext: ljmp weit"},
      {"\tnop\r\n\tinc a: ljmp weit\r\n#CONST weit = 10000h\r\n", "@Test.a51, Zeile 2, Quelltext: inc a: ljmp weit"},
  };
  for (const Fall& f : faelle) {
    TestHost host;
    host.writeSourceFile("inc.a51", "\tnop\r\n\r\n\tinc a: mov a,#0-300\r\n");
    Assembler a(host);
    EXPECT_EQ(host.run(a, f.quelle), RunResult::Failed) << f.quelle;
    ASSERT_EQ(host.boxes.size(), 1u) << f.quelle;
    const std::string ort = runtime::Replace(f.ort, "@", pfadText(host.sourceDirectory()));
    EXPECT_EQ(host.boxes[0].first,
              "Fehler Nummer 6 wurde ausgel\366st von Tavrin\r\n\334berlauf\r\nSub: Kolbex, Datei: " + ort)
        << f.quelle;
  }
}

}  // namespace
}  // namespace tavrin::asm51::test
