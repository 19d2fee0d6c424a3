// `Aktualisiere320`: the 80C320 program, section by section.
#include <cmath>
#include <initializer_list>

#include "wizards/c320/assistent320.h"
#include "wizards/framework/bits8051.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/layer8052/generator8052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Turns the state of the 80C320 wizard's pages into an assembler program by appending sections to
// one Lauf, which also carries the clock and the bit declarations. The order of the sections
// matters: port 0 decides whether Timer 1 is taken before port 1 is written, and the interrupt
// routines add declarations up to the end. Generating also writes back to the pages, namely reload
// values, port 1's rate and the mode captions. The row number 5 is Timer 2's place on the
// interrupt page and has to agree with the case of that number in Interruptroutinen320.
constexpr int Timer2Zeile = 5;

// CKCON: the timer clocks (bits 3 to 5) and the MOVX duration (bits 0 to 2).
void Taktsteuerung(Lauf& lauf, const System2Seite320& w) {
  Programmtext& p = lauf.rumpf;
  int t = 0;
  std::string liste;
  for (int i = 0; i < 3; ++i)
    if (w.schnell(i)) {
      // Timer 0, 1 and 2 add 8, 16 and 32, which are bits 3, 4 and 5.
      t += 8 << i;
      liste += "Timer " + std::to_string(i) + (i < 2 ? ", " : "");
    }
  const int m = w.S2Combo1->listIndex();
  if (t != 0) p.zeile("; Dreifache Taktrate f\374r ", liste);
  if (m != 1 || t != 0) p.zeile("; Dauer des MOVX-Befehls: ", ansi(w.S2Combo1->text()));
  // No line is written for the sum 1, that is, list row 1 with no fast timer. Timers 0 and 2 fast
  // with row 1 give 8 + 32 + 1 = 41, or 29h.
  if (t + m != 1) p.zeile("mov CKCON, #", hex(t + m), "h");
}

// The timed-access start of the watchdog and its time-out bits.
void Wachhund(Lauf& lauf, const WatchdogSeite320& w) {
  Programmtext& p = lauf.rumpf;
  if (angehakt(w.WCheck1)) {
    std::string kopf = "; Watchdog Timer starten";
    // Choice 0 sets no time-out bits and gets no CKCON line below, so its time is named in this
    // heading.
    if (w.WOption1(0).value()) kopf += ", Zeit bis zum Watchdog Reset: " + ansi(w.WLabel2(0).caption());
    p.zeile(kopf);
    // The two TA writes open the protected bit for a short time only, so the setb has to follow
    // them directly.
    p.zeile("mov TA, # AAh").zeile("mov TA, # 55h").zeile("setb EWT");
  }
  // The bits are added with orl to keep the timer and MOVX bits. Taktsteuerung loads the whole of
  // CKCON and therefore has to come first.
  static const char* const bits[4] = {"", "40", "80", "C0"};
  for (int i = 1; i < 4; ++i)
    if (w.WOption1(i).value())
      p.zeile("orl CKCON, # ", bits[i], "h\t;Zeit bis zum Watchdog Reset: ", ansi(w.WLabel2(i).caption()));
}

// The slave addresses and masks of both ports.
void Slaveadressen(Lauf& lauf, const MultiSeite320& w) {
  static const char* const register_[4] = {"SADDR0", "SADEN0", "SADDR1", "SADEN1"};
  int64_t summe = 0;
  for (int i = 0; i < 4; ++i) summe += hexval(feldtext(&w.MCText2(i)));
  // With all four fields zero the section is left out, heading included; otherwise only the fields
  // other than zero get a line.
  if (summe == 0) return;
  lauf.rumpf.leer().zeile("; Multicontroller Kommunikation");
  for (int i = 0; i < 4; ++i)
    if (hexval(feldtext(&w.MCText2(i))) != 0) lauf.rumpf.zeile("mov ", register_[i], ", # ", feldtext(&w.MCText2(i)), "h");
}

