// `Assistent8253`, the code wizard for the Atmel AT89S8253: the system page with the
// controller options (clock doubling, ALE, power-down exit, EEPROM), the WDTCON
// watchdog, the serial port with two baud generators, frame error and slave address,
// the SPI, Timer 0, 1 and 2, the interrupt page with four priority levels and the
// timebase; its generator `Aktualisiere8253` guards its run with the running flag.
#pragma once
#include <string>

#include "wizards/atmel/seitenAtmel.h"
#include "wizards/atmel/seriellAtmel.h"
#include "wizards/framework/laufflag.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

// The WDTCON watchdog page: eight time-outs and four boxes.
struct WatchdogSeite8253 {
  WatchdogSeite8253(AssistentBasis& w, platform::Container& rahmen);
  // "<period> ms = <clocks> Takte" for the clock's MHz and the doubling (2^x2).
  void perioden(double mhz, int x2);
  int periode() const;

  platform::Frame* WFrame2;
  platform::ControlArray<platform::OptionButton> WOption1;
  platform::CheckBox *WCkStart, *WCkHardware, *WCkReset, *WCkIdle;
};

class Assistent8253 : public LaufflagAssistent {
  Q_OBJECT
 public:
  Assistent8253();
  ~Assistent8253() override;

  // The window's public operation: regenerates the preview from the controls.
  void Aktualisiere8253() { aktualisiere(); }

  void SCheck3_Click();
  // Timebase on: Timer 0 as its 8-bit auto-reload tick; off: Timer 0 stopped in mode 0.
  void zeitbasis(bool an);
  // X2: 0 or 1.
  int x2() const { return SCkX2->value() != 0 ? 1 : 0; }

  SystemSeite system;
  WatchdogSeite8253 watchdog;
  SeriellAtmel seriell;
  SpiSeite spi;
  TimerSeiten timer;
  Timer2Seite timer2;
  PrioritaetsSeite interrupts;
  BetriebssystemSeite betriebssystem;

  platform::Frame* SFrame1;
  platform::Frame* Frame1;  // "Internes RAM"
  platform::CheckBox *SCkX2, *SCkALE, *ACkIntel;
  platform::ControlArray<platform::CheckBox> SCheck3;
  platform::ControlArray<platform::Label> SLabel7, SLabel;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;

 private:
  void T2Command1_Click();
  // The system page's rows in this window's places, the RAM frame and the controller frame.
  void systemseiteAnordnen();
};

// The menu entry "AT89S8253 (Atmel)" (`MnAssist8253`): opens the one wizard window.
Assistent8253& oeffneAssistent8253();

}  // namespace tavrin::wizards
