// The C517's Timer 2 page: ten modes, the clock divider (12 to 96), start values of
// TL2/TH2, the 16-bit reload in CRCL/CRCH with its calculator, and T2EX as an extra
// interrupt; the Timer 2 block of the program and the body of its interrupt routine.
// The C515 window builds the same page with its own `Vorgaben`.
#pragma once
#include <QString>
#include <cstdint>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;
class Programmtext;
struct SystemSeite;
struct Lauf;

struct Timer2Seite517 {
  struct Codes {
    int16_t rechner = 1;  // T2Command1_Click while it writes the reload bytes
  };
  // What the C515's page does otherwise: two dividers ("12", "24"), and an emptied
  // register box refilled on leaving it.
  struct Vorgaben {
    int teiler = 4;          // "12", "24", "48", "96"
    QString leerErsatz;      // null: an emptied box stays empty
  };
  Timer2Seite517(AssistentBasis& w, platform::Container& rahmen, Codes codes, Vorgaben vorgaben);
  Timer2Seite517(AssistentBasis& w, platform::Container& rahmen, Codes codes)
      : Timer2Seite517(w, rahmen, codes, Vorgaben()) {}
  // The clock box for the reload calculator.
  void verknuepfen(SystemSeite& system) { this->system.setze(system); }

  void T2Combo1_Click();
  void T2Command1_Click();

  int modus() const { return T2Combo1->listIndex(); }
  static bool reloadModus(int m) { return m == 2 || m == 3 || m == 5 || m == 6 || m == 8 || m == 9; }
  static bool t2exReload(int m) { return m == 3 || m == 6 || m == 9; }
  static bool timerModus(int m) { return m >= 1 && m <= 6; }

  AssistentBasis& w;
  Codes codes;
  platform::Label* T2Label0;
  platform::ComboBox* T2Combo1;
  platform::Frame* T2Frame1;
  platform::ComboBox* T2Combo2;
  platform::CommandButton* T2Command1;
  platform::Label *T2Label1, *T2Label2, *T2Label3, *T2Label4;
  platform::TextBox *T2Text2, *T2Text3;  // TL2, TH2
  platform::TextBox *T2Text4, *T2Text5;  // CRCL, CRCH
  platform::CheckBox* T2Check1;

  // The CRC function list (CCCombo1(0)) of the compare/capture page: in the reload
  // modes CRC is the reload register, so the mode change resets and locks that list.
  // Set by the window that has the page; while unset, the mode change leaves it out.
  platform::ComboBox* crcFunktion = nullptr;

  Verweis<SystemSeite> system;
};

// The Timer 2 block: description with frequency and period, T2CON, the divider bit in
// CTCON, the register start values and EXEN2. Error 11 when a computed frequency is 0.
void Timer2Zeilen517(Lauf& lauf, const Timer2Seite517& t2);
// The Timer 2 interrupt routine's body after its watchdog line, up to and with "reti":
// overflow and T2EX told apart as far as the mode allows both; the frame adds the
// closing "reti".
void Timer2Routine517(Programmtext& p, const Timer2Seite517& t2);

}  // namespace tavrin::wizards
