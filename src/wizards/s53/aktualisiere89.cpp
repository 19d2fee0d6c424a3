// `Aktualisiere89`: the AT89S53/AT89S8252 program, section by section, every immediate
// operand written with a blank after "#".
#include <algorithm>

#include "wizards/atmel/abschnitte.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/generator8052.h"
#include "wizards/s53/assistent89s53.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Row numbers in the interrupt table, counted from 0. Rows 1 and 3 are Timer 0 and Timer 1, see
// EigeneRoutine89.
constexpr int SeriellQuelle = 4, Timer2Quelle = 5;

// A label's caption (the check boxes and options have `titel`).
std::string beschriftung(const Label& l) { return ansi(l.caption()); }

// The skeleton's notation ("mov TMOD, # 20h") with the jump of each vector entry
// indented by a tab.
Schreibweise schreibweise89() {
  Schreibweise s = Schreibweise::mitBlank();
  s.sprungEinzug = true;
  return s;
}

// Writes the line that starts the watchdog, or nothing when the box is not ticked. The period
// index goes into the top three bits and bit 0 switches the watchdog on: index 3 gives 3 x 32 + 1
// = 97, that is 61h. An index above 7 would no longer fit in the byte.
void WatchdogStart(Lauf& lauf, const WatchdogSeite& wd, bool at89s53) {
  if (wd.WCheck1->value() != 1) return;
  const int k = wd.periode();
  lauf.rumpf.leer().zeile("; Watchdog");
  lauf.rumpf.zeile(lauf.schreibweise.laden(watchdogRegister(at89s53), hex(k * 32 + 1) + "h"),
                   "\t; Watchdog Timer starten, Watchdog Timeout ", titel(wd.WOption1(k)));
}

void SpiStart(Lauf& lauf, const SpiSeite89& spi) {
  if (!angehakt(spi.SPICheck1)) return;
  // Bit 6 enables the SPI and 80h adds its interrupt, so both together give C0h before SpcrModus
  // deals with the mode. The note grows in step with the value, so a new bit needs its text at the
  // same place.
  int spcr = 0x40;
  std::string note = "; " + titel(spi.SPICheck1) + ", ";
  if (angehakt(spi.SPICheck2)) {
    spcr += 0x80;
    note += titel(spi.SPICheck2) + ", ";
  }
  SpcrModus(spi.SPIOption1(0), spi.SPIOption2(0), *spi.SPIList1, spi.signalform(), spcr, note);
  lauf.rumpf.leer().zeile(lauf.schreibweise.laden("SPCR", hex(spcr) + "h"), "\t", note);
}

// Builds the EEPROM access line, for the AT89S8252 only. Reading alone gives 08h, reading and
// writing 18h; the write box is looked at only when reading is ticked, so 10h alone cannot occur.
// With neither, no line is written.
void EepromZeile(Lauf& lauf, const Assistent89S53& w) {
  if (w.at89s53()) return;
  int wmcon = 0;
  std::string note = beschriftung(w.SLabel7(0)) + " ";
  if (angehakt(&w.SCheck3(0))) {
    wmcon = 0x08;
    note += titel(&w.SCheck3(0)) + " ";
    if (angehakt(&w.SCheck3(1))) {
      wmcon = 0x18;
      note += titel(&w.SCheck3(1)) + " ";
    }
  }
  // An OR instead of a load keeps the other bits of WMCON as the earlier start lines left them.
  if (wmcon != 0)
    lauf.rumpf.zeile(lauf.schreibweise.oder("WMCON", hex(wmcon) + "h"), "\t; ", note, beschriftung(w.SLabel7(1)));
}

