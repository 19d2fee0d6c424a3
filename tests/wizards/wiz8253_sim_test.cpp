// AT89S8253 programs run in the s51 simulator (8052 type, the registers it shares with
// the AT89S8253): the RAM clear runs only after a power-on reset (POF set) and clears
// exactly the chosen range; the serial set-up reads back as its comments say.
#include <cstdio>
#include <map>

#include "golden_programs.h"
#include "simulator.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards::test {
namespace {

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

// The SPI interrupt's enable bit reaches SPCR: the SPI line, then the interrupt block's
// "orl SPCR, #80h".
TEST(Simulation8253, SpiInterruptBitInSpcr) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const std::string program = generateProgram<Assistent8253>(
      {"spi", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1", "ICheck1(8)=1"}});
  auto m = speicherNach(program, "");
  EXPECT_EQ(m['s'][0xD5], 0xD0);  // SPIE, SPE, MSTR
}

}  // namespace
}  // namespace tavrin::wizards::test
