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

// ---- the sources of the vector table, the enables and the routines

// Vector label, comment, routine, enable bit (the IEN2 sources have none: one
// assignment sets them), boxes, the second box's trigger bit, slider.
const std::vector<Interruptquelle> Quellen = {
    {"INT0:", "externer Interrupt 0", "Externer Interrupt 0", {"EX0"}, {}, {1, 2}, "IT0", 0},
    {"Timer 0:", "Timer 0 Interrupt", "Timer 0 Interrupt", {"ET0", "Timer 0 Interrupt freigeben"}, {}, {3}, nullptr, 1},
    {"INT1:", "externer Interrupt 1", "Externer Interrupt 1", {"EX1"}, {}, {4, 5}, "IT1", 2},
    {"Timer 1:", "Timer 1 Interrupt", "Timer 1 Interrupt", {"ET1"}, {}, {6}, nullptr, 3},
    {"S0INT:", "serieller Interrupt 0", "Serieller Interrupt 0", {"ES0"}, {}, {7}, nullptr, 4},
    {"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt", {"ET2"}, {}, {8}, nullptr, 5},
    {"ADCI:", "A/D-Wandler Interrupt", "AD-Wandler Interrupt", {"EADC"}, {}, {9}, nullptr, 6},
    {"IEX2:", "externer Interrupt 2", "Externer Interrupt 2", {"EX2"}, {}, {10, 20}, "I2FR", 7},
    {"IEX3:", "externer Interrupt 3", "Externer Interrupt 3", {"EX3"}, {}, {11, 21}, "I3FR", 8},
    {"IEX4:", "externer Interrupt 4", "Externer Interrupt 4", {"EX4"}, {}, {12}, nullptr, 9},
    {"IEX5:", "externer Interrupt 5", "Externer Interrupt 5", {"EX5"}, {}, {13}, nullptr, 10},
    {"IEX6:", "externer Interrupt 6", "Externer Interrupt 6", {"EX6"}, {}, {14}, nullptr, 11},
    {"S1INT:", "serieller Interrupt 1", "Serieller Interrupt 1", {}, {}, {15}, nullptr, 12},
    {"ICMP:", "Compare-Register CM0 -CM7 Interrupt", "CMx Interrupt", {}, {}, {16}, nullptr, 13},
    {"CTF:", "Compare Timer Interrupt", "Compare Timer Interrupt", {}, {}, {17}, nullptr, 14},
    {"ICS:", "Match mit COMSET Interrupt", "COMSET Interrupt", {}, {}, {18}, nullptr, 15},
    {"ICR:", "Match mit COMCLR Interrupt", "COMCLR Interrupt", {}, {}, {19}, nullptr, 16},
};

// ---- system page

void Systemzeilen517(Lauf& lauf, Namen& n, const Assistent517& w) {
  RamLoeschen(lauf, w.system);
  if (angehakt(w.SCheck3)) Resetherkunft(lauf, n.bits, "Watchdog Reset", 6);
  if (angehakt(w.SCheck4)) Resetherkunft(lauf, n.bits, "Oszillator Watchdog Reset", 7, angehakt(w.SCheck3));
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

void Port0(Lauf& lauf, Assistent517& w) {
  Seriell517Seite& s = w.seriell;
  auto rate = [&s] { return ohneUeberlauf(leadnum, ansi(s.UCombo1->text())); };
  SeriellerPort0(lauf, s, w.timer, "S0CON", s.UOption2->value(), rate, [&s, rate](Lauf& l, int smod) {
    const double baud = rate();
    if (!(baud > 0) || !s.UOption3->value()) return;
    const Reload10 r = reload10(double(1 << smod) * double(l.fosc), 64, baud);
    l.rumpf.zeile("setb BD\t; Taktquelle = Baudratengenerator");
    l.rumpf.zeile("mov S0RELL, #", hex(r.wert % 256), "h\t; ", dec(r.rate), " Baud");
    l.rumpf.zeile("mov S0RELH, #", hex(r.wert / 256), "h");
  });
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
  const double baud = ohneUeberlauf(leadnum, ansi(s.U1Combo1->text()));
  if (baud > 0) {
    const Reload10 r = reload10(double(lauf.fosc), 32, baud);
    p.zeile("mov S1RELL, #", hex(r.wert % 256), "h\t; ", dec(r.rate), " Baud");
    p.zeile("mov S1RELH, #", hex(r.wert / 256), "h");
  }
}

// ---- interrupt enables and priorities

// The IEN2 sources: serial port 1 and the compare unit's four, in one assignment.
void Ien2Zeile(Lauf& lauf, const PrioritaetsSeite& i) {
  const int werte[5] = {1, 4, 8, 16, 32};
  int ien2 = 0;
  std::string liste;
  for (int b = 15; b <= 19; ++b) {
    if (!an(i, b)) continue;
    ien2 += werte[b - 15];
    const std::string stufe = ansi(i.IPLabel(b - 3).caption());
    liste += (liste.empty() ? "" : ", ") + ansi(i.ICheck1(b).caption()) +
             (stufe == "0" ? std::string() : ", Priorit\344t " + stufe);
  }
  if (ien2 != 0) lauf.rumpf.zeile("mov IEN2, #", hex(ien2), "h\t; ", liste);
}

void Interruptblock(Lauf& lauf, const Assistent517& w) {
  const PrioritaetsSeite& i = w.interrupts;
  Interruptblock5xx(lauf, i, Quellen, Freigabeform{false, [&i](Lauf& l) { Ien2Zeile(l, i); }});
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
  p.leer();
  if (p0) SenderFrei(p, "Sendebusy 0");
  if (p1) SenderFrei(p, "Sendebusy 1");
  p.zeile("loop\t; Routine f\374r seriellen Empfang", p0 && p1 ? "" : (p0 ? " 0" : " 1"));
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
  for (size_t q = 0; q < Quellen.size(); ++q) {
    const Interruptquelle& quelle = Quellen[q];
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

}  // namespace

std::string Assistent517::erzeugeProgramm() {
  Lauf lauf(Schreibweise::mitBlank());
  Namen namen;
  TaktPositiv(lauf, system);
  Programmkopf(lauf, system, "C517");
  LcallZeile(lauf, system);
  Vektortabelle5xx(lauf, interrupts, Quellen);
  Initialisierungsmarke(lauf);
  Systemzeilen517(lauf, namen, *this);
  Port0(lauf, *this);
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
