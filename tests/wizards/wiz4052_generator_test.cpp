// Whole programs of the AT89LP4052 wizard in its assignment notation; every one
// assembles without a diagnostic against data/89LP4052.cpu. TAVRIN_REWRITE_GOLDEN=1
// rewrites the golden files (review the diff in the commit).
#include <vector>

#include "golden_programs.h"
#include "simulator.h"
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

// SPCR with the SPI interrupt's bit, and the PWM0 gate in TMOD, as the chip's registers
// read after the initialisation (the simulator's 8052 model holds them as plain SFRs).
TEST(Simulation4052, SpcrAndPwmGate) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  auto m = speicherNach(
      generateProgram<Assistent4052>({"spi", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1", "ICheck1(8)=1"}}), "");
  EXPECT_EQ(m['s'][0xD5], 0xD0);
  m = speicherNach(generateProgram<Assistent4052>(
                       {"pwm", {"PWM0Chkverwenden=1", "PWM0ChkGate=1", "PWM0Chkverwenden=0", "PWM0Chkverwenden=1"}}),
                   "");
  EXPECT_EQ(m['s'][0x89], 0x08);  // GATE0, mode 0
}

// A timer's registers and run bit are written only for the page that uses it now: what
// an earlier user left in the boxes of a released or taken-over timer makes no line, so
// each route gives the program of the shorter one that ends in the same use.
TEST(Timer4052, UngenutzteRegisterBleibenAusDemProgramm) {
  struct Weg {
    const char* name;
    std::vector<const char*> umweg, direkt;
  };
  const std::vector<Weg> wege = {
      {"seriell_freigegeben", {"UCheck1=1", "UOption1(1)=1", "UCheck1=0"}, {}},
      {"timer1_run_freigegeben", {"T1Check0=1", "T1Check2=1", "T1Check0=0"}, {}},
      {"timer1_werte_freigegeben", {"T1Check0=1", "T1Text(0)=52", "T1Text(3)=0F", "T1Check0=0"}, {}},
      {"pwm1_freigegeben", {"PWM1Chkverwenden=1", "PWM1Slider=10", "PWM1Chkverwenden=0"}, {}},
      {"pwm0_uebernimmt_timer0", {"T0Text(0)=52", "T0Text(1)=0F", "T0Text(2)=11", "PWM0Chkverwenden=1"},
       {"PWM0Chkverwenden=1"}},
      {"pwm1_nach_seriell", {"UCheck1=1", "UOption1(1)=1", "UCheck1=0", "PWM1Chkverwenden=1", "PWM1Slider=10"},
       {"PWM1Chkverwenden=1", "PWM1Slider=10"}},
      {"pwm1_modus1_nach_timer1",
       {"T1Check0=1", "T1Text(0)=52", "T1Text(2)=B2", "T1Check0=0", "PWM1Chkverwenden=1", "PWM1Option(1)=1"},
       {"T1Check0=1", "T1Text(2)=B2", "T1Check0=0", "PWM1Chkverwenden=1", "PWM1Option(1)=1"}},
  };
  std::string direkt;
  for (const Weg& w : wege) {
    direkt = generateProgram<Assistent4052>({w.name, w.direkt});
    EXPECT_EQ(generateProgram<Assistent4052>({w.name, w.umweg}), direkt) << w.name;
  }
  // PWM1 in mode 1 keeps the reload pair: RL1 sets its period.
  EXPECT_NE(direkt.find("\r\nRL1 = #B2h\r\n"), std::string::npos) << direkt;
  // On the chip: Timer 1 stands with its reset values once the serial port lets it go.
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  auto m = speicherNach(generateProgram<Assistent4052>({"frei", {"UCheck1=1", "UOption1(1)=1", "UCheck1=0"}}), "");
  EXPECT_EQ(m['s'][0x88] & 0x40, 0);  // TR1
  EXPECT_EQ(m['s'][0x89], 0);         // TMOD
  EXPECT_EQ(m['s'][0x8B], 0);         // TL1
  EXPECT_EQ(m['s'][0x8D], 0);         // TH1
}

// The worked examples of the description, line by line as written there (20 MHz).
TEST(Beispiele4052, ZeilenWieBeschrieben) {
  expectBeispiele<Assistent4052>({
      {"start", {}, {"\n#cpu = 89LP4052\t; @20 MHz\n\n\n; Initialisierung\n", "\nend\n; * * * Hauptprogramm Ende * * *\n"}},
      {"nur_ea", {"ICheck1(0)=1"}, {"\n; Initialisierung\n", "\nsetb EA"}},
      {"komma_takt", {"SText1=11,0592"}, {"\n#cpu = 89LP4052\t; @11,0592 MHz\n"}},
      // System page.
      {"stack_30", {"SText2=30"}, {"\nSP = #2Fh\t; Stackbeginn ab 30h\n"}},
      {"stack_8e", {"SText2=8E"}, {"\nSP = #8Dh\t; Stackbeginn ab 8Eh\n"}},
      {"stack_00", {"SText2=00"}, {"\nSP = #FFh\t; Stackbeginn ab 00h\n"}},
      {"ram_01_ff", {"SCheck1=1"}, {"clr a: r0 = #01h", "until r0 = #0h\n"}},
      {"ram_01_09", {"SCheck1=1", "SText4=09"}, {"clr a: r0 = #01h", "until r0 = #Ah\n"}},
      {"bank_3", {"SCombo1=#3"}, {"\norl PSW, #18h\t; Registerbank 3\n"}},
      // Interrupts: priorities.
      {"stufe2_regler0", {"ICheck1(1)=1", "IPSlider(0)=2"}, {"\nIPH = #1h\n"}},
      {"stufe3_regler5", {"ICheck1(9)=1", "IPSlider(5)=3"}, {"\nIP = #40h: IPH = #40h\n"}},
      // Routines.
      {"seriell_port", {"UCheck1=1", "ICheck1(7)=1"},
       {"\n\tclr RI: setb Empfang\n", "\n#Bit Empfang, Sendebusy\n", "\nSerielle Daten auswerten:", "\nSende:"}},
      {"spi_ohne_port", {"ICheck1(8)=1"}, {"\n#Bit SPI-Ereignis\n", "\nSPI-Ereignis auswerten:"}},
      {"comparator_routine", {"ICheck1(9)=1"}, {"anl ACSR, #EFh"}},
      // Serial port.
      {"modus1_19200", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1"}, {"\n; Serieller Port\nSCON = #50h\t; "}},
      {"modus3_9600_smod", {"UCheck1=1", "UOption1(3)=1", "UCombo3=9600", "UCheck4=1"},
       {"\nSCON = #C0h\t", "Baudratenverdoppelung"}},
      {"modus2_b0", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1"}, {"\nSCON = #B0h\t"}},
      {"nur_saddr", {"UAdresse(0)=A0"}, {"\nSADDR = #A0h\n"}},
      {"nur_saden", {"UAdresse(1)=FF"}, {"\nSADEN = #FFh\n"}},
      // SPI.
      {"spi_slave", {"SPICheck1=1"},
       {"\n\n; SPI\nSPCR = #44h\t; Serielle Peripherie Schnittstelle (SPI) verwenden, CPOL = 0, CPHA = 1\n"}},
      {"spi_master_interrupt", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1", "ICheck1(8)=1"},
       {"\nSPCR = #D0h\t; Serielle Peripherie Schnittstelle (SPI) verwenden, SPI Interrupt, Master-Modus bei "
        "5000000 Baud, CPOL = 0, CPHA = 0\n"}},
      {"spi_lsb_master_64", {"SPICheck1=1", "SPIOption1(0)=1", "SPIOption2(0)=1", "SPIList1=#3", "SPIOption3(3)=1"},
       {"\nSPCR = #7Fh\t", "#Bit-Reihenfolge: Bit 0 (LSB) zuerst, Master-Modus bei "}},
      {"spi_spsr", {"SPICheck1=1", "SPICkEnhanced=1", "SPICkSOD=1"},
       {"\nSPSR = #3\t; Dissable Slave Output, Enhanced SPI Modus\n"}},
      // Watchdog.
      {"wd_start", {"WCheck1=1"}, {"\nWDTRST = #1Eh: WDTRST = #E1h\t; Watchdog Start, Time Out 0,8 ms = 16000 Takte\n"}},
      {"wd_60", {"WOption1(3)=1"}, {"\n; Watchdog\nWDTCON = #60h\t; Time Out 6,4 ms = 128000 Takte\n"}},
      {"wd_f0", {"WOption1(7)=1", "WCheckIdle=1", "WCheck1=1"},
       {"\nWDTCON = #F0h\t; Time Out 102,4 ms = 2048000 Takte, Watchdog Timer im Idle Modus abschalten\n"}},
      // Comparator.
      {"comparator", {"CaktivCheck=1"},
       {"\n; Analog Comparator\nACSR = #8h\n\t; Interrupt Modus: negativer (Low) Pegel\n\n"}},
      {"comparator_idle_7", {"CaktivCheck=1", "CIdleCheck=1", "COption(7)=1"},
       {"\nACSR = #2Fh\n\t; Comparator ist im Idle Modus aktiv.\n\t; Interrupt Modus: positiver (High) Pegel\n"}},
      {"comparator_3", {"CaktivCheck=1", "COption(3)=1"}, {"\nACSR = #Bh\n"}},
      // Ports.
      {"p1_pegel", {"PortText(4)=FE"}, {"\n; I/O Port 1\nP1 = #FEh\n"}},
      {"p1_push_pull", {"PortText(0)=FE", "PortText(1)=01"}, {"\nP1M0 = #FEh: P1M1 = #01h\n", "Output: Push.Pull"}},
      {"p1_open_drain", {"PortText(1)=01"}, {"\nP1M1 = #01h\n"}},
      // Timer lines.
      {"t0_modus1_run", {"T0Combo1=#1", "T0Check2=1"}, {"\nTMOD = #1h", "\nsetb TR0\t; Timer 0 läuft.\n"}},
      {"t0_zaehler_gate", {"T0Combo1=#1", "T0Option1(1)=1", "T0Check1=1"}, {"\nTMOD = #Dh"}},
      {"t0_vorteiler8", {"T0Combo2=#7"}, {"\nTCONB = #27h\n"}},
      {"t0_modus2", {"T0Combo1=#2"}, {"\nTMOD = #2h"}},
      {"t0_modus2_reload", {"T0Combo1=#2", "T0Text(1)=C0", "T0Text(2)=05"}, {"\nTH0 = #C0h: RL0 = #05h\t; Reloadwert\n"}},
      {"t0_modus3_run1", {"T0Combo1=#3", "T0Check3=1"}, {"\nsetb TR1\t; High-Byte Timer 0 läuft separat als 8-Bit Timer\n"}},
      {"pwm0", {"PWM0Chkverwenden=1", "PWM0Option(1)=1"}, {"\nTCONB = #64h\t; Timer 0 ist Pulsweitenmodulator. \n\t; "}},
      {"pwm_beide", {"PWM0Chkverwenden=1", "PWM0Option(1)=1", "PWM1Chkverwenden=1", "PWM1Option(1)=1"},
       {"\nTCONB = #E4h\t; Timer 0 und 1 sind Pulsweitenmodulator.\n\t; T0: ", "\n\t; T1: "}},
      // Timebase.
      {"zeitbasis_1hz", {"BCheckTakt=1", "BList=#8"},
       {"\n#Bit 4 Hz, 1 Hz\n#Byte 4 Hz Teiler, 1 Hz Teiler\n", "\n4 Hz Teiler = #250: 1 Hz Teiler = #4\n", "T0 Return:"}},
      {"zeitbasis_1khz_500hz", {"BCheckTakt=1", "BList=#0", "BList=#1"}, {"\n#Bit 1 kHz, 500 Hz Teiler, 500 Hz\n"}},
  });
}

}  // namespace
}  // namespace tavrin::wizards::test
