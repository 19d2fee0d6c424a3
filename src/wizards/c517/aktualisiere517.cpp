// `Aktualisiere517`: the C517 program, section by section.
#include <cmath>
#include <string>
#include <vector>

#include "runtime/error.h"
#include "runtime/numtext.h"
#include "wizards/c517/assistent517.h"
#include "wizards/c517/texte517.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// The generator's working lists of names, each followed by ", ".
struct Namen {
  std::string bits, bytes;
};

bool an(const PrioritaetsSeite& i, int index) { return i.gewaehlt(index); }

// ---- vector table and interrupt routines share the sources

struct Quelle {
  const char* vektor;
  const char* kommentar;
  const char* routine;
  int box1, box2;  // either box ticked uses the source (-1: none)
};

const Quelle Quellen[17] = {
    {"INT0:", "externer Interrupt 0", "Externer Interrupt 0", 1, 2},
    {"Timer 0:", "Timer 0 Interrupt", "Timer 0 Interrupt", 3, -1},
    {"INT1:", "externer Interrupt 1", "Externer Interrupt 1", 4, 5},
    {"Timer 1:", "Timer 1 Interrupt", "Timer 1 Interrupt", 6, -1},
    {"S0INT:", "serieller Interrupt 0", "Serieller Interrupt 0", 7, -1},
    {"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt", 8, -1},
    {"ADCI:", "A/D-Wandler Interrupt", "AD-Wandler Interrupt", 9, -1},
    {"IEX2:", "externer Interrupt 2", "Externer Interrupt 2", 10, 20},
    {"IEX3:", "externer Interrupt 3", "Externer Interrupt 3", 11, 21},
    {"IEX4:", "externer Interrupt 4", "Externer Interrupt 4", 12, -1},
    {"IEX5:", "externer Interrupt 5", "Externer Interrupt 5", 13, -1},
    {"IEX6:", "externer Interrupt 6", "Externer Interrupt 6", 14, -1},
    {"S1INT:", "serieller Interrupt 1", "Serieller Interrupt 1", 15, -1},
    {"ICMP:", "Compare-Register CM0 -CM7 Interrupt", "CMx Interrupt", 16, -1},
    {"CTF:", "Compare Timer Interrupt", "Compare Timer Interrupt", 17, -1},
    {"ICS:", "Match mit COMSET Interrupt", "COMSET Interrupt", 18, -1},
    {"ICR:", "Match mit COMCLR Interrupt", "COMCLR Interrupt", 19, -1},
};

bool benutzt(const PrioritaetsSeite& i, const Quelle& q) {
  return an(i, q.box1) || (q.box2 >= 0 && an(i, q.box2));
}

bool irgendeinHaken(const PrioritaetsSeite& i) {
  for (int b = 0; b < 22; ++b)
    if (an(i, b)) return true;
  return false;
}

void Vektortabelle517(Lauf& lauf, const PrioritaetsSeite& i) {
  lauf.vektoren = irgendeinHaken(i);
  if (!lauf.vektoren) return;
  lauf.rumpf.leer().zeile("ajmp Initialisierung");
  for (const Quelle& q : Quellen) {
    if (!benutzt(i, q)) continue;
    lauf.rumpf.leer().zeile(q.vektor, "\t; ", q.kommentar).zeile("\tajmp ", q.routine);
  }
}

// ---- system page

void Resetherkunft(Lauf& lauf, Namen& n, const char* name, int bit) {
  lauf.rumpf.zeile("clr ", name)
      .zeile("mov a, IP0")
      .zeile("if bit acc.", dec(bit), " then")
      .zeile("\tmov IP0, #0")
      .zeile("\tsetb ", name)
      .zeile("end if");
  n.bits += std::string(name) + ", ";
}

void Systemzeilen517(Lauf& lauf, Namen& n, const Assistent517& w) {
  RamLoeschen(lauf, w.system);
  if (angehakt(w.SCheck3)) Resetherkunft(lauf, n, "Watchdog Reset", 6);
  if (angehakt(w.SCheck4)) Resetherkunft(lauf, n, "Oszillator Watchdog Reset", 7);
  Stack(lauf, w.system);
  Registerbank(lauf, w.system);
  if (angehakt(w.SCheck0)) lauf.rumpf.zeile("setb CLK\t; Systemtakt ausgeben");
}

// ---- serial ports

