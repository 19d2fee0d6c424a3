// The page of the compare/capture registers CRC and CC1 to CC3, the same on the C517
// and the C515 window: a function per register, the compare values of the registers in
// compare mode, the compare mode of them all and the active edge of CC0.
#pragma once
#include <cstdint>

#include "platform/controls.h"
#include "wizards/framework/verweis.h"

namespace tavrin::wizards {

class AssistentBasis;
struct Lauf;

struct CCRegisterSeite {
  struct Vorgaben {
    // C515: every value box takes two characters and gets "00" back when it is left
    // empty. C517: only the CC1 to CC3 boxes are limited, and an emptied box stays empty.
    bool leerAuffuellen = false;
    // Held while a compare choice clears the Timer 2 reload boxes.
    int16_t sperrcode = 1;
  };
  CCRegisterSeite(AssistentBasis& w, platform::Container& rahmen, Vorgaben vorgaben);
  CCRegisterSeite(AssistentBasis& w, platform::Container& rahmen) : CCRegisterSeite(w, rahmen, Vorgaben()) {}

  // The reload boxes of the window's Timer 2 page: a register set to compare clears them
  // to "00", because in the reload modes CRC holds the reload value.
  void verknuepfen(platform::TextBox& t2Text4, platform::TextBox& t2Text5) {
    T2Text4.setze(t2Text4);
    T2Text5.setze(t2Text5);
  }

  // The start state of `Form_Load`: every function list at "keine Funktion".
  void startwerte();

  void CCCombo1_Click(int index);
  void CCOption1_Click(int index);

  // The selected function of register i (0 CRC ... 3 CC3): 0 none, 1 capture at its
  // pin, 2 compare, 3 capture on a write to its low byte.
  int funktion(int i) const { return CCCombo1(i).listIndex(); }

  AssistentBasis& w;
  Vorgaben vorgaben;
  platform::ControlArray<platform::Label> CCLabel;       // 0..3 rows, 4 and 5 beside the modes, 6 heading
  platform::ControlArray<platform::ComboBox> CCCombo1;   // CRC, CC1, CC2, CC3
  platform::ControlArray<platform::TextBox> CCText1;     // 2i high byte, 2i+1 low byte of register i
  platform::Frame* CCFrame1;                              // compare mode
  platform::ControlArray<platform::OptionButton> CCOption1;
  platform::Frame* CCFrame2;                              // edge at CC0
  platform::OptionButton *CCOption2, *CCOption3;          // "negativ", "positiv"

  Verweis<platform::TextBox> T2Text4, T2Text5;
};

// The C517's lines of the page: T2CM, the compare values, a comment naming every used
// register's function, CCEN and the CC0 edge.
void CCRegisterAbschnitt(Lauf& lauf, const CCRegisterSeite& seite);

}  // namespace tavrin::wizards
