// Whole programs of the 80C552 wizard: golden texts for the default program, the
// serial port and timers, the interrupt pages, Timer 2 with capture and compare, PWM,
// A/D converter and I²C bus with the service routine of c552iic.dat; every one
// assembles without a diagnostic against 80C552.cpu. TAVRIN_REWRITE_GOLDEN=1 rewrites
// the golden files (review the diff in the commit).
#include <vector>

#include "golden_programs.h"
#include "wizards/c552/assistent552.h"

namespace tavrin::wizards::test {
namespace {

// The service routine comes from the source tree's data folder.
const bool datenVerzeichnis = [] {
  // The 80C552 window reads c552iic.dat from this directory while it is being built, so the path
  // must be set before the first wizard exists. Without the file ICheck3 stays disabled and the
  // cases that tick it, iic here and iic_routine below, could not get the service routine into
  // their text.
  Assistent552::iicVerzeichnis() = std::string(TAVRIN_SOURCE_DIR) + "/data";
  // The value itself carries nothing. A statement cannot stand at namespace scope, so the
  // assignment runs as part of initializing this constant, once per process and ahead of the test
  // bodies.
  return true;
}();

// Each entry pairs a case name with settings written as control(index)=value, where #n picks a
// list entry by its zero-based index. Order counts: ICheck3 is enabled only once ICheck1(5) is
// ticked, and T2Check1 is disabled while T2Option1(0) is chosen, so the enabling setting comes
// first.
const std::vector<GoldenCase>& goldenCases() {
  // Built on the first call and kept for the whole run. The values are picked to reach separate
  // register bits. In compare, CCSlider1=256 splits into high byte 1 and low byte 0, CCCheck2(0)
  // and (2) give the mask 5h, and CCCheck3(0) adds 40h, so RTE becomes 45h. In pwm, 1E is a
  // prescaler of 30, which at the default 16 MHz gives 16000000 / (2 * 31 * 255), about 1012 Hz.
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      {"system", {"SText2=30", "SCheck1=1", "SText3=20", "SText4=7F", "SCombo1=#2", "SText5=Test", "SCheck2=1"}},
      {"seriell_timer", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "T0Combo1=#1", "T0Check1=1", "T0Check2=1"}},
      {"timer1_modus2", {"T1Check0=1", "T1Combo1=#2", "T1Text2=F0", "T1Check2=1"}},
      {"interrupts",
       {"ICheck1(0)=1", "ICheck2(0)=1", "ICheck1(2)=1", "IOption2(1)=1", "ICheck1(1)=1", "ICheck1(3)=1",
        "ICheck2(4)=1", "ICheck1(5)=1", "ICheck1(6)=1", "ICheck2(8)=1", "ICheck1(10)=1", "ICheck1(13)=1",
        "ICheck1(14)=1", "ICheck1(15)=1", "ICheck2(14)=1", "ICheck0=1", "WDCheck1(0)=1", "WDCheck1(2)=1",
        "WDText1=80"}},
      {"timer2_nur_8bit", {"ICheck1(15)=1"}},
      {"timer2_nur_prioritaet", {"ICheck2(14)=1", "ICheck0=1"}},
      {"nur_ea", {"ICheck0=1"}},
      {"timer2_capture", {"T2Option1(2)=1", "T2Check1=1", "CCCheck1(0)=1", "CCCheck1(3)=1"}},
      {"compare",
       {"T2Option1(1)=1", "T2Combo1=#3", "T2Check1=1", "CCSlider1=256", "CCCheck2(0)=1", "CCCheck2(2)=1",
        "CCCheck3(0)=1", "CCText1(1)=3C"}},
      {"pwm", {"PWMText1=1E", "PWMSlider1=128", "PWMSlider2=255"}},
      {"ad_wandler", {"ADSlider1=3", "ADCheck1=1"}},
      {"ad_wandler_flanke", {"ADSlider1=7", "ADOption1(1)=1", "ADCheck1=1", "ICheck1(10)=1"}},
      {"iic",
       {"SText1=25.6", "ICCheck1(0)=1", "ICCheck1(2)=1", "ICCheck1(1)=1", "ICText1=7F", "ICCheck1(3)=1",
        "ICheck1(5)=1", "ICheck3=1", "ICheck1(1)=1"}},
      {"iic_timer1", {"ICCheck1(0)=1", "ICSlider1=7", "T1Check0=1", "T1Combo1=#2", "T1Text2=FF", "T1Check2=1"}},
  };
  // The reference stays valid after the call because the table is static; a plain local would
  // leave the caller with a dangling one.
  return cases;
}

