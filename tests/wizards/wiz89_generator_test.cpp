// Whole programs of the AT89S53/AT89S8252 wizard: golden texts for the controller
// choice, the watchdog start and restart lines, the SPI set-up and its interrupt, the
// EEPROM line, the serial port and every Timer 2 mode; every one assembles without a
// diagnostic against the CPU file its "#cpu" line names. TAVRIN_REWRITE_GOLDEN=1
// rewrites the golden files (review the diff in the commit).
#include <string>
#include <vector>

#include "golden_programs.h"
#include "wizards/framework/uebergabe.h"
#include "wizards/s53/assistent89s53.h"

namespace tavrin::wizards::test {
namespace {

// The settings of a case are applied in the order they are listed, and the order matters. The
// AT89S8252 is chosen before the EEPROM boxes, which are grey under the AT89S53, and
// "seriell_modus1_sm2_gesperrt" ticks UCheck2 in mode 3 before it goes to mode 1. "#n" picks a
// list entry by its index from 0, a value without "#" gives the text itself. A control that a case
// leaves out keeps its start state: "timer2_modus1" sets no T2Combo1, as entry 1 is already
// selected.
const std::vector<GoldenCase>& goldenCases() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and the list is complete even if it is asked for during static initialisation. T2Text5 is the
  // high and T2Text4 the low reload byte: FF38h leaves 65536 - 65336 = 200 counts, and 24 MHz / 12
  // / 200 gives 10000 overflows a second.
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      {"system_registerbank", {"SText2=30", "SCheck1=1", "SCombo1=#1", "SCheck2=1", "SText5=Bank 1"}},
      // Watchdog start, restart lines and EEPROM access.
      {"watchdog_89s53_128ms", {"WCheck1=1", "WOption1(3)=1"}},
      {"watchdog_89s8252_16ms", {"SOption1(1)=1", "WCheck1=1"}},
      {"watchdog_ruecksetzen",
       {"SOption1(1)=1", "ICheck1(1)=1", "WCheck2(0)=1", "ICheck2(3)=1", "WCheck2(1)=1", "ICheck1(5)=1",
        "WCheck2(2)=1"}},
      {"watchdog_ruecksetzen_ohne_interrupt", {"WCheck2(1)=1", "ICheck1(5)=1", "WCheck2(2)=1"}},
      {"eeprom_lesen_schreiben",
       {"SOption1(1)=1", "WCheck1=1", "WOption1(7)=1", "SCheck3(0)=1", "SCheck3(1)=1"}},
      {"eeprom_nur_lesen", {"SOption1(1)=1", "SCheck3(0)=1"}},
      // SPI.
      {"spi_master_6000000", {"SPICheck1=1", "SPIOption2(0)=1"}},
      {"spi_master_fosc128_12mhz", {"SText1=12", "SPICheck1=1", "SPIOption2(0)=1", "SPIList1=#3"}},
      {"spi_slave_cpol0_cpha0", {"SPICheck1=1", "SPIOption3(0)=1"}},
      {"spi_interrupt_lsb_ohne_port", {"SPICheck1=1", "SPICheck2=1", "SPIOption1(0)=1", "SPIOption3(3)=1"}},
      {"spi_interrupt_und_seriell", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "SPICheck1=1", "SPICheck2=1"}},
      // Serial port.
      {"seriell_modus0", {"UCheck1=1"}},
      {"seriell_modus1_t1_19200", {"UCheck1=1", "UOption1(1)=1"}},
      {"seriell_modus1_t2_256000", {"UCheck1=1", "UOption1(1)=1", "UCombo1=#1", "UCombo2=#1", "UCombo3=256000"}},
      {"seriell_empfang_t2_senden_t1",
       {"UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo1=#1", "UCombo3=9600", "UCombo4=4800", "UCheck4=1"}},
      {"seriell_modus2_sm2_ren", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1"}},
      {"seriell_modus1_sm2_gesperrt", {"UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UOption1(1)=1"}},
      {"seriell_interrupt_ohne_port", {"ICheck1(4)=1"}},
      // Timer 2 in own use, every mode, with its interrupt.
      {"timer2_modus0", {"T2Check0=1", "T2Combo1=#0", "T2Text2=10", "T2Text3=20", "ICheck1(5)=1"}},
      {"timer2_modus1", {"T2Check0=1", "T2Text4=38", "T2Text5=FF", "ICheck1(5)=1"}},
      {"timer2_modus2", {"T2Check0=1", "T2Combo1=#2", "ICheck1(5)=1"}},
      {"timer2_modus3", {"T2Check0=1", "T2Combo1=#3", "ICheck1(5)=1"}},
      {"timer2_modus4", {"T2Check0=1", "T2Combo1=#4", "ICheck1(5)=1"}},
      {"timer2_modus5", {"T2Check0=1", "T2Combo1=#5", "ICheck1(5)=1"}},
      {"timer2_modus6", {"T2Check0=1", "T2Combo1=#6", "T2Text4=9C", "T2Text5=FF"}},
      {"timer2_modus7", {"T2Check0=1", "T2Combo1=#7", "ICheck1(5)=1"}},
      {"timer2_modus8", {"T2Check0=1", "T2Combo1=#8", "ICheck1(5)=1"}},
      {"timer2_modus9", {"T2Check0=1", "T2Combo1=#9", "ICheck1(5)=1"}},
      {"timer2_modus10", {"T2Check0=1", "T2Combo1=#10", "T2Text4=A8", "T2Text5=FD"}},
      {"timer2_modus10_t2ex", {"T2Check0=1", "T2Combo1=#10", "T2Check1=1", "ICheck1(5)=1"}},
      {"timer2_modus11_senden", {"T2Check0=1", "T2Combo1=#11", "T2Option1(0)=1", "T2Text4=D9", "T2Text5=FF"}},
      {"timer2_modus12_empfang", {"T2Check0=1", "T2Combo1=#12", "T2Option1(1)=1", "ICheck1(5)=1"}},
      {"timer2_modus13_t2ex", {"T2Check0=1", "T2Combo1=#13", "T2Check1=1", "ICheck1(5)=1"}},
      {"t2ex_orl_senden_t2", {"UCheck1=1", "UOption1(1)=1", "UCombo2=#1", "T2Check1=1"}},
      // Interrupts.
      {"ea_ohne_quelle", {"ICheck0=1"}},
      {"komplett",
       {"SText1=11.0592", "SText5=Alles", "SOption1(1)=1", "SCheck3(0)=1", "WCheck1=1", "WOption1(2)=1",
        "WCheck2(0)=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo3=9600", "SPICheck1=1", "SPICheck2=1",
        "SPIOption2(0)=1", "SPIList1=#1", "T0Combo1=#1", "T0Check2=1", "ICheck1(0)=1", "IOption1(1)=1",
        "ICheck1(1)=1", "ICheck1(2)=1", "T2Check0=1", "T2Combo1=#3", "ICheck1(5)=1", "ICheck2(5)=1", "ICheck0=1"}},
  };
  return cases;
}

