// `Aktualisiere552`: the 80C552 program, section by section. Captions, reports and
// the signal pictures of the pages are written back on the way.
#include "runtime/numtext.h"
#include "wizards/c552/assistent552.h"
#include "wizards/c552/bits552.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/skelett.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;
using namespace bits552;

namespace {

// A computed value rounded to `stellen` decimals (half to even) as number text.
std::string gerundet(double wert, int stellen) { return sig15(runtime::roundHalfEven(wert, stellen)); }

int twips(float x) { return static_cast<int>(runtime::roundHalfEven(double(x))); }

std::string beschriftung(const Label& l) { return ansi(l.caption()); }

constexpr const char* Befehle = "\t; Befehle ...";

// Timer 2's one vector serves both overflow sources and its priority box.
bool timer2Benutzt(const InterruptSeite& i) { return i.freigegeben(14) || i.freigegeben(15) || i.prioritaet(14); }

}  // namespace

std::string Assistent552::erzeugeProgramm() {
  Lauf lauf(Schreibweise::mitBlank());
  lauf.schreibweise.seriellPuffer = "S0BUF";
  Programmtext& p = lauf.rumpf;
  Takt(lauf, system);
  Programmkopf(lauf, system, "80C552");
  LcallZeile(lauf, system);
  Vektortabelle(lauf, interrupts);
  if (lauf.vektoren && timer2Benutzt(interrupts))
    p.leer().zeile("Timer 2:\t; Timer 2 Interrupt").zeile(lauf.schreibweise.sprung("Timer 2 Interrupt"));
  Initialisierungsmarke(lauf);
  Stack(lauf, system);
  RamLoeschen(lauf, system);
  Registerbank(lauf, system);
  Optionstitel(lauf, seriell);
  SeriellerPort(lauf, seriell, timer);
  Timer0(lauf, timer);
  Timer1(lauf, timer);

  // ---- Timer 2 and capture
  const std::string teiler = ansi(T2Combo1->text());
  const float fT2 = lauf.fosc / static_cast<float>(number(teiler)) / 65536.0f;
  T2Label(4).setCaption(qtext(sig7(fT2) + " Hz, T = " + gerundet(double(1000.0f / fT2), 2) + " ms"));
  const float f8 = fT2 * 256.0f;
  T2Label(5).setCaption(qtext(sig7(f8) + " Hz, T = " + gerundet(1000000.0 / double(f8), 2) + " \265s"));
  const int e = T2Check1->value() != 0 ? 1 : 0;
  if (T2Option1(1).value()) {
    std::string reset = e ? ", " + titel(T2Check1) : std::string();
    p.zeile("; Timer 2 l\344uft als ", titel(T2Option1(1)), ", Oszillatorfrequenz wird durch ", teiler, " geteilt. ",
            beschriftung(T2Label(3)), " ", beschriftung(T2Label(4)), ", ", beschriftung(T2Label(6)), " ",
            beschriftung(T2Label(5)), reset);
    p.zeile("mov TM2CON, #", hex(T2ER * e + T2P0 * T2Combo1->listIndex() + T2MS0), "h");
  } else if (T2Option1(2).value()) {
    p.zeile("; Timer 2: ", titel(T2Option1(2)), e ? ". " + titel(T2Check1) : std::string());
    p.zeile("mov TM2CON, #", hex(T2ER * e + (T2MS1 | T2MS0)), "h");
  }
  {
    int v = 0;
    std::string c = "; Timer 2 wird in das Capture-Register geschrieben mit ";
    for (int i = 0; i < 8; ++i) {
      if (CCCheck1(i).value() == 0) continue;
      v += 1 << i;
      c += std::string(i % 2 == 0 ? "positiver" : "negativer") + " Flanke an CT" + dec(i / 2) + "I, ";
    }
    if (v != 0) p.zeile("mov CTCON, #", hex(v), "h\t", c.substr(0, c.size() - 2));
  }

  // ---- compare registers
  if (CCFrame1->visible()) {
    const float t = 1000.0f / fT2;
    CCLabel(12).setCaption(qtext(gerundet(double(t), 3) + " ms "));
    const int v = CCSlider1->value();
    CCLabel(13).setCaption(qtext("High-Zeit = " + gerundet(double(t) * v / 65536.0, 3) + " ms"));
    CCLabel(14).setCaption(qtext("Low-Zeit = " + gerundet(double(t) * (65536 - v) / 65536.0, 3) + " ms"));
    const int x = twips(240.0f + 4680.0f * float(v) / 65536.0f);
    CCLine(5).setX2(x);
    CCLine(6).setX1(x);
    CCLine(6).setX2(x);
    CCLine(7).setX1(x);
    if (v != 0) {
      p.zeile("; Compare-Register: Signalperiode = ", beschriftung(CCLabel(12)), ", ", beschriftung(CCLabel(13)), ", ",
              beschriftung(CCLabel(14)));
      p.zeile("mov CMH1, #", hex(v / 256), "h: mov CML1, #", hex(v % 256), "h");
    }
    int s = 0;
    std::string c = "; " + beschriftung(CCLabel(16));
    for (int i = 0; i < 6; ++i)
      if (CCCheck2(i).value() != 0) {
        s += 1 << i;
        c += titel(&CCCheck2(i)) + ", ";
      }
    if (s != 0) p.zeile("mov STE, #", hex(s), "h");
    int r = s;
    for (int i = 0; i < 2; ++i)
      if (CCCheck3(i).value() != 0) {
        r += TP46 << i;
        c += titel(&CCCheck3(i)) + ", ";
      }
    if (r != 0) p.zeile("mov RTE, #", hex(r), "h\t", c.substr(0, c.size() - 2));
    if (hexval(feldtext(&CCText1(0))) != 0) p.zeile("mov CMH2, #", feldtext(&CCText1(0)), "h");
    if (hexval(feldtext(&CCText1(1))) != 0) p.zeile("mov CML2, #", feldtext(&CCText1(1)), "h");
  }

  // ---- PWM
  {
    const int64_t vorteiler = hexval(feldtext(PWMText1));
    const float f = lauf.fosc / float(vorteiler + 1) / 510.0f;
    const float tp = 1.0f / f;
    PWMLabel(2).setCaption(qtext(gerundet(double(f), 3) + " Hz,"));
    PWMLabel(4).setCaption(qtext(gerundet(double(1000.0f * tp), 3) + " ms."));
    Slider* schieber[] = {PWMSlider1, PWMSlider2};
    for (int n = 0; n < 2; ++n) {
      const float tus = n == 0 ? 1000000.0f * tp : 1000000.0f / f;
      const int d = schieber[n]->value();
      PWMLabel(6 + 2 * n).setCaption(qtext("Low-Zeit = " + gerundet(double(tus) * d / 255.0, 1) + " \265s"));
      PWMLabel(7 + 2 * n).setCaption(qtext("High-Zeit = " + gerundet(double(tus) * (255 - d) / 255.0, 1) + " \265s"));
      const int x = twips(255.0f + 4680.0f * float(d) / 256.0f);
      PWMLine(3 + 5 * n).setX2(x);
      PWMLine(4 + 5 * n).setX1(x);
      PWMLine(4 + 5 * n).setX2(x);
      PWMLine(5 + 5 * n).setX1(x);
    }
    if (vorteiler != 0)
      p.zeile("mov PWMP, #", feldtext(PWMText1), "h\t; ", beschriftung(PWMLabel(1)), " ", beschriftung(PWMLabel(2)), " ",
              beschriftung(PWMLabel(5)), " ", beschriftung(PWMLabel(4)));
    for (int n = 0; n < 2; ++n) {
      const int d = schieber[n]->value();
      if (d != 0)
        p.zeile("mov PWM", dec(n), ", #", hex(d), "h\t; PWM", dec(n), ": ", beschriftung(PWMLabel(6 + 2 * n)), ", ",
                beschriftung(PWMLabel(7 + 2 * n)));
    }
  }

  // ---- watchdog captions (its reload line goes into the timer routines)
  {
    const int64_t w = hexval(feldtext(WDText1));
    const float fw = lauf.fosc / float((256 - w) * 24576);
    WDLabel(5).setCaption(qtext(gerundet(double(fw), 2) + " Hz."));
    WDLabel(7).setCaption(qtext(gerundet(double(1000.0f / fw), 2) + " ms."));
  }

  // ---- A/D converter
  {
    const int n = ADSlider1->value();
    const int a = n + (ADOption1(1).value() ? ADEX : 0) + (ADCheck1->value() != 0 ? ADCS : 0);
    if (a != 0) {
      std::string c = "; " + titel(ADOption1(0).value() ? ADOption1(0) : ADOption1(1));
      if (ADCheck1->value() != 0) c += ", " + titel(ADCheck1);
      c += ", " + beschriftung(ADLabel(0)) + " = " + beschriftung(ADLabel(n + 1));
      p.zeile("; A/D-Wandler");
      p.zeile("mov ADCON, #", hex(a), "h\t", c);
    }
  }

  // ---- I²C bus
  {
    const int s = ICSlider1->value();
    static const float teiler552[] = {256, 224, 192, 160, 960, 120, 60};
    float rate = 0;
    if (s < 7) {
      rate = lauf.fosc / teiler552[s] / 1000.0f;
    } else if (timer.T1Check0->value() != 0 && timer.T1Check2->value() != 0 && timer.T1Option1(0).value() &&
               timer.T1Combo1->listIndex() >= 0 && timer.T1Combo1->listIndex() <= 2) {
      const int m = timer.T1Combo1->listIndex();
      const float zaehler = m == 0 ? 8192.0f : m == 1 ? 65536.0f : float(256 - hexval(feldtext(timer.T1Text2)));
      rate = lauf.fosc / (96000.0f * zaehler);
    }
    ICLabel(9).setCaption(qtext(gerundet(double(rate), 2) + " kHz."));
    if (ICCheck1(0).value() != 0) {
      std::string c = "; ENS1 = 1, " + beschriftung(ICLabel(8)) + " " + beschriftung(ICLabel(9));
      if (ICCheck1(2).value() != 0) c += " " + titel(&ICCheck1(2));
      if (ICCheck1(1).value() != 0) c += ", " + titel(&ICCheck1(1));
      const int k = ENS1 + (ICCheck1(2).value() != 0 ? STA : 0) + (ICCheck1(1).value() != 0 ? AA : 0) + CR2 * (s / 4) +
                    s % 4;
      const int64_t g = (hexval(feldtext(ICText1)) % 128) * 2 + (ICCheck1(3).value() != 0 ? GC : 0);
      p.zeile("; I\262C-Bus");
      p.zeile("mov S1CON, #", hex(k), "h\t", c);
      if (g != 0) {
        std::string d = "; Slave-Adresse ist " + feldtext(ICText1) + "h";
        if (g % 2 == 1) d += ", " + titel(&ICCheck1(3));
        p.zeile("mov S1ADR, #", hex(g), "h\t", d);
      }
    }
  }

  // ---- interrupt enables: the rows, then the Timer 2 overflow sources before EA
  Interruptfreigaben(lauf, interrupts, [this](Lauf& l) {
    const bool b16 = interrupts.freigegeben(14), b8 = interrupts.freigegeben(15);
    if (b16 || b8) {
      const std::string t16 = ansi(interrupts.ICheck1(14).caption()), t8 = ansi(interrupts.ICheck1(15).caption());
      const std::string text = b16 && b8 ? t16 + " und " + t8 : b16 ? t16 : t8;
      l.rumpf.zeile("orl TM2CON, #", hex((b16 ? T2IS1 : 0) + (b8 ? T2IS0 : 0)), "h\t; ", text, " freigeben");
      l.rumpf.zeile("setb ET2");
    }
    if (interrupts.prioritaet(14)) l.rumpf.zeile("setb PT2\t; Priorit\344t f\374r Timer 2 Interrupt");
  });

  Hauptprogramm(lauf, interrupts);

  // ---- interrupt routines
  const std::string wdZeile = "\torl PCON, #10h: mov T3, #" + feldtext(WDText1) + "h\t; Watchdog r\374cksetzen";
  const bool mitServiceRoutine = interrupts.ICheck3 && interrupts.ICheck3->value() != 0;
  Interruptroutinen(lauf, interrupts, [&](Lauf& l, int zeile) {
    Programmtext& q = l.rumpf;
    const char* routine = interrupts.form.zeilen[size_t(zeile)].quelle.routine;
    switch (zeile) {
      case 1:
      case 3:
        q.leer().zeile(routine, ":");
        if (WDCheck1(zeile == 1 ? 0 : 1).value() != 0) q.zeile(wdZeile);
        q.zeile(Befehle).zeile("reti");
        return true;
      case 5:
        if (!mitServiceRoutine) q.leer().zeile(routine, ":").zeile("\tclr SI").zeile("\t; Befehle..").zeile("reti");
        return true;
      case 6: case 7: case 8: case 9:
        q.leer().zeile(routine, ":").zeile("\tclr CTI", dec(zeile - 6)).zeile(Befehle).zeile("reti");
        return true;
      case 10:
        q.leer().zeile(routine, ":").zeile("\tanl ADCON, #EFh\t; Interruptanforderung l\366schen");
        q.zeile(Befehle).zeile("reti");
        return true;
      case 11: case 12: case 13:
        q.leer().zeile(routine, ":").zeile("\tclr CMI", dec(zeile - 11)).zeile(Befehle).zeile("reti");
        return true;
      default:
        return false;
    }
  });
  if (lauf.vektoren && timer2Benutzt(interrupts)) {
    const int m = (interrupts.freigegeben(15) ? 2 : 0) + (interrupts.freigegeben(14) ? 1 : 0);
    const bool wd = WDCheck1(2).value() != 0;
    p.leer().zeile("Timer 2 Interrupt:");
    if (m == 1) {
      p.zeile("\tclr T2OV");
      if (wd) p.zeile(wdZeile);
      p.zeile(Befehle).zeile("reti");
    } else if (m == 2) {
      p.zeile("\tanl TM2CON, #EFh\t; 8-Bit \334berlaufbit l\366schen");
      if (wd) p.zeile(wdZeile);
      p.zeile(Befehle).zeile("reti");
    } else {
      if (wd) p.zeile(wdZeile);
      p.zeile("\tjbc T2OV, T2 16-Bit \334berlauf");
      p.zeile("\tanl TM2CON, #EFh\t; 8-Bit \334berlaufbit l\366schen");
      p.zeile("\t; 8-Bit \334berlaufbefehle ...").zeile("reti");
      p.zeile("T2 16-Bit \334berlauf:").zeile(Befehle).zeile("reti");
    }
  }
  if (lauf.vektoren && mitServiceRoutine) p.leer().zeile("I\262C Interrupt:").anhaengen(IICServiceRoutine);
  return lauf.text();
}

}  // namespace tavrin::wizards
