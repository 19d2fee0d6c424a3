// The sections of the program skeleton.
#include "wizards/framework/skelett.h"

#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
std::string text(const TextBox* t) { return ansi(t->text()); }
std::string caption(const CheckBox* c) { return ansi(c->caption()); }
std::string caption(const OptionButton& o) { return ansi(o.caption()); }
bool checked(const CheckBox* c) { return c->value() != 0; }
}  // namespace

std::string Lauf::text() const {
  std::string out;
  out.reserve(kopf.text().size() + deklarationen.size() + rumpf.text().size() + 2);
  out += kopf.text();
  out += "\r\n";
  out += deklarationen;
  out += rumpf.text();
  return out;
}

const std::vector<Interruptquelle>& quellen8051() {
  static const std::vector<Interruptquelle> q = {
      {"EXTI0:", "externer Interrupt 0", "Externer Interrupt 0"},
      {"Timer 0:", "Timer 0 Interrupt", "Timer 0 Interrupt"},
      {"EXTI1:", "externer Interrupt 1", "Externer Interrupt 1"},
      {"Timer 1:", "Timer 1 Interrupt", "Timer 1 Interrupt"},
      {"SINT:", "serieller Interrupt", "Serieller Interrupt"},
  };
  return q;
}

// ---- head, declarations, vector table

void Takt(Lauf& lauf, const SystemSeite& system) {
  lauf.fosc = static_cast<float>(number(text(system.SText1)) * 1000000.0);
}

void Programmkopf(Lauf& lauf, const SystemSeite& system, std::string_view cpu) {
  const std::string kommentar = text(system.SText5);
  if (kommentar.empty()) lauf.kopf.zeile("; ", stamp());
  else lauf.kopf.zeile("; ", kommentar, ", ", stamp());
  lauf.kopf.leer();
  lauf.kopf.zeile("#cpu = ", cpu, "\t; @", text(system.SText1), " MHz");
}

void LcallZeile(Lauf& lauf, const SystemSeite& system) {
  if (checked(system.SCheck2)) lauf.rumpf.zeile("#use LCALL");
}

void Vektortabelle(Lauf& lauf, const InterruptSeite& interrupts, const std::vector<Interruptquelle>& quellen) {
  lauf.vektoren = interrupts.irgendeineBenutzt();
  if (!lauf.vektoren) return;
  lauf.rumpf.leer().zeile("ajmp Initialisierung");
  for (int i = 0; i < static_cast<int>(quellen.size()); ++i) {
    if (!interrupts.benutzt(i)) continue;
    lauf.rumpf.leer();
    lauf.rumpf.zeile(quellen[size_t(i)].vektor, "\t; ", quellen[size_t(i)].kommentar);
    lauf.rumpf.zeile("ajmp ", quellen[size_t(i)].routine);
  }
}

// ---- initialisation

void Initialisierungsmarke(Lauf& lauf) {
  lauf.rumpf.leer().zeile(lauf.vektoren ? "Initialisierung:" : "; Initialisierung");
}

void Stack(Lauf& lauf, const SystemSeite& system) {
  const int64_t start = hexval(text(system.SText2));
  if (start != 8) lauf.rumpf.zeile("mov SP, # ", hex2(start - 1), "h\t; Stackbeginn");
}

void RamLoeschen(Lauf& lauf, const SystemSeite& system) {
  if (!checked(system.SCheck1)) return;
  lauf.rumpf.zeile("clr a\t; Variablenbereich l\366schen");
  lauf.rumpf.zeile("mov r0, # ", text(system.SText3), "h");
  lauf.rumpf.zeile("loop");
  lauf.rumpf.zeile("\tmov @r0, a");
  lauf.rumpf.zeile("\tinc r0");
  lauf.rumpf.zeile("until r0 = # ", hex((int64_t(hexval(text(system.SText4))) + 1) % 256), "h");
}

void Registerbank(Lauf& lauf, const SystemSeite& system) {
  const int bank = system.SCombo1->listIndex();
  if (bank > 0) lauf.rumpf.zeile("orl PSW, # ", hex(bank * 8), "h\t; Registerbank ", dec(bank));
}

namespace {
int smod(const SeriellSeite& s) { return s.UCheck4->value(); }
std::string rate0(const Lauf& lauf) { return sig7(lauf.fosc / 12.0f); }
}  // namespace

void Optionstitel(Lauf& lauf, SeriellSeite& s) {
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + rate0(lauf) + " Baud"));
  const double r2 = double(1 << smod(s)) * double(lauf.fosc) / 64.0;
  s.UOption1(2).setCaption(qtext("Modus 2, asynchron, 9 Bit, " + sig15(r2) + " Baud"));
}

