// Whole programs of the C517 wizard: system lines, both serial ports, Timers 0 and 1,
// the interrupt block with IEN2 and the IP0/IP1 levels, the main loop with the serial
// subroutines and the interrupt routines; every one assembles without a diagnostic
// against data/C517.cpu. TAVRIN_REWRITE_GOLDEN=1 rewrites the golden files.
#include <vector>

#include "golden_programs.h"
#include "wizards/c517/assistent517.h"
#include "wizards/framework/uebergabe.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      {"system_alles",
       {"SText5=System", "SCheck2=1", "SCheck1=1", "SText3=20", "SText4=7F", "SText2=8A", "SCombo1=#2",
        "SCheck3=1", "SCheck4=1", "SCheck0=1"}},
      {"system_stack_00", {"SText2=00"}},
      // Serial port 0 on Timer 1 and on its own generator, port 1 in both modes.
      {"seriell0_modus1_timer1", {"UCheck1=1", "UOption1(1)=1"}},
      {"seriell0_modus1_timer1_smod", {"UCheck1=1", "UOption1(1)=1", "UCheck4=1"}},
      {"seriell0_modus1_generator", {"UCheck1=1", "UOption1(1)=1", "UOption3=1"}},
      {"seriell0_generator_300", {"UCheck1=1", "UOption1(1)=1", "UOption3=1", "UCombo1=300"}},
      {"seriell0_modus3_optionen", {"UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UCheck3=1"}},
      {"seriell0_modus2_empfang", {"UCheck1=1", "UOption1(2)=1", "UCheck3=1"}},
      {"seriell0_modus0", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UOption1(0)=1"}},
      {"seriell1_modus_a", {"U1Check0=1"}},
      {"seriell1_modus_b_empfang", {"U1Check0=1", "U2Option2=1", "U1Check2=1"}},
      {"seriell1_beide_optionen", {"U1Check0=1", "U1Check1=1", "U1Check2=1", "U1Combo1=57692"}},
      {"seriell0_timer0_modus3", {"T0Combo1=#3", "UCheck1=1", "UOption1(1)=1"}},
      // Timers.
      {"timer0_modus1", {"T0Combo1=#1", "T0Check2=1"}},
      {"timer0_modus0_gate_run", {"T0Check1=1", "T0Check2=1"}},
      {"timer0_modus2_reload", {"T0Combo1=#2", "T0Text2=38", "T0Check2=1"}},
      {"timer1_modus2", {"T1Check0=1", "T1Combo1=#2", "T1Text2=38", "T1Text1=38", "T1Check2=1"}},
      // Interrupts.
      {"interrupts_nur_ea", {"ICheck1(0)=1"}},
      {"interrupts_beispiel",
       {"ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(15)=1", "ICheck1(19)=1", "IPSlider(0)=2", "ICheck1(0)=1"}},
      {"interrupts_alle",
       {"ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(3)=1", "ICheck1(5)=1", "ICheck1(6)=1", "ICheck1(8)=1",
        "ICheck1(9)=1", "ICheck1(20)=1", "ICheck1(11)=1", "ICheck1(12)=1", "ICheck1(13)=1", "ICheck1(14)=1",
        "ICheck1(16)=1", "ICheck1(17)=1", "ICheck1(18)=1", "IPSlider(1)=1", "IPSlider(3)=3"}},
      {"interrupts_stufe_ohne_quelle", {"IPSlider(9)=1", "IPSlider(7)=1"}},
      {"seriell_interrupts_beide",
       {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "U1Check0=1", "U1Check2=1", "ICheck1(7)=1", "ICheck1(15)=1",
        "ICheck1(0)=1", "SCheck3=1"}},
      {"seriell_interrupt_1", {"ICheck1(15)=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden517, Assistent517, "golden517", goldenCases());

}  // namespace
}  // namespace tavrin::wizards::test
