// The program skeleton that every wizard generator writes, one function per section,
// reading the shared pages: `Programmkopf`, `Deklarationen`, "#use LCALL",
// `Vektortabelle`, the initialisation (label, stack, RAM clear, register bank, serial
// port, Timer 0 and Timer 1, interrupt enables), the main program with
// `Unterprogramme`, and `Interruptroutinen`. Generators of other wizards call these
// and add or replace sections of their own.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "wizards/framework/interruptzeilen.h"
#include "wizards/framework/programmtext.h"
#include "wizards/framework/schreibweise.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

struct SystemSeite;
struct SeriellSeite;
struct TimerSeiten;
struct InterruptSeite;
struct PrioritaetsSeite;

// The texts and values of one generator run.
struct Lauf {
  Lauf() = default;
  explicit Lauf(Schreibweise s) : schreibweise(std::move(s)) {}

  Schreibweise schreibweise;  // how the sections write their lines
  // Clock dividers of Timer 0, 1 and 2 (the overflow reports; 12, or 4 for a faster timer clock).
  double teiler[3] = {Teiler12, Teiler12, Teiler12};
  float fosc = 0;             // oscillator frequency in Hz
  bool vektoren = false;      // an interrupt source is used
  Programmtext kopf;          // `Programmkopf`
  std::string deklarationen;  // `Deklarationen`, lines with their line ends
  Programmtext rumpf;         // everything after the declarations

  // Head, one more line end, declarations, body.
  std::string text() const;
};

// Writes the sections of its scope in another notation, and restores the run's own.
class SchreibweiseFuer {
 public:
  SchreibweiseFuer(Lauf& lauf, Schreibweise s) : lauf_(lauf), alt_(std::move(lauf.schreibweise)) {
    lauf_.schreibweise = std::move(s);
  }
  ~SchreibweiseFuer() { lauf_.schreibweise = std::move(alt_); }
  SchreibweiseFuer(const SchreibweiseFuer&) = delete;
  SchreibweiseFuer& operator=(const SchreibweiseFuer&) = delete;

 private:
  Lauf& lauf_;
  Schreibweise alt_;
};

// fosc = the clock box's MHz (locale number; error 13 when it is none) x 1,000,000.
void Takt(Lauf& lauf, const SystemSeite& system);
// "; <comment>, <stamp>" (or "; <stamp>"), an empty line, "#cpu = <cpu><Tab>; @<MHz> MHz".
void Programmkopf(Lauf& lauf, const SystemSeite& system, std::string_view cpu);
// "#use LCALL" when chosen.
void LcallZeile(Lauf& lauf, const SystemSeite& system);
// A source in use with the comment of its vector label.
struct Vektoreintrag {
  const Interruptquelle* quelle;
  std::string kommentar;
};
// The used sources of the page with two levels, in its vector order.
std::vector<Vektoreintrag> benutzteQuellen(const InterruptSeite& interrupts);
// The used sources of a page with four levels: those with a chosen box, in list order.
std::vector<Vektoreintrag> benutzteQuellen(const PrioritaetsSeite& interrupts,
                                           const std::vector<Interruptquelle>& quellen);
bool benutzt(const PrioritaetsSeite& interrupts, const Interruptquelle& quelle);
// The vector table of every wizard: with the vector flag, "ajmp Initialisierung", the
// heading when given, and per entry its label with the comment and the jump.
void Vektortabelle(Lauf& lauf, const std::vector<Vektoreintrag>& benutzte, const char* ueberschrift = nullptr);
// The page with two levels: the vector flag when any source is used, then its table.
void Vektortabelle(Lauf& lauf, const InterruptSeite& interrupts);
// "Initialisierung:" with the vector flag, else "; Initialisierung".
void Initialisierungsmarke(Lauf& lauf);
void Stack(Lauf& lauf, const SystemSeite& system);
void RamLoeschen(Lauf& lauf, const SystemSeite& system);
void Registerbank(Lauf& lauf, const SystemSeite& system);
// The baud rates of modes 0 and 2 into their option captions (no program line).
void Optionstitel(Lauf& lauf, SeriellSeite& seriell);
// The serial port with its Timer 1 baud-rate reload (written back into T1Text2).
void SeriellerPort(Lauf& lauf, SeriellSeite& seriell, TimerSeiten& timer);
// Timer 1 as baud generator for `baud`: TMOD, the reload line, the run bit unless
// Timer 0's high byte takes TR1 (mode 3); the reload into T1Text2.
void Timer1Baudblock(Lauf& lauf, double baud, int smod, TimerSeiten& timer, double faktor = 1);
// "orl PCON, #80h" for the doubled baud rate.
void Verdopplungszeile(Lauf& lauf);
// Timer 0 (always) and Timer 1 (when used), with the overflow reports.
void Timer0(Lauf& lauf, TimerSeiten& timer);
void Timer1(Lauf& lauf, TimerSeiten& timer);
// With a source in use: "; Interrupts", then per row the enable, trigger and priority
// lines and the extra box's enable line; then "setb EA" when chosen (and, with
// `eaNurMitQuelle`, a source is used). `vorEA` adds a wizard's own lines after the rows.
void Interruptfreigaben(Lauf& lauf, const InterruptSeite& interrupts, const std::function<void(Lauf&)>& vorEA = {});
// The main program: "end" unless the serial source is used; otherwise the receive loop
// and `Unterprogramme`, whose receive block and subroutines need `mitPort`.
void Hauptprogramm(Lauf& lauf, const InterruptSeite& interrupts, bool mitPort = true);
// Clears the busy bit `bit` of a send routine before the main loop: RAM holds anything
// at power-on, and a set bit would keep the routine waiting for ever.
void SenderFrei(Programmtext& p, std::string_view bit);
// A routine of a wizard's own for the source in `zeile`; returns false to leave it to
// the skeleton.
using EigeneRoutine = std::function<bool(Lauf& lauf, int zeile)>;
// One routine per used source, in the vector order; the serial one sets the "#Bit"
// declarations.
void Interruptroutinen(Lauf& lauf, const InterruptSeite& interrupts, const EigeneRoutine& eigene = {});

// `Ueberlaufbericht`: "Die Überlauffrequenz des Timer <n> beträgt <f> Hz, die
// Periodendauer <p> ms." written into the report box in two steps (the second fails
// with error 11 when f is 0); returns the text.
std::string Ueberlaufbericht(platform::TextBox& bericht, int timer, float f);

}  // namespace tavrin::wizards
