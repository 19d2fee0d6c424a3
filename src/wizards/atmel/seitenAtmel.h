// The pages of the Atmel layer, shared by the AT89S8253 and AT89LP4052 wizards: the
// interrupt page with four priority levels (as a form for the framework's page), the
// SPI page with enhanced mode and slave-output disable, the serial page's frame-error
// box and slave address, and the timebase page "Betriebssystem".
#pragma once
#include <QString>
#include <functional>

#include "platform/controls.h"
#include "wizards/framework/prioritaeten.h"

namespace tavrin::wizards {

class AssistentBasis;

// Rows 0 to 8 of the Atmel interrupt page and the tenth source `zeile9`; the six
// sliders carry the IP/IPH bits 1, 2, 4, 8, 10h and `bit5`; the trigger boxes of
// each external interrupt exclude each other; "SPI Interrupt" needs the serial one.
PrioritaetsForm atmelPrioritaeten(const char* zeile9, int bit5);

// ---- SPI

struct SpiSeite {
  SpiSeite(AssistentBasis& w, platform::Container& rahmen);

  void SPICheck1_Click();
  void SPIOption2_Click(int index);
  void SPIOption1_Click(int index);
  // The list's rates for the clock box's MHz and the clock doubling (2^x2): fosc in
  // whole Hz divided by 2, 8, 32 and 64, times 2 without doubling.
  void raten(double mhz, int x2);

  AssistentBasis& w;
  platform::CheckBox* SPICheck1;
  platform::ControlArray<platform::Frame> SPIFrame1;
  platform::ControlArray<platform::OptionButton> SPIOption1, SPIOption2, SPIOption3;
  platform::ListBox* SPIList1;
  platform::CheckBox *SPICkEnhanced, *SPICkSOD;
  platform::ControlArray<platform::Label> SPILabel1;
  platform::ControlArray<platform::Line> SPILine1, SPILine2;
  platform::Shape* Shape4;  // the idle levels
};

// ---- serial page extras

struct SeriellExtras {
  // The frame-error box beside "Datenempfang freigeben" (top `top`), the address row
  // at `adressTop`.
  SeriellExtras(AssistentBasis& w, platform::Container& rahmen, int top, int adressTop);

  platform::CheckBox* UCkFrameError;
  platform::ControlArray<platform::TextBox> UAdresse;
  platform::ControlArray<platform::Label> ULabel1;
};

// ---- timebase

struct BetriebssystemSeite {
  // `timer0` is the Timer 0 page that gets the notice `T0Meldung`.
  BetriebssystemSeite(AssistentBasis& w, platform::Container& rahmen, platform::Container& timer0);

  // Runs the wizard's claim (on) or release (off) of Timer 0, then regenerates once.
  void BCheckTakt_Click();
  bool an() const { return BCheckTakt->value() != 0; }

  AssistentBasis& w;
  std::function<void(bool an)> beanspruchen;
  platform::CheckBox* BCheckTakt;
  platform::ControlArray<platform::Frame> BFrame1;
  platform::ListBox* BList;
  platform::ControlArray<platform::Label> BLabel;
  platform::Label* T0Meldung;
};

}  // namespace tavrin::wizards
