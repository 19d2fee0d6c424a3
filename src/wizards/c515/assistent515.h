// `Assistent515`, the code wizard for the Infineon C515: ten pages (system, serial
// port 0, Timers 0 to 2, compare/capture registers, A/D converter, watchdog, two
// interrupt pages with four priority levels) and its generator `Aktualisiere515`.
#pragma once
#include <functional>
#include <string>

#include "wizards/c517/ccregister.h"
#include "wizards/c517/gemeinsam.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"

namespace tavrin::wizards {

// Timer 2: ten modes, the prescaler, T2EX as interrupt input, start and reload values
// and the 16-bit reload calculator. In the reload modes the reload register CRC is
// taken from the compare/capture page (`crcSperren`, set by the window).
struct Timer2Seite515 {
  Timer2Seite515(AssistentBasis& w, platform::Container& rahmen);
  void verknuepfen(SystemSeite& system) { this->system.setze(system); }

  void T2Combo1_Click();
  void T2Command1_Click();
  // The mode reloads Timer 2 from CRC (2, 3, 5, 6, 8, 9).
  static bool reloadModus(int modus);

  AssistentBasis& w;
  platform::Label* T2Label0;
  platform::ComboBox* T2Combo1;
  platform::CheckBox* T2Check1;
  platform::Frame* T2Frame1;
  platform::ComboBox* T2Combo2;
  platform::Label *T2Label1, *T2Label2, *T2Label3, *T2Label4;
  platform::TextBox *T2Text2, *T2Text3, *T2Text4, *T2Text5;
  platform::CommandButton* T2Command1;

  // The CRC function of the compare/capture page: locked to "keine Funktion" in a
  // reload mode (true), free again otherwise.
  std::function<void(bool reload)> crcSperren;
  Verweis<SystemSeite> system;
};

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
  Timer2Seite515 timer2;
  CCRegisterSeite ccRegister;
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
