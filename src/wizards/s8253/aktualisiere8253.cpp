// `Aktualisiere8253`, the AT89S8253 generator: the timebase first, then the head, the
// vector table and the sections in the assignment notation of the Atmel layer.
#include "runtime/numtext.h"
#include "wizards/atmel/abschnitte.h"
#include "wizards/framework/bits8051.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/generator8052.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Generates the AT89S8253 program from the wizard's controls. `erzeugeProgramm` hands one
// `AtmelLauf` through all steps; the sections here append to its `rumpf`, so the order of the
// calls is the order of the program text. The effective clock `lauf.fosc` has to be set before the
// serial section computes its rates. Generating also writes back to the pages: the serial section
// renews two mode captions and the Timer 2 reload fields.
constexpr int Timer2Quelle = 9;

// ---- system initialisation

void Systemzeilen(AtmelLauf& lauf, Assistent8253& w) {
  Programmtext& p = lauf.rumpf;
  const SystemSeite& s = w.system;
  // Bit 1 is the power-down exit, bit 0 switches ALE off; both ticked give 3. With neither ticked
  // the register isn't written, otherwise the two comment lines state both settings.
  const int a = 2 * w.ACkIntel->value() + w.SCkALE->value();
  if (a != 0) {
    p.zeile("AUXR = #", dec(a));
    p.zeile("\t; Intel Power Down Exit ist ", angehakt(w.ACkIntel) ? "" : "nicht ", "gew\344hlt.");
    p.zeile("\t; ALE-Signal ist ", angehakt(w.SCkALE) ? "aus" : "ein", "geschaltet.");
  }
  // `inc` sets the X2 bit only if bit 0 is clear beforehand. Executed a second time it would
  // switch the doubling off again.
  if (angehakt(w.SCkX2)) p.zeile("inc CLKREG\t; X2-Modus = Taktverdoppelung aktiviert");
  RamLoeschenNachPowerOn(lauf, s, "POF");
  Stack(lauf, s);
  Registerbank(lauf, s);
  if (!lauf.teilerinit.empty()) p.zeile(lauf.teilerinit);
  // Reading adds 8 and writing 16, so both together give 18h. `orl` keeps the other bits of EECON.
  const int e = 8 * w.SCheck3(0).value() + 16 * w.SCheck3(1).value();
  if (e != 0)
    p.zeile("orl EECON, #", hex(e), "h\t; Internes EEPROM zum Lesen ", angehakt(&w.SCheck3(1)) ? "und Schreiben " : "",
            "verwenden");
}

// ---- serial port, PCON and slave address

// PCON (doubling, frame error) and the slave address SADDR/SADEN.
void PconUndAdresse(Programmtext& p, const SeriellAtmel& s) {
  // A box that is ticked but disabled counts as 0, so a setting that doesn't apply to the current
  // mode stays out of PCON. Both bits together give 80h + 40h = C0h.
  const int pcon = (s.UCheck4->enabled() ? bits8051::SMOD * s.UCheck4->value() : 0) +
                   (s.extras->UCkFrameError->enabled() ? bits8051::SMOD0 * s.extras->UCkFrameError->value() : 0);
  if (pcon != 0)
    p.zeile("orl PCON, #", hex(pcon), "h\t; ",
            pcon == bits8051::SMOD0 ? "Frame Error Erkennung"
            : pcon == bits8051::SMOD  ? "Baudratenverdoppelung"
                          : "Baudratenverdoppelung, Frame Error Erkennung");
  const std::string saddr = feldtext(&s.extras->UAdresse(0)), saden = feldtext(&s.extras->UAdresse(1));
  // Encodes which fields are not 0: 1 for SADDR alone, 2 for SADEN alone, 3 for both on one line.
  // A field of 0 produces no assignment.
  const int a = (hexval(saddr) != 0 ? 1 : 0) + (hexval(saden) != 0 ? 2 : 0);
  if (a == 1) p.zeile("SADDR = #", saddr, "h");
  else if (a == 2) p.zeile("SADEN = #", saden, "h");
  else if (a == 3) p.zeile("SADDR = #", saddr, "h: SADEN = #", saden, "h");
}

