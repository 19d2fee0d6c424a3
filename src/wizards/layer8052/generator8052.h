// The sections the 8052-family generators write on top of the program skeleton: the
// serial port with a receive and a send baud generator (`Timer1Baudreload`,
// `Timer2Baudreload`), the Timer 2 section with its description (from the mode table
// of timer2modi.h), the main program and the Timer 2 routine. The 8052 family writes
// the skeleton in `Schreibweise::ohneBlank()`; the Timer 2 page's own lines keep the
// blank (`SchreibweiseFuer`).
#pragma once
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
// The serial port with its receive and send generators; the reloads are written back
// into T1Text2 and T2Text4/T2Text5.
void SeriellerPort52(Lauf& lauf, Seriell52Seite& seriell, TimerSeiten& timer, Timer2Seite& timer2);
// The Timer 2 section (own use, or the T2EX line of a serial baud generator) and the
// description in T2Text1.
void Timer2Abschnitt(Lauf& lauf, Timer2Seite& timer2, const InterruptSeite& interrupts, const Seriell52Seite& seriell);
// The main program: the receive loop while the serial interrupt is used, its body and
// the subroutines only while the serial port is.
void Hauptprogramm52(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& seriell);
// The Timer 2 routine: its flags by the mode's sources.
void Timer2Routine(Lauf& lauf, const Timer2Seite& timer2);
// The routines of the skeleton with the Timer 2 routine for row 5.
void Interruptroutinen52(Lauf& lauf, const InterruptSeite& interrupts, const Timer2Seite& timer2);

}  // namespace tavrin::wizards
