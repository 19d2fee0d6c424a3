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

// The function has internal linkage, so the 80C552 test can use the same name in the same outer
// namespace. Settings must keep their order, because a control may be disabled until an earlier
// one is set: UCkFrameError needs a serial mode other than 0, SPICkEnhanced needs SPICheck1, and
// SCheck3(1) needs SCheck3(0). In timer2_t2ex_versteckt the order is the point of the case:
// T2Check1 is ticked in mode 10 and the mode then changes to 0, so sorting the list or merging the
// two T2Combo1 entries would lose what it tests.
const std::vector<GoldenCase>& goldenCases() {
  // The window's follow rules explain what some cases leave out. ICheck1(8) ticks ICheck1(7) by
  // itself. ICheck1(1) and (2) exclude each other, as do (4) and (5), so a case takes one of each
  // pair. BCheckTakt claims Timer 0 and ticks and locks ICheck1(0) and (3), so komplett sets none
  // of these. BList=#8 also selects entry 6, and a second #8 would deselect entry 8 again. In
  // interrupts_stufen, level 3 on slider 4 sets bit 4 in both registers and level 2 on slider 1
  // sets bit 1 in IPH only, giving IP 10h and IPH 12h.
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
  // Handing out a reference avoids copying the table and is sound because the static vector lives
  // until the program ends. The table is const, so a test cannot change the settings that a later
  // one reads. Cases do not build on each other: each has to list everything that differs from the
  // window's start values, including the clock when it is not 24 MHz.
  return cases;
}

// The suite has its own folder name, so a case name may appear in both wizards' tables, as
// grundprogramm does, without the two golden texts meeting. A golden text pins the whole program,
// including comments, spacing and block order, so a small change in the generator's wording can
// touch many cases at once. The examples below pin single lines instead and show more directly
// which rule has moved. A new case needs its golden text before it can pass.
TAVRIN_GOLDEN_SUITE(Golden8253, Assistent8253, "golden8253", goldenCases());

