// `Assistent552`, the code wizard for the Philips 80C552: the level-1 pages (system,
// serial port, Timer 0, Timer 1), Timer 2 with the capture/compare unit, PWM,
// watchdog, A/D converter, I²C bus and two interrupt pages, and its generator
// `Aktualisiere552`.
#pragma once
#include <string>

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

  // "Timer 2"
  platform::ControlArray<platform::OptionButton> T2Option1;
  platform::CheckBox* T2Check1 = nullptr;
  platform::Frame* T2Frame1 = nullptr;
  platform::ControlArray<platform::Label> T2Label;
  platform::ComboBox* T2Combo1 = nullptr;
  // "Capture/Compare-Einheit, CCU"
  platform::ControlArray<platform::CheckBox> CCCheck1, CCCheck2, CCCheck3;
  platform::ControlArray<platform::Label> CCLabel;
  platform::Frame* CCFrame1 = nullptr;
  platform::Slider* CCSlider1 = nullptr;
  platform::ControlArray<platform::Line> CCLine;
  platform::ControlArray<platform::TextBox> CCText1;
  // "Pulsweitenmodulation, PWM"
  platform::ControlArray<platform::Label> PWMLabel;
  platform::TextBox* PWMText1 = nullptr;
  platform::CommandButton* PWMCommand = nullptr;
  platform::Slider *PWMSlider1 = nullptr, *PWMSlider2 = nullptr;
  platform::ControlArray<platform::Line> PWMLine;
  // "Watchdog"
  platform::ControlArray<platform::Label> WDLabel;
  platform::ControlArray<platform::Line> WDLine;
  platform::TextBox* WDText1 = nullptr;
  platform::ControlArray<platform::CheckBox> WDCheck1;
  // "A/D-Wandler"
  platform::ControlArray<platform::OptionButton> ADOption1;
  platform::CheckBox* ADCheck1 = nullptr;
  platform::ControlArray<platform::Label> ADLabel;
  platform::Slider* ADSlider1 = nullptr;
  // "I²C-Bus"
  platform::ControlArray<platform::CheckBox> ICCheck1;
  platform::ControlArray<platform::Frame> ICFrame;
  platform::ControlArray<platform::Label> ICLabel;
  platform::Slider* ICSlider1 = nullptr;
  platform::TextBox* ICText1 = nullptr;

  // The text of `c552iic.dat`, read when the window is built (a missing final line
  // end added); empty when the file is missing or empty.
  std::string IICServiceRoutine;

  void T2Option1_Click(int index);
  void PWMCommand_Click();
  void MarkiereADKanal();
  void MarkiereICBitrate();
  void ICCheck1_Click();
  void ICText1_Change();
  void IICRoutineRegel();

 protected:
  std::string erzeugeProgramm() override;
  void startwerte() override;

 private:
  void baueTimer2Seite(platform::Container& r);
  void baueCCSeite(platform::Container& r);
  void bauePwmSeite(platform::Container& r);
  void baueWatchdogSeite(platform::Container& r);
  void baueADSeite(platform::Container& r);
  void baueIICSeite(platform::Container& r);
};

// The menu entry "80C552 (Philips)" (`MnAssist552`): opens the one wizard window.
Assistent552& oeffneAssistent552();

}  // namespace tavrin::wizards
