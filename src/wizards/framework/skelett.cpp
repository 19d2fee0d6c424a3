// The sections of the program skeleton.
#include "wizards/framework/skelett.h"

#include "wizards/framework/bits8051.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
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

// ---- head, declarations, vector table

void Takt(Lauf& lauf, const SystemSeite& system) {
  lauf.fosc = static_cast<float>(number(feldtext(system.SText1)) * 1000000.0);
}

void Programmkopf(Lauf& lauf, const SystemSeite& system, std::string_view cpu) {
  const std::string kommentar = feldtext(system.SText5);
  if (kommentar.empty()) lauf.kopf.zeile("; ", stamp());
  else lauf.kopf.zeile("; ", kommentar, ", ", stamp());
  lauf.kopf.leer();
  lauf.kopf.zeile("#cpu = ", cpu, "\t; @", feldtext(system.SText1), " MHz");
}

void LcallZeile(Lauf& lauf, const SystemSeite& system) {
  if (angehakt(system.SCheck2)) lauf.rumpf.zeile("#use LCALL");
}

namespace {
const Interruptquelle& quelle(const InterruptSeite& seite, int zeile) {
  return zeile == Zusatzzeile ? seite.form.zusatz.quelle : seite.form.zeilen[size_t(zeile)].quelle;
}
}  // namespace

std::vector<Vektoreintrag> benutzteQuellen(const InterruptSeite& interrupts) {
  std::vector<Vektoreintrag> v;
  for (int i : interrupts.form.folge()) {
    if (!interrupts.benutzt(i)) continue;
    const Interruptquelle& q = quelle(interrupts, i);
    v.push_back({&q, q.kommentar});
  }
  return v;
}

bool benutzt(const PrioritaetsSeite& interrupts, const Interruptquelle& quelle) {
  for (int b : quelle.boxen)
    if (interrupts.gewaehlt(b)) return true;
  return false;
}

std::vector<Vektoreintrag> benutzteQuellen(const PrioritaetsSeite& interrupts,
                                           const std::vector<Interruptquelle>& quellen) {
  std::vector<Vektoreintrag> v;
  for (const Interruptquelle& q : quellen) {
    for (int b : q.boxen) {
      if (!interrupts.gewaehlt(b)) continue;
      v.push_back({&q, q.kommentar ? q.kommentar : titel(&interrupts.ICheck1(b))});
      break;
    }
  }
  return v;
}

void Vektortabelle(Lauf& lauf, const std::vector<Vektoreintrag>& benutzte, const char* ueberschrift) {
  if (!lauf.vektoren) return;
  lauf.rumpf.leer().zeile("ajmp Initialisierung");
  if (ueberschrift) lauf.rumpf.zeile(ueberschrift);
  for (const Vektoreintrag& e : benutzte) {
    lauf.rumpf.leer();
    lauf.rumpf.zeile(e.quelle->vektor, "\t; ", e.kommentar);
    lauf.rumpf.zeile(lauf.schreibweise.sprung(e.quelle->routine));
  }
}

void Vektortabelle(Lauf& lauf, const InterruptSeite& interrupts) {
  lauf.vektoren = interrupts.irgendeineBenutzt();
  Vektortabelle(lauf, benutzteQuellen(interrupts));
}

// ---- initialisation

void Initialisierungsmarke(Lauf& lauf) {
  lauf.rumpf.leer().zeile(lauf.vektoren ? "Initialisierung:" : "; Initialisierung");
}

void Stack(Lauf& lauf, const SystemSeite& system) {
  const int64_t start = hexval(feldtext(system.SText2));
  if (start != 8) lauf.rumpf.zeile(lauf.schreibweise.laden("SP", hex2(start - 1) + "h"), "\t; Stackbeginn");
}

void RamLoeschen(Lauf& lauf, const SystemSeite& system) {
  if (!angehakt(system.SCheck1)) return;
  lauf.rumpf.zeile("clr a\t; Variablenbereich l\366schen");
  const Schreibweise& s = lauf.schreibweise;
  lauf.rumpf.zeile(s.laden("r0", feldtext(system.SText3) + "h"));
  lauf.rumpf.zeile("loop");
  lauf.rumpf.zeile("\tmov @r0, a");
  lauf.rumpf.zeile("\tinc r0");
  lauf.rumpf.zeile("until r0 = ", s.sofort(hex((int64_t(hexval(feldtext(system.SText4))) + 1) % 256)), "h");
}

