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

// The I2C routine comes from `c552iic.dat` instead of the skeleton's.
bool mitServiceRoutine(const InterruptSeite& i) { return i.ICheck3 && i.ICheck3->value() != 0; }

// ---- Timer 2 and capture

// Timer 2's overflow frequency at its divider.
float timer2Frequenz(const Lauf& lauf, const Timer2Seite552& t) {
  return lauf.fosc / static_cast<float>(number(ansi(t.T2Combo1->text()))) / 65536.0f;
}

// The overflow captions, then TM2CON for the running modes.
void Timer2Zeilen552(Lauf& lauf, Timer2Seite552& t) {
  Programmtext& p = lauf.rumpf;
  const std::string teiler = ansi(t.T2Combo1->text());
  const float fT2 = timer2Frequenz(lauf, t);
  t.T2Label(4).setCaption(qtext(sig7(fT2) + " Hz, T = " + gerundet(double(1000.0f / fT2), 2) + " ms"));
  const float f8 = fT2 * 256.0f;
  t.T2Label(5).setCaption(qtext(sig7(f8) + " Hz, T = " + gerundet(1000000.0 / double(f8), 2) + " \265s"));
  const int e = t.T2Check1->value() != 0 ? 1 : 0;
  if (t.T2Option1(1).value()) {
    std::string reset = e ? ", " + titel(t.T2Check1) : std::string();
    p.zeile("; Timer 2 l\344uft als ", titel(t.T2Option1(1)), ", Oszillatorfrequenz wird durch ", teiler, " geteilt. ",
            beschriftung(t.T2Label(3)), " ", beschriftung(t.T2Label(4)), ", ", beschriftung(t.T2Label(6)), " ",
            beschriftung(t.T2Label(5)), reset);
    p.zeile("mov TM2CON, #", hex(T2ER * e + T2P0 * t.T2Combo1->listIndex() + T2MS0), "h");
  } else if (t.T2Option1(2).value()) {
    p.zeile("; Timer 2: ", titel(t.T2Option1(2)), e ? ". " + titel(t.T2Check1) : std::string());
    p.zeile("mov TM2CON, #", hex(T2ER * e + (T2MS1 | T2MS0)), "h");
  }
}

// CTCON: the capture edges.
void CaptureZeile552(Lauf& lauf, const CCSeite552& cc) {
  int v = 0;
  std::string c = "; Timer 2 wird in das Capture-Register geschrieben mit ";
  for (int i = 0; i < 8; ++i) {
    if (cc.CCCheck1(i).value() == 0) continue;
    v += 1 << i;
    c += std::string(i % 2 == 0 ? "positiver" : "negativer") + " Flanke an CT" + dec(i / 2) + "I, ";
  }
  if (v != 0) lauf.rumpf.zeile("mov CTCON, #", hex(v), "h\t", c.substr(0, c.size() - 2));
}

// ---- compare registers

// The signal picture and its times for the compare value.
void CompareBild552(CCSeite552& cc, float t) {
  cc.CCLabel(12).setCaption(qtext(gerundet(double(t), 3) + " ms "));
  const int v = cc.CCSlider1->value();
  cc.CCLabel(13).setCaption(qtext("High-Zeit = " + gerundet(double(t) * v / 65536.0, 3) + " ms"));
  cc.CCLabel(14).setCaption(qtext("Low-Zeit = " + gerundet(double(t) * (65536 - v) / 65536.0, 3) + " ms"));
  const int x = twips(240.0f + 4680.0f * float(v) / 65536.0f);
  cc.CCLine(5).setX2(x);
  cc.CCLine(6).setX1(x);
  cc.CCLine(6).setX2(x);
  cc.CCLine(7).setX1(x);
}