// Timer 1 as baud generator in mode 2 for `baud`; the reload goes into T1Text2.
void Timer1Baud(Lauf& lauf, Assistent320& w, double baud, int smod) {
  // A fast Timer 1 counts at three times the usual clock, so the reload calculation gets the
  // factor 3.
  const Timer1Reload r = Timer1Baudreload(lauf.fosc, baud, smod, w.schnell(1) ? 3 : 1);
  lauf.rumpf.zeile("mov TMOD, # 20h\t; Timer 1 Autoreloadmodus");
  lauf.rumpf.zeile("mov TH1, # ", hex(int64_t(r.th1)), "h\t; Reloadwert f\374r Baudrate ", sig7(r.rate));
  // While T0Check3 is visible, the start of Timer 1 is not written here.
  if (!w.timer.T0Check3->visible()) lauf.rumpf.zeile("setb TR1\t; Timer 1 Start");
  w.timer.T1Text2->setText(qtext(hex(int64_t(r.th1))));
}

// Timer 2 as baud generator for `baud`; the reload goes into T2Text4/T2Text5.
void Timer2Baud(Lauf& lauf, Assistent320& w, double baud, const char* t2conZeile) {
  // The 16-bit reload is split into bytes: 65500 gives the low byte 220 (DCh) and the high byte
  // 255 (FFh).
  const Timer2Reload r = Timer2Baudreload(lauf.fosc, baud);
  lauf.rumpf.zeile("mov RCAP2L, # ", hex(int64_t(r.rcap2 % 256)), "h\t; Reloadwerte f\374r");
  lauf.rumpf.zeile("mov RCAP2H, # ", hex(int64_t(r.rcap2 / 256)), "h\t; ", sig7(r.rate), " Baud");
  // T2CON comes after both reload bytes, because the lines passed in also set the run bit 04h.
  lauf.rumpf.zeile(t2conZeile);
  w.timer2.T2Text4->setText(qtext(hex(int64_t(r.rcap2 % 256))));
  w.timer2.T2Text5->setText(qtext(hex(int64_t(r.rcap2 / 256))));
}

// The mode 0 and mode 2 captions of a port with the rates at this clock.
void Festraten(const Lauf& lauf, OptionButton& modus0, OptionButton& modus2, int sm2, int smod) {
  // SM2 changes the divisor from 12 to 4: at 24 MHz mode 0 runs at 2000000 or 6000000 Baud. Mode 2
  // gives 375000 there, and 750000 with smod 1.
  modus0.setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig7(lauf.fosc / float(12 - 8 * sm2)) + " Baud"));
  modus2.setCaption(
      qtext("Modus 2, asynchron, 11 Bit, " + sig15(double(1 << smod) * double(lauf.fosc) / 64.0) + " Baud"));
}

// The heading and the SCONn line of a port: mode 0 sets only SM2 (a comment without
// it), the other modes load the mode with SM2 and REN and name the options.
void Moduszeilen(Programmtext& p, char port, const ControlArray<OptionButton>& modi, int modus, const CheckBox* sm2,
                 const CheckBox* ren) {
  const std::string n(1, port);
  p.leer().zeile("; Serieller Port ", n);
  std::string optionen;
  if (angehakt(sm2)) optionen = ", " + titel(sm2);
  if (angehakt(ren)) optionen += ", " + titel(ren);
  if (modus == 0) {
    if (angehakt(sm2)) p.zeile("orl SCON", n, ", # 20h\t; ", titel(modi(0)));
    else p.zeile("; ", titel(modi(0)));
  } else if (modus > 0) {
    // SM1 is 40h, so multiplying it by the mode gives 40h, 80h or C0h. Mode 3 with SM2 and REN is
    // C0h + 20h + 10h = F0h.
    const int scon = bits8051::SM1 * modus + bits8051::SM2 * sm2->value() + bits8051::REN * ren->value();  // mode in SM0:SM1
    p.zeile("mov SCON", n, ", # ", hex(int64_t(scon)), "h\t; ", titel(modi(modus)), optionen);
  }
}

