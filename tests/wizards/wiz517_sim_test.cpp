// A C517 program with most pages set, run in the simulator's C517 model to the start of
// its main loop: the special function registers hold what the page settings mean for
// the chip, worked out here from the settings rather than read from the program text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "golden_programs.h"
#include "simulator.h"
#include "wizards/c517/assistent517.h"

namespace tavrin::wizards::test {
namespace {

// The address of the first instruction at or after source line `zeile`.
int adresseAb(const asm51::Assembler& a, size_t zeile) {
  for (size_t i = zeile; i < a.Codezeile.size(); ++i) {
    int adresse = -1;
    if (!asm51::test::codeBytes(a.Codezeile[i], &adresse).empty() && adresse >= 0) return adresse;
  }
  return -1;
}

// The address where the main loop begins, after the whole initialisation.
int hauptschleife(const asm51::Assembler& a, const std::string& programm) {
  const size_t schleife = programm.find("\r\nloop\t");
  if (schleife == std::string::npos) return -1;
  size_t zeile = 1;
  for (size_t i = 0; i < schleife; ++i) zeile += programm[i] == '\n';
  return adresseAb(a, zeile);
}

// The SFR bytes 80h..FFh after running to `halt`.
std::map<int, int> sfrNachLauf(const std::string& hex, int halt, std::string& ausgabe) {
  char befehle[64];
  std::snprintf(befehle, sizeof befehle, "break 0x%04x\nrun\ndump sfr 0x80 0xff\n", unsigned(halt));
  ausgabe = simuliere("C517", hex, befehle);
  return registerWerte(ausgabe);
}

// The reload of a 10-bit baud-rate generator whose rate fosc / (teiler * (1024 - reload))
// comes nearest the wanted rate.
int reload10(double fosc, double teiler, double baud) { return 1024 - int(std::lround(fosc / (teiler * baud))); }

TEST(Assistent517Simulator, RegistersHoldWhatThePagesSet) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const double fosc = 24e6;  // the window's start clock; above 16 MHz the A/D clock is reduced
  const std::string programm = generateProgram<Assistent517>(
      {"sim",
       {// Port 0: mode 1, reception, doubled rate from its own generator at 9600 Bd.
        "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCheck4=1", "UOption3=1", "UCombo1=9600",
        // Port 1: mode B (8 bits), reception, 19200 Bd.
        "U1Check0=1", "U2Option2=1", "U1Check2=1", "U1Combo1=19200",
        // Timer 0: mode 2, gated, reload 38h, running; Timer 1: mode 2, reload C0h, running.
        "T0Check1=1", "T0Combo1=#2", "T0Text2=38", "T0Check2=1", "T1Check0=1", "T1Combo1=#2", "T1Text2=C0",
        "T1Check2=1",
        // Compare timer: prescaler 16 (the fourth entry), reload FB50h.
        "CTCheck1=1", "CTCombo1=#3", "CTText1=50", "CTText2=FB",
        // CC1 compare at 1234h, CC3 capture on a rising edge (before Timer 2: a
        // compare function empties the reload boxes).
        "CCCombo1(1)=#2", "CCText1(2)=12", "CCText1(3)=34", "CCCombo1(3)=#1",
        // Timer 2: autoreload from CRC = FF38h, clock fosc/96.
        "T2Combo1=#2", "T2Combo2=#3", "T2Text4=38", "T2Text5=FF",
        // A/D: continuous, external start, input 9.
        "ADCheck0=1", "ADCheck1=1", "ADCheck2=1", "ADList1=#9",
        // Interrupts: all on; INT0 on its falling edge, Timer 0, serial port 0, A/D,
        // IEX2 on its rising edge, IEX4, serial port 1, compare timer; Timer 0 at
        // level 1, Timer 1's group at level 3, serial port 1's group at level 2.
        "ICheck1(0)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(7)=1", "ICheck1(9)=1", "ICheck1(20)=1",
        "ICheck1(12)=1", "ICheck1(15)=1", "ICheck1(17)=1", "IPSlider(1)=1", "IPSlider(3)=3", "IPSlider(12)=2"}});

  asm51::test::TestHost host;
  asm51::Assembler a(host);
  ASSERT_EQ(host.run(a, programm), asm51::RunResult::Complete);
  ASSERT_EQ(a.FehlerNr, 0);
  const int halt = hauptschleife(a, programm);
  ASSERT_GT(halt, 0) << programm;
  std::string ausgabe;
  const std::map<int, int> sfr = sfrNachLauf(intelHex(a), halt, ausgabe);
  ASSERT_EQ(sfr.size(), 128u) << ausgabe;
  const int pc = [&] {
    const size_t stop = ausgabe.find("Stop at 0x");
    if (stop == std::string::npos || !std::isxdigit(static_cast<unsigned char>(ausgabe[stop + 10]))) return -1;
    return std::stoi(ausgabe.substr(stop + 10), nullptr, 16);
  }();
  ASSERT_EQ(pc, halt) << ausgabe;

