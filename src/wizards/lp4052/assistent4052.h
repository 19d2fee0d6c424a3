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
  // Serial port: on/off, and the mode with its claim of Timer 1 (modes 1 and 3).
  void UCheck1_Click();
  void UOption1_Click(int index);
  // Timer pages.
  void T0Combo1_Click();
  void T0Combo2_Click();
  void T1Check0_Click();
  void T1Combo1_Click();
  void T1Combo2_Click();
  void TOption1_Click(Timer4052& t);
  void laufSpiegeln(const platform::CheckBox& von, platform::CheckBox& nach, int16_t code);
  // "Frequenz vorgeben" / "Frequenz wählen": the reload for a wanted overflow frequency.
  void reloadRechner(Timer4052& t);
  // PWM channel k: claim or release of its timer, mode, calculator.
  void PWMVerwenden_Click(int k);
  void PWMOption_Click(int k, int index);
  void PWMRechner(int k);
  void andereAnwaerter(int k, bool gesperrt);
  void interruptsLoesen(int timerBox);
  // The timebase's claim (on) or release (off) of Timer 0.
  void zeitbasis(bool an);

  bool abgelehnt_ = false;  // `KonfliktAbgelehnt`: the untick after a No does nothing
};

// The clock box's value in MHz: its leading number in the locale, 0 when it has none.
double taktwert(const platform::TextBox& takt);

// The menu entry "AT89LP4052 (Atmel)" (`MnAssist4052`): opens the one wizard window.
Assistent4052& oeffneAssistent4052();

}  // namespace tavrin::wizards
