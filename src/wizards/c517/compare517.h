// The C517's own compare pages: the compare timer, CC4 with compare mode 2 on Port 5,
// and the compare registers CM0 to CM7, with the lines each adds to the program.
#pragma once
#include <cstdint>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;
struct Lauf;
struct SystemSeite;

// The compare timer: a self-reloading 16-bit counter behind a divider of 2 to 256.
struct CompareTimerSeite {
  struct Codes {
    int16_t rechner = 1;  // CTCommand1_Click while it writes the reload
  };
  CompareTimerSeite(AssistentBasis& w, platform::Container& rahmen, Codes codes);
  // The clock box that the reload calculator reads.
  void verknuepfen(SystemSeite& system) { this->system.setze(system); }

  void startwerte();  // divider "2"
  void CTCheck1_Click();
  void CTCommand1_Click();

  AssistentBasis& w;
  Codes codes;
  platform::CheckBox* CTCheck1;
  platform::ComboBox* CTCombo1;       // divider
  platform::TextBox *CTText1, *CTText2;  // reload low, high
  platform::CommandButton* CTCommand1;
  platform::Label *CTLabel1, *CTLabel2, *CTLabel3, *CTLabel4;
  platform::ControlArray<platform::Label> CTLabel5;
  platform::Line* CTLine4;  // crosses the page out while the timer is not used

  Verweis<SystemSeite> system;
};

// CC4 and compare mode 2 of Timer 2, which share the pins of Port 5.
struct CC4Seite {
  CC4Seite(AssistentBasis& w, platform::Container& rahmen);

  void startwerte();  // both lists at "Keine Funktion"
  void CC4Combo1_Click();
  void CC4Combo2_Click();
  // Settles a claim of Port 5 by both units (quelle 1: the CC4 list changed, 2: the
  // compare mode 2 list) and shows what the choice needs.
  void PruefeCC4Modi(int quelle);
  void CC4Slider_Scroll();

  // The pin range P5.0 .. P5.n is in use.
  bool pinsBelegt() const;

  AssistentBasis& w;
  platform::ControlArray<platform::Label> CC4Label;
  platform::ComboBox *CC4Combo1, *CC4Combo2;
  platform::Frame *CC4Frame1, *CC4Frame2, *CC4Frame3;
  platform::ControlArray<platform::TextBox> CC4Text1;
  platform::Slider* CC4Slider;
  platform::ControlArray<platform::TextBox> CC4Pin;
};

// The compare registers CM0 to CM7: their timer, their switch and their values.
struct CMSeite {
  CMSeite(AssistentBasis& w, platform::Container& rahmen);
  void CMCheck1_Click(int index);

  AssistentBasis& w;
  platform::ControlArray<platform::Label> CMLabel;
  platform::ControlArray<platform::Frame> CMFrame1;         // j stands for CM(7 - j)
  platform::ControlArray<platform::OptionButton> CMOption1;  // 2j compare timer, 2j+1 Timer 2
  platform::ControlArray<platform::CheckBox> CMCheck1;
  platform::ControlArray<platform::TextBox> CMText1;         // 2k high, 2k+1 low byte of CMk
  platform::ControlArray<platform::Line> CMLine;
};

// The lines of the compare unit, in their place after Timer 2: the compare timer, CRC
// and CC1 to CC3, CC4 with compare mode 2, CM0 to CM7.
void CompareTimerAbschnitt(Lauf& lauf, const CompareTimerSeite& seite);
void CC4Abschnitt(Lauf& lauf, const CC4Seite& seite);
void CMAbschnitt(Lauf& lauf, const CMSeite& seite);

}  // namespace tavrin::wizards
