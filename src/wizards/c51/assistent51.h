// `Assistent51`, the code wizard for the 80C51 and 80C31: the frame with the system,
// serial, Timer 0, Timer 1 and interrupt pages, and its generator `Aktualisiere31`.
#pragma once
#include <string>

#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"

namespace tavrin::wizards {

class Assistent51 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent51();
  ~Assistent51() override;

  // The window's one public operation: regenerates the preview from the controls.
  void Aktualisiere31() { aktualisiere(); }

  SystemSeite system;
  SeriellSeite seriell;
  TimerSeiten timer;
  InterruptSeite interrupts;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;
};

// The menu entry "80C51 und 80C31" (`MnAssist51`): opens the one wizard window.
Assistent51& oeffneAssistent51();

}  // namespace tavrin::wizards