// The worked examples of the description, line by line as written there (24 MHz unless
// a case sets the clock).
TEST(Beispiele8253, ZeilenWieBeschrieben) {
  // Timers count a twelfth of the clock, 2 MHz at 24 MHz. For 19200 baud, 62500 / 19200 is about
  // 3.26, rounded to 3, so TH1 is 256 - 3 = FDh and the real rate 20833.33. Doubling the clock
  // gives 125000 / 9600, about 13, hence F3h. Timer 2 at 11.0592 MHz needs 36 counts, and 65536 -
  // 36 is FFDCh. TMOD #13 is decimal: gate 8, counter 4, mode 1; the Timer 1 counterpart is D0h in
  // hex. In mode 0 the TL0 line precedes the timer comments without the gate and follows them with
  // it, so both orders are pinned.
  expectBeispiele<Assistent8253>({
      // System page.
      {"ale", {"SCkALE=1"},
       {"\nAUXR = #1\n\t; Intel Power Down Exit ist nicht gewählt.\n\t; ALE-Signal ist ausgeschaltet.\n"}},
      {"ram_01_ff", {"SCheck1=1", "SText3=01", "SText4=FF"},
       {"\n\tclr a: r0 = #01h\t; Variablenbereich löschen\n\tloop: @r0 = a: inc r0: until r0 = #0h\nend if\n"}},
      {"ram_20_7f", {"SCheck1=1", "SText3=20", "SText4=7F"}, {"\n\tloop: @r0 = a: inc r0: until r0 = #80h\n"}},
      {"stack_30", {"SText2=30"}, {"\nSP = #2Fh\t; Stackbeginn\n"}},
      {"stack_00", {"SText2=00"}, {"\nSP = #FFh\t"}},
      {"bank_2", {"SCombo1=#2"}, {"\norl PSW, #10h\t; Registerbank 2\n"}},
      {"eeprom_lesen", {"SCheck3(0)=1"}, {"\norl EECON, #8h\t; Internes EEPROM zum Lesen verwenden\n"}},
      // Serial port.
      {"modus1_t1_19200", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1"},
       {"\nSCON = #50h\t; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben\n",
        "\nTMOD = #20h", "\nTH1 = #FDh\t; Reloadwert für Baudrate 20833,33\n", "\nsetb TR1"}},
      {"x2_9600", {"SCkX2=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo3=9600"},
       {"\nTH1 = #F3h\t; Reloadwert für Baudrate 9615,385\n"}},
      {"t2_9600", {"SText1=11.0592", "UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=9600"},
       {"\nRCAP2L = #DCh", "\nRCAP2H = #FFh\t; 9600 Baud\n", "\nT2CON = #34h"}},
      {"modus0", {"UCheck1=1"}, {"\n; Modus 0 ist aktiv mit Baudrate = 2000000\n"}},
      {"modus2_smod", {"UCheck1=1", "UOption1(2)=1", "UCheck3=1", "UCheck4=1"},
       {"\nSCON = #90h", "\norl PCON, #80h\t; Baudratenverdoppelung\n"}},
      {"saddr_ohne_port", {"UAdresse(0)=12"}, {"\nSADDR = #12h\n"}},
      // SPI.
      {"spi_master", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1"},
       {"\nSPCR = #50h\t; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 6000000 Baud, "
        "CPOL = 0, CPHA = 0\n"}},
      {"spi_slave_lsb", {"SPICheck1=1", "SPIOption1(0)=1", "SPIOption3(3)=1"},
       {"\nSPCR = #6Ch\t; Serielle Peripherie Schnittstelle (SPI) verwenden, #Bit-Reihenfolge: Bit 0 (LSB) zuerst, "
        "CPOL = 1, CPHA = 1\n"}},
      {"spi_sod_enhanced", {"SPICheck1=1", "SPICkSOD=1", "SPICkEnhanced=1"},
       {"\nSPSR = #3\t; Slave Output ist abgeschaltet.\n\t; SPI Enhanced Modus ist gewählt.\n"}},
      {"spi_enhanced", {"SPICheck1=1", "SPIOption2(0)=1", "SPICkEnhanced=1"},
       {"\nSPSR = #1\n\t; SPI Enhanced Modus ist gewählt.\n"}},
      {"spi_rate3", {"SPICheck1=1", "SPIOption2(0)=1", "SPIList1=#3", "SPIOption3(1)=1"}, {"\nSPCR = #5Bh\t"}},
      // The SPI interrupt bit comes from the interrupt block.
      {"spi_interrupt", {"SPICheck1=1", "SPIOption2(0)=1", "SPIOption3(0)=1", "ICheck1(8)=1"},
       {"\nSPCR = #50h\t", "\norl SPCR, #80h\t; SPI Interrupt freigeben, Priorität 0\n"}},
      // Timer 0 and Timer 1.
      {"t0_modus0_run", {"T0Check2=1", "T0Text1=F0"},
       {"\nTL0 = #F0h\n; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.\n; Die Überlauffrequenz des Timer 0 beträgt "
        "244,1406 Hz, die Periodendauer 4,096 ms.\nsetb TR0\t; Timer 0 läuft.\n"}},
      {"t0_modus0_gate", {"T0Check1=1", "T0Check2=1", "T0Text1=F0"},
       {"\norl TMOD, #8\t; ", "\n; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.\n; Die Überlauffrequenz des Timer 0 beträgt "
        "244,1406 Hz, die Periodendauer 4,096 ms.\nTL0 = #F0h\nsetb TR0\t; Timer 0 läuft.\n"}},
      {"t0_modus1", {"T0Combo1=#1", "T0Check2=1"},
       {"\norl TMOD, #1\t; Timer 0 als 16-Bit Timer. \n; Die Überlauffrequenz des Timer 0 beträgt 30,51758 Hz, "
        "die Periodendauer 32,768 ms.\nsetb TR0\t; Timer 0 läuft.\n"}},
      {"t0_modus1_x2", {"SCkX2=1", "T0Combo1=#1", "T0Check2=1"}, {"beträgt 61,03516 Hz, die Periodendauer 16,384 ms."}},
      {"t0_modus2_12mhz", {"SText1=12", "T0Combo1=#2", "T0Text2=06", "T0Check2=1"},
       {"\norl TMOD, #2\t; Timer 0 im 8-Bit Autoreload-Modus. \n; Die Überlauffrequenz des Timer 0 beträgt 4000 Hz, "
        "die Periodendauer 0,25 ms.\nTH0 = #06h\t; Reloadwert\n"}},
      {"t0_zaehler_gate", {"T0Option1(1)=1", "T0Combo1=#1", "T0Check1=1"},
       {"\n; Timer 0 wird als externer Ereigniszähler verwendet.\n; Die Überlauffrequenz des Zähler 0 hängt vom "
        "Eingangssignal an T0  ab.\n; ",
        "\norl TMOD, #13\t; Modus 1, 16-Bit Zähler\n"}},
      {"t1_zaehler_gate", {"T1Check0=1", "T1Option1(1)=1", "T1Combo1=#1", "T1Check1=1"}, {"\norl TMOD, #D0h\t"}},
      {"t1_zaehler_modus3", {"T1Check0=1", "T1Option1(1)=1", "T1Combo1=#3"}, {"\norl TMOD, #70h\t"}},
      {"t0_modus3_run1", {"T0Combo1=#3", "T0Check3=1"},
       {"\nsetb TR1\t; High-Byte Timer 0 läuft separat als 8-Bit Timer\n"}},
      // Timer 2.
      {"t2_modus1", {"T2Check0=1", "T2Text4=38", "T2Text5=FF"},
       {"\n; Timer 2:\n; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern "
        "bei Überlauf. Die Überlauffrequenz beträgt 10000 Hz, die Periodendauer 0,1 ms.\nRCAP2L = #38h\n"
        "RCAP2H = #FFh\nsetb TR2\t; Timer 2 läuft.\n"}},
      {"t2_modus0", {"T2Check0=1", "T2Combo1=#0"}, {"\nT2CON = #1h", "30,51758 Hz", "32,768 ms"}},
      {"t2_modus9", {"T2Check0=1", "T2Combo1=#9"}, {"\nT2CON = #Bh"}},
      {"t2_modus2", {"T2Check0=1", "T2Combo1=#2"}, {"\nT2MOD = #1h"}},
      {"t2_modus11", {"SText1=11.0592", "T2Check0=1", "T2Combo1=#11", "T2Check1=1", "ICheck1(9)=1", "T2Text4=DC",
                      "T2Text5=FF"},
       {"\n; Timer 2:\n; Timer 2 wird als Baudratengenerator für Senden + Empfang verwendet. Die Baudrate beträgt "
        "9600 Baud.\nT2CON = #38h\t; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)\n"
        "RCAP2L = #DCh\nRCAP2H = #FFh\nsetb TR2\t; Timer 2 läuft.\n"}},
      {"t2_modus10", {"T2Check0=1", "T2Combo1=#10", "T2Text4=F4", "T2Text5=FF"}, {"\nT2MOD = #2h"}},
      // Interrupts.
      {"nur_ea", {"ICheck1(0)=1"}, {"\nsetb EA\t; globale Interruptfreigabe\n"}},
      {"ex0_pegel", {"ICheck1(1)=1"},
       {"\nsetb EX0\t; externen Interrupt 0 freigeben, Priorität 0\n\t; Auslöser: Low-Pegel an P3.2\n"}},
      {"timer_stufe1", {"ICheck1(3)=1", "ICheck1(6)=1", "IPSlider(1)=1", "IPSlider(3)=1"}, {"\nIP = #Ah\n"}},
      {"seriell_stufe2", {"ICheck1(7)=1", "IPSlider(4)=2"}, {"\nIPH = #10h\n"}},
      {"timer2_stufe3_ohne_quelle", {"ICheck1(3)=1", "IPSlider(5)=3"}, {"\nIP = #20h: IPH = #20h\n"}},
      // Watchdog.
      {"wd_software_aus", {"WOption1(3)=1"}, {"\nWDTCON = #60h", "; Watchdog ist nicht gestartet."}},
      {"wd_hardware_start", {"WOption1(7)=1", "WCkHardware=1", "WCkStart=1"},
       {"\nWDTCON = #E4h: WDTRST = #1Eh: WDTRST = #E1h"}},
      {"wd_alles", {"WOption1(7)=1", "WCkHardware=1", "WCkStart=1", "WCkReset=1", "WCkIdle=1"},
       {"\nWDTCON = #FCh: WDTRST = #1Eh: WDTRST = #E1h"}},
      {"wd_feed", {"WOption1(0)=1", "WCkStart=1"},
       {"\nWDTCON = #3h", "\nloop\n\tWDTRST = #1Eh: WDTRST = #E1h\t; Watchdog Feed\nend loop\n"}},
      // Main program.
      {"leer", {}, {"\nend\n; * * * Hauptprogramm Ende * * *\n"}},
      {"seriell_spi", {"UCheck1=1", "ICheck1(7)=1", "ICheck1(8)=1"},
       {"\n#Bit Empfang, Sendebusy, SPI-Ereignis\n", "\nSerielle Daten auswerten:", "\nSende:",
        "\nSPI-Ereignis auswerten:"}},
      {"spi_ohne_port", {"ICheck1(8)=1"}, {"\n#Bit SPI-Ereignis\n"}},
      // Timebase.
      {"zeitbasis_1hz", {"BCheckTakt=1", "BList=#8"},
       {"\n#Byte 20 kHz Teiler, 4 Hz Teiler, 1 Hz Teiler\n"}},
  });
}

}  // namespace
}  // namespace tavrin::wizards::test
