// `Aktualisiere4052`, the AT89LP4052 generator: the head, the vector table and the
// sections in the assignment notation of the Atmel layer.
#include <algorithm>
#include <cmath>

#include "runtime/numtext.h"
#include "wizards/atmel/abschnitte.h"
#include "wizards/atmel/bitsAtmel.h"
#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/bits8051.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/zahlen.h"
#include "wizards/lp4052/assistent4052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Rebuilds the program text from the pages and writes derived values back to them on the way:
// reload bytes, captions, rate lists and descriptions. erzeugeProgramm drives it, and the section
// helpers append their lines to lauf.rumpf in turn. Their order also carries data: the timebase,
// the serial port and the PWM channels fill the timer boxes and captions that Timerblock and
// Timerlaufzeilen read afterwards. Several register lines appear only for values that differ from
// an assumed start state. A clock that is not usable leaves the last program standing.
constexpr int ComparatorQuelle = 9;

// ---- timebase: Timer 0 in its 16-bit auto-reload mode ticks at 1 kHz

void ErzeugeBetriebssystem(AtmelLauf& lauf, Assistent4052& w) {
  if (!w.betriebssystem.an()) return;
  // The box's own text, as the timebase always read it: one that is no number ends the run.
  const double mhz = number(ansi(w.system.SText1->text()));
  // The timer counts every clock, so 1 ms takes mhz * 1000 counts up to the overflow at 65536. At
  // 12 MHz that is 65536 - 12000 = 53536 = D120h.
  double reload = runtime::roundHalfEven(65536.0 - mhz * 1000.0);
  // Above 65.535 MHz no 16-bit reload gives a 1 ms tick: the slowest one, and say so.
  if (!(reload >= 0)) {
    hinweis(qtext(texte::TaktZuHoch));
    reload = 0;
  }
  const int64_t r = static_cast<int64_t>(reload);
  Timer4052& t = w.timer0;
  t.Text(2).setText(qtext(hex2(r)));
  t.Text(3).setText(qtext(hex2(r / 256)));
  // The start value equals the reload, so the first tick is as long as the later ones. Text(0) to
  // Text(3) stand for TL, TH, RL and RH.
  t.Text(0).setText(t.Text(2).text());
  t.Text(1).setText(t.Text(3).text());
  const Zeitbasisstufen z = zeitbasisStufen(lauf, *w.betriebssystem.BList, w.interrupts);
  lauf.timer0Routine = "Timer 0 Interrupt:\t; f = 1 kHz\r\n" + z.routine + (z.viertelsekunde ? "T0 Return:\r\n" : "") +
                       "reti\r\n";
  lauf.ereignisabfragen = z.abfragen;
  lauf.teilerinit = z.init.empty() ? "" : z.init.substr(2);
  std::string deklarationen;
  if (!z.bits.empty()) deklarationen += "#Bit" + z.bits.substr(1) + "\r\n";
  if (!z.bytes.empty()) deklarationen += "#Byte" + z.bytes.substr(1) + "\r\n";
  // Anything collected in the body so far is dropped and the declarations stand first. This is why
  // the timebase has to run before Programmkopf.
  lauf.rumpf.clear();
  lauf.rumpf.anhaengen(deklarationen);
}

// ---- SPI: rates for the divisors 4, 8, 32 and 64; SPSR in decimal

void Spititel(SpiSeite& s, double fosc) {
  const int teiler[4] = {4, 8, 32, 64};
  for (int i = 0; i < 4; ++i) s.SPIList1->setList(i, qtext(sig15(fosc / teiler[i]) + " Baud"));
}

void Spizeilen(AtmelLauf& lauf, const SpiSeite& s, const PrioritaetsSeite& interrupts) {
  if (!angehakt(s.SPICheck1)) return;
  SpiAbschnitt(lauf, s, false, &interrupts.ICheck1(8), "; SPI");
  // The value serves twice, as register content and as index into the four comments: both boxes
  // ticked give 3 and the last text.
  const int spsr = 2 * s.SPICkSOD->value() + s.SPICkEnhanced->value();
  const char* text[4] = {"", "Enhanced SPI Modus", "Dissable Slave Output", "Dissable Slave Output, Enhanced SPI Modus"};
  if (spsr != 0) lauf.rumpf.zeile("SPSR = #", dec(spsr), "\t; ", text[spsr]);
}

