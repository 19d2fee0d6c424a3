// The serial mode choice of the AT89S53/AT89S8252: no "Konflikt" question; a mode
// clocked by Timer 1 runs Timer 1 in mode 2 itself.
#include <initializer_list>

#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"
#include "wizards/s53/seiten89.h"

namespace tavrin::wizards {

using namespace platform;

void Seriell89Seite::UOption1_Click(int index) {
  const bool t = index % 2 == 1;
  SperreHalter lock(w.sperre, codes.modus);
  for (Control* c : std::initializer_list<Control*>{UCombo1, UCombo2, UCombo3, UCombo4}) c->setEnabled(t);
  // Timer 1 in the user's own use keeps the user's settings (its run boxes included).
  if (timer->T1Check0->value() == 0) {
    if (t && nutzt(0)) {
      timer->T1Combo1->setListIndex(2);
      timer->T1Check2->setValue(1);
      timer->T0Check3->setValue(1);
    } else {
      timer->T1Check2->setValue(0);
      timer->T0Check3->setValue(0);
    }
  }
  if (t) timer2VorTimer1Weichen();
  if (index != 0) {
    UCheck3->setEnabled(true);
    UCheck4->setEnabled(nutzt(0) || index == 2);
  } else {
    UCheck3->setEnabled(false);
    UCheck4->setEnabled(false);
  }
  UCheck2->setEnabled(index == 2 || index == 3);
  lock.freigeben();
  w.aktualisiere();
}

}  // namespace tavrin::wizards
