// `Aktualisiere8253`, the AT89S8253 generator: the timebase first, then the head, the
// vector table and the sections in the assignment notation of the Atmel layer.
#include "runtime/numtext.h"
#include "wizards/atmel/abschnitte.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/generator8052.h"
#include "wizards/layer8052/texte8052.h"
#include "wizards/layer8052/timer2modi.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

constexpr int Timer2Quelle = 9;

// ---- system initialisation

void Systemzeilen(AtmelLauf& lauf, Assistent8253& w) {
  Programmtext& p = lauf.rumpf;
  const SystemSeite& s = w.system;
  const int a = 2 * w.ACkIntel->value() + w.SCkALE->value();
  if (a != 0) {
    p.zeile("AUXR = #", dec(a));
    p.zeile("\t; Intel Power Down Exit ist ", angehakt(w.ACkIntel) ? "" : "nicht ", "gew\344hlt.");
    p.zeile("\t; ALE-Signal ist ", angehakt(w.SCkALE) ? "aus" : "ein", "geschaltet.");
  }
  if (angehakt(w.SCkX2)) p.zeile("inc CLKREG\t; X2-Modus = Taktverdoppelung aktiviert");
  if (angehakt(s.SCheck1)) {
    p.zeile("a = PCON: if bit acc.4 then\t; bei Power On Reset");
    p.zeile("\tanl PCON, #EFh\t; POF-Bit l\366schen");
    p.zeile("\tclr a: r0 = #", feldtext(s.SText3), "h\t; Variablenbereich l\366schen");
    p.zeile("\tloop: @r0 = a: inc r0: until r0 = #", hex((int64_t(hexval(feldtext(s.SText4))) + 1) % 256), "h");
    p.zeile("end if");
  }
  Stack(lauf, s);
  Registerbank(lauf, s);
  if (!lauf.teilerinit.empty()) p.zeile(lauf.teilerinit);
  const int e = 8 * w.SCheck3(0).value() + 16 * w.SCheck3(1).value();
  if (e != 0)
    p.zeile("orl EECON, #", hex(e), "h\t; Internes EEPROM zum Lesen ", angehakt(&w.SCheck3(1)) ? "und Schreiben " : "",
            "verwenden");
}

// ---- serial port, PCON and slave address

