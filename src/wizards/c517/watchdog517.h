// The C517's watchdog page: in use or not, its period set through a reload value and a
// divider that a calculator derives from a wanted period, the start of the watchdog and
// the timer interrupts that refresh it; the watchdog block of the program.
#pragma once
#include <string>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;
class Programmtext;
struct SystemSeite;
struct Lauf;

struct WatchdogSeite517 {
  WatchdogSeite517(AssistentBasis& w, platform::Container& rahmen);
  // The clock box for the calculator and the period text.
  void verknuepfen(SystemSeite& system) { this->system.setze(system); }

  void WDCheck1_Click();
  void WDCommand1_Click();

  bool benutzt() const;
  // The refresh line belongs into the routine of timer i (0 Timer 0, 1 Timer 1,
  // 2 Timer 2, 3 compare timer).
  bool ruecksetzenIn(int timer) const;
  // The reload R (0..127) and the divider (24 or 384) as the labels show them.
  int reload() const;
  int teiler() const;

  AssistentBasis& w;
  platform::CheckBox* WDCheck1;
  platform::Frame* WDFrame1;
  // (0) "Aktuelle Watchdog Periode ist", (1) the period, (2) the reload "00h",
  // (3) "Watchdog Reloadwert ist", (4) the divider "24", (5) "Frequenzteiler ist",
  // (6) "Watchdog Timer rücksetzen im Interrupt von".
  platform::ControlArray<platform::Label> WDLabel;
  platform::CommandButton* WDCommand1;
  platform::CheckBox* WDCheck2;
  platform::ControlArray<platform::CheckBox> WDCheck3;
  platform::ControlArray<platform::Line> WDLine;

  Verweis<SystemSeite> system;
};

// The period into WDLabel(1) on every run; with the watchdog in use its comment, the
// reload line and the start.
void WatchdogZeilen517(Lauf& lauf, WatchdogSeite517& wd);
// "setb WDT: setb SWDT" in the routine of timer i when the page asks for it.
void WatchdogRuecksetzen517(Programmtext& p, const WatchdogSeite517& wd, int timer);

}  // namespace tavrin::wizards