void SeriellerPort(AtmelLauf& lauf, Assistent8253& w) {
  SeriellAtmel& s = w.seriell;
  const int smod = s.UCheck4->value();
  // The captions are renewed even with the port off, and before the SCON line, whose comment
  // quotes them. At 24 MHz mode 0 shows 2000000 Baud, and mode 2 shows 375000, or 750000 with
  // doubling.
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig7(lauf.fosc / 12.0f) + " Baud"));
  s.UOption1(2).setCaption(
      qtext("Modus 2, asynchron, 11 Bit, " + sig15(double(1 << smod) * double(lauf.fosc) / 64.0) + " Baud"));
  Programmtext& p = lauf.rumpf;
  if (s.UCheck1->value() == 1) {
    p.leer().zeile("; Serieller Port");
    // SCON: SM2 and REN here, the mode bits once below.
    int scon = 0;
    std::string nachsatz;
    if (s.UCheck2->enabled() && angehakt(s.UCheck2)) {
      scon += bits8051::SM2;
      nachsatz += ", " + titel(s.UCheck2);
    }
    if (angehakt(s.UCheck3)) {
      scon += bits8051::REN;
      nachsatz += ", " + titel(s.UCheck3);
    }
    const int modus = s.modus();
    // Mode 0 needs no SCON assignment, because both mode bits are 0 after reset; `scon` and
    // `nachsatz` go unused here.
    if (modus == 0) {
      p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
    } else if (modus == 2) {
      p.zeile("SCON = #", hex(scon + bits8051::SM0), "h\t; ", titel(s.UOption1(2)), nachsatz);
    } else if (modus == 1 || modus == 3) {
      // The SCON line is closed by the first line end of the first block written.
      p.anhaengen("SCON = #" + hex(scon + (modus == 1 ? bits8051::SM1 : bits8051::SM0 | bits8051::SM1)) + "h\t; " + titel(s.UOption1(modus)) + nachsatz);
      // Records whether some block has already ended the open SCON line.
      bool block = false;
      // A rate that isn't positive drops the whole block. Otherwise the first line end closes the
      // SCON line and a second one leaves a blank line before the title.
      auto anfang = [&](double b, int zeilenenden, const char* titel) {
        if (!(b > 0)) return false;
        for (int i = 0; i < zeilenenden; ++i) p.anhaengen("\r\n");
        if (titel) p.zeile(titel);
        block = true;
        return true;
      };
      auto timer1 = [&](const ComboBox* rate, int zeilenenden, const char* titel) {
        const double b = ohneUeberlauf(leadnum, ansi(rate->text()));
        if (anfang(b, zeilenenden, titel)) Timer1Baudblock(lauf, b, smod, w.timer);
      };
      auto timer2 = [&](const ComboBox* rate, int zeilenenden, const char* titel, const char* t2con) {
        const double b = ohneUeberlauf(leadnum, ansi(rate->text()));
        if (!anfang(b, zeilenenden, titel)) return;
        // Clamped at 65535: a rate of fosc/16 or more gets the fastest reload.
        const Timer2Reload r = Timer2Baudreload(lauf.fosc, b);
        // Low byte first, then high byte: 65500 is FFDCh, so RCAP2L gets DCh and RCAP2H gets FFh.
        p.zeile("RCAP2L = #", hex(int64_t(r.rcap2 % 256)), "h\t; Reloadwerte f\374r");
        p.zeile("RCAP2H = #", hex(int64_t(r.rcap2 / 256)), "h\t; ", sig7(r.rate), " Baud");
        p.zeile(t2con);
        // Shows the computed reload on the Timer 2 page. This happens before `Timer2Abschnitt`
        // runs later in the same pass.
        w.timer2.T2Text4->setText(qtext(hex(int64_t(r.rcap2 % 256))));
        w.timer2.T2Text5->setText(qtext(hex(int64_t(r.rcap2 / 256))));
      };
      // 0 stands for Timer 1 and 1 for Timer 2. If both directions use the same timer, the receive
      // rate in `UCombo3` counts for both. The T2CON values combine TR2 (4) with TCLK (10h) and
      // RCLK (20h), so 34h clocks both directions.
      const int empfang = s.empfang(), senden = s.senden();
      if (empfang == 0 && senden == 0) {
        timer1(s.UCombo3, 1, nullptr);
      } else if (empfang == 0 && senden == 1) {
        timer1(s.UCombo3, 2, "; Baudrate f\374r Empfang mit Timer 1 erzeugen.");
        timer2(s.UCombo4, 1, "; Baudrate f\374r Senden mit Timer 2 erzeugen:",
               "T2CON = #14h\t; Timer 2 als Baudratengenerator f\374r Senden, Timer 2 Run");
      } else if (empfang == 1 && senden == 0) {
        timer2(s.UCombo3, 2, "; Baudrate f\374r Empfang mit Timer 2 erzeugen:",
               "T2CON = #24h\t; Timer 2 als Baudratengenerator f\374r Empfang, Timer 2 Run");
        timer1(s.UCombo4, 1, "; Baudrate f\374r Senden mit Timer 1 erzeugen:");
      } else {
        timer2(s.UCombo3, 1, nullptr, "T2CON = #34h\t; Timer 2 als Baudratengenerator, Timer 2 Run");
      }
      // Without a valid rate no block was written, so the SCON line is ended here; otherwise the
      // next section would run into its comment.
      if (!block) p.anhaengen("\r\n");
    }
  }
  PconUndAdresse(p, s);
}