// Without the serial interrupt the program simply ends. Otherwise the main loop polls the bits
// that SeriellRoutine89 sets, so the names "Empfang", "Sendebusy" and "SPI-Ereignis" must be
// spelled alike in both functions and in the declarations.
void Hauptprogramm89(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& s, const SpiSeite89& spi) {
  Programmtext& p = lauf.rumpf;
  if (!interrupts.benutzt(SeriellQuelle)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  const bool port = angehakt(s.UCheck1), spiEreignis = angehakt(spi.SPICheck2);
  p.leer();
  if (port) SenderFrei(p, "Sendebusy");
  p.zeile("loop\t; Routine f\374r seriellen Empfang");
  // The generated block clears the bit before it calls the routine. An event that arrives while
  // the routine runs sets the bit again and is handled on the next pass; clearing afterwards would
  // lose it.
  auto block = [&](const char* bit, const char* routine) {
    p.zeile("\tif bit ", bit, " then").zeile("\t\tclr ", bit).zeile("\t\t", routine).zeile("\tend if");
  };
  if (port) block("Empfang", "Serielle Daten auswerten");
  if (spiEreignis) block("SPI-Ereignis", "SPI-Ereignis auswerten");
  p.zeile("end loop").zeile("; * * * Hauptprogramm Ende * * *");
  // `Unterprogramme`
  if (port) {
    p.leer().zeile("Serielle Daten auswerten:").zeile("\tmov a, SBUF").zeile("\t; weitere Befehle").zeile("ret");
    // The jump leads back to itself until the interrupt routine clears Sendebusy on TI, so a new
    // byte reaches SBUF only after the previous one has gone out.
    p.leer().zeile("Sende:\t; Sendewert in a").zeile("\tjb Sendebusy, hier\t; auf Sendefreigabe warten");
    p.zeile("\tmov SBUF, a").zeile("\tsetb Sendebusy").zeile("ret");
  }
  if (spiEreignis) p.leer().zeile("SPI-Ereignis auswerten:").zeile("\t; Befehle . .").zeile("ret");
}

// The serial routine serves the port and the SPI; SPIF is cleared by reading SPSR and
// then SPDR, with the accumulator saved around it.
void SeriellRoutine89(Lauf& lauf, const Seriell52Seite& s, const SpiSeite89& spi) {
  Programmtext& p = lauf.rumpf;
  const bool port = angehakt(s.UCheck1), spiEreignis = angehakt(spi.SPICheck2);
  p.zeile("Serieller Interrupt:").zeile("\t; Herkunft ermitteln");
  std::string deklarationen;
  if (port) {
    p.zeile("\tif bit TI then\t; Senden").zeile("\t\tclr TI").zeile("\t\tclr Sendebusy");
    // With the SPI on the same vector, a clear TI no longer proves that RI caused the interrupt,
    // so RI gets its own test. Without the SPI a plain else is enough: if both flags are set, RI
    // stays pending and the interrupt is entered again.
    if (spiEreignis) p.zeile("\tend if").zeile("\tif bit RI then\t; Empfangen");
    else p.zeile("\telse\t; Empfangen");
    p.zeile("\t\tclr RI").zeile("\t\tsetb Empfang").zeile("\tend if");
    deklarationen = "#Bit Empfang, Sendebusy";
  }
  if (spiEreignis) {
    p.zeile("\tpush acc");
    p.zeile("\tmov a, SPSR\t; SPI-Statusregister");
    p.zeile("\tif bit acc.7 then\t; SPI-Ereignis").zeile("\t\tsetb SPI-Ereignis").zeile("\tend if");
    p.zeile("\tmov a, SPDR\t; SPIF Bit l\366schen");
    p.zeile("\tpop acc");
    deklarationen += deklarationen.empty() ? "#Bit SPI-Ereignis" : ", SPI-Ereignis";
  }
  p.zeile("reti");
  // Declares only the bits the routine uses; port and SPI together give "#Bit Empfang, Sendebusy,
  // SPI-Ereignis". With neither, the declarations stay untouched.
  if (!deklarationen.empty()) lauf.deklarationen = deklarationen + "\r\n";
}

// The timer routines restart the watchdog first when asked to; the serial routine
// also serves the SPI.
bool EigeneRoutine89(Lauf& lauf, int zeile, const Assistent89S53& w) {
  Programmtext& p = lauf.rumpf;
  // Maps the table row to its watchdog box: 1 to 0, 3 to 1, 5 to 2, and the rest to -1. The serial
  // row also yields -1, so it has to be handled before the test that returns false, which reports
  // that no routine was written here.
  const int watchdogBox = zeile == 1 ? 0 : zeile == 3 ? 1 : zeile == Timer2Quelle ? 2 : -1;
  if (zeile == SeriellQuelle) {
    p.leer();
    SeriellRoutine89(lauf, w.seriell, w.spi);
    return true;
  }
  if (watchdogBox < 0) return false;
  const bool watchdog = angehakt(&w.watchdog.WCheck2(watchdogBox));
  if (zeile == Timer2Quelle) {
    // Timer2Routine writes the frame of the routine itself, so the watchdog line is passed in as a
    // callback instead of being written beforehand.
    Timer2Routine(lauf, w.timer2, [&](Programmtext& t) {
      if (watchdog) WatchdogZeile(t, w.at89s53());
    });
    return true;
  }
  p.leer().zeile(w.interrupts.form.zeilen[size_t(zeile)].quelle.routine, ":");
  if (watchdog) WatchdogZeile(p, w.at89s53());
  p.zeile("\t; Befehle . .").zeile("reti");
  return true;
}

}  // namespace

// Each step appends to the same Lauf, so the order of the calls is the order of the program.
// WatchdogStart has to precede EepromZeile, which only ORs its bits in, and the initialisation has
// to precede the main program. The text is taken last because the serial routine fills in the bit
// declarations only while the interrupt routines are written.
std::string Assistent89S53::erzeugeProgramm() {
  Lauf lauf(schreibweise89());
  Takt(lauf, system);
  Programmkopf(lauf, system, at89s53() ? "89S53" : "89S8252");
  LcallZeile(lauf, system);
  Vektortabelle(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Systemzeilen52(lauf, system);
  WatchdogStart(lauf, watchdog, at89s53());
  Optionstitel52(lauf, seriell);
  SeriellerPort52(lauf, seriell, timer, timer2, {.sm2NurFreigegeben = true, .notizenImModus2 = true});
  SpiStart(lauf, spi);
  Timerzeilen52(lauf, timer);
  Timer2Abschnitt(lauf, timer2, interrupts, seriell);
  Interruptfreigaben(lauf, interrupts);
  EepromZeile(lauf, *this);
  Hauptprogramm89(lauf, interrupts, seriell, spi);
  Interruptroutinen(lauf, interrupts, [this](Lauf& l, int zeile) { return EigeneRoutine89(l, zeile, *this); });
  return lauf.text();
}

}  // namespace tavrin::wizards
