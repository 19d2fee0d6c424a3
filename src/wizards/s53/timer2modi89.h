// The fourteen Timer 2 modes of the AT89S53/AT89S8252 (up/down counting and a clock
// output on T2 through T2MOD): what each makes of the Timer 2 page, its T2CON and
// T2MOD values, its description and the sources of its interrupt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

// The mode list of the page (calculator divider 4 for the clock output, 32 for the
// oscillator-clocked baud generator, 12 otherwise).
std::vector<Timer2Modus> timer2Modi89();
inline constexpr int Timer2Baudmodus89 = 11;

struct Timer2Eingaben {
  float fosc = 0;
  int64_t reload = 0;        // RCAP2H:RCAP2L
  int richtung = 2;          // baud generator for 0 sending, 1 receiving, 2 both
  std::string richtungText;  // that option's caption
  int t2ex = 0;              // T2EX as extra interrupt (0/1)
  std::string note;          // the T2EX note, starting with a line end
};

struct Timer2Einstellung {
  int t2con = 0;  // 0: no T2CON line
  int t2mod = 0;  // 0: no T2MOD line
  std::string beschreibung;
};

// T2CON, T2MOD and the description of mode `index`; the periods fail with error 11
// when the frequency is 0.
Timer2Einstellung timer2Einstellung89(int index, const Timer2Eingaben& e);

// Which requests the Timer 2 routine tells apart while Timer 2 is in own use.
struct Timer2Quellen {
  bool ueberlauf = false;  // TF2
  bool trigger = false;    // EXF2
};
Timer2Quellen timer2Quellen89(int index, bool t2ex);

}  // namespace tavrin::wizards