// ---- PWM: the lists follow the clock; each channel's period, duty text, RH box and sketch

void Pwmlisten(Pwm4052& p, double fosc) {
  // Entry i stands for a prescaler of 2^(i+1) and a full count of 256. At 12 MHz entry 0 is
  // 23437.5 Hz with a period of 42.667 microseconds, and each later entry halves the frequency.
  const double basis = fosc / 512.0;
  for (int i = 0; i < 8; ++i) {
    const double f = runtime::roundHalfEven(basis / double(1 << i), 3);
    const double t = runtime::roundHalfEven(double(1 << i) * 1000000.0 / basis, 3);
    const QString text = qtext(sig15(f) + " Hz, T = " + sig15(t) + " \265s");
    for (int k = 0; k < 2; ++k) {
      p.Combo[k]->setList(i, text);
      // The period is also stored in whole microseconds, 43 for 42.667, and PwmKanal calculates
      // the high and low times of mode 0 from that rounded figure.
      p.Combo[k]->setItemData(i, static_cast<long>(runtime::roundHalfEven(t)));
    }
  }
}

void PwmKanal(Assistent4052& w, int k, double fosc) {
  Pwm4052& p = w.pwm;
  Timer4052& t = k == 0 ? w.timer0 : w.timer1;
  double periode;
  if (!p.modus1(k)) {
    // In mode 0 the channel's list just mirrors the timer's prescaler. Its item data supplies the
    // period, so Pwmlisten must have run for this clock; with no selection entry 0 is used.
    p.Combo[k]->setListIndex(t.vorteiler());
    periode = double(p.Combo[k]->itemData(std::max(0, p.Combo[k]->listIndex())));
  } else {
    // In mode 1 the period is 256 * (256 - RL) clocks: RL = F0h at 12 MHz gives 12000000 / 256 /
    // 16 = 2929.69 Hz, or 341.33 microseconds. A byte in RL keeps the divisor at 1 or more.
    const double f = fosc / 256.0 / (256.0 - double(t.wert(2)));
    p.PWMLabel(4 + 2 * k).setCaption(qtext(sig15(runtime::roundHalfEven(f, 2)) + " Hz"));
    const float einzel = static_cast<float>(1000000.0 / f);
    periode = einzel;
    p.PWMLabel(5 + 2 * k).setCaption(qtext(sig7(runtime::roundHalfEven(einzel, 2)) + " \265s"));
  }
  const int v = p.Slider[k]->value();
  // Only a channel in use puts its duty into RH; otherwise the box keeps what another user of the
  // timer has set. rh is read after this, so the ratio shows what the box holds: v = 51 gives
  // 51:205.
  if (p.an(k)) t.Text(3).setText(qtext(hex2(v)));
  const int64_t rh = t.wert(3);
  p.PWMLabel(2 * k).setCaption(qtext("High: " + sig15(runtime::roundHalfEven(periode * v / 255.0, 1)) +
                                     " \265s, Low: " + sig15(runtime::roundHalfEven(periode * (255 - v) / 255.0, 1)) +
                                     " \265s, Tastverh\344ltnis: " + dec(rh) + ":" + dec(256 - rh)));
  p.skizze(k, v);
}

// ---- initialisation

void Systemzeilen(AtmelLauf& lauf, Assistent4052& w) {
  Programmtext& p = lauf.rumpf;
  const SystemSeite& s = w.system;
  Initialisierungsmarke(lauf);
  const std::string stack = feldtext(s.SText2);
  const int64_t start = hexval(stack);
  // SP is incremented before each push, so the line loads the address below the start: 30h gives
  // 2Fh. Start 8 matches the reset value 07h and needs no line.
  if (start != 8) p.zeile("SP = #", hex2(start - 1), "h\t; Stackbeginn ab ", stack, "h");
  RamLoeschenNachPowerOn(lauf, s, "POR");
  Registerbank(lauf, s);
  if (angehakt(w.watchdog.WCheckReset)) {
    p.zeile("a = WDTCON: if bit acc.1 then\t; bei Watchdog Reset");
    p.zeile("\tanl WDTCON, #FDh\t; WDTOVF-Bit l\366schen");
    p.zeile("end if");
  }
  if (!lauf.teilerinit.empty()) p.zeile(lauf.teilerinit);
}

// ---- serial port, PCON and slave address; returns the Timer 1 baud rate (0: none)

