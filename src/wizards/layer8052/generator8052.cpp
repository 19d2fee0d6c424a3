// The 8052 sections of the generated program.
#include "wizards/layer8052/generator8052.h"

#include "runtime/vbstring.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/seiten8052.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
constexpr int Timer2Quelle = 5;
std::string text(const TextBox* t) { return ansi(t->text()); }
std::string caption(const CheckBox* c) { return ansi(c->caption()); }
std::string caption(const OptionButton& o) { return ansi(o.caption()); }
bool checked(const CheckBox* c) { return c->value() != 0; }
bool benutztBox(const ControlArray<CheckBox>& boxes, int i) { return boxes.exists(i) && boxes(i).value() != 0; }
bool usable(const std::string& rate) { return leadnum(rate) > 0; }

// A part of the skeleton written on its own and appended in the 8052 notation.
Lauf teilVon(const Lauf& lauf) {
  Lauf teil;
  teil.fosc = lauf.fosc;
  teil.vektoren = lauf.vektoren;
  return teil;
}
}  // namespace

std::string ohneBlank(std::string_view s) {
  const std::string gate0 = runtime::Replace(s, "orl TMOD, # 8\t", "orl TMOD, #08\t");
  return runtime::Replace(gate0, "# ", "#");
}

const std::vector<Interruptquelle>& quellen8052() {
  static const std::vector<Interruptquelle> q = [] {
    std::vector<Interruptquelle> v = quellen8051();
    v.push_back({"Timer 2:", "Timer 2 Interrupt", "Timer 2 Interrupt"});
    return v;
  }();
  return q;
}

void Systemzeilen52(Lauf& lauf, const SystemSeite& system) {
  Lauf teil = teilVon(lauf);
  Stack(teil, system);
  RamLoeschen(teil, system);
  Registerbank(teil, system);
  lauf.rumpf.anhaengen(ohneBlank(teil.rumpf.text()));
}

void Timerzeilen52(Lauf& lauf, TimerSeiten& timer) {
  Lauf teil = teilVon(lauf);
  Timer0(teil, timer);
  Timer1(teil, timer);
  lauf.rumpf.anhaengen(ohneBlank(teil.rumpf.text()));
}

// ---- serial port

void Optionstitel52(Lauf& lauf, Seriell52Seite& s) {
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig7(lauf.fosc / 12.0f) + " Baud"));
  const double r2 = double(1 << s.UCheck4->value()) * double(lauf.fosc) / 64.0;
  s.UOption1(2).setCaption(qtext("Modus 2, asynchron, 11 Bit, " + sig15(r2) + " Baud"));
}

void SeriellerPort52(Lauf& lauf, Seriell52Seite& s, TimerSeiten& timer, Timer2Seite& timer2) {
  if (s.UCheck1->value() != 1) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Serieller Port");
  const int smod = s.UCheck4->value();
  float scon = 0;
  std::string notes;
  if (checked(s.UCheck2)) {
    scon = 32;
    notes = ", " + caption(s.UCheck2);
  }
  if (checked(s.UCheck3)) {
    scon += 16;
    notes += ", " + caption(s.UCheck3);
  }

  auto timer1Block = [&](const std::string& rate) {
    const Timer1Reload r = Timer1Baudreload(lauf.fosc, number(rate), smod);
    p.zeile("mov TMOD, #20h\t; Timer 1 Autoreloadmodus");
    p.zeile("mov TH1, #", hex(int64_t(r.th1)), "h\t; Reloadwert f\374r Baudrate ", sig7(r.rate));
    if (!timer.T0Check3->visible()) p.zeile("setb TR1\t; Timer 1 Start");
    timer.T1Text2->setText(qtext(hex(int64_t(r.th1))));
  };
  auto timer2Block = [&](double baud, std::string_view t2con) {
    const Timer2Reload r = Timer2Baudreload(lauf.fosc, baud);
    const int64_t low = r.rcap2 % 256, high = r.rcap2 / 256;
    p.zeile("mov RCAP2L, #", hex(low), "h\t; Reloadwerte f\374r");
    p.zeile("mov RCAP2H, #", hex(high), "h\t; ", sig7(r.rate), " Baud");
    p.zeile(t2con);
    timer2.T2Text4->setText(qtext(hex(low)));
    timer2.T2Text5->setText(qtext(hex(high)));
  };

  if (s.UOption1(0).value()) {
    p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig7(lauf.fosc / 12.0f));
  } else if (s.UOption1(2).value()) {
    p.zeile("mov SCON, #", hex(double(scon) + 128), "h\t; ", caption(s.UOption1(2)));
  } else if (s.UOption1(1).value() || s.UOption1(3).value()) {
    const int modus = s.UOption1(1).value() ? 1 : 3;
    p.zeile("mov SCON, #", hex(double(scon) + (modus == 1 ? 64 : 192)), "h\t; ", caption(s.UOption1(modus)), notes);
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
        timer2Block(number(senden), "mov T2CON, #14h\t; Timer 2 als Baudratengenerator f\374r Senden, Timer 2 Run");
      }
    } else if (r2 && !s2) {
      bool teil = false;
      if (usable(empfang)) {
        p.leer().zeile("; Baudrate f\374r Empfang mit Timer 2 erzeugen:");
        timer2Block(leadnum(empfang),
                    "mov T2CON, #24h\t; Timer 2 als Baudratengenerator f\374r Empfang, Timer 2 Run");
        teil = true;
      }
      if (usable(senden)) {
        if (teil) p.leer();
        p.zeile("; Baudrate f\374r Senden mit Timer 1 erzeugen:");
        timer1Block(senden);
      }
    } else if (usable(empfang)) {
      timer2Block(number(empfang), "mov T2CON, #34h\t; Timer 2 als Baudratengenerator, Timer 2 Run");
    }
  }
  if (s.UCheck4->enabled() && s.UCheck4->visible() && s.UCheck4->value() == 1)
    p.zeile("orl PCON, #80h\t; Bit SMOD f\374r Baudratenverdoppelung setzen");
}

