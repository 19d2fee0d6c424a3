// The A/D converter pages of the Infineon wizards: the C517 page (conversion mode,
// start by ADST, reduced conversion clock, twelve inputs) with its generator lines, and
// the C515 page (eight inputs, two internal reference voltages on sliders that keep at
// least 1,25 V between them), which the C515 window builds on its own page.
#pragma once
#include <string>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;
struct SystemSeite;
struct Lauf;

// ---- C517

struct AdWandlerSeite517 {
  AdWandlerSeite517(AssistentBasis& w, platform::Container& rahmen);
  // The system page whose clock decides whether the reduced A/D clock is required.
  // Also hooks the clock box's leaving: a clock above 16 MHz ticks ADCheck3.
  void verknuepfen(SystemSeite& system);

  void ADCheck0_Click();
  void ADCheck3_Click();
  // True when the clock box reads as a number above 16 (MHz); a text that is no
  // number counts as not above.
  bool taktUeber16() const;

  AssistentBasis& w;
  platform::CheckBox *ADCheck0, *ADCheck1, *ADCheck2, *ADCheck3, *ADCheck4;
  platform::Label* ADLabel1;
  platform::ListBox* ADList1;
  platform::Line* Line1;

  Verweis<SystemSeite> system;
};

// The A/D block of the C517 program (nothing while the converter is not used).
void AdWandlerZeilen517(Lauf& lauf, const AdWandlerSeite517& ad);

// ---- C515

// The C515 page. Its handlers regenerate through the window's `aktualisiere()` (the
// C515 generator); the window selects ADList1's entry 0 in its start values.
struct AdWandlerSeite515 {
  AdWandlerSeite515(AssistentBasis& w, platform::Container& rahmen);

  void ADCheck0_Click();
  // Captions of the two value labels from the sliders.
  void ZeigeUgnd();
  void ZeigeUref();
  // The user moved a slider: show its voltage, then push the other one along so that
  // ADSlider2 never lies below ADSlider1's value.
  void ADSlider1_Scroll();
  void ADSlider2_Scroll();

  // What the generator reads: g and u, and the DAPR value ((16 - u) * 16 + (12 - g)) mod 256.
  int g() const { return ADSlider1->value(); }
  int u() const { return ADSlider2->value(); }
  int dapr() const;
  // The voltages of g and u ("0 V", "5 V" at start), as the labels show them: read from
  // the sliders, so that code and comment come from one position even while the labels
  // wait for the slider's Change (a drag's click comes first).
  std::string ugndText() const;
  std::string urefText() const;

  AssistentBasis& w;
  platform::CheckBox *ADCheck0, *ADCheck1, *ADCheck4;
  platform::ListBox* ADList1;
  platform::Frame* ADFrame1;
  platform::Slider *ADSlider1, *ADSlider2;
  // (0) "Analogeingang", (1) Ugnd value, (2) "0 V", (3) "+5 V", (4) the rule,
  // (5) "Vgnd", (6) Uref value, (7) "Vref+".
  platform::ControlArray<platform::Label> ADLabel1;
  platform::ControlArray<platform::Line> ADLine1;
};

}  // namespace tavrin::wizards
