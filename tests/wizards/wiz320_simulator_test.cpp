// A generated 80C320 program run in the simulator's DS320 model: after the
// initialisation CKCON, SCON1, RCAP2 and TH1 hold what the comments promise.
#include <initializer_list>
#include <map>
#include <string>

#include "golden_programs.h"
#include "simulator.h"
#include "wizards/c320/assistent320.h"

namespace tavrin::wizards::test {
namespace {

// The SFR values after `steps` instructions of the simulator.
std::map<int, int> sfrWerte(const std::string& hex, int steps, std::initializer_list<int> sfrs, std::string& output) {
  std::string cmds = "step " + std::to_string(steps) + "\n";
  for (int s : sfrs) cmds += "dump sfr " + std::to_string(s) + " " + std::to_string(s) + "\n";
  output = simuliere("DS320", hex, cmds);
  return registerWerte(output);
}

TEST(Assistent320Simulator, RegistersHoldTheGeneratedValues) {
  if (!simulatorDa()) GTEST_SKIP() << "no simulator";
  // Timer 1 at fosc/4 with 12-clock MOVX; port 0 on Timer 2 at 19200; port 1 in mode 1
  // with reception at 9600 on Timer 1.
  const std::string program = generateProgram<Assistent320>(
      {"sim", {"S2Check1(1)=1", "S2Combo1=#3", "UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1",
               "U1Check1=1", "U1Option1(1)=1", "U1Check3=1", "U1Combo1=9600"}});
  ASSERT_NE(program.find("mov CKCON, #13h"), std::string::npos);
  ASSERT_NE(program.find("mov TH1, # ECh"), std::string::npos);
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  ASSERT_EQ(host.run(a, program), asm51::RunResult::Complete);
  std::string log;
  const auto sfr = sfrWerte(intelHex(a), 40, {0x8E, 0xC0, 0xCA, 0xCB, 0x8D}, log);
  ASSERT_EQ(sfr.size(), 5u) << log << intelHex(a);
  EXPECT_EQ(sfr.at(0x8E), 0x13);  // CKCON
  EXPECT_EQ(sfr.at(0xC0), 0x50);  // SCON1
  EXPECT_EQ(sfr.at(0xCA), 0xD7);  // RCAP2L
  EXPECT_EQ(sfr.at(0xCB), 0xFF);  // RCAP2H
  EXPECT_EQ(sfr.at(0x8D), 0xEC);  // TH1
}

}  // namespace
}  // namespace tavrin::wizards::test
