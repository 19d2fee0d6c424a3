// The pages of the 8052 layer: the serial page with a receive and a send baud
// generator (Timer 1 or Timer 2) and the Timer 2 page, with the rules that keep each
// timer either with the serial port or with the user's own use on the Timer 1 and
// Timer 2 pages. The 8052-family wizards build both pages, then call `verknuepfen()`;
// the layer then also owns the click of "Timer 1 verwenden". Variants (other Timer 2
// mode lists, other lock codes, other handlers) configure the pages or override the
// virtual handlers.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"
#include "wizards/framework/interruptzeilen.h"
#include "wizards/layer8052/timer2modi.h"

namespace tavrin::wizards {

class AssistentBasis;
struct TimerSeiten;
struct InterruptSeite;
struct SystemSeite;
struct Timer2Seite;

// ---- Serial port with two baud generators

struct Seriell52Seite {
  struct Codes {
    int16_t umschalten = 9;   // UCheck1_Click while it moves both generators
    int16_t modus = 10;       // UOption1_Click
    int16_t generator = 98;   // UCombo1_Click; also held while a Yes ends the other claim
    int16_t timer1Frei = 4;   // T1Check0_Click while it runs UCheck1_Click
  };
  struct Vorgaben {
    std::vector<const char*> baudraten;  // the rate lists' entries; empty: the ten of the 8052
    int startrate = 4;                   // "2400"
    // A Yes to the generator's "Konflikt" ends the own use under the lock (8052), or
    // lets that box's handler run in full, refreshing the serial page (Atmel variant).
    bool jaUnterSperre = true;
    // The first letter(s) of the page's control names: "U" (UCheck1 ...), "U1" for a
    // second serial port built from the same code.
    const char* praefix = "U";
    // Top positions of the rate rows: receive, the single box midway, send.
    int empfangTop = 3165, mitteTop = 3405, sendenTop = 3645;
  };
  Seriell52Seite(AssistentBasis& w, platform::Container& rahmen, Codes codes, Vorgaben vorgaben);
  Seriell52Seite(AssistentBasis& w, platform::Container& rahmen) : Seriell52Seite(w, rahmen, Codes(), Vorgaben()) {}
  virtual ~Seriell52Seite() = default;
  // Finds the Timer 0, Timer 1 and Timer 2 pages and takes over T1Check0's click.
  void verknuepfen(TimerSeiten& timer, Timer2Seite& timer2);

  // The start state of `Form_Load`: both generators "Timer 1", both rates at the start
  // rate, one rate box in the middle, everything below the switch disabled.
  void startwerte();

  virtual void UCheck1_Click();
  virtual void UOption1_Click(int index);
  virtual void UCombo1_Click();  // also UCombo2's click
  // "Timer 1 verwenden" of the Timer 1 page as the 8052 layer handles it.
  virtual void T1Check0_Click();
  // The port is on and Timer 1 has just been given back: the page offers it again.
  virtual void timer1Zurueck();

  // Index of the first selected mode option, -1 when none is.
  int modus() const;
  // A mode clocked by a timer takes the timers its generators name from their own use,
  // silently: one user per timer.
  void eigeneVerwendungUebernehmen();
  // What every port page does when a mode clocked by a timer is chosen: the timers it
  // names leave their own use, and so does Timer 2 in a baud mode against Timer 1.
  void timerFuerModusNehmen();
  // "Timer 1 verwenden" is ticked while the port clocks from Timer 1 (the 80C320's
  // second port counts too), and a Yes gives the timer up: the ports that use it go off.
  virtual bool timer1Beansprucht() const { return beansprucht(0); }
  virtual void timer1Abgeben();
  // Timer 2 in a baud mode of the user's own would take the directions that the port
  // clocks from Timer 1: it leaves its own use, silently, as a timer the port names does.
  void timer2VorTimer1Weichen();
  // A No to a generator's "Konflikt": both generators go to the other timer, or, when
  // that one is the user's too, the port keeps no timer-clocked mode.
  void ausweichen(int andererTimer);
  // Unticks "Timer 1 verwenden" or "Timer 2 verwenden" after a Yes of UCombo1_Click.
  void beendeEigeneVerwendung(platform::CheckBox& verwenden);
  // The receive (R) and send (S) generators: 0 Timer 1, 1 Timer 2.
  int empfang() const { return UCombo1->listIndex(); }
  int senden() const { return UCombo2->listIndex(); }
  bool nutzt(int timer) const { return empfang() == timer || senden() == timer; }
  // The serial port claims the timer (port in use in mode 1 or 3, a generator names it).
  bool beansprucht(int timer) const { return UCombo1->enabled() && nutzt(timer); }