void SeriellerPort0(Lauf& lauf, Assistent320& w) {
  Seriell52Seite& s = w.seriell;
  Programmtext& p = lauf.rumpf;
  const int sm2 = s.UCheck2->value(), smod = s.UCheck4->value();
  // The captions are renewed before the test for an unused port, so they follow the clock even
  // when the port is off.
  Festraten(lauf, s.UOption1(0), s.UOption1(2), sm2, smod);
  if (!angehakt(s.UCheck1)) return;
  const int modus = s.modus();
  Moduszeilen(p, '0', s.UOption1, modus, s.UCheck2, s.UCheck3);
  if (modus == 1 || modus == 3) {
    const double b3 = ohneUeberlauf(leadnum, ansi(s.UCombo3->text()));
    const double b4 = ohneUeberlauf(leadnum, ansi(s.UCombo4->text()));
    const int empfang = s.empfang(), senden = s.senden();
    // Port 1 shares Timer 1: it takes the rate of the direction that Timer 1 clocks, and
    // keeps its own while port 0 runs on Timer 2 alone. SMOD doubles port 0 only and
    // SMOD_1 port 1 only, so the shared overflow gives port 1 the rate without SMOD.
    if (empfang == 0 || senden == 0) {
      // With both directions on Timer 1 the receive rate counts. Port 0 at 19200 with SMOD, and
      // port 1 without SMOD_1, sets port 1 to 9600.
      const double b1 = empfang == 0 ? b3 : b4;
      if (b1 > 0)
        w.seriell1.U1Combo1->setText(
            qtext(sig15(b1 / double(1 << smod) * double(1 << w.seriell1.U1Check4->value()))));
    }
    if (empfang == 0 && senden == 0) {
      // One timer serves both directions here, so b3 alone sets the rate. A rate that is not above
      // zero writes no timer lines in any of these branches.
      if (b3 > 0) Timer1Baud(lauf, w, b3, smod);
    } else if (empfang == 0) {
      if (b3 > 0) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 1 erzeugen.");
        Timer1Baud(lauf, w, b3, smod);
      }
      if (b4 > 0) {
        p.leer().zeile("; Baudrate f\374r Senden mit Timer 2 erzeugen:");
        // 14h is the transmit clock bit 10h with the run bit 04h. Receiving uses 20h instead, and
        // both directions together make 34h.
        Timer2Baud(lauf, w, b4, "mov T2CON, # 14h\t; Timer 2 als Baudratengenerator f\374r Senden, Timer 2 Run");
      }
    } else if (senden == 0) {
      if (b3 > 0) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 2 erzeugen:");
        Timer2Baud(lauf, w, b3, "mov T2CON, #24h\t; Timer 2 als Baudratengenerator f\374r Empfang, Timer 2 Run");
      }
      if (b4 > 0) {
        p.leer().zeile("; Baudrate f\374r Senden mit Timer 1 erzeugen:");
        Timer1Baud(lauf, w, b4, smod);
      }
    } else if (b3 > 0) {
      Timer2Baud(lauf, w, b3, "mov T2CON, # 34h\t; Timer 2 als Baudratengenerator, Timer 2 Run");
    }
    // True only if Timer 1 lines were really written for port 0; a zero rate leaves the timer to
    // port 1.
    w.timer1FuerPort0 = (empfang == 0 && b3 > 0) || (senden == 0 && b4 > 0);
  }
  std::string kommentar;
  int pcon = 0;
  if (s.UCheck4->enabled() && s.UCheck4->visible() && angehakt(s.UCheck4)) {
    kommentar = "Bit SMOD f\374r Baudratenverdoppelung setzen";
    pcon = bits8051::SMOD;
  }
  // With SMOD0 set, bit 7 of both SCON registers is the framing-error flag and no
  // longer SM0: while port 1 still has its SCON1 line to come, its section sets the bit.
  if (w.seriell.UCheck5->enabled() && angehakt(w.seriell.UCheck5) && w.seriell1.U1Check1->value() != 1) {
    pcon += bits8051::SMOD0;
    if (!kommentar.empty()) kommentar += ", ";
    kommentar += "Framing Error erkennen";
  }
  // orl leaves the other PCON bits alone. SMOD and SMOD0 together give 80h + 40h = C0h.
  if (pcon != 0) p.zeile("orl PCON, # ", hex(int64_t(pcon)), "h\t; ", kommentar);
}