float SeriellerPort(AtmelLauf& lauf, Assistent4052& w) {
  Seriell4052& s = w.seriell;
  Programmtext& p = lauf.rumpf;
  const double fosc = lauf.fosc;
  const int smod = s.UCheck4->value() != 0 ? 1 : 0;
  s.UOption1(0).setCaption(qtext("Modus 0, synchron, 8 Bit, " + sig15(fosc / 2) + " Baud"));
  s.UOption1(2).setCaption(qtext("Modus 2, asynchron, 11 Bit, " + sig15(double(1 << smod) * fosc / 32) + " Baud"));
  float baud = 0;
  if (angehakt(s.UCheck1)) {
    p.leer().zeile("; Serieller Port");
    int scon = 0;
    std::string optionen;
    if (s.UCheck2->enabled() && angehakt(s.UCheck2)) {
      scon = bits8051::SM2;
      optionen += ", " + titel(s.UCheck2);
    }
    if (angehakt(s.UCheck3)) {
      scon += bits8051::REN;
      optionen += ", " + titel(s.UCheck3);
    }
    const int modus = s.modus();
    if (modus == 0) {
      p.zeile("; Modus 0 ist aktiv mit Baudrate = ", sig15(fosc / 2));
    } else if (modus == 2) {
      p.zeile("SCON = #", hex(scon + bits8051::SM0), "h\t; ", titel(s.UOption1(2)), optionen);
    } else {
      p.zeile("SCON = #", hex(scon + (modus == 1 ? bits8051::SM1 : bits8051::SM0 | bits8051::SM1)), "h\t; ", titel(s.UOption1(modus)), optionen);
      // Without a positive rate Timer 1's boxes stay as they are and the function returns 0.
      const double b = ohneUeberlauf(leadnum, ansi(s.UCombo3->text()));
      if (b > 0) {
        // q is the number of clocks between two Timer 1 overflows. At 12 MHz, 9600 Baud and smod 0
        // it is 39.0625, which makes the reload 65497 = FFD9h.
        const double q = double(1 << smod) * fosc / (32.0 * b);
        // The upper limit 65535 keeps the divisor below at 1 or more; the lower one holds rates
        // that are too slow at the longest period.
        const double reload = std::clamp(runtime::roundHalfEven(65536.0 - q), 0.0, 65535.0);
        // Calculated back from the rounded reload, so the rate reported is the one the timer
        // produces: 39 clocks instead of 39.0625 give 9615.385 Baud.
        baud = static_cast<float>(double(1 << smod) * fosc / (32.0 * (65536.0 - reload)));
        const int64_t r = static_cast<int64_t>(reload);
        Timer4052& t1 = w.timer1;
        t1.Text(2).setText(qtext(hex(r % 256)));
        t1.Text(3).setText(qtext(hex(r / 256)));
        t1.Text(0).setText(qtext(hex(r % 256)));
        t1.Text(1).setText(qtext(hex(r / 256)));
      }
    }
  }
  int pcon = w.SOption(1).value() ? bitsAtmel::PWDEX : 0;
  if (s.UCheck4->enabled() && angehakt(s.UCheck4)) pcon += bits8051::SMOD;
  if (s.UCheck5->enabled() && angehakt(s.UCheck5)) pcon += bits8051::SMOD0;
  if (pcon != 0) {
    std::string kommentar;
    auto teil = [&](const char* t) { kommentar += (kommentar.empty() ? "" : ", ") + std::string(t); };
    if (pcon & bits8051::SMOD) teil("Baudratenverdoppelung");
    if (pcon & bits8051::SMOD0) teil("Frame Error Erkennung");
    if (pcon & bitsAtmel::PWDEX) teil("Power Down Exit durch externe Ereignisse");
    p.zeile("orl PCON, #", hex(pcon), "h\t; ", kommentar);
  }
  const std::string saddr = feldtext(&s.UAdresse(0)), saden = feldtext(&s.UAdresse(1));
  const bool a = hexval(saddr) != 0, m = hexval(saden) != 0;
  if (a && m) p.zeile("SADDR = #", saddr, "h: SADEN = #", saden, "h");
  else if (a) p.zeile("SADDR = #", saddr, "h");
  else if (m) p.zeile("SADEN = #", saden, "h");
  return baud;
}

// ---- watchdog