// The reload of a 10-bit baud-rate generator: 1024 - takt / (teiler * baud), rounded,
// limited to 0..1023; the rate it gives from the whole-numbered clock.
struct Reload10 {
  int64_t wert;
  int64_t rate;
};
Reload10 reload10(double takt, double teiler, double baud) {
  double r = runtime::roundHalfEven(1024.0 - takt / (teiler * baud));
  if (!(r >= 0)) r = 0;
  if (r > 1023) r = 1023;
  const auto wert = static_cast<int64_t>(r);
  const double ganz = runtime::roundHalfEven(takt);
  return {wert, static_cast<int64_t>(std::floor(ganz / (teiler * double(1024 - wert))))};
}

void SeriellerPort0(Lauf& lauf, Assistent517& w) {
  Seriell517Seite& s = w.seriell;
  Programmtext& p = lauf.rumpf;
  const int smod = s.UCheck4->value() != 0 ? 1 : 0;
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig7(lauf.fosc / 12.0f) + " Baud"));
  s.UOption1(2).setCaption(
      qtext("Modus 2, asynchron, 9 Bit, " + sig15(double(1 << smod) * double(lauf.fosc) / 64.0) + " Baud"));
  if (s.UCheck1->value() != 1) return;
  p.zeile("; Serieller Port 0");
  int bits = 0;
  std::string optionen;
  if (angehakt(s.UCheck2) && s.UCheck2->enabled()) {
    bits = 32;
    optionen = ", " + titel(s.UCheck2);
  }
  if (angehakt(s.UCheck3)) {
    bits += 16;
    optionen += ", " + titel(s.UCheck3);
  }
  const int m = s.modus();
  if (m == 0) p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
  if (m == 2) p.zeile("mov S0CON, # ", hex(128 + bits), "h\t; ", titel(s.UOption1(2)));
  if (m == 1 || m == 3) {
    p.zeile("mov S0CON, # ", hex((m == 1 ? 64 : 192) + bits), "h\t; ", titel(s.UOption1(m)), optionen);
    const double baud = leadnum(ansi(s.UCombo1->text()));
    if (baud > 0 && s.UOption2->value()) {
      const Timer1Reload t = Timer1Baudreload(lauf.fosc, baud, smod);
      p.zeile("mov TMOD, # 20h\t; Timer 1 Autoreloadmodus");
      p.zeile("mov TH1, # ", hex(int64_t(t.th1)), "h\t; Reloadwert f\374r Baudrate ", sig7(t.rate));
      if (!w.timer.T0Check3->visible()) p.zeile("setb TR1\t; Timer 1 Start");
      w.timer.T1Text2->setText(qtext(hex(int64_t(t.th1))));
    } else if (baud > 0 && s.UOption3->value()) {
      const Reload10 r = reload10(double(1 << smod) * double(lauf.fosc), 64, baud);
      p.zeile("setb BD\t; Taktquelle = Baudratengenerator");
      p.zeile("mov S0RELL, #", hex(r.wert % 256), "h\t; ", dec(r.rate), " Baud");
      p.zeile("mov S0RELH, #", hex(r.wert / 256), "h");
    }
  }
  if (s.UCheck4->value() == 1 && s.UCheck4->enabled())
    p.zeile("orl PCON, # 80h\t; Bit SMOD f\374r Baudratenverdoppelung setzen");
}

void SeriellerPort1(Lauf& lauf, Assistent517& w) {
  Seriell517Seite& s = w.seriell;
  if (!angehakt(s.U1Check0)) return;
  Programmtext& p = lauf.rumpf;
  int bits = 0;
  std::string optionen;
  if (angehakt(s.U1Check1) && s.U1Check1->enabled()) {
    bits = 32;
    optionen = titel(s.U1Check1);
  }
  if (angehakt(s.U1Check2)) {
    bits += 16;
    optionen += " " + titel(s.U1Check2);
  }
  if (s.U2Option2->value()) bits += 128;
  p.zeile("; Serieller Port 1, ", titel(s.U2Option2->value() ? *s.U2Option2 : *s.U2Option1));
  if (bits != 0) p.zeile("mov S1CON, #", hex(bits), "h\t", optionen.empty() ? "" : "; " + optionen);
  const double baud = leadnum(ansi(s.U1Combo1->text()));
  if (baud > 0) {
    const Reload10 r = reload10(double(lauf.fosc), 32, baud);
    p.zeile("mov S1RELL, #", hex(r.wert % 256), "h\t; ", dec(r.rate), " Baud");
    p.zeile("mov S1RELH, #", hex(r.wert / 256), "h");
  }
}

// ---- interrupt enables and priorities

