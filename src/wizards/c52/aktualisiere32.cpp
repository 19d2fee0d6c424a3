// `Aktualisiere32`: the 80C52/80C32 program, section by section.
#include "wizards/c52/assistent52.h"
#include "wizards/framework/skelett.h"
#include "wizards/layer8052/generator8052.h"

namespace tavrin::wizards {

std::string Assistent52::erzeugeProgramm() {
  Lauf lauf(Schreibweise::ohneBlank());
  Takt(lauf, system);
  Programmkopf(lauf, system, "80C32");
  LcallZeile(lauf, system);
  Vektortabelle(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Systemzeilen52(lauf, system);
  Optionstitel52(lauf, seriell);
  SeriellerPort52(lauf, seriell, timer, timer2);
  Timerzeilen52(lauf, timer);
  {
    // The lines of the Timer 2 page keep the blank after "#".
    SchreibweiseFuer blank(lauf, Schreibweise::mitBlank());
    Timer2Abschnitt(lauf, timer2, interrupts, seriell);
  }
  Interruptfreigaben(lauf, interrupts);
  Hauptprogramm52(lauf, interrupts, seriell);
  Interruptroutinen52(lauf, interrupts, timer2);
  return lauf.text();
}

}  // namespace tavrin::wizards
