// Whole programs of the C515 wizard: system lines, serial port 0 on Timer 1 or on the
// baud-rate generator, Timers 0 to 2, the watchdog, the interrupt block with the
// IP0/IP1 levels, the main loop with the serial subroutines and the interrupt
// routines; every one assembles without a diagnostic against data/C515.cpu.
// TAVRIN_REWRITE_GOLDEN=1 rewrites the golden files.
#include <vector>

#include "golden_programs.h"
#include "wizards/c515/assistent515.h"
#include "wizards/framework/uebergabe.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      {"system_alles",
       {"SText5=System", "SCheck2=1", "SCheck1=1", "SText3=20", "SText4=7F", "SText2=8A", "SCombo1=#2",
        "SCheck3=1", "SCheck0=1"}},
      {"system_stack_00_bank1", {"SText2=00", "SCombo1=#1"}},
      {"takt_11_watchdog", {"SText1=11,0592", "WDCheck2=1"}},
      // Serial port 0.
      {"seriell_modus1_timer1", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1"}},
      {"seriell_modus1_generator", {"UCheck1=1", "UOption1(1)=1", "UOption3=1", "UCheck4=1"}},
      {"seriell_modus3_optionen", {"UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UCheck3=1"}},
      {"seriell_modus2_optionen", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1", "UCheck4=1"}},
      {"seriell_modus0", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCheck4=1", "UOption1(0)=1"}},
      {"seriell_timer0_modus3", {"T0Combo1=#3", "UCheck1=1", "UOption1(3)=1", "UCombo1=9600"}},
      // Timer 1 taken while the port was in mode 0: mode 1 then runs on the generator.
      {"seriell_timer1_belegt",
       {"UCheck1=1", "T1Check0=1", "T1Combo1=#1", "T1Text2=12", "T1Check2=1", "UOption1(1)=1"}},
      // Timers 0 and 1.
      {"timer0_modus1_gate", {"T0Combo1=#1", "T0Check1=1", "T0Check2=1", "T0Text2=3C"}},
      {"timer0_modus0_run", {"T0Text1=10", "T0Check2=1"}},
      {"timer0_modus2_rat", {"T0Combo1=#2", "T0Text1=10", "T0Text2=F0", "T0Check2=1"}},
      {"timer0_zaehler_modus3_gate", {"T0Option1(1)=1", "T0Combo1=#3", "T0Check1=1", "T0Check3=1"}},
      {"timer1_modus2_gate", {"T1Check0=1", "T1Combo1=#2", "T1Check1=1", "T1Text2=38", "T1Check2=1"}},
      {"timer1_zaehler_modus3", {"T1Check0=1", "T1Option1(1)=1", "T1Combo1=#3"}},
      {"timer0_modus3_timer1_modus3",
       {"T0Combo1=#3", "T0Check3=1", "T1Check0=1", "T1Combo1=#3", "T0Check2=1"}},
      // Timer 2.
      {"timer2_modus1", {"T2Combo1=#1", "T2Text2=5", "T2Text3=0A"}},
      {"timer2_modus1_teiler24", {"T2Combo1=#1", "T2Combo2=#1"}},
      {"timer2_modus2_reload", {"T2Combo1=#2", "T2Text5=FF", "T2Check1=1"}},
      {"timer2_modus6_teiler24", {"T2Combo1=#1", "T2Combo2=#1", "T2Combo1=#6", "T2Text4=34"}},
      {"timer2_modus7", {"T2Combo1=#2", "T2Text4=12", "T2Combo1=#7"}},
      // Compare/capture registers.
      {"cc_crc_compare", {"CCCombo1(0)=#2", "CCText1(0)=12", "CCText1(1)=34"}},
      {"cc_crc_compare_modus1_cc1_capture",
       {"CCCombo1(0)=#2", "CCText1(0)=12", "CCText1(1)=34", "CCOption1(1)=1", "CCCombo1(1)=#1"}},
      {"cc_alle_compare", {"CCCombo1(0)=#2", "CCCombo1(1)=#2", "CCCombo1(2)=#2", "CCCombo1(3)=#2", "CCText1(7)=5"}},
      {"cc_alle_schreibbefehl", {"CCCombo1(0)=#3", "CCCombo1(1)=#3", "CCCombo1(2)=#3", "CCCombo1(3)=#3"}},
      {"cc_cc0_positiv_interrupt", {"CCCombo1(0)=#1", "CCOption3=1", "ICheck1(16)=1"}},
      // A/D converter.
      {"ad_standard", {"ADCheck0=1"}},
      {"ad_kontinuierlich_kanal3", {"ADCheck0=1", "ADCheck1=1", "ADList1=#3"}},
      {"ad_kanal7_ugnd_start", {"ADCheck0=1", "ADList1=#7", "ADSlider1=11", "ADCheck4=1"}},
      // A slider regenerates when it is let go; the next click shows its value.
      {"ad_uref", {"ADCheck0=1", "ADSlider2=4", "ADCheck1=1"}},
      {"ad_ugnd_oben", {"ADCheck0=1", "ADSlider1=0", "ADCheck4=1"}},
      // Interrupts.
      {"interrupts_nur_ea", {"ICheck1(0)=1"}},
      {"interrupts_alle",
       {"ICheck1(0)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(6)=1", "ICheck1(7)=1",
        "ICheck1(8)=1", "ICheck1(9)=1", "ICheck1(15)=1", "ICheck1(11)=1", "ICheck1(12)=1", "ICheck1(13)=1",
        "ICheck1(14)=1", "IPSlider(0)=1", "IPSlider(1)=2", "IPSlider(2)=3", "IPSlider(4)=1", "IPSlider(5)=2"}},
      {"interrupts_positiv_3", {"ICheck1(16)=1", "IPSlider(9)=3"}},
      {"interrupts_stufe_ohne_quelle", {"IPSlider(6)=3"}},
      {"interrupts_timer_watchdog",
       {"ICheck1(3)=1", "ICheck1(6)=1", "ICheck1(8)=1", "WDCheck1(0)=1", "WDCheck1(1)=1", "WDCheck1(2)=1",
        "WDCheck2=1", "T2Combo1=#3"}},
      {"timer2_interrupt_steht", {"ICheck1(8)=1"}},
      {"timer2_interrupt_t2ex", {"ICheck1(8)=1", "T2Check1=1"}},
      {"timer2_interrupt_ueberlauf", {"ICheck1(8)=1", "T2Combo1=#1"}},
      {"seriell_interrupt_bits",
       {"SCheck3=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "ICheck1(7)=1", "ICheck1(0)=1", "SCheck2=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden515, Assistent515, "golden515", goldenCases());

}  // namespace
}  // namespace tavrin::wizards::test
