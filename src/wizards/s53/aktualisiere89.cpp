// `Aktualisiere89`: the AT89S53/AT89S8252 program, section by section, every immediate
// operand written with a blank after "#".
#include <algorithm>

#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/generator8052.h"
#include "wizards/layer8052/timer2modi.h"
#include "wizards/s53/assistent89s53.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr int SeriellQuelle = 4, Timer2Quelle = 5;

// A label's caption (the check boxes and options have `titel`).
std::string beschriftung(const Label& l) { return ansi(l.caption()); }
bool usable(const std::string& rate) { return leadnum(rate) > 0; }

// The skeleton's notation ("mov TMOD, # 20h") with the jump of each vector entry
// indented by a tab.
Schreibweise schreibweise89() {
  Schreibweise s = Schreibweise::mitBlank();
  s.sprungEinzug = true;
  return s;
}

void WatchdogStart(Lauf& lauf, const WatchdogSeite& wd, bool at89s53) {
  if (wd.WCheck1->value() != 1) return;
  const int k = wd.periode();
  lauf.rumpf.leer().zeile("; Watchdog");
  lauf.rumpf.zeile(lauf.schreibweise.laden(watchdogRegister(at89s53), hex(k * 32 + 1) + "h"),
                   "\t; Watchdog Timer starten, Watchdog Timeout ", titel(wd.WOption1(k)));
}

// The serial port with its receive and send baud generators; the reloads go back into
// T1Text2 and T2Text4/T2Text5. The multiprocessor bit counts only while its box is
// enabled, and mode 2 carries the notes too.
void SeriellerPort89(Lauf& lauf, Seriell52Seite& s, TimerSeiten& timer, Timer2Seite& timer2) {
  if (s.UCheck1->value() != 1) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Serieller Port");
  const int smod = s.UCheck4->value();
  float scon = 0;
  std::string notes;
  if (angehakt(s.UCheck2) && s.UCheck2->enabled()) {
    scon = 32;
    notes = ", " + titel(s.UCheck2);
  }
  if (angehakt(s.UCheck3)) {
    scon += 16;
    notes += ", " + titel(s.UCheck3);
  }

  const Schreibweise& sw = lauf.schreibweise;
  auto timer1Block = [&](const std::string& rate) { Timer1Baudblock(lauf, number(rate), smod, timer); };
  auto timer2Block = [&](double baud, std::string_view t2con, std::string_view kommentar) {
    const Timer2Reload r = Timer2Baudreload(lauf.fosc, baud);
    const int64_t low = r.rcap2 % 256, high = r.rcap2 / 256;
    p.zeile(sw.laden("RCAP2L", hex(low) + "h"), "\t; Reloadwerte f\374r");
    p.zeile(sw.laden("RCAP2H", hex(high) + "h"), "\t; ", sig7(r.rate), " Baud");
    p.zeile(sw.laden("T2CON", t2con), "\t; Timer 2 als Baudratengenerator", kommentar, ", Timer 2 Run");
    timer2.T2Text4->setText(qtext(hex(low)));
    timer2.T2Text5->setText(qtext(hex(high)));
  };

  const int modus = s.modus();
  if (modus == 0) {
    p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
  } else if (modus == 2) {
    p.zeile(sw.laden("SCON", hex(double(scon) + 128) + "h"), "\t; ", titel(s.UOption1(2)), notes);
  } else if (modus == 1 || modus == 3) {
    p.zeile(sw.laden("SCON", hex(double(scon) + (modus == 1 ? 64 : 192)) + "h"), "\t; ", titel(s.UOption1(modus)),
            notes);
    const std::string empfang = ansi(s.UCombo3->text()), senden = ansi(s.UCombo4->text());
    const bool r2 = s.empfang() == 1, s2 = s.senden() == 1;
    if (!r2 && !s2) {
      if (usable(empfang)) timer1Block(empfang);
    } else if (!r2 && s2) {
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 1 erzeugen.");
        timer1Block(empfang);
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 2 erzeugen:");
        timer2Block(number(senden), "14h", " f\374r Senden");
      }
    } else if (r2 && !s2) {
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 2 erzeugen:");
        timer2Block(leadnum(empfang), "24h", " f\374r Empfang");
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 1 erzeugen:");
        timer1Block(senden);
      }
    } else if (usable(empfang)) {
      timer2Block(number(empfang), "34h", "");
    }
  }
  if (s.UCheck4->enabled() && s.UCheck4->visible() && s.UCheck4->value() == 1) Verdopplungszeile(lauf);
}