// The time-out captions follow the clock: 16000 * 2^i clocks.
void Watchdogtitel(Watchdog4052& s, double mhz) {
  // At 12 MHz the shortest time-out is 1.333 ms and the longest, 2048000 clocks, 170.667 ms. mhz
  // must be above 0, which erzeugeProgramm has checked.
  for (int i = 0; i < 8; ++i) {
    const double ms = runtime::roundHalfEven(double(1 << i) * 16.0 / mhz, 3);
    s.WOption1(i).setCaption(qtext(sig15(ms) + " ms = " + dec(int64_t(16000) << i) + " Takte"));
  }
}

void Watchdogzeilen(AtmelLauf& lauf, const Watchdog4052& s) {
  const int i = s.periode();
  // The period goes into bits 5 to 7 and the idle box into bit 4: period 3 with idle gives 70h. 0
  // is left unwritten, and Watchdogstart then names the time-out instead.
  const int v = 0x10 * s.WCheckIdle->value() + 0x20 * i;
  if (v == 0) return;
  lauf.rumpf.leer().zeile("; Watchdog");
  lauf.rumpf.zeile("WDTCON = #", hex(v), "h\t; Time Out ", titel(s.WOption1(i)),
                   angehakt(s.WCheckIdle) ? ", " + titel(s.WCheckIdle) : "");
}

void Watchdogstart(AtmelLauf& lauf, const Watchdog4052& s) {
  std::string zeile;
  if (angehakt(s.WCheck1)) {
    // The two writes form one sequence, 1Eh before E1h; in another order they do not start the
    // watchdog.
    zeile = "WDTRST = #1Eh: WDTRST = #E1h\t; Watchdog Start";
    if (s.periode() == 0 && !angehakt(s.WCheckIdle)) zeile += ", Time Out " + titel(s.WOption1(0));
  }
  lauf.rumpf.zeile(zeile);
}

// ---- Timer 0 and Timer 1 blocks; TMOD, TCONB and the run lines

std::string bericht(const std::string& wer, double f) {
  return "Die \334berlauffrequenz des " + wer + " betr\344gt " + sig15(f) + " Hz, die Periodendauer " +
         sig15(1000.0 / f) + " ms.";
}

// Which of TL, TH, RL and RH (bits 0 to 3) the timer's present user sets: a PWM channel
// its duty reload RH and in mode 1 its period reload RL, no user none. Boxes left from
// an earlier user stay on the page but are not written, so the program is the same
// whichever route led to what the window shows.
int Timerregister(const Assistent4052& w, int n) {
  constexpr int alle = 0xF, RL = 4, RH = 8;
  auto pwm = [&] { return w.pwm.modus1(n) ? RL | RH : RH; };
  if (n == 0) return w.pwm.an(0) && !w.betriebssystem.an() ? pwm() : alle;
  // Timer 1 used by its own page or the serial port counts before PWM1, just as the timebase does
  // on Timer 0. With no user at all the result is 0 and no register is written.
  if (angehakt(w.timer1.Check0) || w.seriell.nutztTimer1()) return alle;
  return w.pwm.an(1) ? pwm() : 0;
}