// ---- watchdog

void Watchdogzeilen(AtmelLauf& lauf, const WatchdogSeite8253& s) {
  const int p = s.periode();
  const bool hardware = angehakt(s.WCkHardware), start = angehakt(s.WCkStart);
  // The period fills bits 5 to 7, and the low bits 3 start the watchdog by software. Period 2,
  // started by software, gives 64 + 3 = 43h. In hardware mode bit 2 is set instead and the start
  // is done by writing 1Eh and then E1h to WDTRST.
  const int v = 32 * p + 16 * s.WCkIdle->value() + 8 * s.WCkReset->value() + 4 * s.WCkHardware->value() +
                (!hardware && start ? 3 : 0);
  // A started watchdog gives at least 3, so this skips the section only if it isn't started and
  // everything else is at 0 too.
  if (v == 0) return;
  Programmtext& z = lauf.rumpf;
  z.leer().zeile("; Watchdog");
  z.zeile("WDTCON = #", hex(v), "h", hardware && start ? ": WDTRST = #1Eh: WDTRST = #E1h" : "");
  z.zeile("\t; Time Out Periode: ", titel(s.WOption1(p)));
  z.zeile("\t; Watchdog ist im Idle-Modus ", angehakt(s.WCkIdle) ? "aus" : "ein", "geschaltet.");
  z.zeile("\t; ", angehakt(s.WCkReset) ? "Keine " : "", "Resetausgabe am Reset-Pin bei Watchdog Reset");
  z.zeile("\t; Watchdog ist im ", hardware ? "Hard" : "Soft", "ware-Modus.");
  z.zeile("\t; Watchdog ist ", start ? "" : "nicht ", "gestartet.");
}

}  // namespace

std::string Assistent8253::erzeugeProgramm() {
  AtmelLauf lauf;
  const double mhz = number(ansi(system.SText1->text()));
  ErzeugeBetriebssystem(lauf, betriebssystem, mhz, x2(), *timer.T0Text1, *timer.T0Text2, interrupts);
  // Clock in Hz after the optional doubling: 24 MHz in X2 mode counts as 48000000.
  // `ErzeugeBetriebssystem` above gets the undoubled MHz and the X2 state separately.
  lauf.fosc = static_cast<float>(mhz * 1000000.0 * double(1 << x2()));
  Programmkopf(lauf, system, "89S8253");
  LcallVorn(lauf, angehakt(system.SCheck2));
  Vektortabelle(lauf, interrupts, atmelQuellen("Timer 2:", "Timer 2 Interrupt", Timer2Quelle));
  Initialisierungsmarke(lauf);
  Systemzeilen(lauf, *this);
  SeriellerPort(lauf, *this);
  SpiAbschnitt(lauf, spi);
  Timerzeilen(lauf, timer);
  Timer2Abschnitt(lauf, timer2, interrupts.gewaehlt(Timer2Quelle), seriell,
                  {.kommentarNurSichtbar = true, .reloadNurSichtbar = false});
  Interruptblock(lauf, interrupts,
                 atmelFreigaben({{Timer2Quelle}, "setb ET2", "; Timer 2 Interrupt freigeben, Priorit\344t ", 5}));
  // Comes after the peripherals and the single interrupt enables, so the period doesn't run during
  // their setup; only the global enable follows.
  Watchdogzeilen(lauf, watchdog);
  GlobaleFreigabe(lauf, interrupts);
  // The main loop and the interrupt routines get the same two flags, so both parts of the program
  // assume the same time base and serial port.
  const bool zeitbasis = betriebssystem.an(), port = angehakt(seriell.UCheck1);
  Hauptschleife(lauf, interrupts, angehakt(watchdog.WCkStart), zeitbasis, port);
  Interruptroutinen(lauf, interrupts, zeitbasis, port, [this](AtmelLauf& l) { Timer2Routine(l, timer2); });
  return lauf.text();
}

}  // namespace tavrin::wizards
