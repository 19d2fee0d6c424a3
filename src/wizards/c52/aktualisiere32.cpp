// `Aktualisiere32`: the 80C52/80C32 program, section by section.
#include "wizards/c52/assistent52.h"
#include "wizards/framework/skelett.h"
#include "wizards/layer8052/generator8052.h"

namespace tavrin::wizards {

std::string Assistent52::erzeugeProgramm() {
  Lauf lauf;
  Takt(lauf, system);
  Programmkopf(lauf, system, "80C32");
  LcallZeile(lauf, system);
  Vektortabelle(lauf, interrupts, quellen8052());
  Initialisierungsmarke(lauf);
  Systemzeilen52(lauf, system);
  Optionstitel52(lauf, seriell);
  SeriellerPort52(lauf, seriell, timer, timer2);
  Timerzeilen52(lauf, timer);
  Timer2Abschnitt(lauf, timer2, interrupts, seriell);
  Interruptfreigaben52(lauf, interrupts);
  Hauptprogramm52(lauf, interrupts, seriell);
  Interruptroutinen52(lauf, interrupts, timer2);
  return lauf.text();
}

}  // namespace tavrin::wizards
