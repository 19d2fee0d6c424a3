// The pages of the AT89S53/AT89S8252 wizard that the 8052 layer does not have: the
// watchdog page, the SPI page with its clock waveforms, and the serial page's variant
// whose mode choice sets Timer 1 up by itself; and the watchdog restart line.
#pragma once
#include <QString>

#include "platform/controls.h"
#include "wizards/framework/programmtext.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

class AssistentBasis;
struct InterruptSeite;

// ---- Watchdog

struct WatchdogSeite {
  WatchdogSeite(AssistentBasis& w, platform::Container& rahmen);

  void WCheck1_Click();
  // The period number k of the first selected option (16 ms * 2^k), 0 when none is.
  int periode() const;

  AssistentBasis& w;
  platform::CheckBox* WCheck1;
  platform::Frame* WFrame2;
  platform::ControlArray<platform::OptionButton> WOption1;
  platform::TextBox* WText1;
  platform::Frame* WFrame1;
  platform::ControlArray<platform::CheckBox> WCheck2;
};

// The watchdog register of the chosen controller.
inline const char* watchdogRegister(bool at89s53) { return at89s53 ? "WCON" : "WMCON"; }

// `WatchdogZeile`: appends the line that restarts the watchdog (bit 1 of its register).
void WatchdogZeile(Programmtext& text, bool at89s53);

// ---- Serial Peripheral Interface

struct SpiSeite89 {
  // The interrupt page's "Serieller Interrupt" and the serial page's switch are set and
  // read here; the pages may be built after this one.
  SpiSeite89(AssistentBasis& w, platform::Container& rahmen, InterruptSeite& interrupts, Seriell52Seite& seriell);

  void SPICheck1_Click();
  void SPICheck2_Click();
  void SPIOption1_Click(int index);
  void SPIOption2_Click(int index);
  // The master's bit rates for a clock of `mhz`: fosc/4, /16, /64 and /128. The
  // selection stays.
  void ratenSetzen(double mhz);
  // Index of the first selected waveform option (clock polarity + 2 * phase).
  int signalform() const;

  AssistentBasis& w;
  platform::CheckBox *SPICheck1, *SPICheck2;
  platform::ControlArray<platform::Frame> SPIFrame1;
  platform::ControlArray<platform::OptionButton> SPIOption1, SPIOption2, SPIOption3;
  platform::ListBox* SPIList1;
  platform::ControlArray<platform::Line> SPILine1, SPILine2;
  platform::ControlArray<platform::Label> SPILabel1;
  platform::Shape* Shape4;

  InterruptSeite& interrupts;
  Seriell52Seite& seriell;
};

// ---- Serial port: the mode choice runs Timer 1 as baud generator itself

struct Seriell89Seite : Seriell52Seite {
  using Seriell52Seite::Seriell52Seite;
  void UOption1_Click(int index) override;
};

}  // namespace tavrin::wizards
