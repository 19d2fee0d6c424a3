// The Timer 2 modes of the 8052 family as one table: the list entry, what choosing it
// makes of the Timer 2 page, the T2CON and T2MOD values, the description the generator
// writes into T2Text1 and the sources of the Timer 2 interrupt. The fourteen kinds
// are shared; a wizard's list is a selection of them in its own order (the 80C52 lists
// ten).
#pragma once
#include <cstddef>
#include <vector>

namespace tavrin::wizards {

// What the description reports after its text.
enum class T2Frequenz {
  Keine,            // nothing
  Ueberlauf,        // f = fosc / p / 65536, the period
  UeberlaufReload,  // f = fosc / p / (65536 - RCAP2), the period
  Takt,             // f = fosc / (4 * (65536 - RCAP2)), the period
  Baud,             // "Die Baudrate beträgt <fosc / (32 * (65536 - RCAP2))> Baud."
};

struct Timer2Modus {
  const char* text;
  bool rechner = false;        // "Freqenz vorgeben" shown
  bool reloadGesperrt = false;  // capture modes: the reload boxes disabled
  bool t2ex = false;           // the T2EX box shown
  bool richtung = false;       // the direction options shown; their bits go into T2CON
  int teiler = 12;             // the calculator's clock divider (12: the timer's own)
  int t2con = 0;               // T2CON without the direction and T2EX bits
  int t2mod = 0;
  bool t2exBit = false;        // 8 * T2Check1 goes into T2CON
  T2Frequenz frequenz = T2Frequenz::Keine;
  const char* beschreibung = "";  // before the frequency; after "... verwendet. " in the baud modes
  const char* subjekt = "";       // "Die \334berlauffrequenz"
  const char* nachsatz = "";      // after the frequency
  bool hinweis = false;           // the T2EX note ends the description
  bool ueberlaufQuelle = false;   // TF2 raises the Timer 2 interrupt
  bool triggerQuelle = false;     // EXF2 does (the baud and clock modes: only with T2Check1)
};

// The fourteen kinds, in the order of the longest list.
enum class T2Art {
  Timer16, TimerReload, TimerAufAb, TimerReloadT2ex, TimerCapture,
  Zaehler16, ZaehlerReload, ZaehlerAufAb, ZaehlerReloadT2ex, ZaehlerCapture,
  Taktausgabe, BaudOszillator, BaudT2, BaudAusgabe,
};

const Timer2Modus& timer2Modus(T2Art art);
// The fourteen modes in order (AT89S53/8252, AT89S8253, 80C320).
std::vector<Timer2Modus> timer2Modi14();
// The ten modes of the 80C52.
std::vector<Timer2Modus> timer2Modi8052();

}  // namespace tavrin::wizards