void Registerbank(Lauf& lauf, const SystemSeite& system) {
  const int bank = system.SCombo1->listIndex();
  if (bank > 0) lauf.rumpf.zeile(lauf.schreibweise.oder("PSW", hex(bank * 8) + "h"), "\t; Registerbank ", dec(bank));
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
  const Schreibweise& sw = lauf.schreibweise;
  p.leer().zeile("; Serieller Port");
  float scon = 0;
  std::string note;
  if (angehakt(s.UCheck2) && s.UCheck2->enabled()) {
    scon = bits8051::SM2;
    note = ", " + titel(s.UCheck2);
  }
  if (angehakt(s.UCheck3)) {
    scon += bits8051::REN;
    note += ", " + titel(s.UCheck3);
  }
  if (s.UOption1(0).value()) {
    p.zeile("; Modus 0 ist aktiv mit Baudrate = ", rate0(lauf));
  } else if (s.UOption1(2).value()) {
    p.zeile(sw.laden("SCON", hex(double(scon) + bits8051::SM0) + "h"), "\t; ", titel(s.UOption1(2)));
  } else if (s.UOption1(1).value() || s.UOption1(3).value()) {
    const int modus = s.UOption1(1).value() ? 1 : 3;
    p.zeile(sw.laden("SCON", hex(double(scon) + (modus == 1 ? bits8051::SM1 : bits8051::SM0 | bits8051::SM1)) + "h"), "\t; ", titel(s.UOption1(modus)),
            note);
    const std::string baud = ansi(s.UCombo1->text());
    if (ohneUeberlauf(leadnum, baud) > 0) Timer1Baudblock(lauf, ohneUeberlauf(number, baud), smod(s), timer);
  }
  if (s.UCheck4->enabled() && s.UCheck4->visible() && s.UCheck4->value() == 1) Verdopplungszeile(lauf);
}

void Timer1Baudblock(Lauf& lauf, double baud, int smod, TimerSeiten& timer, double faktor) {
  const Schreibweise& s = lauf.schreibweise;
  const Timer1Reload r = Timer1Baudreload(lauf.fosc, baud, smod, faktor);
  lauf.rumpf.zeile(s.laden("TMOD", "20h"), "\t; Timer 1 Autoreloadmodus");
  lauf.rumpf.zeile(s.laden("TH1", hex(int64_t(r.th1)) + "h"), "\t; Reloadwert f\374r Baudrate ", sig7(r.rate));
  if (!timer.T0Check3->visible()) lauf.rumpf.zeile("setb TR1\t; Timer 1 Start");
  timer.T1Text2->setText(qtext(hex(int64_t(r.th1))));
}

void Verdopplungszeile(Lauf& lauf) {
  lauf.rumpf.zeile(lauf.schreibweise.oder("PCON", "80h"), "\t; Bit SMOD f\374r Baudratenverdoppelung setzen");
}

// ---- Timer 0 and Timer 1

