// The sections the 8052-family generators write on top of the program skeleton: the
// serial port with a receive and a send baud generator (`Timer1Baudreload`,
// `Timer2Baudreload`), the Timer 2 section with its description (from the mode table
// of timer2modi.h), the main program and the Timer 2 routine. The 8052 family writes
// the skeleton in `Schreibweise::ohneBlank()`; the Timer 2 page's own lines keep the
// blank (`SchreibweiseFuer`).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "wizards/framework/skelett.h"

namespace tavrin::wizards {

struct Seriell52Seite;
struct Timer2Seite;

// Stack, RAM clear and register bank of the skeleton.
void Systemzeilen52(Lauf& lauf, const SystemSeite& system);
// Timer 0 and Timer 1 of the skeleton (with their reports).
void Timerzeilen52(Lauf& lauf, TimerSeiten& timer);

// The baud rates of modes 0 and 2 into their option captions ("11 Bit").
void Optionstitel52(Lauf& lauf, Seriell52Seite& seriell);
// Variants of the serial section: the multiprocessor bit counts only while its box is
// enabled; mode 2's SCON line carries the notes (multiprocessor, receive) too.
struct SeriellOptionen {
  bool sm2NurFreigegeben = false;
  bool notizenImModus2 = false;
};
// The serial port with its receive and send generators; the reloads are written back
// into T1Text2 and T2Text4/T2Text5.
void SeriellerPort52(Lauf& lauf, Seriell52Seite& seriell, TimerSeiten& timer, Timer2Seite& timer2,
                     SeriellOptionen optionen = {});
// Variants of the Timer 2 section.
struct Timer2Optionen {
  // A checked but hidden T2EX box gives no comment on the T2CON line.
  bool kommentarNurSichtbar = false;
  // RCAP2L/RCAP2H are written only while their boxes show.
  bool reloadNurSichtbar = true;
  // ... or only while their boxes are enabled (greyed in the capture modes).
  bool reloadNurFreigegeben = false;
};
// The Timer 2 section (own use, or the T2EX line of a serial baud generator) and the
// description in T2Text1; `timer2Interrupt`: the Timer 2 interrupt is enabled.
void Timer2Abschnitt(Lauf& lauf, Timer2Seite& timer2, bool timer2Interrupt, const Seriell52Seite& seriell,
                     Timer2Optionen optionen = {});
// The same with the interrupt enable read from row 5 of the interrupt page.
void Timer2Abschnitt(Lauf& lauf, Timer2Seite& timer2, const InterruptSeite& interrupts, const Seriell52Seite& seriell);
// The main program: the receive loop while the serial interrupt is used, its body and
// the subroutines only while the serial port is.
void Hauptprogramm52(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& seriell);
// The Timer 2 routine: its flags by the mode's sources; `nachMarke` writes the lines
// right after its label (a watchdog restart).
void Timer2Routine(Lauf& lauf, const Timer2Seite& timer2,
                   const std::function<void(Programmtext&)>& nachMarke = {});
// The routines of the skeleton with the Timer 2 routine for row 5.
void Interruptroutinen52(Lauf& lauf, const InterruptSeite& interrupts, const Timer2Seite& timer2);

}  // namespace tavrin::wizards
