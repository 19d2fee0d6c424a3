// `Assistent552`, the code wizard for the Philips 80C552: the level-1 pages (system,
// serial port, Timer 0, Timer 1), Timer 2 with the capture/compare unit, PWM,
// watchdog, A/D converter, I²C bus and two interrupt pages, and its generator
// `Aktualisiere552`.
#pragma once
#include <string>

#include "wizards/c552/seiten552.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"

namespace tavrin::wizards {

// The sixteen interrupt rows of the 80C552 over two pages, with the service-routine box.
const Interruptform& interrupts552();

class Assistent552 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent552();
  ~Assistent552() override;

  // The window's one public operation: regenerates the preview from the controls.
  void Aktualisiere552() { aktualisiere(); }

  // Where `c552iic.dat` is read from; empty: the program directory (tests set it).
  static std::string& iicVerzeichnis();

  SystemSeite system;
  SeriellSeite seriell;
  TimerSeiten timer;
  InterruptSeite interrupts;

  Timer2Seite552 timer2;
  CCSeite552 cc;
  PwmSeite552 pwm;
  WatchdogSeite552 watchdog;
  ADSeite552 ad;
  IICSeite552 iic;

  // The text of `c552iic.dat`, read when the window is built (a missing final line
  // end added); empty when the file is missing or empty.
  std::string IICServiceRoutine;

  // The service-routine box follows the I²C source.
  void IICRoutineRegel();

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;
};

// The menu entry "80C552 (Philips)" (`MnAssist552`): opens the one wizard window.
Assistent552& oeffneAssistent552();

}  // namespace tavrin::wizards
