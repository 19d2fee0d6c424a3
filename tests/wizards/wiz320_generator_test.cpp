// Whole programs of the 80C320 wizard: golden texts for the system pages, the
// watchdog, both serial ports, the slave addresses, the timers and the interrupts;
// every one assembles without a diagnostic against 80C320.cpu.
// TAVRIN_REWRITE_GOLDEN=1 rewrites the golden files (review the diff in the commit).
#include <map>
#include <vector>

#include "golden_programs.h"
#include "wizards/c320/assistent320.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      // System pages: stack, RAM clearing, bank, timer clocks and MOVX.
      {"system", {"SText2=30", "SCheck1=1", "SText4=7F", "SCombo1=#3", "SText5=System", "SCheck2=1"}},
      {"ckcon_timer1_schnell", {"S2Check1(1)=1"}},
      {"ckcon_alle", {"S2Check1(0)=1", "S2Check1(1)=1", "S2Check1(2)=1", "S2Combo1=#7"}},
      {"movx_2_takte", {"S2Combo1=#0"}},
      // Watchdog: timed access, time-out bits, the reset routine in the timer routines.
      {"watchdog_start", {"WCheck1=1"}},
      {"watchdog_option2", {"WCheck1=1", "WOption1(2)=1"}},
      {"watchdog_ruecksetzen",
       {"WOption1(3)=1", "WCheck2(0)=1", "WCheck2(2)=1", "ICheck1(1)=1", "T2Check0=1", "ICheck1(5)=1"}},
      // Serial port 0.
      {"port0_modus0", {"UCheck1=1"}},
      {"port0_modus1_t1", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1"}},
      {"port0_modus1_t1_schnell", {"S2Check1(1)=1", "UCheck1=1", "UOption1(1)=1"}},
      {"port0_modus1_t2", {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1"}},
      {"port0_empfang_t1_senden_t2", {"UCheck1=1", "UOption1(1)=1", "UCombo2=#1", "UCombo4=9600"}},
      {"port0_modus2_framing", {"UCheck1=1", "UOption1(2)=1", "UCheck3=1", "UCheck4=1", "UCheck5=1"}},
      {"port0_modus3_sm2", {"UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UCheck3=1"}},
      // Serial port 1, alone and beside port 0.
      {"port1_modus1", {"U1Check1=1", "U1Option1(1)=1", "U1Check3=1", "U1Combo1=9600"}},
      {"port1_modus2_smod_framing", {"U1Check1=1", "U1Option1(2)=1", "U1Check4=1", "U1Check5=1"}},
      {"port1_neben_port0_t1", {"UCheck1=1", "UOption1(1)=1", "U1Check1=1", "U1Option1(1)=1"}},
      {"port1_neben_port0_t2",
       {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "U1Check1=1", "U1Option1(3)=1", "U1Combo1=4800"}},
      // Slave addresses.
      {"slaveadressen", {"MCText2(0)=C0", "MCText2(3)=F0"}},
      // Timers.
      {"timer0_timer1", {"T0Combo1=#1", "T0Check1=1", "T0Check2=1", "T1Check0=1", "T1Combo1=#2", "T1Text2=30",
                         "T1Check2=1"}},
      {"timer0_modus3_schnell", {"S2Check1(0)=1", "T0Combo1=#3", "T0Check2=1", "T0Check3=1"}},
      {"timer2_modus3", {"T2Check0=1", "T2Combo1=#3", "ICheck1(5)=1"}},
      // Interrupts: every source, the power fail, the second page.
      {"interrupt2",
       {"ICheck1(6)=1", "ICheck1(7)=1", "ICheck2(8)=1", "ICheck1(9)=1", "ICheck1(10)=1", "ICheck1(11)=1",
        "ICheck3=1", "ICheck0=1"}},
      {"komplett",
       {"SCheck2=1", "ICheck1(0)=1", "IOption1(1)=1", "ICheck1(1)=1", "ICheck1(2)=1", "ICheck2(3)=1", "ICheck1(4)=1",
        "ICheck1(5)=1", "ICheck1(6)=1", "ICheck1(7)=1", "ICheck1(8)=1", "ICheck1(9)=1", "ICheck1(10)=1",
        "ICheck1(11)=1", "ICheck3=1", "ICheck0=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCheck5=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden320, Assistent320, "golden320", goldenCases());

// Every jump of the vector table lands on its source's vector address.
TEST(Assemble320, VectorJumpsOnTheirAddresses) {
  GoldenCase alle{"vektoren", {"ICheck3=1"}};
  for (const char* s : {"ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1",
                        "ICheck1(6)=1", "ICheck1(7)=1", "ICheck1(8)=1", "ICheck1(9)=1", "ICheck1(10)=1",
                        "ICheck1(11)=1"})
    alle.settings.push_back(s);
  std::map<std::string, int> addressOf = zeilenadressen(generateProgram<Assistent320>(alle));
  const std::pair<const char*, int> vektoren[] = {
      {"Externer Interrupt 0", 0x03}, {"Timer 0 Interrupt", 0x0B},    {"Externer Interrupt 1", 0x13},
      {"Timer 1 Interrupt", 0x1B},    {"Serieller Interrupt 0", 0x23}, {"Timer 2 Interrupt", 0x2B},
      {"Power Fail Interrupt", 0x33}, {"Serieller Interrupt 1", 0x3B}, {"Externer Interrupt 2", 0x43},
      {"Externer Interrupt 3", 0x4B}, {"Externer Interrupt 4", 0x53}, {"Externer Interrupt 5", 0x5B},
      {"Watchdog Interrupt", 0x63}};
  for (const auto& [ziel, adresse] : vektoren) EXPECT_EQ(addressOf["\tajmp " + std::string(ziel)], adresse) << ziel;
}

}  // namespace
}  // namespace tavrin::wizards::test
