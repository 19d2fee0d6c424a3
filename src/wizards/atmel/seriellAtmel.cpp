// The serial page of the Atmel 8052-family controllers.
#include "wizards/atmel/seriellAtmel.h"

#include <initializer_list>

#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/seiten.h"

namespace tavrin::wizards {

using namespace platform;

namespace {
// Adapts the 8052 layer's serial page to the Atmel wizards, with other baud rates and, on request,
// the frame-error and address controls. The value 0 is what nutzt takes for Timer 1. Each mode
// choice enables the controls that suit it, claims the timers and then updates the program once.
constexpr int Timer1 = 0;
}  // namespace

Seriell52Seite::Vorgaben SeriellAtmel::atmelVorgaben() {
  Vorgaben v;
  v.baudraten.assign(std::begin(texte::BaudratenAtmel), std::end(texte::BaudratenAtmel));
  v.startrate = 8;  // "19200"
  v.jaUnterSperre = false;
  return v;
}

SeriellAtmel::SeriellAtmel(AssistentBasis& w, Container& r, Codes c, bool mitExtras)
    : Seriell52Seite(w, r, c, atmelVorgaben()) {
  // Without extras the pointer stays null, so both handlers test it before use.
  if (!mitExtras) return;
  UCheck4->setBounds(120, 4140, 5700, 315);
  extras = std::make_unique<SeriellExtras>(w, r, UCheck3->top(), 4560);
}

void SeriellAtmel::UCheck1_Click() {
  if (extras && UCheck1->value() == 0) extras->UCkFrameError->setEnabled(false);
  Seriell52Seite::UCheck1_Click();
}

void SeriellAtmel::UOption1_Click(int index) {
  // Only modes 1 and 3 have a selectable baud rate.
  const bool t = index % 2 == 1;
  SperreHalter lock(w.sperre, codes.modus);
  for (Control* c : std::initializer_list<Control*>{UCombo1, UCombo2, UCombo3, UCombo4}) c->setEnabled(t);
  if (t) timerFuerModusNehmen();
  // Timer 1 set up as baud generator and by its own page would end in mode 3, stopped.
  timer->baudgenerator(t && nutzt(Timer1));
  UCheck3->setEnabled(index != 0);
  if (extras) extras->UCkFrameError->setEnabled(index != 0);
  UCheck4->setEnabled(index != 0 && (nutzt(Timer1) || index == 2));
  UCheck2->setEnabled(index == 2 || index == 3);
  // The lock is given up before the update, not at the end of the scope.
  lock.freigeben();
  w.aktualisiere();
}

}  // namespace tavrin::wizards
