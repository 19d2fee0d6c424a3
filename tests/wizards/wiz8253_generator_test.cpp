// Whole programs of the AT89S8253 wizard in its assignment notation: system options,
// serial port with both baud generators, frame error and slave address, SPI, the
// timers, four-level priorities, WDTCON and the timebase; every one assembles without a
// diagnostic against data/89S8253.cpu. TAVRIN_REWRITE_GOLDEN=1 rewrites the golden
// files (review the diff in the commit).
#include <vector>

#include "golden_programs.h"
#include "wizards/framework/uebergabe.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      // System page: AUXR, X2, RAM clear after power-on only, stack, bank, EEPROM.
      {"system_ale_x2", {"SCkALE=1", "SCkX2=1"}},
      {"system_alles",
       {"SText5=System", "SCheck2=1", "ACkIntel=1", "SCkALE=1", "SCheck1=1", "SText3=20", "SText4=7F", "SText2=30",
        "SCombo1=#2", "SCheck3(0)=1", "SCheck3(1)=1"}},
      // Serial port: SCON with the mode bits once, both generators, PCON, SADDR/SADEN.
      {"seriell_modus1_t1_19200", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1"}},
      {"seriell_x2_9600", {"SCkX2=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo3=9600"}},
      {"seriell_t2_9600_11059200",
       {"SText1=11.0592", "UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=9600"}},
      {"seriell_t2_zu_schnell", {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=2000000"}},
      {"seriell_modus2_smod_frame",
       {"UCheck1=1", "UOption1(2)=1", "UCheck3=1", "UCheck4=1", "UCkFrameError=1", "UAdresse(0)=12"}},
      {"seriell_modus3_gemischt",
       {"UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UCheck3=1", "UCombo2=#1", "UCombo3=9600", "UCombo4=4800",
        "UAdresse(0)=12", "UAdresse(1)=F0"}},
      {"seriell_empfang_t2_senden_t1", {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo3=9600", "UCombo4=4800"}},
      {"seriell_modus0_nur_saden", {"UCheck1=1", "UAdresse(1)=A5"}},
      // SPI.
      {"spi_master", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1"}},
      {"spi_master_rate3_enhanced",
       {"SPICheck1=1", "SPIOption2(0)=1", "SPIList1=#3", "SPIOption3(1)=1", "SPICkEnhanced=1"}},
      {"spi_slave_sod_enhanced",
       {"SPICheck1=1", "SPIOption1(0)=1", "SPIOption3(3)=1", "SPICkSOD=1", "SPICkEnhanced=1"}},
      // Timer 0 and Timer 1.
      {"timer0_modus0_run", {"T0Check2=1", "T0Text1=F0"}},
      {"timer0_modus0_gate", {"T0Check1=1", "T0Check2=1", "T0Text1=F0"}},
      {"timer0_modus2_12mhz", {"SText1=12", "T0Combo1=#2", "T0Text2=06", "T0Check2=1"}},
      {"timer0_modus3_run1", {"T0Combo1=#3", "T0Check3=1"}},
      {"timer_zaehler_gate",
       {"T0Option1(1)=1", "T0Combo1=#1", "T0Check1=1", "T0Check2=1", "T1Check0=1", "T1Option1(1)=1",
        "T1Combo1=#1", "T1Check1=1", "T1Check2=1", "T1Text1=12"}},
      // Timer 2.
      {"timer2_modus1_reload", {"T2Check0=1", "T2Text4=38", "T2Text5=FF"}},
      {"timer2_modus4_interrupt", {"T2Check0=1", "T2Combo1=#4", "ICheck1(9)=1"}},
      {"timer2_modus10", {"T2Check0=1", "T2Combo1=#10", "T2Text4=F4", "T2Text5=FF"}},
      {"timer2_modus11_t2ex",
       {"SText1=11.0592", "T2Check0=1", "T2Combo1=#11", "T2Check1=1", "ICheck1(9)=1", "T2Text4=DC", "T2Text5=FF"}},
      {"timer2_modus13", {"T2Check0=1", "T2Combo1=#13", "T2Check1=1"}},
      {"timer2_t2ex_versteckt", {"T2Check0=1", "T2Combo1=#10", "T2Check1=1", "T2Combo1=#0"}},
      {"timer2_t2ex_orl", {"UCheck1=1", "UOption1(1)=1", "UCombo2=#1", "T2Check1=1"}},
      {"timer2_t2ex_mov", {"T2Check1=1"}},
      // Interrupts with four levels.
      {"interrupts_stufen",
       {"ICheck1(0)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(6)=1", "ICheck1(9)=1",
        "IPSlider(4)=3", "IPSlider(1)=2"}},
      {"interrupts_nur_ea", {"ICheck1(0)=1"}},
      {"interrupts_stufe_ohne_quelle", {"ICheck1(3)=1", "IPSlider(5)=3"}},
      {"seriell_spi_interrupt", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "ICheck1(8)=1", "SPICheck1=1"}},
      {"spi_interrupt_ohne_port", {"ICheck1(8)=1"}},
      {"seriell_interrupt_ohne_port", {"ICheck1(7)=1"}},
      // Watchdog.
      {"watchdog_software_start", {"WOption1(3)=1", "WCkStart=1", "ICheck1(0)=1"}},
      {"watchdog_hardware_start", {"WOption1(7)=1", "WCkHardware=1", "WCkStart=1"}},
      {"watchdog_alles", {"WOption1(7)=1", "WCkHardware=1", "WCkStart=1", "WCkReset=1", "WCkIdle=1"}},
      // Timebase.
      {"betriebssystem_leer", {"BCheckTakt=1"}},
      {"betriebssystem_raten", {"BCheckTakt=1", "BList=#0", "BList=#1", "BList=#2", "BList=#5", "BList=#8"}},
      {"betriebssystem_x2_lcall", {"SCkX2=1", "SCheck2=1", "BCheckTakt=1", "BList=#3", "BList=#7"}},
      {"komplett",
       {"SText5=Alles", "SCheck2=1", "SCheck1=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UAdresse(0)=42", "UCombo1=#1", "UCombo2=#1",
        "SPICheck1=1", "SPIOption2(0)=1", "T1Check0=1", "T1Combo1=#1", "T1Check2=1",
        "ICheck1(1)=1", "ICheck1(5)=1", "ICheck1(6)=1", "ICheck1(8)=1", "ICheck1(9)=1", "IPSlider(0)=1",
        "IPSlider(5)=2", "WOption1(2)=1", "WCkStart=1", "BCheckTakt=1", "BList=#4", "BList=#6"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden8253, Assistent8253, "golden8253", goldenCases());

}  // namespace
}  // namespace tavrin::wizards::test
