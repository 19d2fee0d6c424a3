// `Assistent4052`, the code wizard for the Atmel AT89LP4052: eleven pages (system,
// watchdog, serial port, SPI, both timers, both PWM channels, per-pin port modes,
// analog comparator, four-level interrupts, timebase); its generator `Aktualisiere4052`
// guards its run with the running flag.
#pragma once
#include <string>

#include "wizards/atmel/seitenAtmel.h"
#include "wizards/framework/laufflag.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"
#include "wizards/lp4052/seiten4052.h"

namespace tavrin::wizards {

class Assistent4052 : public LaufflagAssistent {
  Q_OBJECT
 public:
  Assistent4052();
  ~Assistent4052() override;

  // The window's public operations: steps the selected pin's mode one step down
  // (`richtung` not 0) or up; regenerates the preview from the controls.
  void AktualisierePinModus(int richtung) { ports.AktualisierePinModus(richtung); }
  void Aktualisiere4052() { aktualisiere(); }

  SystemSeite system;
  Watchdog4052 watchdog;
  Seriell4052 seriell;
  SpiSeite spi;
  Timer4052 timer0, timer1;
  Pwm4052 pwm;
  Ports4052 ports;
  Comparator4052 comparator;
  PrioritaetsSeite interrupts;
  BetriebssystemSeite betriebssystem;

  platform::Label* SLabelAus;  // "Power Down Modus verlassen durch"
  platform::ControlArray<platform::OptionButton> SOption;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;

 private:
  void UCheck1_Click();
  void T1Check0_Click();
  bool abgelehnt_ = false;  // "Konflikt" answered No: the untick that follows does nothing
};

// The menu entry "AT89LP4052 (Atmel)" (`MnAssist4052`): opens the one wizard window.
Assistent4052& oeffneAssistent4052();

}  // namespace tavrin::wizards