void SeriellerPort(AtmelLauf& lauf, Assistent8253& w) {
  SeriellAtmel& s = w.seriell;
  const int smod = s.UCheck4->value();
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
      scon += 32;
      nachsatz += ", " + titel(s.UCheck2);
    }
    if (angehakt(s.UCheck3)) {
      scon += 16;
      nachsatz += ", " + titel(s.UCheck3);
    }
    const int modus = s.modus();
    if (modus == 0) {
      p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
    } else if (modus == 2) {
      p.zeile("SCON = #", hex(scon + 128), "h\t; ", titel(s.UOption1(2)), nachsatz);
    } else if (modus == 1 || modus == 3) {
      // The SCON line is closed by the first line end of the first block written.
      p.anhaengen("SCON = #" + hex(scon + (modus == 1 ? 64 : 192)) + "h\t; " + titel(s.UOption1(modus)) + nachsatz);
      bool block = false;
      auto anfang = [&](double b, int zeilenenden, const char* titel) {
        if (!(b > 0)) return false;
        for (int i = 0; i < zeilenenden; ++i) p.anhaengen("\r\n");
        if (titel) p.zeile(titel);
        block = true;
        return true;
      };
      auto timer1 = [&](const ComboBox* rate, int zeilenenden, const char* titel) {
        const double b = leadnum(ansi(rate->text()));
        if (anfang(b, zeilenenden, titel)) Timer1Baudblock(lauf, b, smod, w.timer);
      };
      auto timer2 = [&](const ComboBox* rate, int zeilenenden, const char* titel, const char* t2con) {
        const double b = leadnum(ansi(rate->text()));
        if (!anfang(b, zeilenenden, titel)) return;
        // Clamped at 65535: a rate of fosc/16 or more gets the fastest reload.
        const Timer2Reload r = Timer2Baudreload(lauf.fosc, b);
        p.zeile("RCAP2L = #", hex(int64_t(r.rcap2 % 256)), "h\t; Reloadwerte f\374r");
        p.zeile("RCAP2H = #", hex(int64_t(r.rcap2 / 256)), "h\t; ", sig7(r.rate), " Baud");
        p.zeile(t2con);
        w.timer2.T2Text4->setText(qtext(hex(int64_t(r.rcap2 % 256))));
        w.timer2.T2Text5->setText(qtext(hex(int64_t(r.rcap2 / 256))));
      };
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
      if (!block) p.anhaengen("\r\n");
    }
  }
  const int pcon = (s.UCheck4->enabled() ? 128 * s.UCheck4->value() : 0) +
                   (s.extras->UCkFrameError->enabled() ? 64 * s.extras->UCkFrameError->value() : 0);
  if (pcon != 0)
    p.zeile("orl PCON, #", hex(pcon), "h\t; ",
            pcon == 64    ? "Frame Error Erkennung"
            : pcon == 128 ? "Baudratenverdoppelung"
                          : "Baudratenverdoppelung, Frame Error Erkennung");
  const std::string saddr = feldtext(&s.extras->UAdresse(0)), saden = feldtext(&s.extras->UAdresse(1));
  const int a = (hexval(saddr) != 0 ? 1 : 0) + (hexval(saden) != 0 ? 2 : 0);
  if (a == 1) p.zeile("SADDR = #", saddr, "h");
  else if (a == 2) p.zeile("SADEN = #", saden, "h");
  else if (a == 3) p.zeile("SADDR = #", saddr, "h: SADEN = #", saden, "h");
}

// ---- Timer 2

void Timer2Zeilen(AtmelLauf& lauf, Assistent8253& w) {
  Timer2Seite& t = w.timer2;
  Programmtext& p = lauf.rumpf;
  const bool eigen = t.inEigenerVerwendung();
  if (eigen) p.zeile("; Timer 2:");
  const bool t2ex = t.T2Check1->visible() && angehakt(t.T2Check1);
  const bool t2int = w.interrupts.gewaehlt(Timer2Quelle);
  std::string note = "\r\n";
  if (t2ex) note += std::string(texte::T2exVerwendet) + (t2int ? texte::T2exLoestAus : texte::T2exKannAusloesen);
  else note += std::string(texte::T2exMoeglich) + (t2int ? "" : texte::T2InterruptFreigeben);
  const int64_t rcap2 = int64_t(hexval(feldtext(t.T2Text4))) + 256 * int64_t(hexval(feldtext(t.T2Text5)));

  // The description and the register values from the mode table.
  const int index = t.T2Combo1->listIndex();
  int t2con = 0, t2mod = 0;
  if (index >= 0 && index < int(t.vorgaben.modi.size())) {
    const Timer2Modus& m = t.vorgaben.modi[size_t(index)];
    const double rest = 65536.0 - double(rcap2);
    t2con = m.t2con + (m.t2exBit ? 8 * t.T2Check1->value() : 0);
    t2mod = m.t2mod;
    std::string beschreibung;
    if (m.richtung) {
      int d = 48, richtung = 2;
      if (t.T2Option1(0).value()) d = 16, richtung = 0;
      else if (t.T2Option1(1).value()) d = 32, richtung = 1;
      t2con += d;
      beschreibung = "Timer 2 wird als Baudratengenerator f\374r " + titel(t.T2Option1(richtung)) + " verwendet. ";
    }
    beschreibung += m.beschreibung;
    switch (m.frequenz) {
      case T2Frequenz::Keine:
        break;
      case T2Frequenz::Ueberlauf:
        beschreibung += " " + frequenzSatz(m.subjekt, ueberlauffrequenz(lauf.fosc, 12, 65536));
        break;
      case T2Frequenz::UeberlaufReload:
        beschreibung += " " + frequenzSatz(m.subjekt, ueberlauffrequenz(lauf.fosc, 12, rest));
        break;
      case T2Frequenz::Takt:
        beschreibung += " " + frequenzSatz(m.subjekt, static_cast<float>(double(lauf.fosc) / (4.0 * rest)));
        break;
      case T2Frequenz::Baud:
        beschreibung +=
            "Die Baudrate betr\344gt " + sig7(static_cast<float>(double(lauf.fosc) / (32.0 * rest))) + " Baud.";
        break;
    }
    beschreibung += m.nachsatz;
    if (m.hinweis) beschreibung += note;
    t.T2Text1->setText(qtext(beschreibung));
  }

  if (eigen) {
    const std::string beschreibung = feldtext(t.T2Text1);
    p.zeile("; ", beschreibung.substr(0, beschreibung.find("\r\n")));
    // The T2EX comment goes with the box only while the mode shows it.
    if (t2con != 0) p.zeile("T2CON = #", hex(t2con), "h", t2ex ? "\t; " + titel(t.T2Check1) : "");
    if (t2mod != 0) p.zeile("T2MOD = #", hex(t2mod), "h");
    const std::pair<const char*, const TextBox*> werte[4] = {
        {"RCAP2L", t.T2Text4}, {"RCAP2H", t.T2Text5}, {"TL2", t.T2Text2}, {"TH2", t.T2Text3}};
    for (const auto& [name, box] : werte)
      if (hexval(feldtext(box)) != 0) p.zeile(name, " = #", feldtext(box), "h");
    p.zeile("setb TR2\t; Timer 2 l\344uft.");
    return;
  }
  if (t2ex) p.zeile(p.contains("T2CON") ? "orl" : "mov", " T2CON, #8\t; ", titel(t.T2Check1));
  const bool baudgenerator = angehakt(w.seriell.UCheck1) && w.seriell.nutzt(1);
  t.T2Text1->setText(qtext((baudgenerator ? texte::T2AlsBaudgenerator : texte::T2NichtAktiviert) + note));
}

