// `Assistent517`, the code wizard for the Infineon C517: fifteen pages (system, two
// serial ports, Timers 0 to 2, compare/capture unit, A/D converter, arithmetic unit,
// watchdog, two interrupt pages with four priority levels) and its generator
// `Aktualisiere517`.
#pragma once
#include <string>

#include "wizards/c517/compare517.h"
#include "wizards/c517/mdu517.h"
#include "wizards/c517/watchdog517.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"
#include "wizards/infineon/adwandler517.h"
#include "wizards/infineon/ccregister.h"
#include "wizards/infineon/gemeinsam.h"
#include "wizards/infineon/timer2seite517.h"

namespace tavrin::wizards {

// The two serial ports: port 0 with Timer 1 or its own baud-rate generator, port 1
// with baud-rate generator 1.
struct Seriell517Seite : Seriell0Seite {
  using Codes = Seriell0Seite::Codes;
  Seriell517Seite(AssistentBasis& w, platform::Container& rahmen0, platform::Container& rahmen1, Codes codes);

  void U1Check0_Click();

  platform::CheckBox* U1Check0;
  platform::Frame* U1Frame1;
  platform::OptionButton *U2Option1, *U2Option2;
  platform::ControlArray<platform::Label> U1Label1;
  platform::ComboBox* U1Combo1;
  platform::CheckBox *U1Check1, *U1Check2;
  platform::Line* U1Line1;
};

class Assistent517 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent517();
  ~Assistent517() override;

  // The window's one public operation: regenerates the preview from the controls.
  void Aktualisiere517() { aktualisiere(); }

  SystemSeite system;
  platform::Label* SLabel7;
  platform::CheckBox *SCheck3, *SCheck4, *SCheck0;
  Seriell517Seite seriell;
  TimerSeiten timer;
  CompareTimerSeite compareTimer;
  CCRegisterSeite ccRegister;
  CC4Seite cc4;
  CMSeite cm;
  PrioritaetsSeite interrupts;
  MduSeite mdu;  // arithmetic unit
  Timer2Seite517 timer2;
  AdWandlerSeite517 adwandler;
  WatchdogSeite517 watchdog;

  // Timer 1 in use: the C517's own rules against serial port 0's baud source.
  void T1Check0_Click();

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;
};

// The menu entry "C517 (Infineon)" (`MnAssist517`): opens the one wizard window.
Assistent517& oeffneAssistent517();

}  // namespace tavrin::wizards
