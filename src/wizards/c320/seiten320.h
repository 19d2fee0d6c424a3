// The pages of the 80C320 wizard of its own: the second system page, the watchdog,
// serial port 0 in the 80C320's form, serial port 1 and the slave addresses, each with
// its controls and handlers.
#pragma once

#include "platform/controls.h"
#include "wizards/framework/verweis.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

class AssistentBasis;
struct TimerSeiten;

// "Systemeinstellungen 2": faster timer clocks and the MOVX duration.
struct System2Seite320 {
  System2Seite320(AssistentBasis& w, platform::Container& rahmen);
  // The MOVX durations in nanoseconds at `mhz`.
  void taktTitel(double mhz);
  // Timer t counts at a quarter of the oscillator (CKCON).
  bool schnell(int t) const { return S2Check1(t).value() != 0; }

  AssistentBasis& w;
  platform::Frame* S2Frame1;
  platform::ControlArray<platform::CheckBox> S2Check1;
  platform::Label *Label2, *S2Label1;
  platform::ComboBox* S2Combo1;
};

// "Watchdog Timer": its start, the timer routines that refresh it and the time-outs.
struct WatchdogSeite320 {
  WatchdogSeite320(AssistentBasis& w, platform::Container& rahmen);
  // The time-outs in milliseconds at `mhz`.
  void taktTitel(double mhz);

  AssistentBasis& w;
  platform::CheckBox* WCheck1;
  platform::Frame *WFrame1, *WFrame2;
  platform::ControlArray<platform::CheckBox> WCheck2;
  platform::ControlArray<platform::OptionButton> WOption1;
  platform::ControlArray<platform::Label> WLabel1, WLabel2, WLabel3;
};

struct Seriell1Seite320;

// Serial port 0 of the 80C320: the mode decides the Timer 1 run boxes, the meaning of
// SM2 and the framing-error box.
struct Seriell320Seite : Seriell52Seite {
  Seriell320Seite(AssistentBasis& w, platform::Container& rahmen, Codes codes, Vorgaben vorgaben);
  void UCheck1_Click() override;
  void UOption1_Click(int index) override;
  void timer1Zurueck() override;
  bool timer1Beansprucht() const override;
  void timer1Abgeben() override;
  platform::CheckBox* UCheck5 = nullptr;
  Seriell1Seite320* port1 = nullptr;  // set when port 1 is wired
};

// "Serieller Port 1": Timer 1 only; its framing-error box is port 0's, and while
// Timer 1 sends for port 0 it takes port 0's sending rate.
struct Seriell1Seite320 {
  struct Codes {
    int16_t modus = 4;  // U1Option1_Click
  };
  Seriell1Seite320(AssistentBasis& w, platform::Container& rahmen, Codes codes);
  void verknuepfen(TimerSeiten& timer, Seriell320Seite& port0);

  void U1Check1_Click();
  void U1Option1_Click(int index);
  int modus() const;  // selected U1Option1, -1 when none
  // The port is used in mode 1 or 3, clocked by Timer 1.
  bool getaktet() const;

  AssistentBasis& w;
  Codes codes;
  platform::CheckBox* U1Check1;
  platform::Frame* U1Frame1;
  platform::ControlArray<platform::OptionButton> U1Option1;
  platform::CheckBox *U1Check2, *U1Check3, *U1Check4, *U1Check5;
  platform::Label *U1Label1, *U1Label2;
  platform::ComboBox* U1Combo1;

  Verweis<TimerSeiten> timer;
  Verweis<Seriell320Seite> port0;
};

// "Multicontroller Kommunikation": address (0, 2) and mask (1, 3) of each port, in
// binary and in hex.
struct MultiSeite320 {
  MultiSeite320(AssistentBasis& w, platform::Container& rahmen);

  void MCText1_Change(int index);
  void MCText2_Change(int index);

  AssistentBasis& w;
  platform::TextBox* MCText0;
  platform::Frame *MCFrame1, *MCFrame2;
  platform::ControlArray<platform::TextBox> MCText1, MCText2;

 private:
  // The two views of a register stay in step; the write into the other view finds the
  // flag set and leaves it alone.
  bool abgleich_ = false;
};

}  // namespace tavrin::wizards
