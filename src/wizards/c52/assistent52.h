// `Assistent52`, the code wizard for the 80C52 and 80C32: the frame with the system,
// serial (two baud generators), Timer 0, Timer 1, Timer 2 and interrupt pages, and its
// generator `Aktualisiere32`.
#pragma once
#include <string>

#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

class Assistent52 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent52();
  ~Assistent52() override;

  // The window's one public operation: regenerates the preview from the controls.
  void Aktualisiere32() { aktualisiere(); }

  SystemSeite system;
  Seriell52Seite seriell;
  TimerSeiten timer;
  Timer2Seite timer2;
  InterruptSeite interrupts;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;
};

// The menu entry "80C52 und 80C32" (`MnAssist52`): opens the one wizard window.
Assistent52& oeffneAssistent52();

}  // namespace tavrin::wizards
