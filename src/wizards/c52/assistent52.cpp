// The 80C52/80C32 wizard window: its pages, start values and lock codes.
#include "wizards/c52/assistent52.h"

#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"
#include "wizards/layer8052/texte8052.h"

namespace tavrin::wizards {

namespace {

Rahmenform form52() {
  Rahmenform f;
  f.klasse = "Assistent52";
  f.titel = "Assistent 80C52 / 80C32";
  for (const char* tab : {texte::TabSystem, texte::TabSeriell, texte::TabTimer0, texte::TabTimer1, texte::TabTimer2,
                          texte::TabInterrupts})
    f.tabs.push_back(qtext(tab));
  return f;
}

}  // namespace

// Lock codes: Form_Load 1, T2Check0 while it runs T2Combo1_Click 1, SCommand1 2,
// T0Check3 3, T1Check0 while it runs UCheck1_Click 4, T1Check2 5, T1Combo1 6,
// T2Check0 while it switches the serial port 7, T2Command1 8, UCheck1 9, UOption1 10,
// UCombo1 and the Yes answers of the Konflikt prompts 98, the generator 99.
Assistent52::Assistent52()
    : AssistentBasis(form52()),
      system(*this, Rahmen(0), SystemSeite::Vorgaben{"12", "08", 2}),
      seriell(*this, Rahmen(1), Seriell52Seite::Codes{9, 10, 98, 4}, Seriell52Seite::Vorgaben{}),
      timer(*this, Rahmen(2), Rahmen(3), TimerSeiten::Codes{3, 4, 5, 6}),
      timer2(*this, Rahmen(4), Timer2Seite::Codes{1, 7, 8}, Timer2Seite::Vorgaben{}),
      interrupts(*this, interrupts8052(), Rahmen(5)) {
  timer.verknuepfen(system);
  seriell.verknuepfen(timer, timer2);
  timer2.verknuepfen(seriell, system);
}

Assistent52::~Assistent52() = default;

void Assistent52::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.startwerte();
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
  timer2.startwerte();
}

Assistent52& oeffneAssistent52() { return oeffneAssistent<Assistent52>(); }

}  // namespace tavrin::wizards