  const int s0rel = reload10(2 * fosc, 64, 9600), s1rel = reload10(fosc, 32, 19200);
  struct Erwartung {
    const char* name;
    int adresse, maske, wert;
  };
  const Erwartung erwartet[] = {
      {"S0CON: SM1, REN0", 0x98, 0xFF, 0x50},
      {"PCON: SMOD", 0x87, 0x80, 0x80},
      {"S0RELL", 0xAA, 0xFF, s0rel & 0xFF},
      {"S0RELH", 0xBA, 0x03, s0rel >> 8},
      {"S1CON: mode B, REN1", 0x9B, 0xFF, 0x90},
      {"S1RELL", 0x9D, 0xFF, s1rel & 0xFF},
      {"S1RELH", 0xBB, 0x03, s1rel >> 8},
      {"TMOD: T1 mode 2, T0 gate and mode 2", 0x89, 0xFF, 0x2A},
      {"TH0", 0x8C, 0xFF, 0x38},
      {"TH1", 0x8D, 0xFF, 0xC0},
      {"TCON: TR1, TR0, IT0", 0x88, 0x55, 0x51},
      // T2PS for /24, T2PS1 (CTCON.7) for /48: /96 takes both.
      {"T2CON: T2PS, I2FR, reload on overflow, fosc timer", 0xC8, 0xFF, 0x80 | 0x20 | 0x10 | 0x01},
      {"CTCON: T2PS1, prescaler fosc/16", 0xE1, 0x87, 0x83},
      {"CRCL", 0xCA, 0xFF, 0x38},
      {"CRCH", 0xCB, 0xFF, 0xFF},
      {"CTRELL", 0xDE, 0xFF, 0x50},
      {"CTRELH", 0xDF, 0xFF, 0xFB},
      {"CCEN: CC1 compare, CC3 capture on rising edge", 0xC1, 0xFF, (2 << 2) | (1 << 6)},
      {"CCL1", 0xC2, 0xFF, 0x34},
      {"CCH1", 0xC3, 0xFF, 0x12},
      {"ADCON0: BD, ADEX, ADM (CLK off)", 0xD8, 0xE8, 0xA8},
      {"ADCON1: ADCL, input 9", 0xDC, 0x8F, 0x89},
      {"IEN0: EAL, ES0, ET0, EX0 (watchdog off)", 0xA8, 0xFF, 0x93},
      {"IEN1: EX4, EX2, EADC (SWDT, EXEN2 off)", 0xB8, 0xFF, 0x0B},
      {"IEN2: ECT, ES1", 0x9A, 0x3D, 0x09},
      {"IP0: groups 1 and 3", 0xA9, 0x3F, 0x0A},
      {"IP1: groups 0 and 3", 0xB9, 0x3F, 0x09},
  };
  for (const Erwartung& e : erwartet)
    EXPECT_EQ(sfr.at(e.adresse) & e.maske, e.wert) << e.name << " at " << std::hex << e.adresse;
}

// The bit variable `name` of the assembled program: its byte and bit in internal RAM.
std::pair<int, int> bitvariable(const asm51::Assembler& a, const std::string& name) {
  for (size_t i = 0; i < a.SymbolListe.size(); ++i)
    if (const auto& s = a.SymbolListe[i]; s[0] == name && s[1] == "BIT") {
      const int adresse = std::stoi(s[2], nullptr, 16);
      return {0x20 + adresse / 8, adresse % 8};
    }
  ADD_FAILURE() << "keine Bit-Variable " << name;
  return {0, 0};
}

// Power-on with RAM full of FFh and the reset flags of IP0 set as the chip leaves them:
// at the main loop both reset sources are reported as they were, and both senders are
// free (a busy bit left set would make "Sende" wait for ever).
TEST(Assistent517Simulator, ResetFlagsAndSendersAtPowerOn) {
  if (!simulatorDa()) GTEST_SKIP() << "s51 fehlt";
  const std::string programm = generateProgram<Assistent517>(
      {"reset", {"SCheck3=1", "SCheck4=1", "ICheck1(7)=1", "ICheck1(15)=1"}});
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  ASSERT_EQ(host.run(a, programm), asm51::RunResult::Complete);
  ASSERT_EQ(a.FehlerNr, 0);
  const int halt = hauptschleife(a, programm);
  ASSERT_GT(halt, 0) << programm;
  const auto wd = bitvariable(a, "Watchdog Reset"), owd = bitvariable(a, "Oszillator Watchdog Reset");
  const auto busy0 = bitvariable(a, "Sendebusy 0"), busy1 = bitvariable(a, "Sendebusy 1");
  for (int ip0 : {0x00, 0x40, 0x80, 0xC0}) {
    char befehle[160];
    std::snprintf(befehle, sizeof befehle,
                  "fill iram 0 0xff 0xff\nset memory sfr 0xa9 0x%02x\nbreak 0x%04x\nrun\ndump iram 0x20 0x2f\n",
                  unsigned(ip0), unsigned(halt));
    const std::string ausgabe = simuliere("C517", intelHex(a), befehle);
    std::map<int, int> ram;
    // The echo of the IP0 setting is a row too: keep the bit area only.
    for (const auto& [adr, wert] : registerWerte(ausgabe))
      if (adr >= 0x20 && adr < 0x30) ram[adr] = wert;
    ASSERT_EQ(ram.size(), 16u) << ausgabe;
    auto bit = [&](std::pair<int, int> b) { return (ram[b.first] >> b.second) & 1; };
    SCOPED_TRACE(ip0);
    EXPECT_EQ(bit(wd), (ip0 >> 6) & 1);
    EXPECT_EQ(bit(owd), (ip0 >> 7) & 1);
    EXPECT_EQ(bit(busy0), 0);
    EXPECT_EQ(bit(busy1), 0);
  }
}

}  // namespace
}  // namespace tavrin::wizards::test
