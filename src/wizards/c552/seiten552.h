// The pages of the 80C552 wizard beyond the level-1 ones: Timer 2, the capture/compare
// unit, PWM, watchdog, A/D converter and I2C bus, each with its controls and handlers.
#pragma once

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;
struct SystemSeite;
struct CCSeite552;

// "Timer 2": stopped, clocked by the oscillator through a divider, or counting at T2;
// the reset by RT2 and the overflow frequencies.
struct Timer2Seite552 {
  Timer2Seite552(AssistentBasis& w, platform::Container& rahmen);
  // The compare part of the capture/compare page shows only with the timer running.
  void verknuepfen(CCSeite552& cc) { this->cc.setze(cc); }

  void T2Option1_Click(int index);

  AssistentBasis& w;
  platform::ControlArray<platform::OptionButton> T2Option1;
  platform::CheckBox* T2Check1 = nullptr;
  platform::Frame* T2Frame1 = nullptr;
  platform::ControlArray<platform::Label> T2Label;
  platform::ComboBox* T2Combo1 = nullptr;

  Verweis<CCSeite552> cc;
};

// "Capture/Compare-Einheit, CCU": the capture edges, the compare value with its signal
// picture, the set/reset outputs, the toggle outputs and CMH2/CML2.
struct CCSeite552 {
  CCSeite552(AssistentBasis& w, platform::Container& rahmen);

  AssistentBasis& w;
  platform::ControlArray<platform::CheckBox> CCCheck1, CCCheck2, CCCheck3;
  platform::ControlArray<platform::Label> CCLabel;
  platform::Frame* CCFrame1 = nullptr;
  platform::Slider* CCSlider1 = nullptr;
  platform::ControlArray<platform::Line> CCLine;
  platform::ControlArray<platform::TextBox> CCText1;
};

// "Pulsweitenmodulation, PWM": the prescaler with its calculator and the two duty
// cycles with their pictures.
struct PwmSeite552 {
  PwmSeite552(AssistentBasis& w, platform::Container& rahmen);
  // The clock box for the calculator.
  void verknuepfen(SystemSeite& system) { this->system.setze(system); }

  void PWMCommand_Click();

  AssistentBasis& w;
  platform::ControlArray<platform::Label> PWMLabel;
  platform::TextBox* PWMText1 = nullptr;
  platform::CommandButton* PWMCommand = nullptr;
  platform::Slider *PWMSlider1 = nullptr, *PWMSlider2 = nullptr;
  platform::ControlArray<platform::Line> PWMLine;

  Verweis<SystemSeite> system;
};

// "Watchdog": the reload value, its overflow captions and the timer routines that
// refresh it.
struct WatchdogSeite552 {
  WatchdogSeite552(AssistentBasis& w, platform::Container& rahmen);

  AssistentBasis& w;
  platform::ControlArray<platform::Label> WDLabel;
  platform::ControlArray<platform::Line> WDLine;
  platform::TextBox* WDText1 = nullptr;
  platform::ControlArray<platform::CheckBox> WDCheck1;
};

// "A/D-Wandler": the start mode, the immediate start and the input on a slider.
struct ADSeite552 {
  ADSeite552(AssistentBasis& w, platform::Container& rahmen);

  void MarkiereADKanal();

  AssistentBasis& w;
  platform::ControlArray<platform::OptionButton> ADOption1;
  platform::CheckBox* ADCheck1 = nullptr;
  platform::ControlArray<platform::Label> ADLabel;
  platform::Slider* ADSlider1 = nullptr;
};

// "I2C-Bus": in use, master start and bit rate, slave address, AA and general call.
struct IICSeite552 {
  IICSeite552(AssistentBasis& w, platform::Container& rahmen);

  void ICCheck1_Click();
  void MarkiereICBitrate();
  void ICText1_Change();

  AssistentBasis& w;
  platform::ControlArray<platform::CheckBox> ICCheck1;
  platform::ControlArray<platform::Frame> ICFrame;
  platform::ControlArray<platform::Label> ICLabel;
  platform::Slider* ICSlider1 = nullptr;
  platform::TextBox* ICText1 = nullptr;
};

}  // namespace tavrin::wizards