// ---- Timer 2

void Timer2Abschnitt(Lauf& lauf, Timer2Seite& t, const InterruptSeite& interrupts, const Seriell52Seite& s) {
  Programmtext& p = lauf.rumpf;
  const bool eigen = t.inEigenerVerwendung();
  if (eigen) p.zeile("; Timer 2:");

  const bool t2ex = checked(t.T2Check1) && t.T2Check1->visible();
  const bool t2int = benutztBox(interrupts.ICheck1, Timer2Quelle);
  std::string note = "\r\n";
  if (t2ex) note += std::string(texte::T2exVerwendet) + (t2int ? texte::T2exLoestAus : texte::T2exKannAusloesen);
  else note += std::string(texte::T2exMoeglich) + (t2int ? "" : texte::T2InterruptFreigeben);

  const int64_t reload = int64_t(hexval(text(t.T2Text4))) + 256 * int64_t(hexval(text(t.T2Text5)));
  auto ueberlauf = [&](std::string_view anfang, double zaehlschritte) {
    const float f = ueberlauffrequenz(lauf.fosc, zaehlschritte);
    return std::string(anfang) + " Die \334berlauffrequenz betr\344gt " + sig7(f) + " Hz, die Periodendauer " +
           sig7(periodendauer(f)) + " ms.";
  };
  constexpr const char* Aufwaerts = "Timer 2 ist ein 16-Bit Aufw\344rtsz\344hler";
  constexpr const char* Nachladung = " mit automatischer Nachladung aus den Reload-Registern bei \334berlauf";
  constexpr const char* Capture =
      ". Eine negative Flanke am Eingang T2EX bewirkt, dass der Z\344hlerstand in die RCAP2-Register geschrieben "
      "wird.";
  constexpr const char* TaktT2 = " Das Taktsignal stammt vom Eingang T2.";

  const int modus = t.T2Combo1->listIndex();
  float t2con = 0;
  std::string beschreibung;
  switch (modus) {
    case 0:
      t2con = 1;
      beschreibung = ueberlauf(std::string(Aufwaerts) + ".", 65536);
      break;
    case 1:
      t2con = 0;
      beschreibung = ueberlauf(std::string(Aufwaerts) + Nachladung + ".", 65536.0 - double(reload));
      break;
    case 2:
      t2con = 8;
      beschreibung = ueberlauf(std::string(Aufwaerts) + Nachladung + " oder bei negativer Flanke am Eingang T2EX.",
                               65536.0 - double(reload));
      break;
    case 3:
      t2con = 9;
      beschreibung = ueberlauf(std::string(Aufwaerts) + Capture, 65536);
      break;
    case 4:
      t2con = 3;
      beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Ereignisz\344hler.") + TaktT2;
      break;
    case 5:
      t2con = 2;
      beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Ereignisz\344hler.") + TaktT2 +
                     " Bei \334berlauf wird der Z\344hler mit dem Inhalt der Reload-Register nachgeladen.";
      break;
    case 6:
      t2con = 10;
      beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Aufw\344rtsz\344hler") + Nachladung +
                     " oder bei negativer Flanke am Eingang T2EX." + TaktT2;
      break;
    case 7:
      t2con = 11;
      beschreibung = std::string("Z\344hler 2 ist ein 16-Bit Aufw\344rtsz\344hler") + Capture + TaktT2;
      break;
    case 8:
    case 9: {
      int d = 48, richtung = 2;
      if (t.T2Option1(0).value()) d = 16, richtung = 0;
      else if (t.T2Option1(1).value()) d = 32, richtung = 1;
      t2con = float(d + 8 * t.T2Check1->value() + (modus == 9 ? 2 : 0));
      beschreibung = "Timer 2 wird als Baudratengenerator f\374r " + caption(t.T2Option1(richtung)) + " verwendet. ";
      if (modus == 8) {
        const float f = static_cast<float>(double(lauf.fosc) / (32.0 * (65536.0 - double(reload))));
        beschreibung += "Die Baudrate betr\344gt " + sig7(f) + " Baud." + note;
      } else {
        beschreibung += "Die Baudrate h\344ngt von der Eingangsfrequenz an T2 und den Reload-Registern ab." + note;
      }
      break;
    }
    default:
      break;
  }
  t.T2Text1->setText(qtext(beschreibung));

  if (eigen) {
    const size_t ende = beschreibung.find("\r\n");
    p.zeile("; ", beschreibung.substr(0, ende));
    if (t2con != 0)
      p.zeile("mov T2CON, # ", hex(double(t2con)), "h", checked(t.T2Check1) ? "\t; " + caption(t.T2Check1) : "");
    const std::string rcap2l = text(t.T2Text4), rcap2h = text(t.T2Text5);
    const std::string tl2 = text(t.T2Text2), th2 = text(t.T2Text3);
    if (hexval(rcap2l) != 0 && t.T2Text4->visible()) p.zeile("mov RCAP2L, # ", rcap2l, "h");
    if (hexval(rcap2h) != 0 && t.T2Text5->visible()) p.zeile("mov RCAP2H, # ", rcap2h, "h");
    if (hexval(tl2) != 0) p.zeile("mov TL2, # ", tl2, "h");
    if (hexval(th2) != 0) p.zeile("mov TH2, # ", th2, "h");
    p.zeile("setb TR2\t; Timer 2 l\344uft.");
    return;
  }
  if (t2ex) p.zeile(p.contains("T2CON") ? "orl" : "mov", " T2CON, # 8\t; ", caption(t.T2Check1));
  const bool baudgenerator = s.UCheck1->value() == 1 && s.nutzt(1);
  t.T2Text1->setText(qtext((baudgenerator ? texte::T2AlsBaudgenerator : texte::T2NichtAktiviert) + note));
}