void SpiStart(Lauf& lauf, const SpiSeite89& spi) {
  if (!angehakt(spi.SPICheck1)) return;
  int spcr = 0x40;
  std::string note = "; " + titel(spi.SPICheck1) + ", ";
  if (angehakt(spi.SPICheck2)) {
    spcr += 0x80;
    note += titel(spi.SPICheck2) + ", ";
  }
  if (spi.SPIOption1(0).value()) {
    spcr += 0x20;
    note += "#Bit-Reihenfolge: Bit 0 (LSB) zuerst, ";
  }
  if (spi.SPIOption2(0).value()) {
    spcr += 0x10 + std::max(0, spi.SPIList1->listIndex());
    note += "Master-Modus bei " + ansi(spi.SPIList1->text()) + ", ";
  }
  static constexpr int Bits[4] = {0x00, 0x08, 0x04, 0x0C};
  static constexpr const char* Namen[4] = {"CPOL = 0, CPHA = 0", "CPOL = 1, CPHA = 0", "CPOL = 0, CPHA = 1",
                                           "CPOL = 1, CPHA = 1"};
  const int form = spi.signalform();
  spcr += Bits[form];
  note += Namen[form];
  lauf.rumpf.leer().zeile(lauf.schreibweise.laden("SPCR", hex(spcr) + "h"), "\t", note);
}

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
  if (wmcon != 0)
    lauf.rumpf.zeile(lauf.schreibweise.oder("WMCON", hex(wmcon) + "h"), "\t; ", note, beschriftung(w.SLabel7(1)));
}

void Hauptprogramm89(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& s, const SpiSeite89& spi) {
  Programmtext& p = lauf.rumpf;
  if (!interrupts.benutzt(SeriellQuelle)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  const bool port = angehakt(s.UCheck1), spiEreignis = angehakt(spi.SPICheck2);
  p.leer().zeile("loop\t; Routine f\374r seriellen Empfang");
  auto block = [&](const char* bit, const char* routine) {
    p.zeile("\tif bit ", bit, " then").zeile("\t\tclr ", bit).zeile("\t\t", routine).zeile("\tend if");
  };
  if (port) block("Empfang", "Serielle Daten auswerten");
  if (spiEreignis) block("SPI-Ereignis", "SPI-Ereignis auswerten");
  p.zeile("end loop").zeile("; * * * Hauptprogramm Ende * * *");
  // `Unterprogramme`
  if (port) {
    p.leer().zeile("Serielle Daten auswerten:").zeile("\tmov a, SBUF").zeile("\t; weitere Befehle").zeile("ret");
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
  if (!deklarationen.empty()) lauf.deklarationen = deklarationen + "\r\n";
}

// The Timer 2 routine tells its requests apart by the mode's sources.
void Timer2Routine89(Lauf& lauf, const Timer2Seite& t) {
  Programmtext& p = lauf.rumpf;
  const bool t2ex = angehakt(t.T2Check1);
  const int modus = t.T2Combo1->listIndex();
  bool ueberlauf = false, trigger = t2ex;
  if (t.inEigenerVerwendung() && modus >= 0 && modus < static_cast<int>(t.vorgaben.modi.size())) {
    const Timer2Modus& m = t.vorgaben.modi[size_t(modus)];
    ueberlauf = m.ueberlaufQuelle;
    trigger = m.triggerQuelle || (m.t2exBit && t2ex);
  }
  if (ueberlauf && trigger) {
    p.zeile("\tjbc TF2, Timer 2 \334berlauf").zeile("\tjbc EXF2, T2EX Trigger").zeile("reti");
    p.zeile("Timer 2 \334berlauf:").zeile("\t; Befehle . .").zeile("reti");
    p.zeile("T2EX Trigger:").zeile("\t; Befehle . .").zeile("reti");
    return;
  }
  p.zeile("\t; Befehle . .");
  if (ueberlauf) p.zeile("\tclr TF2");
  if (trigger) p.zeile("\tclr EXF2");
  p.zeile("reti");
}

// The timer routines restart the watchdog first when asked to; the serial routine
// also serves the SPI.
bool EigeneRoutine89(Lauf& lauf, int zeile, const Assistent89S53& w) {
  Programmtext& p = lauf.rumpf;
  const int watchdogBox = zeile == 1 ? 0 : zeile == 3 ? 1 : zeile == Timer2Quelle ? 2 : -1;
  if (zeile == SeriellQuelle) {
    p.leer();
    SeriellRoutine89(lauf, w.seriell, w.spi);
    return true;
  }
  if (watchdogBox < 0) return false;
  p.leer().zeile(w.interrupts.form.zeilen[size_t(zeile)].quelle.routine, ":");
  if (angehakt(&w.watchdog.WCheck2(watchdogBox))) WatchdogZeile(p, w.at89s53());
  if (zeile == Timer2Quelle) Timer2Routine89(lauf, w.timer2);
  else p.zeile("\t; Befehle . .").zeile("reti");
  return true;
}

}  // namespace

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
  SeriellerPort89(lauf, seriell, timer, timer2);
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
