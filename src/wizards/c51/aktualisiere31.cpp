// `Aktualisiere31`: the 80C51/80C31 program, section by section.
#include "wizards/c51/assistent51.h"
#include "wizards/framework/skelett.h"

namespace tavrin::wizards {

std::string Assistent51::erzeugeProgramm() {
  Lauf lauf;
  Takt(lauf, system);
  Programmkopf(lauf, system, "80C31");
  LcallZeile(lauf, system);
  Vektortabelle(lauf, interrupts);
  Initialisierungsmarke(lauf);
  Stack(lauf, system);
  RamLoeschen(lauf, system);
  Registerbank(lauf, system);
  Optionstitel(lauf, seriell);
  SeriellerPort(lauf, seriell, timer);
  Timer0(lauf, timer);
  Timer1(lauf, timer);
  Interruptfreigaben(lauf, interrupts);
  Hauptprogramm(lauf, interrupts);
  Interruptroutinen(lauf, interrupts);
  return lauf.text();
}

}  // namespace tavrin::wizards