// With Timer 2 running: CMH1/CML1, the set/reset outputs (STE, RTE) and CMH2/CML2.
void CompareZeilen552(Lauf& lauf, CCSeite552& cc, float fT2) {
  if (!cc.CCFrame1->visible()) return;
  Programmtext& p = lauf.rumpf;
  CompareBild552(cc, 1000.0f / fT2);
  const int v = cc.CCSlider1->value();
  if (v != 0) {
    p.zeile("; Compare-Register: Signalperiode = ", beschriftung(cc.CCLabel(12)), ", ", beschriftung(cc.CCLabel(13)),
            ", ", beschriftung(cc.CCLabel(14)));
    p.zeile("mov CMH1, #", hex(v / 256), "h: mov CML1, #", hex(v % 256), "h");
  }
  int s = 0;
  std::string c = "; " + beschriftung(cc.CCLabel(16));
  for (int i = 0; i < 6; ++i)
    if (cc.CCCheck2(i).value() != 0) {
      s += 1 << i;
      c += titel(&cc.CCCheck2(i)) + ", ";
    }
  if (s != 0) p.zeile("mov STE, #", hex(s), "h");
  int r = s;
  for (int i = 0; i < 2; ++i)
    if (cc.CCCheck3(i).value() != 0) {
      r += TP46 << i;
      c += titel(&cc.CCCheck3(i)) + ", ";
    }
  if (r != 0) p.zeile("mov RTE, #", hex(r), "h\t", c.substr(0, c.size() - 2));
  if (hexval(feldtext(&cc.CCText1(0))) != 0) p.zeile("mov CMH2, #", feldtext(&cc.CCText1(0)), "h");
  if (hexval(feldtext(&cc.CCText1(1))) != 0) p.zeile("mov CML2, #", feldtext(&cc.CCText1(1)), "h");
}

// ---- PWM

// The repetition captions and each output's times and picture.
void PwmBilder552(PwmSeite552& pwm, float f) {
  const float tp = 1.0f / f;
  pwm.PWMLabel(2).setCaption(qtext(gerundet(double(f), 3) + " Hz,"));
  pwm.PWMLabel(4).setCaption(qtext(gerundet(double(1000.0f * tp), 3) + " ms."));
  Slider* schieber[] = {pwm.PWMSlider1, pwm.PWMSlider2};
  for (int n = 0; n < 2; ++n) {
    const float tus = n == 0 ? 1000000.0f * tp : 1000000.0f / f;
    const int d = schieber[n]->value();
    pwm.PWMLabel(6 + 2 * n).setCaption(qtext("Low-Zeit = " + gerundet(double(tus) * d / 255.0, 1) + " \265s"));
    pwm.PWMLabel(7 + 2 * n).setCaption(qtext("High-Zeit = " + gerundet(double(tus) * (255 - d) / 255.0, 1) + " \265s"));
    const int x = twips(255.0f + 4680.0f * float(d) / 256.0f);
    pwm.PWMLine(3 + 5 * n).setX2(x);
    pwm.PWMLine(4 + 5 * n).setX1(x);
    pwm.PWMLine(4 + 5 * n).setX2(x);
    pwm.PWMLine(5 + 5 * n).setX1(x);
  }
}

// PWMP and the duty cycles PWM0 and PWM1.
void PwmZeilen552(Lauf& lauf, PwmSeite552& pwm) {
  Programmtext& p = lauf.rumpf;
  const int64_t vorteiler = hexval(feldtext(pwm.PWMText1));
  PwmBilder552(pwm, lauf.fosc / float(vorteiler + 1) / 510.0f);
  if (vorteiler != 0)
    p.zeile("mov PWMP, #", feldtext(pwm.PWMText1), "h\t; ", beschriftung(pwm.PWMLabel(1)), " ",
            beschriftung(pwm.PWMLabel(2)), " ", beschriftung(pwm.PWMLabel(5)), " ", beschriftung(pwm.PWMLabel(4)));
  Slider* schieber[] = {pwm.PWMSlider1, pwm.PWMSlider2};
  for (int n = 0; n < 2; ++n) {
    const int d = schieber[n]->value();
    if (d != 0)
      p.zeile("mov PWM", dec(n), ", #", hex(d), "h\t; PWM", dec(n), ": ", beschriftung(pwm.PWMLabel(6 + 2 * n)), ", ",
              beschriftung(pwm.PWMLabel(7 + 2 * n)));
  }
}

// ---- watchdog captions (its reload line goes into the timer routines)

void WatchdogTitel552(const Lauf& lauf, WatchdogSeite552& wd) {
  const int64_t w = hexval(feldtext(wd.WDText1));
  const float fw = lauf.fosc / float((256 - w) * 24576);
  wd.WDLabel(5).setCaption(qtext(gerundet(double(fw), 2) + " Hz."));
  wd.WDLabel(7).setCaption(qtext(gerundet(double(1000.0f / fw), 2) + " ms."));
}

// The refresh line of the timer routines.
std::string WatchdogZeile552(const WatchdogSeite552& wd) {
  return "\torl PCON, #10h: mov T3, #" + feldtext(wd.WDText1) + "h\t; Watchdog r\374cksetzen";
}

