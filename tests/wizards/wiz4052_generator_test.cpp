// Whole programs of the AT89LP4052 wizard in its assignment notation; every one
// assembles without a diagnostic against data/89LP4052.cpu. TAVRIN_REWRITE_GOLDEN=1
// rewrites the golden files (review the diff in the commit).
#include <vector>

#include "golden_programs.h"
#include "wizards/lp4052/assistent4052.h"

namespace tavrin::wizards::test {
namespace {

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      // System page: stack, RAM clearing, bank, LCALL, power-down exit, watchdog reset check.
      {"system_alles",
       {"SText5=System", "SCheck2=1", "SCheck1=1", "SText3=20", "SText4=7F", "SText2=30", "SCombo1=#2",
        "SOption(1)=1", "WCheckReset=1"}},
      {"system_stack_00_ram_bis_ff", {"SText2=00", "SCheck1=1"}},
      // Watchdog: time-out and idle in WDTCON, the start line with or without the time-out.
      {"watchdog_start", {"WCheck1=1"}},
      {"watchdog_idle_2048k_start", {"WOption1(7)=1", "WCheckIdle=1", "WCheck1=1", "ICheck1(0)=1"}},
      {"watchdog_12mhz_nicht_gestartet", {"SText1=12", "WOption1(3)=1"}},
      // SPI: rates for divisors 4, 8, 32 and 64.
      {"spi_slave", {"SPICheck1=1"}},
      {"spi_master_interrupt", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1", "ICheck1(8)=1"}},
      {"spi_lsb_master_64", {"SPICheck1=1", "SPIOption1(0)=1", "SPIOption2(0)=1", "SPIList1=#3", "SPIOption3(3)=1"}},
      // Interrupts: six levels with the comparator as the sixth source.
      {"interrupts_nur_ea", {"ICheck1(0)=1"}},
      {"interrupts_comparator_stufe3", {"ICheck1(0)=1", "ICheck1(9)=1", "IPSlider(5)=3"}},
      {"interrupts_alle_stufen",
       {"ICheck1(0)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(6)=1", "ICheck1(9)=1",
        "IPSlider(1)=1", "IPSlider(3)=1", "IPSlider(0)=2"}},
      // Ports: only the latch; a push-pull pin with the pin list; both ports.
      {"ports_p3_pegel_und_modus", {"PortText(2)=BF", "PortText(5)=DF"}},
      // Serial port: SCON, the 16-bit Timer 1 reload with its baud rate, PCON, addresses.
      {"seriell_modus1_19200", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1"}},
      {"seriell_modus3_9600_smod", {"UCheck1=1", "UOption1(3)=1", "UCheck4=1", "UCombo3=9600"}},
      {"seriell_modus2_pcon_adressen",
       {"SOption(1)=1", "UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1", "UCheck4=1", "UCheck5=1",
        "UAdresse(0)=12", "UAdresse(1)=F0"}},
      {"seriell_modus0", {"UCheck1=1", "UAdresse(1)=A5"}},
      {"seriell_interrupt_spi", {"UCheck1=1", "UOption1(1)=1", "ICheck1(8)=1", "SPICheck1=1"}},
      {"port1_nur_pegel", {"PortText(4)=FE"}},
      {"port1_push_pull_port3_open_drain", {"PortText(0)=FE", "PortText(1)=01", "PortText(3)=01"}},
      // Comparator: ACSR with idle and mode, the pin button.
      {"comparator_start", {"CaktivCheck=1"}},
      {"comparator_idle_modus7_pins", {"CaktivCheck=1", "CIdleCheck=1", "COption(7)=1", "CCmdPin=1"}},
      // Timers: register lines, TMOD, TCONB prescalers and run lines.
      {"timer0_modus1_run", {"T0Combo1=#1", "T0Text(0)=30", "T0Text(1)=F8", "T0Text(2)=30", "T0Text(3)=F8", "T0Check2=1"}},
      {"timer0_zaehler_gate_modus1", {"T0Combo1=#1", "T0Option1(1)=1", "T0Check1=1", "T0Check2=1"}},
      {"timer0_modus0_vorteiler8", {"T0Combo2=#7"}},
      {"timer0_modus2_reload", {"T0Combo1=#2", "T0Text(1)=C0", "T0Text(2)=05"}},
      {"timer0_modus3_run1", {"T0Combo1=#3", "T0Check3=1"}},
      {"timer0_zaehler_modus3", {"T0Combo1=#3", "T0Option1(1)=1", "T0Check1=1", "T0Check2=1"}},
      // Timer 1 stands in mode 3: no overflow to report, nothing divided.
      {"timer1_modus3_steht", {"T1Check0=1", "T1Combo1=#3", "T1Text(0)=01"}},
      {"timer1_zaehler_modus3", {"T1Check0=1", "T1Option1(1)=1", "T1Combo1=#3", "T1Text(0)=01"}},
      // The timebase: declarations, divider start values, Timer 0 routine, polling.
      {"zeitbasis_1hz", {"BCheckTakt=1", "BList=#8"}},
      {"zeitbasis_1khz_500hz_lcall", {"SCheck2=1", "BCheckTakt=1", "BList=#0", "BList=#1"}},
      {"zeitbasis_alle_raten_12mhz",
       {"SText1=12", "BCheckTakt=1", "BList=#0", "BList=#1", "BList=#2", "BList=#3", "BList=#4", "BList=#5",
        "BList=#6", "BList=#7", "BList=#8", "WCheck1=1", "ICheck1(7)=1"}},
      // PWM: RH0/RH1 from the sliders, TCONB with the enables and the duty texts.
      {"pwm0_modus0_halb", {"PWM0Chkverwenden=1", "PWM0Slider=128"}},
      {"pwm_beide_gate_modus1",
       {"PWM0Chkverwenden=1", "PWM0ChkGate=1", "PWM0Slider=32", "PWM1Chkverwenden=1", "PWM1Option(1)=1",
        "PWM1Slider=200"}},
      {"spi_slave_spsr", {"SPICheck1=1", "SPICkEnhanced=1", "SPICkSOD=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden4052, Assistent4052, "golden4052", goldenCases());

}  // namespace
}  // namespace tavrin::wizards::test
