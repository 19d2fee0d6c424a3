// `Assistent320`, the code wizard for the Dallas 80C320: eleven pages (two system
// pages, watchdog, two serial ports, slave addresses, Timer 0, 1 and 2, two interrupt
// pages) and its generator `Aktualisiere320`.
#pragma once
#include <string>

#include "wizards/c320/seiten320.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"

namespace tavrin::wizards {

class Assistent320 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent320();
  ~Assistent320() override;

  void Aktualisiere320() { aktualisiere(); }

  SystemSeite system;
  System2Seite320 system2;
  WatchdogSeite320 watchdog;
  Seriell320Seite seriell;
  Seriell1Seite320 seriell1;
  MultiSeite320 multi;
  TimerSeiten timer;
  Timer2Seite timer2;
  InterruptSeite interrupts;

  // Timer t counts at a quarter of the oscillator (CKCON).
  bool schnell(int t) const { return system2.schnell(t); }

  // Set by the port 0 section of a run when it started Timer 1 as its baud generator.
  bool timer1FuerPort0 = false;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;

};

// The form of the interrupt pages: twelve rows over two pages and the power-fail box.
const Interruptform& interrupts320();

// The menu entry "80C320 (Dallas)": opens the one wizard window.
Assistent320& oeffneAssistent320();

}  // namespace tavrin::wizards
