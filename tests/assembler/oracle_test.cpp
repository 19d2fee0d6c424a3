// Every 8051 opcode form, assembled by this assembler and by an independent one
// (as31), byte for byte: the expectations do not come from our own opcode table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../hex_image.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

// The forms of the published opcode map in the syntax both assemblers read.
// RN stands for r0..r7, @R for @r0 and @r1, P for the eight 256-byte blocks of the
// first 2K page (the AJMP and ACALL opcodes); a jump to L goes to itself.
const char* const kFormen[] = {
    "nop", "ajmp P", "ljmp L", "rr a", "inc a", "inc D", "inc @R", "inc RN", "jbc B,L", "acall P",
    "lcall L", "rrc a", "dec a", "dec D", "dec @R", "dec RN", "jb B,L", "ret", "rl a", "add a,#I",
    "add a,D", "add a,@R", "add a,RN", "jnb B,L", "reti", "rlc a", "addc a,#I", "addc a,D",
    "addc a,@R", "addc a,RN", "jc L", "orl D,a", "orl D,#I", "orl a,#I", "orl a,D", "orl a,@R",
    "orl a,RN", "jnc L", "anl D,a", "anl D,#I", "anl a,#I", "anl a,D", "anl a,@R", "anl a,RN", "jz L",
    "xrl D,a", "xrl D,#I", "xrl a,#I", "xrl a,D", "xrl a,@R", "xrl a,RN", "jnz L", "orl c,B",
    "jmp @a+dptr", "mov a,#I", "mov D,#I", "mov @R,#I", "mov RN,#I", "sjmp L", "anl c,B",
    "movc a,@a+pc", "div ab", "mov D,E", "mov D,@R", "mov D,RN", "mov dptr,#W", "mov B,c",
    "movc a,@a+dptr", "subb a,#I", "subb a,D", "subb a,@R", "subb a,RN", "orl c,/B", "mov c,B",
    "inc dptr", "mul ab", "mov @R,D", "mov RN,D", "anl c,/B", "cpl B", "cpl c", "cjne a,#I,L",
    "cjne a,D,L", "cjne @R,#I,L", "cjne RN,#I,L", "push D", "clr B", "clr c", "swap a", "xch a,D",
    "xch a,@R", "xch a,RN", "pop D", "setb B", "setb c", "da a", "djnz D,L", "xchd a,@R", "djnz RN,L",
    "movx a,@dptr", "movx a,@R", "clr a", "mov a,D", "mov a,@R", "mov a,RN", "movx @dptr,a",
    "movx @R,a", "cpl a", "mov D,a", "mov @R,a", "mov RN,a",
};

std::string ersetzt(std::string s, const std::string& von, const std::string& nach) {
  for (size_t p = 0; (p = s.find(von, p)) != std::string::npos; p += nach.size()) s.replace(p, von.size(), nach);
  return s;
}

// The program: one line per opcode, a label line before each jump to itself.
std::string programm() {
  std::string out;
  int label = 0;
  for (const char* f : kFormen) {
    std::string form = f;
    std::vector<std::string> varianten;
    const std::string platzhalter = form.find("RN") != std::string::npos   ? "RN"
                                    : form.find("@R") != std::string::npos ? "@R"
                                    : form.find(" P") != std::string::npos ? "P"
                                                                            : "";
    const int anzahl = platzhalter.empty() ? 1 : platzhalter == "@R" ? 2 : 8;
    for (int k = 0; k < anzahl; ++k) {
      std::string v = form;
      if (platzhalter == "RN") v = ersetzt(v, "RN", "r" + std::to_string(k));
      if (platzhalter == "@R") v = ersetzt(v, "@R", "@r" + std::to_string(k));
      if (platzhalter == "P") v = ersetzt(v, " P", " 0" + std::to_string(k) + "00h");
      v = ersetzt(ersetzt(ersetzt(ersetzt(v, "#W", "#1234h"), "#I", "#5Ah"), "D,", "35h,"), ",D", ",35h");
      v = ersetzt(ersetzt(ersetzt(v, " D", " 35h"), ",E", ",36h"), "B", "0A3h");
      if (v.back() == 'L' && (v[v.size() - 2] == ',' || v[v.size() - 2] == ' ')) {
        const std::string name = "ziel" + std::to_string(++label);
        out += name + ":\n";
        v.replace(v.size() - 1, 1, name);
      }
      out += "\t" + v + "\n";
    }
  }
  return out;
}

TEST(Orakel, JederOpcodeWieBeimUnabhaengigenAssembler) {
  if (std::system("command -v as31 >/dev/null 2>&1") != 0) GTEST_SKIP() << "as31 is not installed";
  const std::string quelle = programm();

  test::TestHost host;
  const std::string dir = host.sourceDirectory();
  ASSERT_TRUE(runtime::writeFileBytes(dir + "orakel.asm", quelle));
  ASSERT_EQ(std::system(("cd '" + dir + "' && as31 orakel.asm >as31.log 2>&1").c_str()), 0);
  std::string hex;
  ASSERT_TRUE(runtime::readFileBytes(dir + "orakel.hex", hex));
  const std::map<uint32_t, uint8_t> erwartet = tavrin::test::hexImage(hex);

  Assembler a(host);
  ASSERT_EQ(host.run(a, quelle), RunResult::Complete);
  std::map<uint32_t, int> bild;
  std::set<int> opcodes;
  for (size_t i = 0; i < a.Codezeile.size(); ++i) {
    EXPECT_TRUE(a.Zeilentabelle[i][1].empty()) << a.Zeilentabelle[i][3] << " " << a.Zeilentabelle[i][1];
    int adresse = -1;
    const std::vector<int> bytes = test::codeBytes(a.Codezeile[i], &adresse);
    if (!bytes.empty()) opcodes.insert(bytes[0]);
    for (int b : bytes) bild[uint32_t(adresse++)] = b;
  }
  EXPECT_EQ(opcodes.size(), 255u);  // every opcode but the undefined A5h
  EXPECT_EQ(opcodes.count(0xA5), 0u);
  ASSERT_EQ(bild.size(), erwartet.size());
  for (const auto& [adresse, byte] : erwartet)
    EXPECT_EQ(bild[adresse], byte) << "at " << std::hex << adresse;
}

}  // namespace
}  // namespace tavrin::asm51