void Interruptblock(Lauf& lauf, const Assistent517& w) {
  const PrioritaetsSeite& i = w.interrupts;
  Programmtext& p = lauf.rumpf;
  auto titelVon = [&](int b) { return ansi(i.ICheck1(b).caption()); };
  auto stufe = [&](int n) {
    const std::string l = ansi(i.IPLabel(n).caption());
    return l == "0" ? std::string() : ", Priorit\344t " + l;
  };
  bool quelle = false;
  for (int b = 1; b < 22; ++b) quelle = quelle || an(i, b);
  if (quelle) {
    p.leer().zeile("; Interrupts");
    // Sources with two trigger boxes: the edge bit only for the second box.
    auto doppelt = [&](int a, int b, const char* flanke, const char* freigabe, int regler) {
      if (!an(i, a) && !an(i, b)) return;
      if (!an(i, a)) p.zeile("setb ", flanke);
      p.zeile("setb ", freigabe, "\t; ", titelVon(an(i, a) ? a : b), stufe(regler));
    };
    auto einfach = [&](int b, const char* freigabe, int regler) {
      if (an(i, b)) p.zeile("setb ", freigabe, "\t; ", titelVon(b), stufe(regler));
    };
    doppelt(1, 2, "IT0", "EX0", 0);
    if (an(i, 3)) p.zeile("setb ET0\t; Timer 0 Interrupt freigeben", stufe(1));
    doppelt(4, 5, "IT1", "EX1", 2);
    einfach(6, "ET1", 3);
    einfach(7, "ES0", 4);
    einfach(8, "ET2", 5);
    einfach(9, "EADC", 6);
    doppelt(10, 20, "I2FR", "EX2", 7);
    doppelt(11, 21, "I3FR", "EX3", 8);
    einfach(12, "EX4", 9);
    einfach(13, "EX5", 10);
    einfach(14, "EX6", 11);
    const int werte[5] = {1, 4, 8, 16, 32};
    int ien2 = 0;
    std::string liste;
    for (int b = 15; b <= 19; ++b) {
      if (!an(i, b)) continue;
      ien2 += werte[b - 15];
      liste += (liste.empty() ? "" : ", ") + titelVon(b) + stufe(b - 3);
    }
    if (ien2 != 0) p.zeile("mov IEN2, #", hex(ien2), "h\t; ", liste);
  }
  bool stufen = false;
  for (int n = 0; n < 17; ++n) stufen = stufen || ansi(i.IPLabel(n).caption()) != "0";
  if (stufen) {
    p.zeile("; Interruptpriorit\344ten");
    const auto [ip0, ip1] = i.registerwerte();
    if (ip0 != 0) p.zeile("orl IP0, #", hex(ip0), "h");
    if (ip1 != 0) p.zeile("mov IP1, #", hex(ip1), "h");
  }
  if (an(i, 0)) p.zeile("setb EAL\t; ", titelVon(0));
}

// ---- main program and serial subroutines

void Hauptprogramm517(Lauf& lauf, Namen& n, const PrioritaetsSeite& i) {
  const bool p0 = an(i, 7), p1 = an(i, 15);
  Programmtext& p = lauf.rumpf;
  if (!p0 && !p1) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  if (p0 && p1) n.bits += "Empfang 0, Empfang 1, Sendebusy 0, Sendebusy 1, ";
  else n.bits += p0 ? "Empfang 0, Sendebusy 0, " : "Empfang 1, Sendebusy 1, ";
  p.leer().zeile("loop\t; Routine f\374r seriellen Empfang", p0 && p1 ? "" : (p0 ? " 0" : " 1"));
  for (int port = 0; port < 2; ++port) {
    if (!(port == 0 ? p0 : p1)) continue;
    const std::string k = dec(port);
    p.zeile("\tif bit Empfang ", k, " then")
        .zeile("\t\tclr Empfang ", k)
        .zeile("\t\tSerielle Daten ", k, " auswerten")
        .zeile("\tend if");
  }
  p.zeile("end loop");
  for (int port = 0; port < 2; ++port) {
    if (!(port == 0 ? p0 : p1)) continue;
    const std::string k = dec(port);
    p.leer()
        .zeile("Serielle Daten ", k, " auswerten:")
        .zeile("\tmov a, S", k, "BUF")
        .zeile("\t; weitere Befehle")
        .zeile("ret")
        .leer()
        .zeile("Sende ", k, ":\t; Sendewert in a")
        .zeile("\tjb Sendebusy ", k, ", hier\t; auf Sendefreigabe warten")
        .zeile("\tmov S", k, "BUF, a")
        .zeile("\tsetb Sendebusy ", k)
        .zeile("ret");
  }
}

