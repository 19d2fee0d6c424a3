// A C515 program run in the s51 simulator. It has no C515 type; its 8052 type reads back
// what the program sets in the registers the two chips share (CRC sits where the 8052
// keeps RCAP2): the RAM clear, stack, serial port on Timer 1, Timer 0, Timer 2 with its
// reload and the interrupt enables.
#include "golden_programs.h"
#include "simulator.h"
#include "wizards/c515/assistent515.h"

namespace tavrin::wizards::test {
namespace {

TEST(Simulation515, InitialisationReadsBack) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const std::string program = generateProgram<Assistent515>(
      {"sim",
       {"SCheck1=1", "SText3=20", "SText4=7F", "SText2=30", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCheck4=1",
        "T0Combo1=#1", "T0Text2=3C", "T2Combo1=#2", "T2Text5=FF", "T2Text4=12", "ICheck1(3)=1", "ICheck1(7)=1",
        "ICheck1(0)=1"}});
  auto m = speicherNach(program, "fill iram 0 0xff 0xaa\n");
  ASSERT_EQ(m['i'].size(), 256u);
  for (int a = 0x30; a < 256; ++a) EXPECT_EQ(m['i'][a], a <= 0x7F ? 0 : 0xAA) << a;
  EXPECT_EQ(m['s'][0x81], 0x2F);         // SP
  EXPECT_EQ(m['s'][0x98] & 0xF0, 0x50);  // SCON
  EXPECT_EQ(m['s'][0x87] & 0x80, 0x80);  // SMOD
  EXPECT_EQ(m['s'][0x89], 0x21);         // TMOD: Timer 1 reload, Timer 0 16 bits
  EXPECT_EQ(m['s'][0x8D], 0xFC);         // TH1 for 19200 Baud, doubled
  EXPECT_EQ(m['s'][0x8C], 0x3C);         // TH0
  EXPECT_EQ(m['s'][0x88] & 0x40, 0x40);  // TR1
  EXPECT_EQ(m['s'][0xCA], 0x12);         // CRCL
  EXPECT_EQ(m['s'][0xCB], 0xFF);         // CRCH
  EXPECT_EQ(m['s'][0xA8], 0x92);         // EAL, ES, ET0
}

}  // namespace
}  // namespace tavrin::wizards::test
