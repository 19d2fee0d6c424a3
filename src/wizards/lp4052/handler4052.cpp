// The AT89LP4052 window's handlers that reach across pages: the two timer pages, the
// PWM channels and the timebase, each of which claims or releases a timer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

#include "runtime/numtext.h"
#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/framework/zahlen.h"
#include "wizards/layer8052/sperrwert.h"
#include "wizards/lp4052/assistent4052.h"
#include "wizards/lp4052/texte4052.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// A run-box mirror sets the lock whatever it held and frees it only if it still holds
// its own code, so the mirrored box's handler does not echo it back.
class SperreUeberschreiben {
 public:
  SperreUeberschreiben(Sperre& s, int16_t code) : s_(s), code_(code) { s_.setze(code); }
  ~SperreUeberschreiben() { s_.gib(code_); }
  SperreUeberschreiben(const SperreUeberschreiben&) = delete;
  SperreUeberschreiben& operator=(const SperreUeberschreiben&) = delete;

 private:
  Sperre& s_;
  int16_t code_;
};

}  // namespace

// ---- Timer 0

void Assistent4052::T0Combo1_Click() {
  if (!sperre.frei()) return;
  {
    SperrwertSetzen halten(sperre, 1);
    if (timer0.modus() == 3 && angehakt(timer1.Check0)) hinweis(qtext(texte::Timer0Modus3Hinweis));
    timer0.modusZeigen();
  }
  aktualisiere();
}

void Assistent4052::T0Combo2_Click() {
  timer0.modusTitel(false);
  pwm.Combo[0]->setListIndex(timer0.Combo2->listIndex());
  aktualisiere();
}

// Timer or counter: the captions, and the calculator for the timer in modes 1 and 2.
void Assistent4052::TOption1_Click(Timer4052& t) {
  t.modusTitel(true);
  const int m = t.modus();
  if (m == 1 || m == 2) t.Command1->setVisible(!t.zaehler());
  aktualisiere();
}

// "Run Timer 1" on the Timer 0 page and "Timer 1 Run" are one bit, TR1: each box
// copies its state into the other under its own code.
void Assistent4052::laufSpiegeln(const CheckBox& von, CheckBox& nach, int16_t code) {
  {
    SperreUeberschreiben halten(sperre, code);
    nach.setValue(von.value());
  }
  aktualisiere();
}

// ---- Timer 1

void Assistent4052::T1Check0_Click() {
  Timer4052& t = timer1;
  if (angehakt(t.Check0) && seriell.UCombo3->enabled()) {
    if (!konflikt(qtext(texte::Timer1Baudgenerator))) {
      abgelehnt_ = true;
      t.Check0->setValue(0);
      return;
    }
    seriell.UCheck1->setValue(0);
    // The page takes the timer over from the serial port: its notice goes.
    Rahmen(5).setEnabled(true);
    t.Belegt->setVisible(false);
  }
  if (abgelehnt_) {
    abgelehnt_ = false;
    return;
  }
  const bool an = angehakt(t.Check0);
  if (an && timer0.modus() == 3) hinweis(qtext(texte::Timer1Modus3Hinweis));
  for (Control* c : std::initializer_list<Control*>{t.Frame1, t.Combo1, t.Combo2, t.Check2, t.Command1})
    c->setEnabled(an);
  for (int i = 0; i < 4; ++i) t.Text(i).setEnabled(an);
  pwm.Meldung[1]->setVisible(an);
  seriell.UBesetztmeldung->setVisible(an);
  pwm.Verwenden[1]->setEnabled(!an);
  seriell.UOption1(1).setEnabled(!an);
  seriell.UOption1(3).setEnabled(!an);
  pwm.Meldung[1]->setCaption(qtext(an ? texte4052::UBesetzt : texte4052::T1Belegt));
  if (!an) t.Text3->setText(QString());
  // Giving the timer back: the serial port settles its modes anew.
  if (!an && angehakt(seriell.UCheck1) && sperre.frei()) {
    SperrwertSetzen halten(sperre, 4);
    seriell.UCheck1->setValue(0);
    seriell.UCheck1->setValue(1);
  }
  aktualisiere();
}