void SeriellerPort1(Lauf& lauf, Assistent320& w) {
  Programmtext& p = lauf.rumpf;
  const int sm2 = w.seriell1.U1Check2->value(), smod = w.seriell1.U1Check4->value();
  Festraten(lauf, w.seriell1.U1Option1(0), w.seriell1.U1Option1(2), sm2, smod);
  if (w.seriell1.U1Check1->value() != 1) return;
  const int modus = w.seriell1.modus();
  Moduszeilen(p, '1', w.seriell1.U1Option1, modus, w.seriell1.U1Check2, w.seriell1.U1Check3);
  // Port 1 has only Timer 1 for its rate, and a second set of Timer 1 lines would replace the
  // reload chosen for port 0.
  if ((modus == 1 || modus == 3) && !w.timer1FuerPort0) {
    const double b = ohneUeberlauf(leadnum, ansi(w.seriell1.U1Combo1->text()));
    if (b > 0) Timer1Baud(lauf, w, b, smod);
  }
  if (w.seriell1.U1Check4->enabled() && angehakt(w.seriell1.U1Check4))
    p.zeile("setb SMOD_1\t; Baudratenverdoppelung f\374r seriellen Port 1 w\344hlen");
  // Last, after both SCON lines (see SeriellerPort0).
  if ((w.seriell1.U1Check5->enabled() && angehakt(w.seriell1.U1Check5)) ||
      (w.seriell.UCheck5->enabled() && angehakt(w.seriell.UCheck5)))
    p.zeile("orl PCON, # 40h\t; Framing Error erkennen");
}

// ---- main program, subroutines, routines

void Empfangsblock(Programmtext& p, char n, bool framing) {
  p.zeile("\tif bit Empfang ", std::string(1, n), " then");
  // In the generated loop the bit is cleared before the data are evaluated, so a byte that arrives
  // meanwhile sets it again and is not missed.
  p.zeile("\t\tclr Empfang ", std::string(1, n));
  p.zeile("\t\tSerielle Daten ", std::string(1, n), " auswerten");
  p.zeile("\tend if");
  if (framing) {
    p.zeile("\tif bit Framing Error ", std::string(1, n), " then");
    p.zeile("\t\t; Fehlerbehandlung einf\374gen");
    p.zeile("\tend if");
  }
}