// ---- A/D converter

void ADZeilen552(Lauf& lauf, const ADSeite552& ad) {
  const int n = ad.ADSlider1->value();
  const int a = n + (ad.ADOption1(1).value() ? ADEX : 0) + (ad.ADCheck1->value() != 0 ? ADCS : 0);
  if (a == 0) return;
  std::string c = "; " + titel(ad.ADOption1(0).value() ? ad.ADOption1(0) : ad.ADOption1(1));
  if (ad.ADCheck1->value() != 0) c += ", " + titel(ad.ADCheck1);
  c += ", " + beschriftung(ad.ADLabel(0)) + " = " + beschriftung(ad.ADLabel(n + 1));
  lauf.rumpf.zeile("; A/D-Wandler");
  lauf.rumpf.zeile("mov ADCON, #", hex(a), "h\t", c);
}

// ---- I2C bus

// The master bit rate in kHz: a fixed divider, or Timer 1 in use in modes 0 to 2.
float IICRate552(const Lauf& lauf, int s, const TimerSeiten& timer) {
  static const float teiler552[] = {256, 224, 192, 160, 960, 120, 60};
  if (s < 7) return lauf.fosc / teiler552[s] / 1000.0f;
  if (timer.T1Check0->value() != 0 && timer.T1Check2->value() != 0 && timer.T1Option1(0).value() &&
      timer.T1Combo1->listIndex() >= 0 && timer.T1Combo1->listIndex() <= 2) {
    const int m = timer.T1Combo1->listIndex();
    const float zaehler = m == 0 ? 8192.0f : m == 1 ? 65536.0f : float(256 - hexval(feldtext(timer.T1Text2)));
    return lauf.fosc / (96000.0f * zaehler);
  }
  return 0;
}

// The rate caption, then with the bus in use S1CON and the slave address S1ADR.
void IICZeilen552(Lauf& lauf, IICSeite552& iic, const TimerSeiten& timer) {
  Programmtext& p = lauf.rumpf;
  const int s = iic.ICSlider1->value();
  iic.ICLabel(9).setCaption(qtext(gerundet(double(IICRate552(lauf, s, timer)), 2) + " kHz."));
  if (iic.ICCheck1(0).value() == 0) return;
  std::string c = "; ENS1 = 1, " + beschriftung(iic.ICLabel(8)) + " " + beschriftung(iic.ICLabel(9));
  if (iic.ICCheck1(2).value() != 0) c += " " + titel(&iic.ICCheck1(2));
  if (iic.ICCheck1(1).value() != 0) c += ", " + titel(&iic.ICCheck1(1));
  const int k = ENS1 + (iic.ICCheck1(2).value() != 0 ? STA : 0) + (iic.ICCheck1(1).value() != 0 ? AA : 0) +
                CR2 * (s / 4) + s % 4;
  const int64_t g = (hexval(feldtext(iic.ICText1)) % 128) * 2 + (iic.ICCheck1(3).value() != 0 ? GC : 0);
  p.zeile("; I\262C-Bus");
  p.zeile("mov S1CON, #", hex(k), "h\t", c);
  if (g != 0) {
    std::string d = "; Slave-Adresse ist " + feldtext(iic.ICText1) + "h";
    if (g % 2 == 1) d += ", " + titel(&iic.ICCheck1(3));
    p.zeile("mov S1ADR, #", hex(g), "h\t", d);
  }
}

// ---- interrupts

// The vector table: Timer 2's two overflow rows share the last entry.
void Vektortabelle552(Lauf& lauf, const InterruptSeite& interrupts) {
  std::vector<Vektoreintrag> benutzte = benutzteQuellen(interrupts);
  const Interruptquelle& timer2 = interrupts.form.zeilen[14].quelle;
  if (timer2Benutzt(interrupts)) benutzte.push_back({&timer2, timer2.kommentar});
  lauf.vektoren = interrupts.irgendeineBenutzt();
  Vektortabelle(lauf, benutzte);
}