void Assistent4052::T1Combo1_Click() {
  Timer4052& t = timer1;
  t.modusZeigen();
  const int m = t.modus();
  t.Check2->setEnabled(angehakt(t.Check0) && m != 3);
  // Timer 1 stops only in mode 3; TR1 then still runs Timer 0's high byte in its mode 3.
  if (m == 3 && timer0.modus() < 3) {
    SperreUeberschreiben halten(sperre, 6);
    t.Check2->setValue(0);
    timer0.Check3->setValue(0);
  }
  aktualisiere();
}

void Assistent4052::T1Combo2_Click() {
  timer1.modusTitel(false);
  aktualisiere();
}


// The timers count every oscillator clock. Mode 1 reloads 16 bits from RLx/RHx, mode 2
// 8 bits from THx; the timer starts with its reload value.
void Assistent4052::reloadRechner(Timer4052& t) {
  const auto antwort = eingabe(qtext(texte::FrequenzFrage),
                               qtext(t.n == 0 ? texte::Timer0Autoreload : texte::Timer1Autoreload),
                               qtext(texte::FrequenzVorgabe));
  const double f = antwort ? leadnum(ansi(*antwort)) : 0.0;
  double mhz = 0;
  try {
    mhz = number(ansi(system.SText1->text()));
  } catch (const runtime::Error&) {
    return;  // a clock text that is no number leaves the boxes as they are
  }
  if (!(f > 0) || !(mhz > 0)) return;
  const double n = mhz * 1000000.0 / f;
  const int m = t.modus();
  if (m == 1) {
    const int64_t r = static_cast<int64_t>(runtime::roundHalfEven(65536.0 - std::min(n, 65536.0)));
    t.Text(2).setText(qtext(hex2(r)));
    t.Text(3).setText(qtext(hex2(r / 256)));
    t.Text(0).setText(t.Text(2).text());
    t.Text(1).setText(t.Text(3).text());
  } else if (m == 2) {
    const int64_t r = static_cast<int64_t>(runtime::roundHalfEven(256.0 - std::min(n, 256.0)));
    t.Text(1).setText(qtext(hex2(r)));
    t.Text(0).setText(t.Text(1).text());
  }
}

// ---- PWM

// A channel in use holds its timer: the timer's page off, the timer set up as the
// channel needs it (oscillator, mode 0 or 1, no gate, running), the other claimants off.
void Assistent4052::PWMVerwenden_Click(int k) {
  Timer4052& t = k == 0 ? timer0 : timer1;
  const bool an = pwm.an(k);
  {
    SperrwertSetzen halten(sperre, 1);
    if (an) {
      t.Belegt->setCaption(k == 0 ? "Timer 0 wird von PWM0 verwendet." : "Timer 1 wird von PWM1 verwendet.");
      t.Belegt->setVisible(true);
      Rahmen(4 + k).setEnabled(false);
      t.Option1(0).setValue(true);
      t.Combo1->setListIndex(pwm.modus1(k) ? 1 : 0);
      // The channel's gate box stays as the user sees it, so the timer follows it.
      t.Check1->setValue(pwm.Gate[k]->value());
      t.Check2->setValue(1);
      t.modusZeigen();
      if (k == 1) t.Check2->setEnabled(angehakt(t.Check0) && t.modus() != 3);
      andereAnwaerter(k, true);
      pwm.PWMFrame(k).setEnabled(true);
    } else {
      t.Belegt->setVisible(false);
      if (k == 1) t.Belegt->setCaption(qtext(texte4052::T1Belegt));
      Rahmen(4 + k).setEnabled(true);
      interruptsLoesen(k == 0 ? 3 : 6);
      t.Combo1->setListIndex(0);
      t.modusZeigen();
      t.Check2->setValue(0);
      andereAnwaerter(k, false);
      pwm.PWMFrame(k).setEnabled(false);
    }
  }
  aktualisiere();
}