void Hauptprogramm320(Lauf& lauf, const Assistent320& w, bool p0, bool p1) {
  Programmtext& p = lauf.rumpf;
  p.leer();
  // With neither serial interrupt in use there is nothing to poll, so the main program is only its
  // end line.
  if (!p0 && !p1) {
    p.zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  if (p0) SenderFrei(p, "Sendebusy 0");
  if (p1) SenderFrei(p, "Sendebusy 1");
  // The number is added only if a single port is in use; with both, one loop polks both ports.
  p.zeile("loop\t; Routine f\374r seriellen Empfang", p0 && p1 ? "" : (p0 ? " 0" : " 1"));
  if (p0) Empfangsblock(p, '0', angehakt(w.seriell.UCheck5));
  if (p1) Empfangsblock(p, '1', angehakt(w.seriell1.U1Check5));
  p.zeile("end loop");
}

void Unterprogramme320(Lauf& lauf, const Assistent320& w, bool p0, bool p1) {
  Programmtext& p = lauf.rumpf;
  for (char n : {'0', '1'}) {
    if (!(n == '0' ? p0 : p1)) continue;
    const std::string k(1, n);
    p.leer().zeile("Serielle Daten ", k, " auswerten:").zeile("\tmov a, SBUF", k).zeile("\t; weitere Befehle").zeile("ret");
    p.leer().zeile("Sende ", k, ":\t; Sendewert in a");
    // The wait ends when the interrupt routine clears the busy bit after TI, so sending depends on
    // the routine from SeriellRoutine.
    p.zeile("\tjb Sendebusy ", k, ", hier\t; auf Sendefreigabe warten");
    p.zeile("\tmov SBUF", k, ", a").zeile("\tsetb Sendebusy ", k).zeile("ret");
  }
  // One shared subroutine is enough for all three boxes. The condition covers the same boxes that
  // ruecksetzen tests, so each call it writes has a target.
  if (angehakt(&w.watchdog.WCheck2(0)) || angehakt(&w.watchdog.WCheck2(1)) || angehakt(&w.watchdog.WCheck2(2))) {
    p.leer().zeile("Watchdog r\374cksetzen:");
    p.zeile("\tmov TA, # AAh").zeile("\tmov TA, # 55h").zeile("\tsetb RWT").zeile("ret");
  }
}

void SeriellRoutine(Lauf& lauf, char n, bool framing) {
  Programmtext& p = lauf.rumpf;
  const std::string k(1, n);
  p.zeile("\t; Herkunft ermitteln");
  // Sending and receiving share one interrupt. If both flags are set, only TI is handled; RI stays
  // set and raises the interrupt again after reti.
  p.zeile("\tif bit TI_", k, " then\t; Senden");
  p.zeile("\t\tclr TI_", k).zeile("\t\tclr Sendebusy ", k);
  p.zeile("\telse\t; Empfangen");
  p.zeile("\t\tclr RI_", k);
  // The first port opens the declaration line, a second one continues it with a comma;
  // erzeugeProgramm adds the line end.
  if (lauf.deklarationen.empty()) lauf.deklarationen = "#Bit Empfang " + k + ", Sendebusy " + k;
  else lauf.deklarationen += ", Empfang " + k + ", Sendebusy " + k;
  if (framing) {
    lauf.deklarationen += ", Framing Error " + k;
    p.zeile("\t\tmov c, SM0/FE_", k, "\t; Framing Error erkennen");
    // The inverted error flag becomes the receive bit, so a byte with a framing error sets only
    // the error bit and is not evaluated as data.
    p.zeile("\t\tmov Framing Error ", k, ", c").zeile("\t\tcpl c").zeile("\t\tmov Empfang ", k, ", c");
    p.zeile("\t\tclr SM0/FE_", k);
  } else {
    p.zeile("\t\tsetb Empfang ", k);
  }
  p.zeile("\tend if").zeile("reti");
}

void Timer2Teil(Lauf& lauf, const Assistent320& w) {
  Programmtext& p = lauf.rumpf;
  // o stands for the overflow flag TF2, x for the T2EX flag EXF2. Outside the timer's own use only
  // the T2EX box counts.
  bool o = false, x = angehakt(w.timer2.T2Check1);
  if (w.timer2.inEigenerVerwendung()) {
    const int m = w.timer2.T2Combo1->listIndex();
    // These modes report only overflows, whatever the T2EX box says; the modes in the next branch
    // report both events.
    if (m == 0 || m == 1 || m == 2 || m == 5 || m == 6 || m == 7) o = true, x = false;
    else if (m == 3 || m == 4 || m == 8 || m == 9) o = true, x = true;
  }
  if (o && x) {
    // jbc clears the flag as it jumps, so the two targets need no clr. With a single source the
    // flag is cleared by the clr line further down.
    p.zeile("\tjbc TF2, Timer 2 \334berlauf").zeile("\tjbc EXF2, Timer 2 T2EX Trigger").zeile("reti");
    p.zeile("Timer 2 \334berlauf:").zeile("\t; Befehle . .").zeile("reti");
    p.zeile("Timer 2 T2EX Trigger:").zeile("\t; Befehle . .").zeile("reti");
    return;
  }
  p.zeile("\t; Befehle . .");
  if (o) p.zeile("\tclr TF2");
  else if (x) p.zeile("\tclr EXF2");
  p.zeile("reti");
}

void Interruptroutinen320(Lauf& lauf, const Assistent320& w) {
  const InterruptSeite& in = w.interrupts;
  Programmtext& p = lauf.rumpf;
  auto ruecksetzen = [&](int t) {
    if (angehakt(&w.watchdog.WCheck2(t))) p.zeile("\tWatchdog r\374cksetzen");
  };
  // EXIF is not bit-addressable: its flags are cleared with a byte operation.
  static const char* const exif[4] = {"0EFh", "0DFh", "0BFh", "07Fh"};
  for (int i : in.form.folge()) {
    if (!in.benutzt(i)) continue;
    // The extra row is not part of zeilen, so its source has to be fetched separately before the
    // index is used.
    const Interruptquelle& q = i == Zusatzzeile ? in.form.zusatz.quelle : in.form.zeilen[size_t(i)].quelle;
    p.leer().zeile(q.routine, ":");
    switch (i) {
      case 1:
      case 3:
        // Rows 1, 3 and 5 go with the watchdog boxes 0, 1 and 2.
        ruecksetzen(i == 1 ? 0 : 1);
        p.zeile("\t; Befehle ...").zeile("reti");
        break;
      case 4:
      case 6:
        SeriellRoutine(lauf, i == 4 ? '0' : '1', angehakt(i == 4 ? w.seriell.UCheck5 : w.seriell1.U1Check5));
        break;
      case 5:
        ruecksetzen(2);
        Timer2Teil(lauf, w);
        break;
      case Zusatzzeile:
        p.zeile("\t; Befehle ...").zeile("\tclr PFI").zeile("reti");
        break;
      case 7:
      case 8:
      case 9:
      case 10:
        // Row 7 takes mask 0 and is named IE2. Row 8 takes 0DFh, which clears bit 5 alone, and is
        // named IE3.
        p.zeile("\t; Befehle ...").zeile("\tanl EXIF, #", exif[i - 7], "\t; IE", std::to_string(i - 5), " l\366schen");
        p.zeile("reti");
        break;
      case 11:
        p.zeile("\t; Befehle ...").zeile("\tclr WDIF").zeile("reti");
        break;
      default:
        p.zeile("\t; Befehle ...").zeile("reti");
    }
  }
}

}  // namespace