// One timer's block; returns its TMOD nibble (shifted into place for Timer 1). Timer 1
// has its comment and nibble only while its page or PWM1 uses it; the register line
// holds the registers of `belegt` (Timerregister) and quotes the serial baud rate
// `baud` when it is not 0.
int Timerblock(AtmelLauf& lauf, Timer4052& t, const Pwm4052& pwm, bool aktiv, int belegt, float baud) {
  const std::string n = std::to_string(t.n);
  const int m = std::max(0, t.modus());
  const int gate = t.Check1->value() != 0 ? 1 : 0;
  // GATE is bit 3 of the nibble and the mode its low two bits; the counter branch adds 4 for C/T.
  // Mode 1 with gate gives 9.
  int tmod = 8 * gate + m;
  auto wert = [&](int i) { return double(t.wert(i)); };
  std::string kommentar = "\t; Timer " + n + " ";
  // An inactive timer loses its comment and mode bits, but its register line can still appear:
  // that is how the serial port's reload values get written while Timer 1's page is off.
  if (!aktiv) {
    kommentar.clear();
    tmod = 0;
  } else if (t.Option1(0).value()) {
    double f = 0;
    std::string modustext;
    switch (m) {
      case 0:
        // The prescaler decides the width: 4 makes a 13-bit timer, 12000000 / 8192 = 1464.84 Hz at
        // 12 MHz.
        f = lauf.fosc / std::pow(2.0, t.vorteiler() + 9);
        modustext = "im Modus 0 = " + dec(t.vorteiler() + 9) + "-Bit Timer/Z\344hler";
        break;
      case 1:
        f = lauf.fosc / (65536.0 - (256.0 * wert(3) + wert(2)));
        modustext = "im 16-Bit Autoreload-Modus";
        break;
      case 2:
        f = lauf.fosc / (256.0 - wert(1));
        modustext = "im 8-Bit Autoreload-Modus";
        break;
      default:
        // Timer 1 stands in mode 3: there is no overflow to report.
        if (t.n == 1) modustext = "steht. Modus 3 ist f\374r Timer 1 nicht verf\374gbar.";
        else {
          f = lauf.fosc / 256.0;
          modustext = "(TL0) als 8-Bit Timer 0, TH0 als 8-Bit Timer 1 in Modus 3";
        }
    }
    if (pwm.an(t.n) && pwm.Option[t.n](1).value()) {
      // In PWM mode 1 the frequency is read back from the caption PwmKanal has set, without the
      // three characters of its unit; PwmKanal must therefore run first.
      const std::string l = ansi(pwm.PWMLabel(4 + 2 * t.n).caption());
      f = number(l.substr(0, l.size() >= 3 ? l.size() - 3 : 0));
    }
    const std::string text = f > 0 ? bericht("Timer " + n, f) : "Timer " + n + " " + modustext;
    t.Text3->setText(qtext(text));
    kommentar += modustext + "\r\n";
    if (f > 0) kommentar += "\t; " + text + "\r\n";
  } else {
    std::string text = "Die \334berlauffrequenz des Z\344hler" + std::string(t.n == 1 ? "s " : " ") + n + " h\344ngt vom Eingangssignal an T" + n + " ";
    if (m == 1 || m == 2) text += "und vom Reloadwert";
    text += " ab.";
    tmod += 4;
    kommentar += "wird als externer Ereignisz\344hler verwendet.\r\n\t; " + text + "\r\n";
    if (gate) kommentar += "\t; " + titel(t.Check1) + "\r\n";
    if (m == 3) {
      // In mode 3 TH0 keeps counting clocks although TL0 counts events, so it does have a
      // frequency to report.
      const std::string g = t.n == 0 ? bericht("TH0 = Timer 1", lauf.fosc / 256.0)
                                     : "Z\344hler 1 steht. Modus 3 ist f\374r Z\344hler 1 nicht verf\374gbar.";
      text += "\r\n" + g;
      kommentar += "\t; " + g + "\r\n";
    }
    t.Text3->setText(qtext(text));
  }
  if (aktiv && gate && t.Option1(0).value()) kommentar += "\t; " + titel(t.Check1) + "\r\n";
  std::string zeile;
  const char* namen[4] = {"TL", "TH", "RL", "RH"};
  // A register is written only if the present user sets it and its value is not 0: with `belegt` =
  // 0Ch, RL = 0 and RH = 80h just RH appears.
  auto geschrieben = [&](int i) { return (belegt >> i & 1) && wert(i) != 0; };
  for (int i = 0; i < 4; ++i)
    if (geschrieben(i)) zeile += std::string(namen[i]) + n + " = #" + feldtext(&t.Text(i)) + "h: ";
  Programmtext& p = lauf.rumpf;
  if (!zeile.empty()) {
    zeile.resize(zeile.size() - 2);
    if (baud != 0) zeile += "\t; Reloadwerte f\374r " + sig7(baud) + " Baud";
    else if (m == 2 && (geschrieben(2) || geschrieben(3))) zeile += "\t; Reloadwert";
    p.zeile("; Timer ", n);
    p.zeile(zeile);
  }
  // Without registers and without the run box the comment would describe nothing in the program,
  // so it is left out; the description on the page is not affected.
  if (!zeile.empty() || angehakt(t.Check2)) p.anhaengen(kommentar);
  return t.n == 0 ? tmod : 16 * tmod;
}