// ---- watchdog

void Watchdogzeilen(AtmelLauf& lauf, const WatchdogSeite8253& s) {
  const int p = s.periode();
  const bool hardware = angehakt(s.WCkHardware), start = angehakt(s.WCkStart);
  const int v = 32 * p + 16 * s.WCkIdle->value() + 8 * s.WCkReset->value() + 4 * s.WCkHardware->value() +
                (!hardware && start ? 3 : 0);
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
  lauf.fosc = static_cast<float>(mhz * 1000000.0 * double(1 << x2()));
  Programmkopf(lauf, system, "89S8253");
  LcallVorn(lauf, angehakt(system.SCheck2));
  Vektortabelle(lauf, interrupts,
                atmelVektoren({{Timer2Quelle}, "Timer 2:", nullptr, "Timer 2 Interrupt"}));
  Initialisierungsmarke(lauf);
  Systemzeilen(lauf, *this);
  SeriellerPort(lauf, *this);
  SpiAbschnitt(lauf, spi);
  Timerzeilen(lauf, timer);
  Timer2Zeilen(lauf, *this);
  Interruptblock(lauf, interrupts,
                 atmelFreigaben({{Timer2Quelle}, "setb ET2", "; Timer 2 Interrupt freigeben, Priorit\344t ", 5}));
  Watchdogzeilen(lauf, watchdog);
  GlobaleFreigabe(lauf, interrupts);
  const bool zeitbasis = betriebssystem.an(), port = angehakt(seriell.UCheck1);
  Hauptschleife(lauf, interrupts, angehakt(watchdog.WCkStart), zeitbasis, port);
  Interruptroutinen(lauf, interrupts, zeitbasis, port, [this](AtmelLauf& l) { Timer2Routine(l, timer2); });
  return lauf.text();
}

}  // namespace tavrin::wizards
