// Whole programs of the 80C52/80C32 wizard: golden texts for the serial port with
// both baud generators on Timer 1, on Timer 2 and mixed, for every Timer 2 mode and
// for the interrupt variants; every one assembles without a diagnostic against the CPU
// file its "#cpu" line names. TAVRIN_REWRITE_GOLDEN=1 rewrites the golden files
// (review the diff in the commit).
#include <cstdlib>
#include <map>
#include <vector>

#include "../assembler/test_host.h"
#include "runtime/textfile.h"
#include "golden_programs.h"
#include "wizards/c52/assistent52.h"
#include "wizards/framework/uebergabe.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      // Serial port: both generators Timer 1, both Timer 2, mixed.
      {"seriell_t1_2400", {"UCheck1=1", "UOption1(1)=1"}},
      {"seriell_t2_2400", {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1"}},
      {"seriell_t1_9600_11059200", {"SText1=11.0592", "UCheck1=1", "UOption1(1)=1", "UCombo3=9600"}},
      {"seriell_t2_9600_11059200",
       {"SText1=11.0592", "UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=9600"}},
      {"seriell_empfang_t1_senden_t2",
       {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo2=#1", "UCombo3=9600", "UCombo4=4800"}},
      {"seriell_empfang_t2_senden_t1",
       {"UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo1=#1", "UCombo3=9600", "UCombo4=4800", "UCheck4=1"}},
      {"seriell_t2_750000", {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=750000"}},
      {"seriell_modus3_sm2_ren", {"UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UCheck3=1"}},
      {"seriell_modus2_sm2_ren", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1"}},
      {"seriell_modus0", {"UCheck1=1"}},
      {"seriell_modus1_verdopplung", {"UCheck1=1", "UOption1(1)=1", "UCheck4=1", "UCombo3=4800"}},
      {"seriell_timer0_modus3", {"T0Combo1=#3", "UCheck1=1", "UOption1(1)=1"}},
      // System page and timers in the 8052 notation.
      {"system", {"SText2=30", "SCheck1=1", "SText3=20", "SText4=7F", "SCombo1=#2", "SText5=Stack und RAM"}},
      {"timer0_timer1",
       {"T0Check1=1", "T0Check2=1", "T0Text1=12", "T1Check0=1", "T1Combo1=#1", "T1Check1=1", "T1Check2=1",
        "T1Text2=34"}},
      // Timer 2 in own use, every mode.
      {"timer2_modus0", {"T2Check0=1", "T2Combo1=#0", "T2Text2=10", "T2Text3=20"}},
      {"timer2_modus1", {"T2Check0=1"}},
      {"timer2_modus1_reload", {"T2Check0=1", "T2Text4=38", "T2Text5=FF"}},
      {"timer2_modus2", {"T2Check0=1", "T2Combo1=#2", "T2Text4=00", "T2Text5=F0", "ICheck1(5)=1"}},
      {"timer2_modus3", {"T2Check0=1", "T2Combo1=#3", "ICheck1(5)=1", "ICheck2(5)=1"}},
      {"timer2_modus4", {"T2Check0=1", "T2Combo1=#4", "ICheck1(5)=1"}},
      {"timer2_modus5", {"T2Check0=1", "T2Combo1=#5", "T2Text4=9C", "T2Text5=FF"}},
      {"timer2_modus6", {"T2Check0=1", "T2Combo1=#6"}},
      {"timer2_modus7", {"T2Check0=1", "T2Combo1=#7", "ICheck1(5)=1"}},
      {"timer2_modus8_senden_t2ex",
       {"T2Check0=1", "T2Combo1=#8", "T2Option1(0)=1", "T2Check1=1", "T2Text4=64", "T2Text5=FF"}},
      {"timer2_modus8_interrupt", {"T2Check0=1", "T2Combo1=#8", "T2Check1=1", "ICheck1(5)=1"}},
      {"timer2_modus9_empfang", {"T2Check0=1", "T2Combo1=#9", "T2Option1(1)=1"}},
      // T2EX as an extra interrupt beside a serial baud generator, and alone.
      {"t2ex_orl_senden_t2", {"UCheck1=1", "UOption1(1)=1", "UCombo2=#1", "T2Check1=1"}},
      {"t2ex_mov", {"T2Check1=1", "ICheck1(5)=1"}},
      // Interrupts.
      {"nur_timer2_interrupt", {"ICheck1(5)=1"}},
      {"nur_timer2_prioritaet", {"ICheck2(5)=1"}},
      {"ea_ohne_quelle", {"ICheck0=1"}},
      {"seriell_interrupt_ohne_port", {"ICheck1(4)=1"}},
      {"komplett",
       {"SText5=Alles", "SCheck2=1", "SCombo1=#1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo1=#1",
        "UCombo3=9600", "UCombo4=1200", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1", "IOption1(1)=1",
        "ICheck1(1)=1", "ICheck1(2)=1", "ICheck2(3)=1", "ICheck1(4)=1", "ICheck1(5)=1", "ICheck2(5)=1", "T2Check1=1",
        "ICheck0=1"}},
  };
  return cases;
}

std::string generate(const GoldenCase& c) { return generateProgram<Assistent52>(c); }

TAVRIN_GOLDEN_SUITE(Golden52, Assistent52, "golden52", goldenCases());

// Timer 2's jump lands on its vector, after the serial one.
TEST(Assemble52, Timer2VectorAt2B) {
  const std::string text = generate({"vektoren", {"ICheck1(4)=1", "ICheck1(5)=1"}});
  std::map<std::string, int> addressOf = zeilenadressen(text);
  EXPECT_EQ(addressOf["ajmp Serieller Interrupt"], 0x23);
  EXPECT_EQ(addressOf["ajmp Timer 2 Interrupt"], 0x2B);
}

}  // namespace
}  // namespace tavrin::wizards::test
