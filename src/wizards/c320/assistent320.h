// `Assistent320`, the code wizard for the Dallas 80C320: eleven pages (two system
// pages, watchdog, two serial ports, slave addresses, Timer 0, 1 and 2, two interrupt
// pages) and its generator `Aktualisiere320`.
#pragma once
#include <string>

#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

// Serial port 0 of the 80C320: the mode decides the Timer 1 run boxes, the meaning of
// SM2 and the framing-error box.
struct Seriell320Seite : Seriell52Seite {
  using Seriell52Seite::Seriell52Seite;
  void UCheck1_Click() override;
  void UOption1_Click(int index) override;
  void timer1Zurueck() override;
  platform::CheckBox* UCheck5 = nullptr;
};

class Assistent320 : public AssistentBasis {
  Q_OBJECT
 public:
  Assistent320();
  ~Assistent320() override;

  void Aktualisiere320() { aktualisiere(); }

  SystemSeite system;
  // "Systemeinstellungen 2": faster timer clocks and the MOVX duration.
  platform::Frame* S2Frame1;
  platform::ControlArray<platform::CheckBox> S2Check1;
  platform::Label *Label2, *S2Label1;
  platform::ComboBox* S2Combo1;
  // "Watchdog Timer"
  platform::CheckBox* WCheck1;
  platform::Frame *WFrame1, *WFrame2;
  platform::ControlArray<platform::CheckBox> WCheck2;
  platform::ControlArray<platform::OptionButton> WOption1;
  platform::ControlArray<platform::Label> WLabel1, WLabel2, WLabel3;
  // "Serieller Port 0" (with the framing-error box of both ports)
  Seriell320Seite seriell;
  platform::CheckBox* UCheck5;
  // "Serieller Port 1": Timer 1 only.
  platform::CheckBox* U1Check1;
  platform::Frame* U1Frame1;
  platform::ControlArray<platform::OptionButton> U1Option1;
  platform::CheckBox *U1Check2, *U1Check3, *U1Check4, *U1Check5;
  platform::Label *U1Label1, *U1Label2;
  platform::ComboBox* U1Combo1;
  // "Multicontroller Kommunikation": address (0, 2) and mask (1, 3) of each port.
  platform::TextBox* MCText0;
  platform::Frame *MCFrame1, *MCFrame2;
  platform::ControlArray<platform::TextBox> MCText1, MCText2;
  TimerSeiten timer;
  Timer2Seite timer2;
  InterruptSeite interrupts;

  // Timer t counts at a quarter of the oscillator (CKCON).
  bool schnell(int t) const { return S2Check1(t).value() != 0; }
  int modus1() const;  // selected U1Option1, -1 when none

  // Set by the port 0 section of a run when it started Timer 1 as its baud generator.
  bool timer1FuerPort0 = false;

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;

 private:
  void taktTitel();
  void U1Check1_Click();
  void U1Option1_Click(int index);
  void MCText1_Change(int index);
  void MCText2_Change(int index);
};

// The form of the interrupt pages: twelve rows over two pages and the power-fail box.
const Interruptform& interrupts320();

// The menu entry "80C320 (Dallas)": opens the one wizard window.
Assistent320& oeffneAssistent320();

}  // namespace tavrin::wizards
