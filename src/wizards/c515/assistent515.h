// `Assistent515`, the code wizard for the Infineon C515: ten pages (system, serial
// port 0, Timers 0 to 2, compare/capture registers, A/D converter, watchdog, two
// interrupt pages with four priority levels) and its generator `Aktualisiere515`.
#pragma once
#include <string>

#include "wizards/infineon/adwandler517.h"
#include "wizards/infineon/ccregister.h"
#include "wizards/infineon/gemeinsam.h"
#include "wizards/infineon/timer2seite517.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"

namespace tavrin::wizards {

// The watchdog: started in the initialisation, refreshed in chosen timer routines; the
// period for the current clock.
struct WatchdogSeite515 {
  WatchdogSeite515(AssistentBasis& w, platform::Container& rahmen);
  void verknuepfen() {}

  platform::Frame* WDFrame1;
  platform::ControlArray<platform::Label> WDLabel;  // (0), (1) the period, (3)
  platform::CheckBox* WDCheck2;
  platform::ControlArray<platform::CheckBox> WDCheck1;  // Timer 0, 1, 2
};

class Assistent515 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent515();
  ~Assistent515() override;

  // The window's one public operation: regenerates the preview from the controls.
  void Aktualisiere515() { aktualisiere(); }

  SystemSeite system;
  platform::Label* SLabel7;
  platform::CheckBox *SCheck3, *SCheck0;
  Seriell0Seite seriell;
  TimerSeiten timer;
  Timer2Seite517 timer2;
  CCRegisterSeite ccRegister;
  AdWandlerSeite515 adwandler;
  WatchdogSeite515 watchdog;
  PrioritaetsSeite interrupts;

  // "Baudratengenerator" or "Timer 1" chosen: the rate list only for Timer 1.
  void UOption2_Click();
  void UOption3_Click();

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;
};

// The menu entry "C515 (Infineon)" (`MnAssist515`): opens the one wizard window.
Assistent515& oeffneAssistent515();

}  // namespace tavrin::wizards
