// The 80C51/80C31 wizard window: its pages, start values and lock codes.
#include "wizards/c51/assistent51.h"

#include "wizards/framework/felder.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

namespace {

Rahmenform form51() {
  Rahmenform f;
  f.klasse = "Assistent51";
  f.titel = "Assistent 51";
  for (const char* tab : {texte::TabSystem, texte::TabSeriell, texte::TabTimer0, texte::TabTimer1, texte::TabInterrupts})
    f.tabs.push_back(qtext(tab));
  return f;
}

}  // namespace

// Lock codes: Form_Load 1, SCommand1 2, T0Check3 2, T1Check0 3, T1Check2 4, T1Combo1 5,
// UOption1 6, the generator 99.
Assistent51::Assistent51()
    : AssistentBasis(form51()),
      system(*this, Rahmen(0), SystemSeite::Vorgaben{"12", "08", 2}),
      seriell(*this, Rahmen(1), SeriellSeite::Codes{6}),
      timer(*this, Rahmen(2), Rahmen(3), TimerSeiten::Codes{2, 3, 4, 5}),
      interrupts(*this, Rahmen(4)) {
  seriell.verknuepfen(timer);
  timer.verknuepfen(system, seriell);
}

Assistent51::~Assistent51() = default;

void Assistent51::startwerte() {
  system.SCombo1->setListIndex(0);
  seriell.startwerte();
  timer.T0Combo1->setListIndex(0);
  timer.T1Combo1->setListIndex(0);
}

Assistent51& oeffneAssistent51() { return oeffneAssistent<Assistent51>(); }

}  // namespace tavrin::wizards