std::string Ueberlaufbericht(TextBox& bericht, int timer, float f) {
  bericht.setText(qtext(frequenzAnfang(std::string(Ueberlauffrequenz) + " des Timer " + dec(timer), f)));
  const std::string ganz = ansi(bericht.text()) + periodeSatz(f);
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

// The TMOD operand of timer n for the nibble g: Timer 0 "0<digit>h" (or decimal),
// Timer 1 "<digit>0h".
std::string tmod(const Schreibweise& s, int n, int g) {
  if (n == 0) return s.timer0Dezimal ? dec(g) : "0" + hex(g) + "h";
  return hex(g) + "0h";
}

void appendBericht(TextBox& bericht, std::string_view more) {
  bericht.setText(qtext(ansi(bericht.text()) + std::string(more)));
}

// Timer 0's high byte as Timer 1 in mode 3 at the clock divider `teiler`.
std::string hoheBytes(const Lauf& lauf, double teiler) {
  return frequenzSatz(std::string(Ueberlauffrequenz) + " des Timer 1", ueberlauffrequenz(lauf.fosc, teiler, 256));
}

// Counter: the pin's pulses clock the timer.
void Zaehlermodus(Lauf& lauf, const Timerteile& t) {
  Programmtext& p = lauf.rumpf;
  const Schreibweise& sw = lauf.schreibweise;
  const int modus = t.modus->listIndex();
  const bool gate = angehakt(t.gate);
  const std::string name = "Timer " + dec(t.n);
  const std::string pin = "T" + dec(t.n);
  if (t.n == 1 && modus == 3) {
    t.bericht->setText(qtext("Z\344hler 1 ist gestoppt. Modus 3 ist f\374r Z\344hler 1 nicht verf\374gbar."));
  } else {
    t.bericht->setText(qtext("Die \334berlauffrequenz des Z\344hler " + dec(t.n) + " h\344ngt vom Eingangssignal an " +
                             pin + " "));
    if (modus == 2) appendBericht(*t.bericht, "und vom Reloadwert");
    appendBericht(*t.bericht, " ab.");
  }
  const int g = 8 * (gate ? 1 : 0) + modus + 4;
  p.zeile("; ", name, " wird als externer Ereignisz\344hler verwendet.");
  p.zeile("; ", feldtext(t.bericht));
  if (gate) p.zeile("; ", titel(t.gate));
  p.zeile(sw.oder("TMOD", tmod(sw, t.n, g)), "\t; ", ansi(t.modus->text()));
  if (t.n == 0 && modus == 3) {
    // TH0 counts the timer clock even while TL0 counts pins: Timer 0's own divider.
    const std::string bericht1 = hoheBytes(lauf, lauf.teiler[0]);
    appendBericht(*t.bericht, "\r\n" + bericht1);
    p.zeile("; ", bericht1);
  }
}

// The mode, report and gate lines of a timer; returns the mode-0 comment lines still
// to be written before its run line.
Programmtext timerModus(Lauf& lauf, const Timerteile& t) {
  Programmtext& p = lauf.rumpf;
  const Schreibweise& sw = lauf.schreibweise;
  const double teiler = lauf.teiler[t.n];
  Programmtext c;
  const int modus = t.modus->listIndex();
  const bool gate = angehakt(t.gate);
  const std::string gateCaption = titel(t.gate);
  const std::string name = "Timer " + dec(t.n);
  int g = 0;
  if (t.timerquelle.value()) {
    switch (modus) {
      case 0: {
        Ueberlaufbericht(*t.bericht, t.n, ueberlauffrequenz(lauf.fosc, teiler, 8192));
        c.zeile("; ", name, " im Modus 0 = 13-Bit Timer/Z\344hler.");
        c.zeile("; ", feldtext(t.bericht));
        if (gate) {
          p.zeile(sw.oder("TMOD", t.n == 0 ? sw.gate0 : "80h"), "\t; ", gateCaption);
          p.anhaengen(c.text());
          c.clear();
        }
        break;
      }
      case 1: {
        const std::string bericht = Ueberlaufbericht(*t.bericht, t.n, ueberlauffrequenz(lauf.fosc, teiler, 65536));
        g = gate ? 9 : 1;
        p.zeile(sw.oder("TMOD", tmod(sw, t.n, g)), "\t; ", name, " als 16-Bit Timer. ");
        p.zeile("; ", bericht);
        break;
      }
      case 2: {
        const double count = 256.0 - double(hexval(feldtext(t.high)));
        const std::string bericht = Ueberlaufbericht(*t.bericht, t.n, ueberlauffrequenz(lauf.fosc, teiler, count));
        g = gate ? 10 : 2;
        p.zeile(sw.oder("TMOD", tmod(sw, t.n, g)), "\t; ", name, " im 8-Bit Autoreload-Modus. ");
        p.zeile("; ", bericht);
        if (t.low->text() != t.high->text())
          appendBericht(*t.bericht, "\r\nSie sollten " + name + " mit dem Reloadwert beschreiben.");
        break;
      }
      case 3: {
        g = gate ? 11 : 3;
        if (t.n == 0) {
          const std::string bericht0 = Ueberlaufbericht(*t.bericht, 0, ueberlauffrequenz(lauf.fosc, teiler, 256));
          appendBericht(*t.bericht, "\r\n");
          const std::string bericht1 = hoheBytes(lauf, teiler);
          p.zeile(sw.oder("TMOD", tmod(sw, 0, g)),
                  "\t; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. ");
          p.zeile("; ", bericht0);
          p.zeile("; ", bericht1);
          appendBericht(*t.bericht, bericht1 + "\r\n");
        } else {
          t.bericht->setText(qtext("Timer 1 steht. Modus 3 ist f\374r Timer 1 nicht verf\374gbar.\r\n"));
          p.zeile(sw.oder("TMOD", tmod(sw, 1, g)), "\t; Timer 1 Modus 3, d.h. Timer 1 steht. ");
        }
        break;
      }
      default:
        break;
    }
    if (g > 8) p.zeile("; ", gateCaption);
    return c;
  }

  Zaehlermodus(lauf, t);
  return c;
}

void startwerte(Lauf& lauf, const Timerteile& t) {
  const std::string low = feldtext(t.low), high = feldtext(t.high);
  const std::string n = dec(t.n);
  const Schreibweise& s = lauf.schreibweise;
  if (hexval(low) != 0) lauf.rumpf.zeile(s.laden("TL" + n, low + "h"));
  if (hexval(high) != 0)
    lauf.rumpf.zeile(s.laden("TH" + n, high + "h"), t.modus->listIndex() == 2 ? "\t; Reloadwert" : "");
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
  if (!s.T1Check2->enabled() && s.T0Check3->visible() && angehakt(s.T0Check3))
    lauf.rumpf.zeile("setb TR1\t; High-Byte Timer 0 l\344uft separat als 8-Bit Timer");
}

void Timer1(Lauf& lauf, TimerSeiten& s) {
  if (!angehakt(s.T1Check0)) return;
  const Timerteile t{1, s.T1Option1(0), s.T1Combo1, s.T1Check1, s.T1Text1, s.T1Text2, s.T1Text3};
  const Programmtext c = timerModus(lauf, t);
  startwerte(lauf, t);
  if (s.T1Check2->value() == 1) {
    lauf.rumpf.anhaengen(c.text());
    lauf.rumpf.zeile("setb TR1\t; Timer 1 l\344uft.");
  }
}

// ---- interrupt enables

void Interruptfreigaben(Lauf& lauf, const InterruptSeite& seite, const std::function<void(Lauf&)>& vorEA) {
  Programmtext& p = lauf.rumpf;
  auto setze = [&](const Setzbit& b, std::string_view nachsatz = {}) {
    if (b.bit) p.zeile("setb ", b.bit, "\t; ", b.text, nachsatz);
  };
  if (lauf.vektoren) {
    p.leer().zeile("; Interrupts");
    for (int i = 0; i < static_cast<int>(seite.form.zeilen.size()); ++i) {
      const Interruptzeile& z = seite.form.zeilen[size_t(i)];
      if (seite.freigegeben(i)) {
        setze(z.quelle.freigabe);
        if (const auto* trigger = seite.ausloeser(i)) {
          if ((*trigger)(0).value()) p.zeile("; Ausl\366ser: ", titel((*trigger)(0)));
          else p.zeile("setb ", z.ausloeser->bit, "\t; Ausl\366ser: ", titel((*trigger)(1)));
        }
      }
      if (seite.prioritaet(i)) setze(z.quelle.prioritaet);
    }
    if (seite.benutzt(Zusatzzeile)) setze(seite.form.zusatz.quelle.freigabe);
    if (vorEA) vorEA(lauf);
  }
  if (angehakt(seite.ICheck0) && (lauf.vektoren || !seite.form.eaNurMitQuelle))
    p.zeile("setb EA\t; globale Interruptfreigabe");
}

// ---- main program and routines

void Hauptprogramm(Lauf& lauf, const InterruptSeite& interrupts, bool mitPort) {
  Programmtext& p = lauf.rumpf;
  if (!interrupts.benutzt(interrupts.form.seriell)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  p.leer();
  if (mitPort) SenderFrei(p, "Sendebusy");
  p.zeile("loop\t; Routine f\374r seriellen Empfang");
  if (mitPort) {
    p.zeile("\tif bit Empfang then");
    p.zeile("\t\tclr Empfang");
    p.zeile("\t\tSerielle Daten auswerten");
    p.zeile("\tend if");
  }
  p.zeile("end loop");
  p.zeile("; * * * Hauptprogramm Ende * * *");
  if (!mitPort) return;
  // `Unterprogramme`
  p.leer();
  p.zeile("Serielle Daten auswerten:");
  p.zeile("\tmov a, ", lauf.schreibweise.seriellPuffer);
  p.zeile("\t; weitere Befehle");
  p.zeile("ret");
  p.leer();
  p.zeile("Sende:\t; Sendewert in a");
  p.zeile("\tjb Sendebusy, hier\t; auf Sendefreigabe warten");
  p.zeile("\tmov ", lauf.schreibweise.seriellPuffer, ", a");
  p.zeile("\tsetb Sendebusy");
  p.zeile("ret");
}

void SenderFrei(Programmtext& p, std::string_view bit) { p.zeile("clr ", bit, "\t; Sender frei"); }

void Interruptroutinen(Lauf& lauf, const InterruptSeite& interrupts, const EigeneRoutine& eigene) {
  if (!lauf.vektoren) return;
  Programmtext& p = lauf.rumpf;
  for (int i : interrupts.form.folge()) {
    if (!interrupts.benutzt(i)) continue;
    if (eigene && eigene(lauf, i)) continue;
    p.leer();
    if (i != interrupts.form.seriell) {
      p.zeile(quelle(interrupts, i).routine, ":").zeile("\t; Befehle ...").zeile("reti");
      continue;
    }
    p.zeile(quelle(interrupts, i).routine, ":");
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