std::string Assistent320::erzeugeProgramm() {
  Lauf lauf(Schreibweise::ohneBlank());
  lauf.schreibweise.sprungEinzug = true;
  // The clock has to be settled first, since the serial sections calculate with lauf.fosc.
  Takt(lauf, system);
  // A fast timer divides the clock by 4 instead of 12, the same factor of three that Timer1Baud
  // uses.
  for (int t = 0; t < 3; ++t) lauf.teiler[t] = schnell(t) ? 4 : 12;
  // Reset for every run, because SeriellerPort0 leaves the flag untouched if the port is off or in
  // mode 0 or 2.
  timer1FuerPort0 = false;
  Programmkopf(lauf, system, "80C320");
  LcallZeile(lauf, system);
  Vektortabelle(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Stack(lauf, system);
  {
    // The clearing loop keeps the blank after "#".
    SchreibweiseFuer blank(lauf, Schreibweise::mitBlank());
    RamLoeschen(lauf, system);
  }
  Registerbank(lauf, system);
  Taktsteuerung(lauf, system2);
  Wachhund(lauf, watchdog);
  SeriellerPort0(lauf, *this);
  // Has to follow port 0, which may have set this port's rate and taken Timer 1.
  SeriellerPort1(lauf, *this);
  Slaveadressen(lauf, multi);
  lauf.rumpf.leer();
  Timerzeilen52(lauf, timer);
  {
    SchreibweiseFuer blank(lauf, Schreibweise::mitBlank());
    // A hidden T2EX box adds no comment; greyed reload boxes (capture) write no RCAP2 lines.
    Timer2Optionen optionen;
    optionen.kommentarNurSichtbar = true;
    optionen.reloadNurSichtbar = false;
    optionen.reloadNurFreigegeben = true;
    Timer2Abschnitt(lauf, timer2, interrupts.freigegeben(Timer2Zeile), seriell, optionen);
  }
  Interruptfreigaben(lauf, interrupts);
  // The interrupt rows in use, not the port boxes, decide which serial loops and subroutines are
  // written.
  const bool p0 = interrupts.benutzt(4), p1 = interrupts.benutzt(6);
  Hauptprogramm320(lauf, *this, p0, p1);
  Unterprogramme320(lauf, *this, p0, p1);
  Interruptroutinen320(lauf, *this);
  // Only now are the declarations complete, since the serial routines add to them; without any, no
  // empty line is produced.
  if (!lauf.deklarationen.empty()) lauf.deklarationen += "\r\n";
  return lauf.text();
}

}  // namespace tavrin::wizards