// The rows' enables, then the Timer 2 overflow sources before EA.
void Interruptfreigaben552(Lauf& lauf, const InterruptSeite& interrupts) {
  Interruptfreigaben(lauf, interrupts, [&interrupts](Lauf& l) {
    const bool b16 = interrupts.freigegeben(14), b8 = interrupts.freigegeben(15);
    if (b16 || b8) {
      const std::string t16 = ansi(interrupts.ICheck1(14).caption()), t8 = ansi(interrupts.ICheck1(15).caption());
      const std::string text = b16 && b8 ? t16 + " und " + t8 : b16 ? t16 : t8;
      l.rumpf.zeile("orl TM2CON, #", hex((b16 ? T2IS1 : 0) + (b8 ? T2IS0 : 0)), "h\t; ", text, " freigeben");
      l.rumpf.zeile("setb ET2");
    }
    if (interrupts.prioritaet(14)) l.rumpf.zeile("setb PT2\t; Priorit\344t f\374r Timer 2 Interrupt");
  });
}

// The routines of the rows that need more than the skeleton's.
bool EigeneRoutine552(Lauf& l, int zeile, const Assistent552& w) {
  Programmtext& q = l.rumpf;
  const char* routine = w.interrupts.form.zeilen[size_t(zeile)].quelle.routine;
  switch (zeile) {
    case 1:
    case 3:
      q.leer().zeile(routine, ":");
      if (w.watchdog.WDCheck1(zeile == 1 ? 0 : 1).value() != 0) q.zeile(WatchdogZeile552(w.watchdog));
      q.zeile(Befehle).zeile("reti");
      return true;
    case 5:
      if (!mitServiceRoutine(w.interrupts))
        q.leer().zeile(routine, ":").zeile("\tclr SI").zeile("\t; Befehle..").zeile("reti");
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
}

// Timer 2's routine: the 16-bit overflow, the 8-bit one, or both told apart.
void Timer2Routine552(Lauf& lauf, const InterruptSeite& interrupts, const WatchdogSeite552& wd) {
  if (!lauf.vektoren || !timer2Benutzt(interrupts)) return;
  Programmtext& p = lauf.rumpf;
  const int m = (interrupts.freigegeben(15) ? 2 : 0) + (interrupts.freigegeben(14) ? 1 : 0);
  const bool mitWd = wd.WDCheck1(2).value() != 0;
  p.leer().zeile("Timer 2 Interrupt:");
  if (m == 1) {
    p.zeile("\tclr T2OV");
    if (mitWd) p.zeile(WatchdogZeile552(wd));
    p.zeile(Befehle).zeile("reti");
  } else if (m == 2) {
    p.zeile("\tanl TM2CON, #EFh\t; 8-Bit \334berlaufbit l\366schen");
    if (mitWd) p.zeile(WatchdogZeile552(wd));
    p.zeile(Befehle).zeile("reti");
  } else {
    if (mitWd) p.zeile(WatchdogZeile552(wd));
    p.zeile("\tjbc T2OV, T2 16-Bit \334berlauf");
    p.zeile("\tanl TM2CON, #EFh\t; 8-Bit \334berlaufbit l\366schen");
    p.zeile("\t; 8-Bit \334berlaufbefehle ...").zeile("reti");
    p.zeile("T2 16-Bit \334berlauf:").zeile(Befehle).zeile("reti");
  }
}

}  // namespace

std::string Assistent552::erzeugeProgramm() {
  Lauf lauf(Schreibweise::mitBlank());
  lauf.schreibweise.seriellPuffer = "S0BUF";
  Takt(lauf, system);
  Programmkopf(lauf, system, "80C552");
  LcallZeile(lauf, system);
  Vektortabelle552(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Stack(lauf, system);
  RamLoeschen(lauf, system);
  Registerbank(lauf, system);
  Optionstitel(lauf, seriell);
  SeriellerPort(lauf, seriell, timer);
  Timer0(lauf, timer);
  Timer1(lauf, timer);
  Timer2Zeilen552(lauf, timer2);
  CaptureZeile552(lauf, cc);
  CompareZeilen552(lauf, cc, timer2Frequenz(lauf, timer2));
  PwmZeilen552(lauf, pwm);
  WatchdogTitel552(lauf, watchdog);
  ADZeilen552(lauf, ad);
  IICZeilen552(lauf, iic, timer);
  Interruptfreigaben552(lauf, interrupts);
  Hauptprogramm(lauf, interrupts);
  Interruptroutinen(lauf, interrupts, [this](Lauf& l, int zeile) { return EigeneRoutine552(l, zeile, *this); });
  Timer2Routine552(lauf, interrupts, watchdog);
  if (lauf.vektoren && mitServiceRoutine(interrupts))
    lauf.rumpf.leer().zeile("I\262C Interrupt:").anhaengen(IICServiceRoutine);
  return lauf.text();
}

}  // namespace tavrin::wizards