void SeriellerPort(Lauf& lauf, SeriellSeite& s, TimerSeiten& timer) {
  if (s.UCheck1->value() != 1) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Serieller Port");
  float scon = 0;
  std::string note;
  if (checked(s.UCheck2) && s.UCheck2->enabled()) {
    scon = 32;
    note = ", " + caption(s.UCheck2);
  }
  if (checked(s.UCheck3)) {
    scon += 16;
    note += ", " + caption(s.UCheck3);
  }
  if (s.UOption1(0).value()) {
    p.zeile("; Modus 0 ist aktiv mit Baudrate = ", rate0(lauf));
  } else if (s.UOption1(2).value()) {
    p.zeile("mov SCON, # ", hex(double(scon) + 128), "h\t; ", caption(s.UOption1(2)));
  } else if (s.UOption1(1).value() || s.UOption1(3).value()) {
    const int modus = s.UOption1(1).value() ? 1 : 3;
    p.zeile("mov SCON, # ", hex(double(scon) + (modus == 1 ? 64 : 192)), "h\t; ", caption(s.UOption1(modus)), note);
    const std::string baud = ansi(s.UCombo1->text());
    if (leadnum(baud) > 0) {
      const Timer1Reload r = Timer1Baudreload(lauf.fosc, number(baud), smod(s));
      p.zeile("mov TMOD, # 20h\t; Timer 1 Autoreloadmodus");
      p.zeile("mov TH1, # ", hex(int64_t(r.th1)), "h\t; Reloadwert f\374r Baudrate ", sig7(r.rate));
      if (!timer.T0Check3->visible()) p.zeile("setb TR1\t; Timer 1 Start");
      timer.T1Text2->setText(qtext(hex(int64_t(r.th1))));
    }
  }
  if (s.UCheck4->enabled() && s.UCheck4->visible() && s.UCheck4->value() == 1)
    p.zeile("orl PCON, # 80h\t; Bit SMOD f\374r Baudratenverdoppelung setzen");
}

// ---- Timer 0 and Timer 1

std::string Ueberlaufbericht(TextBox& bericht, int timer, float f) {
  const std::string anfang = "Die \334berlauffrequenz des Timer " + dec(timer) + " betr\344gt " + sig7(f) + " Hz, ";
  bericht.setText(qtext(anfang));
  const std::string ganz = ansi(bericht.text()) + "die Periodendauer " + sig7(periodendauer(f)) + " ms.";
  bericht.setText(qtext(ganz));
  return ganz;
}

