// AT89S8253 programs run in the s51 simulator (8052 type, the registers it shares with
// the AT89S8253): the RAM clear runs only after a power-on reset (POF set) and clears
// exactly the chosen range; the serial set-up reads back as its comments say.
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>

#include "golden_programs.h"
#include "simulator.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards::test {
namespace {

// The program's code as an Intel HEX text.
std::string hexDatei(const std::string& program) {
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  EXPECT_EQ(host.run(a, program), asm51::RunResult::Complete);
  return intelHex(a);
}

// Runs the program from reset with the commands `vorher` first; returns the internal
// RAM ("i") and SFR ("s") bytes by address after 3000 steps.
std::map<char, std::map<int, int>> speicherNach(const std::string& program, const std::string& vorher) {
  const std::string ausgabe = simuliere(
      "8052", hexDatei(program), vorher + "step 3000\nexpression 0x7777\ndi 0 0xff\nexpression 0x5555\nds 0x80 0xff\n");
  std::map<char, std::map<int, int>> speicher;
  // Dump rows: "0x20 aa aa aa aa aa aa aa aa ........", after a marker that names the memory.
  const std::regex zeile("^0x([0-9a-f]+)((?: [0-9a-f]{2})+) ");
  char art = 0;
  std::istringstream in(ausgabe);
  for (std::string l; std::getline(in, l);) {
    if (l.find("30583") != std::string::npos) art = 'i';  // 0x7777
    if (l.find("21845") != std::string::npos) art = 's';  // 0x5555
    std::smatch m;
    if (!art || !std::regex_search(l, m, zeile)) continue;
    int adresse = std::stoi(m[1].str(), nullptr, 16);
    std::istringstream bytes(m[2].str());
    for (std::string b; bytes >> b;) speicher[art][adresse++] = std::stoi(b, nullptr, 16);
  }
  return speicher;
}

const std::vector<const char*> ramLoeschen = {"SCheck1=1", "SText3=20", "SText4=7F"};

TEST(Simulation8253, RamClearOnlyAfterPowerOnAndExactlyItsRange) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const std::string program = generateProgram<Assistent8253>({"ram", ramLoeschen});
  // POF set: 20h..7Fh cleared, the rest untouched, POF cleared.
  auto m = speicherNach(program, "fill iram 0 0xff 0xaa\nset mem sfr 0x87 0x10\n");
  ASSERT_EQ(m['i'].size(), 256u);
  for (int a = 8; a < 256; ++a) EXPECT_EQ(m['i'][a], a >= 0x20 && a <= 0x7F ? 0 : 0xAA) << a;
  EXPECT_EQ(m['s'][0x87] & 0x10, 0);
  // POF clear (a warm reset): nothing cleared.
  m = speicherNach(program, "fill iram 0 0xff 0xaa\n");
  for (int a = 8; a < 256; ++a) EXPECT_EQ(m['i'][a], 0xAA) << a;
}

TEST(Simulation8253, SerialSetUpReadsBack) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const std::string program = generateProgram<Assistent8253>(
      {"seriell", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "IPSlider(4)=3", "ICheck1(7)=1"}});
  auto m = speicherNach(program, "");
  EXPECT_EQ(m['s'][0x98] & 0xF0, 0x50);  // SCON = #50h
  EXPECT_EQ(m['s'][0x89], 0x20);         // TMOD = #20h
  EXPECT_EQ(m['s'][0x8D], 0xFD);         // TH1 = #FDh
  EXPECT_EQ(m['s'][0x88] & 0x40, 0x40);  // setb TR1
  EXPECT_EQ(m['s'][0xA8] & 0x10, 0x10);  // setb ES
  EXPECT_EQ(m['s'][0xB8] & 0x10, 0x10);  // IP bit 4 of level 3
}

}  // namespace
}  // namespace tavrin::wizards::test