// Fixes the wizard type, so that the tests below pass only a case, which they can write in braces
// on the spot.
std::string generate(const GoldenCase& c) { return generateProgram<Assistent89S53>(c); }

TAVRIN_GOLDEN_SUITE(Golden89, Assistent89S53, "golden89s53", goldenCases());

// The lines the worked examples promise, whatever else the program holds.
TEST(Generator89, WorkedExampleLines) {
  // Setup and expected text stand side by side; the name in the setup labels the failure message.
  struct Fall {
    GoldenCase setup;
    // A fragment compared byte for byte, often longer than one line. A leading "\r\n" ties it to
    // the start of a line, and an inner one demands that the two lines are neighbours.
    const char* zeile;
  };
  // The hex values are sums of register bits. WCON 61h is period 3 in bits 7 to 5 (60h) plus the
  // enable bit, and 16 ms * 2^3 = 128 ms. SPCR 54h is SPE 40h, MSTR 10h and CPHA 4h; rate entry 3
  // adds 3 to make 57h, at 24 MHz / 128 = 187500 baud. SCON B0h is mode 2 (80h), SM2 20h and REN
  // 10h. Umlauts are single Latin-1 bytes in octal, because an octal escape ends after three
  // digits, while a hex escape would swallow the "c" in "r\374cksetzen".
  const std::vector<Fall> faelle = {
      {{"wd53", {"WCheck1=1", "WOption1(3)=1"}},
       "\r\n; Watchdog\r\nmov WCON, # 61h\t; Watchdog Timer starten, Watchdog Timeout 128 ms\r\n"},
      {{"wd8252", {"SOption1(1)=1", "WCheck1=1"}},
       "mov WMCON, # 1h\t; Watchdog Timer starten, Watchdog Timeout 16 ms\r\n"},
      {{"spi", {"SPICheck1=1", "SPIOption2(0)=1"}},
       "\r\nmov SPCR, # 54h\t; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 6000000 Baud, "
       "CPOL = 0, CPHA = 1\r\n"},
      {{"spi128", {"SPICheck1=1", "SPIOption2(0)=1", "SPIList1=#3"}},
       "mov SPCR, # 57h\t; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 187500 Baud, "
       "CPOL = 0, CPHA = 1\r\n"},
      {{"spislave", {"SPICheck1=1", "SPIOption3(0)=1"}},
       "\r\nmov SPCR, # 40h\t; Serielle Peripherie Schnittstelle (SPI) verwenden, CPOL = 0, CPHA = 0\r\n"},
      {{"eeprom", {"SOption1(1)=1", "SCheck3(0)=1", "SCheck3(1)=1"}},
       "orl WMCON, # 18h\t; Internes EEPROM zum Lesen und zum Schreiben verwenden.\r\n"},
      {{"t2m13", {"T2Check0=1", "T2Combo1=#13", "T2Check1=1"}},
       "mov T2CON, # 38h\t; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)\r\n"
       "mov T2MOD, # 2h\r\n"},
      {{"t2m10", {"T2Check0=1", "T2Combo1=#10"}}, "\r\nmov T2MOD, # 2h\r\nsetb TR2"},
      {{"t2m2", {"T2Check0=1", "T2Combo1=#2"}}, "\r\nmov T2MOD, # 1h\r\nsetb TR2"},
      {{"scon", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1"}},
       "mov SCON, # B0h\t; Modus 2, asynchron, 11 Bit, 375000 Baud, Multicontroller Kommunikation "
       "unterst\374tzen., Datenempfang freigeben\r\n"},
      {{"bank", {"SCombo1=#1"}}, "orl PSW, # 8h\t; Registerbank 1\r\n"},
      {{"reset", {"ICheck1(1)=1", "WCheck2(0)=1"}},
       "Timer 0 Interrupt:\r\n\torl WCON, #2\t; Watchdogtimer r\374cksetzen\r\n\t; Befehle . .\r\nreti\r\n"},
      {{"vektor", {"ICheck1(4)=1"}}, "SINT:\t; serieller Interrupt\r\n\tajmp Serieller Interrupt\r\n"},
  };
  // EXPECT instead of ASSERT lets the remaining examples run after a miss; the whole program is
  // printed with it, since the fragment alone would not show what was generated instead.
  for (const Fall& f : faelle) {
    const std::string text = generate(f.setup);
    EXPECT_NE(text.find(f.zeile), std::string::npos) << f.setup.name << "\n" << text;
  }
  // The SPI routine clears its request as the chip does: SPSR read, then SPDR.
  const std::string spi = generate({"spiint", {"SPICheck1=1", "SPICheck2=1"}});
  // One unbroken string fixes the order as well as the lines: acc is saved before SPSR overwrites
  // it, the flag is tested in that copy as acc.7, and pop acc comes after the SPDR read, which
  // also goes through acc.
  EXPECT_NE(spi.find("\tpush acc\r\n\tmov a, SPSR\t; SPI-Statusregister\r\n\tif bit acc.7 then\t; SPI-Ereignis\r\n"
                     "\t\tsetb SPI-Ereignis\r\n\tend if\r\n\tmov a, SPDR\t; SPIF Bit l\366schen\r\n\tpop acc\r\nreti"),
            std::string::npos);
  // SPIF is cleared by the two reads, so the routine must contain no write to SPSR.
  EXPECT_EQ(spi.find("mov SPSR"), std::string::npos);
  // Mode 1 writes neither T2CON nor T2MOD; the 89S53 never gets an EEPROM line.
  const std::string modus1 = generate({"t2m1", {"T2Check0=1"}});
  // T2Check0 alone is enough for mode 1. Auto-reload counting up is what the reset value 0 of both
  // registers already selects, so a write would be superfluous. The search also covers the
  // program's comments, so a mere mention of the register name fails too.
  EXPECT_EQ(modus1.find("T2CON"), std::string::npos);
  EXPECT_EQ(modus1.find("T2MOD"), std::string::npos);
  // The EEPROM box is ticked under the AT89S8252 before the choice goes back, so this checks that
  // the change of controller drops the tick. The watchdog stays off, which leaves the EEPROM
  // option as the reason a WMCON line could appear.
  EXPECT_EQ(generate({"s53", {"SOption1(1)=1", "SCheck3(0)=1", "SOption1(0)=1"}}).find("WMCON"), std::string::npos);
}

}  // namespace
}  // namespace tavrin::wizards::test