void Timerlaufzeilen(AtmelLauf& lauf, Assistent4052& w, int tmod, double baud) {
  Programmtext& p = lauf.rumpf;
  if (tmod != 0) p.zeile("TMOD = #", hex(tmod), "h", baud != 0 ? "\t; Timer 1 16-Bit Autoreloadmodus" : "");
  const Pwm4052& pwm = w.pwm;
  // The Timer 1 prescaler counts whenever its list is shown and Timer 1 or PWM1 uses it.
  const bool t1 = angehakt(w.timer1.Check0) || pwm.an(1);
  // A hidden prescaler, or that of an unused Timer 1, counts as 4, and 8 * 4 + 4 = 24h is the
  // value that needs no TCONB line. PWM0 with its prescaler at 0 gives 64 + 32 = 60h.
  const int psc1 = t1 && w.timer1.Combo2->visible() ? std::max(0, w.timer1.vorteiler()) : 4;
  const int psc0 = w.timer0.Combo2->visible() ? std::max(0, w.timer0.vorteiler()) : 4;
  const int tconb = 128 * pwm.an(1) + 64 * pwm.an(0) + 8 * psc1 + psc0;
  if (tconb != 0x24) {
    std::string z = "TCONB = #" + hex(tconb) + "h";
    const std::string h0 = ansi(pwm.PWMLabel(0).caption()), h1 = ansi(pwm.PWMLabel(2).caption());
    if (pwm.an(0) && pwm.an(1))
      z += "\t; Timer 0 und 1 sind Pulsweitenmodulator.\r\n\t; T0: " + h0 + ".\r\n\t; T1: " + h1;
    else if (pwm.an(0)) z += "\t; Timer 0 ist Pulsweitenmodulator. \r\n\t; " + h0;
    else if (pwm.an(1)) z += "\t; Timer 1 ist Pulsweitenmodulator. \r\n\t; " + h1;
    p.zeile(z);
  }
  if (angehakt(w.timer0.Check2)) p.zeile("setb TR0\t; Timer 0 l\344uft.");
  // TR1 is one bit with two uses. It runs TH0 when that box is shown and ticked and Timer 1's own
  // run box is locked; otherwise it runs Timer 1, provided that timer has a user. At most one of
  // the two lines is written.
  if (w.timer0.Check3->visible() && angehakt(w.timer0.Check3) && !w.timer1.Check2->enabled())
    p.zeile("setb TR1\t; High-Byte Timer 0 l\344uft separat als 8-Bit Timer");
  else if (angehakt(w.timer1.Check2) && Timerregister(w, 1) != 0)
    p.zeile("setb TR1\t; Timer 1 l\344uft.");
}

// ---- port registers: those that differ from their reset values, and the pin modes

void Portzeilen(AtmelLauf& lauf, const Ports4052& s) {
  Programmtext& p = lauf.rumpf;
  for (int port = 0; port < 2; ++port) {
    const std::string x = port == 0 ? "1" : "3";
    const std::string m0 = feldtext(&s.PortText(2 * port)), m1 = feldtext(&s.PortText(2 * port + 1)),
                      latch = feldtext(&s.PortText(4 + port));
    // FFh, 0 and FFh count as start values. P1 with only its latch changed to F0h yields "P1 =
    // #F0h" and no pin list, since that list is tied to M0 and M1.
    const bool mitM0 = hexval(m0) < 0xFF, mitM1 = hexval(m1) > 0, mitP = hexval(latch) < 0xFF;
    if (!mitM0 && !mitM1 && !mitP) continue;
    p.zeile("; I/O Port ", x);
    std::string zeile;
    auto stueck = [&](const std::string& reg, const std::string& wert) {
      zeile += (zeile.empty() ? "" : ": ") + reg + " = #" + wert + "h";
    };
    if (mitM0) stueck("P" + x + "M0", m0);
    if (mitM1) stueck("P" + x + "M1", m1);
    if (mitP) stueck("P" + x, latch);
    p.zeile(zeile);
    if (!mitM0 && !mitM1) continue;
    // Pins 0 to 7 belong to P1 and 8 to 15 to P3; on P3, pins with a hidden label are passed over.
    for (int pin = 8 * port; pin < 8 * port + 8; ++pin)
      if (port == 0 || s.PLabel(pin).visible())
        p.zeile("\t; ", ansi(s.PLabel(pin).caption()), ": ", ansi(s.PPLabel(pin).caption()));
    p.leer();
  }
}

// ---- analog comparator