namespace {

struct Timerteile {
  int n;
  OptionButton& timerquelle;  // TxOption1(0)
  ComboBox* modus;
  CheckBox* gate;
  TextBox *low, *high, *bericht;
};

// The TMOD operand of timer n for the nibble g: Timer 0 "0<digit>", Timer 1 "<digit>0".
std::string tmod(int n, const std::string& digit) { return n == 0 ? "0" + digit : digit + "0"; }

void appendBericht(TextBox& bericht, std::string_view more) {
  bericht.setText(qtext(ansi(bericht.text()) + std::string(more)));
}

// The mode, report and gate lines of a timer; returns the mode-0 comment lines still
// to be written before its run line.
Programmtext timerModus(Lauf& lauf, const Timerteile& t) {
  Programmtext& p = lauf.rumpf;
  Programmtext c;
  const int modus = t.modus->listIndex();
  const bool gate = checked(t.gate);
  const std::string gateCaption = caption(t.gate);
  const std::string name = "Timer " + dec(t.n);
  int g = 0;
  if (t.timerquelle.value()) {
    switch (modus) {
      case 0: {
        Ueberlaufbericht(*t.bericht, t.n, ueberlauffrequenz(lauf.fosc, 8192));
        c.zeile("; ", name, " im Modus 0 = 13-Bit Timer/Z\344hler.");
        c.zeile("; ", text(t.bericht));
        if (gate) {
          p.zeile("orl TMOD, # ", t.n == 0 ? "8" : "80h", "\t; ", gateCaption);
          p.anhaengen(c.text());
          c.clear();
        }
        break;
      }
      case 1: {
        const std::string bericht = Ueberlaufbericht(*t.bericht, t.n, ueberlauffrequenz(lauf.fosc, 65536));
        g = gate ? 9 : 1;
        p.zeile("orl TMOD, # ", tmod(t.n, dec(g)), "h\t; ", name, " als 16-Bit Timer. ");
        p.zeile("; ", bericht);
        break;
      }
      case 2: {
        const double count = 256.0 - double(hexval(text(t.high)));
        const std::string bericht = Ueberlaufbericht(*t.bericht, t.n, ueberlauffrequenz(lauf.fosc, count));
        g = gate ? 10 : 2;
        p.zeile("orl TMOD, # ", tmod(t.n, hex(g)), "h\t; ", name, " im 8-Bit Autoreload-Modus. ");
        p.zeile("; ", bericht);
        if (t.low->text() != t.high->text())
          appendBericht(*t.bericht, "\r\nSie sollten " + name + " mit dem Reloadwert beschreiben.");
        break;
      }
      case 3: {
        g = gate ? 11 : 3;
        if (t.n == 0) {
          const float f = ueberlauffrequenz(lauf.fosc, 256);
          const std::string bericht0 = Ueberlaufbericht(*t.bericht, 0, f);
          appendBericht(*t.bericht, "\r\n");
          const std::string bericht1 =
              "Die \334berlauffrequenz des Timer 1 betr\344gt " + sig7(f) + " Hz, die Periodendauer " +
              sig7(periodendauer(f)) + " ms.";
          p.zeile("orl TMOD, # ", tmod(0, hex(g)),
                  "h\t; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. ");
          p.zeile("; ", bericht0);
          p.zeile("; ", bericht1);
          appendBericht(*t.bericht, bericht1 + "\r\n");
        } else {
          t.bericht->setText(qtext("Timer 1 steht. Modus 3 ist f\374r Timer 1 nicht verf\374gbar.\r\n"));
          p.zeile("orl TMOD, # ", tmod(1, hex(g)), "h\t; Timer 1 Modus 3, d.h. Timer 1 steht. ");
        }
        break;
      }
      default:
        break;
    }
    if (g > 8) p.zeile("; ", gateCaption);
    return c;
  }

  // Counter: the pin's pulses clock the timer.
  const std::string pin = "T" + dec(t.n);
  if (t.n == 1 && modus == 3) {
    t.bericht->setText(qtext("Z\344hler 1 ist gestoppt. Modus 3 ist f\374r Z\344hler 1 nicht verf\374gbar."));
  } else {
    t.bericht->setText(qtext("Die \334berlauffrequenz des Z\344hler " + dec(t.n) + " h\344ngt vom Eingangssignal an " +
                             pin + " "));
    if (modus == 2) appendBericht(*t.bericht, "und vom Reloadwert");
    appendBericht(*t.bericht, " ab.");
  }
  g = 8 * (gate ? 1 : 0) + modus + 4;
  p.zeile("; ", name, " wird als externer Ereignisz\344hler verwendet.");
  p.zeile("; ", text(t.bericht));
  if (gate) p.zeile("; ", gateCaption);
  p.zeile("orl TMOD, # ", tmod(t.n, hex(g)), "h\t; ", ansi(t.modus->text()));
  if (t.n == 0 && modus == 3) {
    const float f = ueberlauffrequenz(lauf.fosc, 256);
    const std::string bericht1 = "Die \334berlauffrequenz des Timer 1 betr\344gt " + sig7(f) +
                                 " Hz, die Periodendauer " + sig7(periodendauer(f)) + " ms.";
    appendBericht(*t.bericht, "\r\n" + bericht1);
    p.zeile("; ", bericht1);
  }
  return c;
}

void startwerte(Lauf& lauf, const Timerteile& t) {
  const std::string low = text(t.low), high = text(t.high);
  const std::string n = dec(t.n);
  if (hexval(low) != 0) lauf.rumpf.zeile("mov TL", n, ", # ", low, "h");
  if (hexval(high) != 0)
    lauf.rumpf.zeile("mov TH", n, ", # ", high, "h", t.modus->listIndex() == 2 ? "\t; Reloadwert" : "");
}

}  // namespace

void Timer0(Lauf& lauf, TimerSeiten& s) {
  const Timerteile t{0, s.T0Option1(0), s.T0Combo1, s.T0Check1, s.T0Text1, s.T0Text2, s.T0Text3};
  const Programmtext c = timerModus(lauf, t);
  startwerte(lauf, t);
  if (s.T0Check2->value() == 1) {
    lauf.rumpf.anhaengen(c.text());
    lauf.rumpf.zeile("setb TR0\t; Timer 0 l\344uft.");
  }
  if (!s.T1Check2->enabled() && s.T0Check3->visible() && checked(s.T0Check3))
    lauf.rumpf.zeile("setb TR1\t; High-Byte Timer 0 l\344uft separat als 8-Bit Timer");
}

