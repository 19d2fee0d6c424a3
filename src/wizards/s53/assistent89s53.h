// `Assistent89S53`, the code wizard for the Atmel AT89S53 and AT89S8252: the frame with
// the system page (and the controller choice with the EEPROM option), the watchdog,
// serial (two baud generators), SPI, Timer 0, Timer 1, Timer 2 (fourteen modes) and
// interrupt pages, and its generator `Aktualisiere89`.
#pragma once
#include <string>

#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"
#include "wizards/layer8052/seiten8052.h"
#include "wizards/s53/seiten89.h"

namespace tavrin::wizards {

class Assistent89S53 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent89S53();
  ~Assistent89S53() override;

  // The window's one public operation: regenerates the preview from the controls.
  void Aktualisiere89() { aktualisiere(); }

  void SOption1_Click(int index);
  void SCheck3_Click(int index);
  // The SPI rates for the clock box's value; an empty box or 0 leaves them.
  void SpiRaten();
  // The AT89S53 is chosen (else the AT89S8252).
  bool at89s53() const { return SOption1(0).value(); }

  SystemSeite system;
  WatchdogSeite watchdog;
  Seriell89Seite seriell;
  SpiSeite89 spi;
  TimerSeiten timer;
  Timer2Seite timer2;
  InterruptSeite interrupts;

  // The controller frame on the system page.
  platform::Frame* SFrame1;
  platform::ControlArray<platform::OptionButton> SOption1;
  platform::ControlArray<platform::Label> SLabel7;
  platform::ControlArray<platform::CheckBox> SCheck3;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;
};

// The menu entry "AT89S53 und AT89S8252 (Atmel)" (`MnAssistAT89`): opens the one
// wizard window.
Assistent89S53& oeffneAssistent89S53();

}  // namespace tavrin::wizards
