// The interrupt sources of the 8051.
#include "wizards/framework/interruptzeilen.h"

#include "wizards/framework/texte.h"

namespace tavrin::wizards {

std::vector<int> Interruptform::folge() const {
  if (!vektorfolge.empty()) return vektorfolge;
  std::vector<int> f;
  for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) f.push_back(i);
  if (zusatz.text && zusatz.istQuelle) f.push_back(Zusatzzeile);
  return f;
}

namespace {
const Ausloeser int0{"IPicture1", "IOption1", {texte::IOption1[0], texte::IOption1[1]}, "IT0"};
const Ausloeser int1{"IPicture2", "IOption2", {texte::IOption2[0], texte::IOption2[1]}, "IT1"};
}  // namespace

const Interruptform& interrupts8051() {
  static const Interruptform f = [] {
    Interruptform r;
    r.zeilen = {
        {texte::ICheck1[0],
         {"EXTI0:", "externer Interrupt 0", "Externer Interrupt 0", {"EX0", "externen Interrupt 0 freigeben"},
          {"PX0", "Priorit\344t f\374r externen Interrupt 0"}},
         &int0},
        {texte::ICheck1[1],
         {"Timer 0:", "Timer 0 Interrupt", "Timer 0 Interrupt", {"ET0", "Timer 0 Interrupt freigeben"},
          {"PT0", "Priorit\344t f\374r Timer 0 Interrupt"}}},
        {texte::ICheck1[2],
         {"EXTI1:", "externer Interrupt 1", "Externer Interrupt 1", {"EX1", "externen Interrupt 1 freigeben"},
          {"PX1", "Priorit\344t f\374r externen Interrupt 1"}},
         &int1},
        {texte::ICheck1[3],
         {"Timer 1:", "Timer 1 Interrupt", "Timer 1 Interrupt", {"ET1", "Timer 1 Interrupt freigeben"},
          {"PT1", "Priorit\344t f\374r Timer 1 Interrupt"}}},
        {texte::ICheck1[4],
         {"SINT:", "serieller Interrupt", "Serieller Interrupt", {"ES", "seriellen Interrupt freigeben"},
          {"PS", "Priorit\344t f\374r seriellen Interrupt"}}},
    };
    r.seriell = 4;
    return r;
  }();
  return f;
}

}  // namespace tavrin::wizards