  AssistentBasis& w;
  Codes codes;
  Vorgaben vorgaben;
  // `KonfliktAbgelehnt` of T1Check0_Click.
  bool konfliktAbgelehnt = false;
  // Set while a mode takes a timer from its own use: the given-back timer's handler
  // leaves the port alone, its mode is being applied.
  bool uebernahme = false;

  platform::CheckBox* UCheck1;
  platform::Frame* UFrame1;
  platform::ControlArray<platform::OptionButton> UOption1;
  platform::CheckBox *UCheck2, *UCheck3, *UCheck4;
  platform::Label *ULabel1, *ULabel2, *ULabel3, *ULabel4;
  platform::ComboBox *UCombo1, *UCombo2;  // generators
  platform::ComboBox *UCombo3, *UCombo4;  // rates (`Baudfeld`)

  Verweis<TimerSeiten> timer;
  Verweis<Timer2Seite> timer2;
};

// ---- Timer 2


struct Timer2Seite {
  struct Codes {
    int16_t modusWaehlen = 1;  // T2Check0_Click while it runs T2Combo1_Click
    int16_t seriell = 7;       // T2Check0_Click while it switches the serial port off and on
    int16_t rechner = 8;       // T2Command1_Click while it writes the reload
  };
  struct Vorgaben {
    std::vector<Timer2Modus> modi;  // empty: the ten of the 80C52
    int baudModus = 8;              // the mode the serial port sets when it takes Timer 2
    int timerModus = 1;             // the start mode, and the one restored when it gives it back
  };
  Timer2Seite(AssistentBasis& w, platform::Container& rahmen, Codes codes, Vorgaben vorgaben);
  Timer2Seite(AssistentBasis& w, platform::Container& rahmen) : Timer2Seite(w, rahmen, Codes(), Vorgaben()) {}
  virtual ~Timer2Seite() = default;
  void verknuepfen(Seriell52Seite& seriell, SystemSeite& system);

  // The start state of `Form_Load`: the start mode, the T2EX box visible, and every
  // value box disabled while Timer 2 is not in own use.
  void startwerte();

  virtual void T2Check0_Click();
  virtual void T2Combo1_Click();
  virtual void T2Command1_Click();

  bool inEigenerVerwendung() const { return T2Check0->value() != 0; }
  // The selected mode; null while none is.
  const Timer2Modus* modus() const;
  // In own use in a baud mode: Timer 2 clocks the serial port in the chosen directions.
  bool taktetSeriellenPort() const;

  AssistentBasis& w;
  Codes codes;
  Vorgaben vorgaben;
  bool konfliktAbgelehnt = false;  // `KonfliktAbgelehnt` of T2Check0_Click
  int letzterModus = -1;           // the mode a refused baud mode goes back to

  platform::CheckBox* T2Check0;
  platform::ComboBox* T2Combo1;
  platform::CommandButton* T2Command1;
  platform::CheckBox* T2Check1;
  platform::Frame* T2Frame1;
  platform::ControlArray<platform::OptionButton> T2Option1;
  platform::TextBox* T2Text1;  // description, written by the generator
  platform::Label *T2Label1, *T2Label2, *T2Label3, *T2Label4;
  platform::TextBox *T2Text2, *T2Text3;  // TL2, TH2
  platform::TextBox *T2Text4, *T2Text5;  // RCAP2L, RCAP2H

  Verweis<Seriell52Seite> seriell;
  Verweis<SystemSeite> system;
  // The clock divider of Timer 2's timer modes for the calculator; unset: 12.
  std::function<double()> timerTeiler;
};

// The interrupt sources of the 8052 family: the five of the 8051 and "Timer 2
// Interrupt" as row 5; "setb EA" only with a source in use.
const Interruptform& interrupts8052();

}  // namespace tavrin::wizards
