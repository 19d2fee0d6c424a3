// The program skeleton that every wizard generator writes, one function per section,
// reading the shared pages: `Programmkopf`, `Deklarationen`, "#use LCALL",
// `Vektortabelle`, the initialisation (label, stack, RAM clear, register bank, serial
// port, Timer 0 and Timer 1, interrupt enables), the main program with
// `Unterprogramme`, and `Interruptroutinen`. Generators of other wizards call these
// and add or replace sections of their own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "wizards/framework/programmtext.h"

namespace tavrin::wizards {

struct SystemSeite;
struct SeriellSeite;
struct TimerSeiten;
struct InterruptSeite;

// The texts and values of one generator run.
struct Lauf {
  float fosc = 0;             // oscillator frequency in Hz
  bool vektoren = false;      // an interrupt source is used
  Programmtext kopf;          // `Programmkopf`
  std::string deklarationen;  // `Deklarationen`, lines with their line ends
  Programmtext rumpf;         // everything after the declarations

  // Head, one more line end, declarations, body.
  std::string text() const;
};

// An interrupt source: its vector label, the label's comment and the routine it jumps to.
struct Interruptquelle {
  const char* vektor;     // "Timer 0:"
  const char* kommentar;  // "Timer 0 Interrupt"
  const char* routine;    // "Timer 0 Interrupt"
};
// The five sources of the 8051, in the order of the interrupt page's rows.
const std::vector<Interruptquelle>& quellen8051();

// fosc = the clock box's MHz (locale number; error 13 when it is none) x 1,000,000.
void Takt(Lauf& lauf, const SystemSeite& system);
// "; <comment>, <stamp>" (or "; <stamp>"), an empty line, "#cpu = <cpu><Tab>; @<MHz> MHz".
void Programmkopf(Lauf& lauf, const SystemSeite& system, std::string_view cpu);
// "#use LCALL" when chosen.
void LcallZeile(Lauf& lauf, const SystemSeite& system);
// Sets the vector flag; with it, "ajmp Initialisierung" and an entry per used source.
void Vektortabelle(Lauf& lauf, const InterruptSeite& interrupts, const std::vector<Interruptquelle>& quellen);
// "Initialisierung:" with the vector flag, else "; Initialisierung".
void Initialisierungsmarke(Lauf& lauf);
void Stack(Lauf& lauf, const SystemSeite& system);
void RamLoeschen(Lauf& lauf, const SystemSeite& system);
void Registerbank(Lauf& lauf, const SystemSeite& system);
// The baud rates of modes 0 and 2 into their option captions (no program line).
void Optionstitel(Lauf& lauf, SeriellSeite& seriell);
// The serial port with its Timer 1 baud-rate reload (written back into T1Text2).
void SeriellerPort(Lauf& lauf, SeriellSeite& seriell, TimerSeiten& timer);
// Timer 0 (always) and Timer 1 (when used), with the overflow reports.
void Timer0(Lauf& lauf, TimerSeiten& timer);
void Timer1(Lauf& lauf, TimerSeiten& timer);
// Enable, trigger and priority lines of the used sources, then "setb EA" when chosen.
void Interruptfreigaben(Lauf& lauf, const InterruptSeite& interrupts);
// The main program, with the receive loop and `Unterprogramme` when the serial source
// (row `seriell`) is used.
void Hauptprogramm(Lauf& lauf, const InterruptSeite& interrupts, int seriell = 4);
// One routine per used source; the serial one sets the "#Bit" declarations.
void Interruptroutinen(Lauf& lauf, const InterruptSeite& interrupts, const std::vector<Interruptquelle>& quellen,
                       int seriell = 4);

// `Ueberlaufbericht`: "Die Überlauffrequenz des Timer <n> beträgt <f> Hz, die
// Periodendauer <p> ms." written into the report box in two steps (the second fails
// with error 11 when f is 0); returns the text.
std::string Ueberlaufbericht(platform::TextBox& bericht, int timer, float f);

}  // namespace tavrin::wizards
