// The pages of the AT89LP4052 wizard that differ from the shared ones: watchdog,
// serial port with its 16-bit Timer 1 reload, the two timers with their reload
// registers, the two PWM channels, the per-pin port modes and the analog comparator.
#pragma once
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;

// The pages are wider than the frame's default by this much (twips).
inline constexpr int MehrBreite = 1440, SeitenBreite = 5220 + MehrBreite;

// A dark red bold notice, centred, hidden at the start.
platform::Label* warnlabel(platform::Container& r, const char* name, int index, const char* text, int top);

struct Watchdog4052 {
  Watchdog4052(AssistentBasis& w, platform::Container& r);
  int periode() const;

  platform::CheckBox *WCheck1, *WCheckIdle, *WCheckReset;
  platform::Frame* WFrame2;
  platform::ControlArray<platform::OptionButton> WOption1;
};

struct Seriell4052 {
  Seriell4052(AssistentBasis& w, platform::Container& r);
  int modus() const;
  // Modes 1 and 3 clock from Timer 1.
  bool nutztTimer1() const;

  platform::CheckBox* UCheck1;
  platform::Frame* UFrame1;
  platform::ControlArray<platform::OptionButton> UOption1;
  platform::ControlArray<platform::Label> ULabel1;
  platform::Label* ULabel2;
  platform::ComboBox* UCombo3;
  platform::CheckBox *UCheck2, *UCheck3, *UCheck4, *UCheck5;
  platform::ControlArray<platform::TextBox> UAdresse;
  platform::Label* UBesetztmeldung;
};

// One timer page; `n` is 0 or 1.
struct Timer4052 {
  Timer4052(AssistentBasis& w, platform::Container& r, int n);
  int modus() const { return Combo1->listIndex(); }
  int vorteiler() const { return Combo2->listIndex() < 0 ? 4 : Combo2->listIndex(); }
  bool zaehler() const { return Option1(1).value(); }
  // "Timer" or "Zähler", by the clock source.
  std::string wort() const;
  // The rows of the selected mode: TL/TH captions, prescaler, calculator, high-byte run box.
  void modusZeigen();
  // Mode list item 0 with the prescaler width; with `alle`, the other items and the gate
  // caption for the clock source too.
  void modusTitel(bool alle);
  // Value of register box i (TLx, THx, RLx, RHx).
  int64_t wert(int i) const;

  int n;
  platform::CheckBox* Check0 = nullptr;  // Timer 1 only: "Timer 1 verwenden"
  platform::ComboBox *Combo1, *Combo2;
  platform::Frame* Frame1;
  platform::ControlArray<platform::OptionButton> Option1;
  platform::CheckBox *Check1, *Check2;
  platform::CheckBox* Check3 = nullptr;  // Timer 0 only: "Run Timer 1" in mode 3
  platform::ControlArray<platform::Label> Labels;
  platform::ControlArray<platform::TextBox> Text;  // TLx, THx, RLx, RHx
  platform::CommandButton* Command1;
  platform::TextBox* Text3;
  platform::Label* Belegt;
};

struct Pwm4052 {
  Pwm4052(AssistentBasis& w, platform::Container& r);
  bool an(int k) const { return Verwenden[k]->value() != 0; }
  bool modus1(int k) const { return Option[k](1).value(); }
  // Mode 0 shows the prescaler list, mode 1 the calculator, frequency and period.
  void layout(int k);
  // The period sketch for duty value v (0..255).
  void skizze(int k, int v);

  platform::CheckBox* Verwenden[2];
  platform::ControlArray<platform::Frame> PWMFrame;
  platform::ControlArray<platform::OptionButton> Option[2];
  platform::ComboBox* Combo[2];
  platform::CheckBox* Gate[2];
  platform::CommandButton* Command[2];
  platform::Slider* Slider[2];
  platform::ControlArray<platform::Label> PWMLabel;
  platform::Label* Meldung[2];
  platform::ControlArray<platform::Line> Linie[2];  // PWM0Line, PWM1Line: high, edge, low
  platform::ControlArray<platform::Line> PWMLine;   // the dotted period markers
};

struct Ports4052 {
  Ports4052(AssistentBasis& w, platform::Container& r);

  // Mode of pin i from its port's mode registers (2 x M0 bit + M1 bit).
  int pinModus(int i) const;
  // Box j changed: the pin numbers and names, or the levels, of its port.
  void PortText_Change(int j);
  // Leaving box j: empty to "00", P3.6's latch bit set, two digits.
  void PortText_LostFocus(int j);
  void auswaehlen(int pin);
  void PortPegel_Click(int pin);
  // One step down (`richtung` not 0) or up of the selected pin's mode.
  void AktualisierePinModus(int richtung);
  int ausgewaehlt() const { return auswahl; }

  AssistentBasis& w;
  int auswahl = 0;
  platform::Frame *Frame1, *Frame2;
  platform::ControlArray<platform::TextBox> PortText;
  platform::ControlArray<platform::Label> PLabel2, PLabel, PortPegel, PLbl, PPLabel;
  platform::UpDown* UpDown1;
  platform::ControlArray<platform::Line> PortLine;
};

struct Comparator4052 {
  Comparator4052(AssistentBasis& w, platform::Container& r);
  void verknuepfen(Ports4052& p) { ports.setze(p); }
  bool an() const { return CaktivCheck->value() != 0; }
  int modus() const;

  platform::CheckBox* CaktivCheck;
  platform::CommandButton* CCmdPin;
  platform::CheckBox* CIdleCheck;
  platform::Frame* CFrame;
  platform::ControlArray<platform::OptionButton> COption;
  platform::ControlArray<platform::Label> CLabel;
  Verweis<Ports4052> ports;
};

}  // namespace tavrin::wizards