// The timer's other claimant: the timebase for Timer 0, the serial port's Timer 1 modes.
void Assistent4052::andereAnwaerter(int k, bool gesperrt) {
  if (k == 0) {
    betriebssystem.BCheckTakt->setEnabled(!gesperrt);
    betriebssystem.BLabel(1).setVisible(gesperrt);
  } else {
    seriell.UBesetztmeldung->setVisible(gesperrt);
    seriell.UOption1(1).setEnabled(!gesperrt);
    seriell.UOption1(3).setEnabled(!gesperrt);
  }
}

// Giving a timer back clears the global enable and the timer's own interrupt box,
// whoever ticked them, and lets the user choose them again.
void Assistent4052::interruptsLoesen(int timerBox) {
  for (int i : {0, timerBox}) {
    interrupts.ICheck1(i).setValue(0);
    interrupts.ICheck1(i).setEnabled(true);
  }
}

void Assistent4052::PWMOption_Click(int k, int index) {
  pwm.layout(k);
  ComboBox& modus = *(k == 0 ? timer0 : timer1).Combo1;
  if (modus.listIndex() == index) aktualisiere();  // no change, no click: refresh the texts here
  else modus.setListIndex(index);
}

// The 8-bit reload of a channel in mode 1 for a wanted PWM frequency, held to what the
// timer can do.
void Assistent4052::PWMRechner(int k) {
  const double fosc = taktwert(*system.SText1) * 1000000.0;
  if (!(fosc > 0) || fosc > double(INT32_MAX)) return;
  const double fmin = fosc / 65536.0, fmax = fosc / 256.0;
  const auto antwort =
      eingabe(qtext("Geben Sie die gew\374nschte PWM-Frequenz ein. Sie muss zwischen " +
                    sig15(runtime::roundHalfEven(fmin, 2)) + " und " + sig15(runtime::roundHalfEven(fmax, 2)) +
                    " Hz liegen."),
              "PWM-Frequenz", "1000");
  double f = antwort ? leadnum(ansi(*antwort)) : 0.0;
  if (f == 0 || std::isnan(f)) return;
  f = std::clamp(f, fmin, fmax);
  const int64_t teiler = static_cast<int64_t>(runtime::roundHalfEven(f * 256.0));
  if (teiler < 1) return;  // a clock so slow that no divisor is left
  const int64_t d = static_cast<int64_t>(runtime::roundHalfEven(fosc)) / teiler;
  const int64_t reload = std::clamp<int64_t>(256 - d, 0, 255);
  (k == 0 ? timer0 : timer1).Text(2).setText(qtext(hex2(reload)));
  const double f2 = fosc / 256.0 / double(256 - reload);
  pwm.PWMLabel(4 + 2 * k).setCaption(qtext(sig15(runtime::roundHalfEven(f2, 2)) + " Hz"));
  pwm.PWMLabel(5 + 2 * k).setCaption(qtext(sig15(runtime::roundHalfEven(1000000.0 / f2, 2)) + " \265s"));
}

// ---- timebase

void Assistent4052::zeitbasis(bool an) {
  Timer4052& t = timer0;
  if (an) {
    t.Belegt->setCaption(qtext(texte4052::T0Belegt));
    t.Belegt->setVisible(true);
    Rahmen(4).setEnabled(false);
    t.Option1(0).setValue(true);
    t.Combo1->setListIndex(1);
    t.Check1->setValue(0);
    t.Check2->setValue(1);
    t.Check3->setVisible(false);
    pwm.Verwenden[0]->setEnabled(false);
    pwm.Verwenden[0]->setValue(0);
    pwm.Meldung[0]->setVisible(true);
    return;
  }
  t.Belegt->setVisible(false);
  t.Combo1->setListIndex(0);
  SperrwertSetzen halten(sperre, 1);
  Rahmen(4).setEnabled(true);
  interruptsLoesen(3);
  for (int i : {2, 3, 0, 1}) t.Text(i).setText("00");
  t.Check2->setValue(0);
  pwm.Verwenden[0]->setEnabled(true);
  pwm.Meldung[0]->setVisible(false);
}

}  // namespace tavrin::wizards