// ---- interrupt routines

void Interruptroutinen517(Lauf& lauf, const Assistent517& w) {
  const PrioritaetsSeite& i = w.interrupts;
  Programmtext& p = lauf.rumpf;
  for (int q = 0; q < 17; ++q) {
    const Quelle& quelle = Quellen[q];
    if (!benutzt(i, quelle)) continue;
    p.leer().zeile(quelle.routine, ":");
    // Timer 0, Timer 1, Timer 2 and the compare timer may refresh the watchdog.
    const int wdTimer = q == 1 ? 0 : q == 3 ? 1 : q == 5 ? 2 : q == 14 ? 3 : -1;
    if (wdTimer >= 0) WatchdogRuecksetzen517(p, w.watchdog, wdTimer);
    switch (q) {
      case 4:  // serial port 0: its flags are bits
        p.zeile("\t; Herkunft ermitteln")
            .zeile("\tif bit TI0 then\t; Senden")
            .zeile("\t\tclr TI0")
            .zeile("\t\tclr Sendebusy 0")
            .zeile("\telse\t; Empfangen")
            .zeile("\t\tclr RI0")
            .zeile("\t\tsetb Empfang 0")
            .zeile("\tend if");
        break;
      case 12:  // serial port 1: S1CON is not bit-addressable; test and clear through a and anl
        p.zeile("\t; Herkunft ermitteln")
            .zeile("\tmov a, S1CON")
            .zeile("\tif bit acc.1 then\t; Senden")
            .zeile("\t\tanl S1CON, #0FDh")
            .zeile("\t\tclr Sendebusy 1")
            .zeile("\telse\t; Empfangen")
            .zeile("\t\tanl S1CON, #0FEh")
            .zeile("\t\tsetb Empfang 1")
            .zeile("\tend if");
        break;
      case 5:
        Timer2Routine517(p, w.timer2);
        break;
      case 6:
        p.zeile("\tclr IADC").zeile("\tmov a, ADDATH").zeile("\t; Befehle . .");
        break;
      case 13:
        p.zeile("\tmov a, IRCON1\t; Herkunft ermitteln")
            .zeile("\tif bit acc.0 then\t; ICMP0")
            .zeile("\t\t; Befehle . .")
            .zeile("\telseif bit acc.1 then\t; ICMP1")
            .zeile("\t\t; Befehle . . etc.")
            .zeile("\tend if");
        break;
      default:
        p.zeile("\t; Befehle ...");
    }
    p.zeile("reti");
  }
}

// The clock in Hz; a clock that is no positive finite number stops the run before any
// timing is computed from it.
void Takt517(Lauf& lauf, const SystemSeite& system) {
  Takt(lauf, system);
  if (!(lauf.fosc > 0) || !std::isfinite(lauf.fosc))
    throw runtime::Error(runtime::ErrInvalidCall, "Tavrin", "Die Taktfrequenz muss gr\366\337er als 0 sein");
}

}  // namespace

std::string Assistent517::erzeugeProgramm() {
  Lauf lauf(Schreibweise::mitBlank());
  Namen namen;
  Takt517(lauf, system);
  Programmkopf(lauf, system, "C517");
  LcallZeile(lauf, system);
  Vektortabelle517(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Systemzeilen517(lauf, namen, *this);
  SeriellerPort0(lauf, *this);
  SeriellerPort1(lauf, *this);
  Timer0(lauf, timer);
  Timer1(lauf, timer);
  Timer2Zeilen517(lauf, timer2);
  CompareTimerAbschnitt(lauf, compareTimer);
  CCRegisterAbschnitt(lauf, ccRegister);
  CC4Abschnitt(lauf, cc4);
  CMAbschnitt(lauf, cm);
  AdWandlerZeilen517(lauf, adwandler);
  WatchdogZeilen517(lauf, watchdog);
  Interruptblock(lauf, *this);
  Hauptprogramm517(lauf, namen, interrupts);
  Interruptroutinen517(lauf, *this);
  MduRoutinen(lauf, namen.bytes, mdu);

  std::string text = lauf.kopf.text();
  auto ohneKomma = [](const std::string& l) { return l.substr(0, l.size() - 2); };
  if (!namen.bytes.empty()) text += "#Byte " + ohneKomma(namen.bytes) + (namen.bits.empty() ? "" : "\r\n");
  if (!namen.bits.empty()) text += "#Bit " + ohneKomma(namen.bits);
  text += "\r\n";
  text += lauf.rumpf.text();
  return text;
}

}  // namespace tavrin::wizards
