// The sections the 8052-family generators write on top of the program skeleton: the
// skeleton's lines in the 8052 operand notation ("#20h", no blank after "#"), the
// sixth interrupt source Timer 2, the serial port with a receive and a send baud
// generator (`Timer1Baudreload`, `Timer2Baudreload`), the Timer 2 section with its
// description, the interrupt enables, the main program and the Timer 2 routine.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "wizards/framework/skelett.h"

namespace tavrin::wizards {

struct Seriell52Seite;
struct Timer2Seite;

// Skeleton lines without the blank after "#"; the Timer 0 gate line of mode 0 becomes
// "orl TMOD, #08".
std::string ohneBlank(std::string_view text);

// The six sources: those of the 8051 and Timer 2 (vector label "Timer 2:").
const std::vector<Interruptquelle>& quellen8052();

// Stack, RAM clear and register bank of the skeleton, in the 8052 notation.
void Systemzeilen52(Lauf& lauf, const SystemSeite& system);
// Timer 0 and Timer 1 of the skeleton (with their reports), in the 8052 notation.
void Timerzeilen52(Lauf& lauf, TimerSeiten& timer);

// The baud rates of modes 0 and 2 into their option captions ("11 Bit").
void Optionstitel52(Lauf& lauf, Seriell52Seite& seriell);
// The serial port with its receive and send generators; the reloads are written back
// into T1Text2 and T2Text4/T2Text5.
void SeriellerPort52(Lauf& lauf, Seriell52Seite& seriell, TimerSeiten& timer, Timer2Seite& timer2);
// The Timer 2 section (own use, or the T2EX line of a serial baud generator) and the
// description in T2Text1.
void Timer2Abschnitt(Lauf& lauf, Timer2Seite& timer2, const InterruptSeite& interrupts, const Seriell52Seite& seriell);
// The enables and priorities of the six sources, then "setb EA" when chosen and a
// source is used.
void Interruptfreigaben52(Lauf& lauf, const InterruptSeite& interrupts);
// The main program: the receive loop while the serial interrupt is used, its body and
// the subroutines only while the serial port is.
void Hauptprogramm52(Lauf& lauf, const InterruptSeite& interrupts, const Seriell52Seite& seriell);
// The routines of sources 0 to 4 (skeleton) and the Timer 2 routine.
void Interruptroutinen52(Lauf& lauf, const InterruptSeite& interrupts, const Timer2Seite& timer2);

}  // namespace tavrin::wizards