void Comparatorzeilen(AtmelLauf& lauf, const Comparator4052& c) {
  if (!c.an()) return;
  Programmtext& p = lauf.rumpf;
  const int i = c.modus();
  p.zeile("; Analog Comparator");
  // 8 is added whenever the comparator is in use, the interrupt mode fills the low bits and the
  // idle box adds 20h: mode 2 with idle gives 2Ah.
  p.zeile("ACSR = #", hex(0x20 * c.CIdleCheck->value() + i + 8), "h");
  if (angehakt(c.CIdleCheck)) p.zeile("\t; Comparator ist im Idle Modus aktiv.");
  p.zeile("\t; Interrupt Modus: ", titel(c.COption(i)));
  p.leer();
}

}  // namespace

double taktwert(const TextBox& takt) {
  const std::string t = ansi(takt.text());
  const char komma = runtime::currentLocale().decimalSeparator;
  std::string zahl;
  size_t i = t.find_first_not_of(' ');
  bool bruch = false;
  // Takes digits and the first decimal separator, stored as a point, and stops at anything else:
  // with a decimal comma "11,0592 MHz" becomes 11.0592 and "1,2,3" becomes 1.2. Blank text never
  // enters the loop.
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') zahl += t[i];
    else if (t[i] == komma && !bruch) zahl += '.', bruch = true;
    else break;
  }
  return leadnum(zahl);
}

std::string Assistent4052::erzeugeProgramm() {
  AtmelLauf lauf;
  const double mhz = taktwert(*system.SText1);
  // No figure of the run may come from a clock of 0 or one beyond any number: the run
  // keeps the last program, and leaving the clock box refills it.
  if (!(mhz > 0) || !std::isfinite(static_cast<float>(mhz * 1000000.0))) return Text1->Text();
  const double fosc = mhz * 1000000.0;
  lauf.fosc = static_cast<float>(fosc);
  ErzeugeBetriebssystem(lauf, *this);
  // While the serial port clocks from Timer 1, TR1 must stay set.
  timer0.Check3->setEnabled(!(seriell.nutztTimer1() && timer0.modus() == 3));
  Watchdogtitel(watchdog, mhz);
  Spititel(spi, fosc);
  Pwmlisten(pwm, fosc);
  Programmkopf(lauf, system, "89LP4052");
  LcallVorn(lauf, angehakt(system.SCheck2));
  Vektortabelle(lauf, interrupts, atmelQuellen("Comparator:", "Comparator Interrupt", ComparatorQuelle));
  Systemzeilen(lauf, *this);
  const float baud = SeriellerPort(lauf, *this);
  Spizeilen(lauf, spi, interrupts);
  // Both channels come before the timer blocks, which take RH and the mode 1 frequency from the
  // boxes and captions set here.
  PwmKanal(*this, 0, fosc);
  PwmKanal(*this, 1, fosc);
  // 10h is mode 1 for Timer 1. Its own block returns 0 while only the serial port uses it, so the
  // mode has to be entered here.
  int tmod = baud > 0 ? 0x10 : 0;
  tmod += Timerblock(lauf, timer0, pwm, true, Timerregister(*this, 0), 0);
  tmod += Timerblock(lauf, timer1, pwm, angehakt(timer1.Check0) || pwm.an(1), Timerregister(*this, 1), baud);
  Timerlaufzeilen(lauf, *this, tmod, baud);
  Portzeilen(lauf, ports);
  Comparatorzeilen(lauf, comparator);
  Watchdogzeilen(lauf, watchdog);
  Interruptblock(lauf, interrupts,
                 atmelFreigaben({{ComparatorQuelle}, "setb EC",
                                 "; Analog Comparator Interrupt freigeben, Priorit\344t ", 5}));
  Watchdogstart(lauf, watchdog);
  GlobaleFreigabe(lauf, interrupts);
  const bool zeitbasis = betriebssystem.an(), port = angehakt(seriell.UCheck1);
  Hauptschleife(lauf, interrupts, angehakt(watchdog.WCheck1), zeitbasis, port);
  Interruptroutinen(lauf, interrupts, zeitbasis, port, [](AtmelLauf& l) {
    l.rumpf.leer().zeile("Comparator Interrupt:");
    // The mask EFh clears bit 4 of ACSR alone and keeps the mode and idle bits set during
    // initialisation.
    l.rumpf.zeile("\tanl ACSR, #EFh\t; CF Bit l\366schen");
    l.rumpf.zeile("\t; Befehle . .");
    l.rumpf.zeile("reti");
  });
  return lauf.text();
}

}  // namespace tavrin::wizards