// The cascade tests use tests/wizards/golden552 as their example of a folder without c552iic.dat.
// A file of that name put there would enable ICheck3 and break MissingFileKeepsTheBoxDisabled.
TAVRIN_GOLDEN_SUITE(Golden552, Assistent552, "golden552", goldenCases());

// The worked examples of the description, line by line as written there (16 MHz).
TEST(Beispiele552, ZeilenWieBeschrieben) {
  // Each case lists fragments that the program must contain; a leading \n ties one to the start of
  // a line. SP is one below the chosen start because the 8051 increments it before a push: 09
  // gives 08h, and 00 wraps to FFh. The clearing loop stops one past the end, so FF wraps to 0h.
  // Slave address 7F moves up one bit to FEh, leaving bit 0 for the general call. Slider 5 is
  // binary 101: its top bit lands in bit 7 of S1CON, the others in bits 1 and 0, and with the
  // enable bit 40h that makes C1h.
  expectBeispiele<Assistent552>({
      // Head, system lines and vector table.
      {"ohne_interrupts", {}, {"\n\n; Initialisierung\n"}},
      {"stack_09", {"SText2=09"}, {"\nmov SP, # 08h\t; Stackbeginn\n"}},
      {"stack_00", {"SText2=00"}, {"\nmov SP, # FFh\t; Stackbeginn\n"}},
      {"ram_01_ff", {"SCheck1=1"}, {"until r0 = # 0h\n"}},
      {"bank_2", {"SCombo1=#2"}, {"\norl PSW, # 10h\t; Registerbank 2\n"}},
      // Serial port and Timer 0/1.
      {"seriell_modus0", {"UCheck1=1"}, {"\n; Serieller Port\n; Modus 0 ist aktiv mit Baudrate = 1333333\n"}},
      {"seriell_modus2", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1"},
       {"\nmov SCON, # B0h\t; Modus 2, asynchron, 9 Bit, 250000 Baud\n"}},
      {"seriell_1_baud", {"UCheck1=1", "UOption1(1)=1", "UCombo1=1"}, {"\nmov TH1, # 0h"}},
      {"t0_modus0_run", {"T0Check2=1"},
       {"\n; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.\n; Die Überlauffrequenz des Timer 0 beträgt ",
        " ms.\nsetb TR0\t; Timer 0 läuft.\n"}},
      {"t0_zaehler_modus3_gate", {"T0Option1(1)=1", "T0Combo1=#3", "T0Check1=1"},
       {"\norl TMOD, # 0Fh\t; Modus 3, zwei 8-Bit Timer oder Timer/Zähler\n"}},
      // Timer 2, capture and compare.
      {"ctcon_alle",
       {"T2Option1(1)=1", "CCCheck1(0)=1", "CCCheck1(1)=1", "CCCheck1(2)=1", "CCCheck1(3)=1", "CCCheck1(4)=1",
        "CCCheck1(5)=1", "CCCheck1(6)=1", "CCCheck1(7)=1"},
       {"\nmov CTCON, #FFh"}},
      {"cm1_256", {"T2Option1(1)=1", "CCSlider1=256"}, {"\nmov CMH1, #1h: mov CML1, #0h"}},
      {"cm1_voll", {"T2Option1(1)=1", "CCSlider1=65535"}, {"\nmov CMH1, #FFh: mov CML1, #FFh"}},
      {"rte_p47", {"T2Option1(1)=1", "CCCheck3(1)=1"}, {"\nmov RTE, #80h\t; Signalausgabe an P4.7\n"}},
      {"ste_rte", {"T2Option1(1)=1", "CCCheck2(0)=1", "CCCheck2(2)=1", "CCCheck3(0)=1"},
       {"\nmov STE, #5h", "\nmov RTE, #45h\t; Signalausgabe an P4.0, P4.2, P4.6\n"}},
      {"cml2", {"T2Option1(1)=1", "CCText1(1)=3C"}, {"\nmov CML2, #3Ch\n"}},
      {"pwm0_voll", {"PWMSlider1=255"}, {"\nmov PWM0, #FFh"}},
      // A/D converter, I²C bus, watchdog.
      {"ad_kanal0", {"ADCheck1=1"}, {"\nmov ADCON, #8h\t"}},
      {"ad_kanal7_flanke", {"ADSlider1=7", "ADOption1(1)=1", "ADCheck1=1"}, {"\nmov ADCON, #2Fh"}},
      {"iic_5", {"ICCheck1(0)=1", "ICSlider1=5"}, {"\nmov S1CON, #C1h"}},
      {"iic_7f", {"ICCheck1(0)=1", "ICCheck1(1)=1", "ICText1=7F"}, {"\nmov S1ADR, #FEh\t; Slave-Adresse ist 7Fh\n"}},
      {"iic_general_call", {"ICCheck1(0)=1", "ICCheck1(1)=1", "ICCheck1(3)=1"},
       {"\nmov S1ADR, #1h\t; Slave-Adresse ist 00h, General Call Adresse akzeptieren\n"}},
      // Interrupt enables and priorities.
      {"nur_ea", {"ICheck0=1"}, {"\nsetb EA\t; globale Interruptfreigabe\n"}},
      {"nur_ps0", {"ICheck2(4)=1"}, {"\nsetb PS0\t; Priorität für seriellen Interrupt\n"}},
      {"ex0_pegel", {"ICheck1(0)=1"}, {"\nsetb EX0\t; externen Interrupt 0 freigeben\n; Auslöser: Low-Pegel an P3.2\n"}},
      {"ex1_flanke", {"ICheck1(2)=1", "IOption2(1)=1"},
       {"\nsetb EX1\t; externen Interrupt 1 freigeben\nsetb IT1\t; Auslöser: negative Flanke an P3.3\n"}},
      {"t2_beide", {"ICheck1(14)=1", "ICheck1(15)=1"},
       {"\norl TM2CON, #C0h\t; Timer 2 16-Bit Überlauf Interrupt und Timer 2 8-Bit Überlauf Interrupt freigeben\n"
        "setb ET2"}},
      {"t2_8bit", {"ICheck1(15)=1"}, {"\norl TM2CON, #40h\t; Timer 2 8-Bit Überlauf Interrupt freigeben\nsetb ET2"}},
      {"pt2_ohne_quelle", {"ICheck2(14)=1"}, {"\nsetb PT2\t; Priorität für Timer 2 Interrupt\n"}},
      // Main program and routines.
      {"leer", {}, {"\nend\n; * * * Hauptprogramm Ende * * *\n"}},
      {"t0_watchdog", {"ICheck1(1)=1", "WDCheck1(0)=1", "WDText1=80"},
       {"\nTimer 0 Interrupt:\n\torl PCON, #10h: mov T3, #80h\t; Watchdog rücksetzen\n\t; Befehle ...\nreti\n"}},
      {"iic_routine", {"ICheck1(5)=1", "ICheck3=1"}, {"\nI²C Interrupt:\n\t; I2C-Service-Routine fuer SIO1"}},
      {"capture3_compare0", {"ICheck1(9)=1", "ICheck1(11)=1"},
       {"\nT2 Capture 3 Interrupt:\n\tclr CTI3\n", "\nT2 Compare 0 Interrupt:\n\tclr CMI0\n"}},
      {"seriell_nur_prioritaet", {"ICheck2(4)=1"}, {"\n#Bit Empfang, Sendebusy\n", "\nSende:"}},
  });
}

}  // namespace
}  // namespace tavrin::wizards::test