void Timer1(Lauf& lauf, TimerSeiten& s) {
  if (!checked(s.T1Check0)) return;
  const Timerteile t{1, s.T1Option1(0), s.T1Combo1, s.T1Check1, s.T1Text1, s.T1Text2, s.T1Text3};
  const Programmtext c = timerModus(lauf, t);
  startwerte(lauf, t);
  if (s.T1Check2->value() == 1) {
    lauf.rumpf.anhaengen(c.text());
    lauf.rumpf.zeile("setb TR1\t; Timer 1 l\344uft.");
  }
}

// ---- interrupt enables

void Interruptfreigaben(Lauf& lauf, const InterruptSeite& seite) {
  Programmtext& p = lauf.rumpf;
  auto use = [&](int i) { return seite.ICheck1.exists(i) && checked(&seite.ICheck1(i)); };
  auto prio = [&](int i) { return seite.ICheck2.exists(i) && checked(&seite.ICheck2(i)); };
  if (lauf.vektoren) {
    p.leer().zeile("; Interrupts");
    auto extern_ = [&](int row, int n, const ControlArray<OptionButton>& trigger) {
      const std::string nr = dec(n);
      if (use(row)) {
        p.zeile("setb EX", nr, "\t; externen Interrupt ", nr, " freigeben");
        if (trigger(0).value()) p.zeile("; Ausl\366ser: ", caption(trigger(0)));
        else p.zeile("setb IT", nr, "\t; Ausl\366ser: ", caption(trigger(1)));
      }
      if (prio(row)) p.zeile("setb PX", nr, "\t; Priorit\344t f\374r externen Interrupt ", nr);
    };
    auto timer = [&](int row, int n) {
      const std::string nr = dec(n);
      if (use(row)) p.zeile("setb ET", nr, "\t; Timer ", nr, " Interrupt freigeben");
      if (prio(row)) p.zeile("setb PT", nr, "\t; Priorit\344t f\374r Timer ", nr, " Interrupt");
    };
    extern_(0, 0, seite.IOption1);
    timer(1, 0);
    extern_(2, 1, seite.IOption2);
    timer(3, 1);
    if (use(4)) p.zeile("setb ES\t; seriellen Interrupt freigeben");
    if (prio(4)) p.zeile("setb PS\t; Priorit\344t f\374r seriellen Interrupt");
  }
  if (checked(seite.ICheck0)) p.zeile("setb EA\t; globale Interruptfreigabe");
}

// ---- main program and routines

void Hauptprogramm(Lauf& lauf, const InterruptSeite& interrupts, int seriell) {
  Programmtext& p = lauf.rumpf;
  if (!interrupts.benutzt(seriell)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  p.leer();
  p.zeile("loop\t; Routine f\374r seriellen Empfang");
  p.zeile("\tif bit Empfang then");
  p.zeile("\t\tclr Empfang");
  p.zeile("\t\tSerielle Daten auswerten");
  p.zeile("\tend if");
  p.zeile("end loop");
  p.zeile("; * * * Hauptprogramm Ende * * *");
  // `Unterprogramme`
  p.leer();
  p.zeile("Serielle Daten auswerten:");
  p.zeile("\tmov a, SBUF");
  p.zeile("\t; weitere Befehle");
  p.zeile("ret");
  p.leer();
  p.zeile("Sende:\t; Sendewert in a");
  p.zeile("\tjb Sendebusy, hier\t; auf Sendefreigabe warten");
  p.zeile("\tmov SBUF, a");
  p.zeile("\tsetb Sendebusy");
  p.zeile("ret");
}

void Interruptroutinen(Lauf& lauf, const InterruptSeite& interrupts, const std::vector<Interruptquelle>& quellen,
                       int seriell) {
  if (!lauf.vektoren) return;
  Programmtext& p = lauf.rumpf;
  for (int i = 0; i < static_cast<int>(quellen.size()); ++i) {
    if (!interrupts.benutzt(i)) continue;
    p.leer();
    if (i != seriell) {
      p.zeile(quellen[size_t(i)].routine, ":").zeile("\t; Befehle ...").zeile("reti");
      continue;
    }
    p.zeile("Serieller Interrupt:");
    p.zeile("\t; Herkunft ermitteln");
    p.zeile("\tif bit TI then\t; Senden");
    p.zeile("\t\tclr TI");
    p.zeile("\t\tclr Sendebusy");
    p.zeile("\telse\t; Empfangen");
    p.zeile("\t\tclr RI");
    p.zeile("\t\tsetb Empfang");
    p.zeile("\tend if");
    p.zeile("reti");
    lauf.deklarationen = "#Bit Empfang, Sendebusy\r\n";
  }
}

}  // namespace tavrin::wizards