// ---- interrupts, main program, routines

void Interruptfreigaben52(Lauf& lauf, const InterruptSeite& interrupts) {
  Lauf teil = teilVon(lauf);
  Interruptfreigaben(teil, interrupts);
  // The 8052 writes "setb EA" after the Timer 2 lines, and only with a source in use.
  std::string zeilen = teil.rumpf.text();
  const std::string ea = "setb EA\t; globale Interruptfreigabe\r\n";
  if (zeilen.size() >= ea.size() && zeilen.compare(zeilen.size() - ea.size(), ea.size(), ea) == 0)
    zeilen.erase(zeilen.size() - ea.size());
  lauf.rumpf.anhaengen(zeilen);
  if (!lauf.vektoren) return;
  if (benutztBox(interrupts.ICheck1, Timer2Quelle)) lauf.rumpf.zeile("setb ET2\t; Timer 2 Interrupt freigeben");
  if (benutztBox(interrupts.ICheck2, Timer2Quelle)) lauf.rumpf.zeile("setb PT2\t; Priorit\344t f\374r Timer 2 Interrupt");
  if (checked(interrupts.ICheck0)) lauf.rumpf.anhaengen(ea);
}

void Hauptprogramm52(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& s) {
  Programmtext& p = lauf.rumpf;
  if (!interrupts.benutzt(4)) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  const bool port = checked(s.UCheck1);
  p.leer();
  p.zeile("loop\t; Routine f\374r seriellen Empfang");
  if (port) {
    p.zeile("\tif bit Empfang then");
    p.zeile("\t\tclr Empfang");
    p.zeile("\t\tSerielle Daten auswerten");
    p.zeile("\tend if");
  }
  p.zeile("end loop");
  p.zeile("; * * * Hauptprogramm Ende * * *");
  if (!port) return;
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

void Interruptroutinen52(Lauf& lauf, const InterruptSeite& interrupts, const Timer2Seite& t) {
  Interruptroutinen(lauf, interrupts, quellen8051());
  if (!interrupts.benutzt(Timer2Quelle)) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("Timer 2 Interrupt:");
  bool ueberlauf = false, trigger = false;
  const bool t2ex = checked(t.T2Check1);
  if (t.inEigenerVerwendung()) {
    switch (t.T2Combo1->listIndex()) {
      case 0: case 1: case 4: case 5: ueberlauf = true; break;
      case 2: case 3: case 6: case 7: ueberlauf = trigger = true; break;
      case 8: case 9: trigger = t2ex; break;
      default: break;
    }
  } else {
    trigger = t2ex;
  }
  if (ueberlauf && trigger) {
    p.zeile("\tjbc TF2, Timer 2 \334berlauf");
    p.zeile("\tjbc EXF2, T2EX Trigger");
    p.zeile("reti");
    p.zeile("Timer 2 \334berlauf:");
    p.zeile("\t; Befehle . .");
    p.zeile("reti");
    p.zeile("T2EX Trigger:");
    p.zeile("\t; Befehle . .");
    p.zeile("reti");
    return;
  }
  p.zeile("\t; Befehle . .");
  if (ueberlauf) p.zeile("\tclr TF2");
  if (trigger) p.zeile("\tclr EXF2");
  p.zeile("reti");
}

}  // namespace tavrin::wizards
