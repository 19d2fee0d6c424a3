// The generator sections of the Atmel layer, in its assignment notation ("TMOD = #20h",
// statements joined by ": "): the vector table of the four-level interrupt page, the
// interrupt block with IP and IPH, the global enable, the SPI lines, Timer 0 and
// Timer 1, the main loop with its watchdog feed and event polling, the interrupt
// routines with the serial/SPI routine and its subroutines, and the timebase
// `ErzeugeBetriebssystem`. The AT89S8253 and AT89LP4052 generators run them in their
// own order, with their own rows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "wizards/framework/skelett.h"

namespace tavrin::platform {
class OptionButton;
class ListBox;
}  // namespace tavrin::platform

namespace tavrin::wizards {

struct PrioritaetsSeite;
struct SystemSeite;
struct SpiSeite;
struct BetriebssystemSeite;
struct TimerSeiten;

// One run of an Atmel generator: the skeleton's texts (`vektoren` is
// `InterruptsBenutzt`) and the timebase's outputs.
struct AtmelLauf : Lauf {
  AtmelLauf() : Lauf(Schreibweise::alsZuweisung()) { schreibweise.sprungEinzug = true; }
  std::string ereignisabfragen;  // polling blocks of the main loop
  std::string timer0Routine;     // the timebase's Timer 0 routine
  std::string teilerinit;        // the divider counters' start values, joined by ": "
};

// The seven sources of the Atmel controllers (the serial port and SPI share one), the
// last one the wizard's own: its vector label, routine and box.
std::vector<Interruptquelle> atmelQuellen(const char* vektor, const char* routine, int box);

// "#use LCALL" in front of everything the body holds (the timebase declarations).
void LcallVorn(AtmelLauf& lauf, bool lcall);
// "ajmp Initialisierung" and "; Interruptvektoren" when a source box (1 and up) is
// chosen; then one entry per chosen source, commented with its box's caption.
void Vektortabelle(AtmelLauf& lauf, const PrioritaetsSeite& seite, const std::vector<Interruptquelle>& quellen);

// An enable line of the interrupt block: written when one of `boxen` is chosen, with
// the level of slider `regler`; an external interrupt's trigger line follows it.
struct Freigabezeile {
  std::vector<int> boxen;
  const char* befehl;     // "setb EX0"
  const char* kommentar;  // "; externen Interrupt 0 freigeben, Priorität "
  int regler;
  int extern_ = -1;       // 0 or 1: the trigger line of that input (level box first)
};
std::vector<Freigabezeile> atmelFreigaben(Freigabezeile letzte);
// "; Interrupts", the enable and trigger lines, and the IP/IPH line; only while
// interrupts are used.
void Interruptblock(AtmelLauf& lauf, const PrioritaetsSeite& seite, const std::vector<Freigabezeile>& zeilen);
// "setb EA" when the global box is chosen.
void GlobaleFreigabe(AtmelLauf& lauf, const PrioritaetsSeite& seite);
// With the system page's box ticked: after a power-on reset only, clears the power-on
// flag (bit 4 of PCON, named `flagge`) and the variable area.
void RamLoeschenNachPowerOn(AtmelLauf& lauf, const SystemSeite& system, const char* flagge);

// The SPCR bits every SPI page has, added to `v` with their words in `kommentar`:
// LSB first (20h), master mode with its clock (10h + rate) and waveform `form`
// (clock polarity + 2 * phase; none when negative).
void SpcrModus(const platform::OptionButton& lsbZuerst, const platform::OptionButton& master,
               const platform::ListBox& takt, int form, int& v, std::string& kommentar);
// SPCR and SPSR of the SPI page; without `mitSpsr` the SPCR line alone. With the SPI
// interrupt box `interrupt` ticked, SPCR holds its enable bit too; `ueberschrift` is a
// heading line before SPCR.
void SpiAbschnitt(AtmelLauf& lauf, const SpiSeite& spi, bool mitSpsr = true,
                  const platform::CheckBox* interrupt = nullptr, const char* ueberschrift = nullptr);
// Timer 0 and Timer 1 of the skeleton with their overflow reports.
void Timerzeilen(AtmelLauf& lauf, TimerSeiten& timer);

// The main program: a loop with the watchdog feed, the event polling and the serial
// and SPI polling, or "end".
void Hauptschleife(AtmelLauf& lauf, const PrioritaetsSeite& seite, bool watchdogStart, bool zeitbasis,
                   bool seriellerPort);
// The routines of the chosen sources; the serial routine with its subroutines fills
// the declarations; `letzte` writes the routine of the tenth source when it is chosen.
void Interruptroutinen(AtmelLauf& lauf, const PrioritaetsSeite& seite, bool zeitbasis, bool seriellerPort,
                       const std::function<void(AtmelLauf&)>& letzte);

// The common steps of a timebase run: the global and Timer 0 interrupt boxes checked
// and disabled, interrupts used, 4 Hz selected for 2 Hz and 1 Hz; then, for the chosen
// list entries, the Timer 0 routine's stage lines, the declarations' bit and byte lists
// (", name" ...), the divider start values (": name = #n" ...) and the polling blocks.
struct Zeitbasisstufen {
  std::string routine, bits, bytes, init, abfragen;
  bool viertelsekunde = false;  // the 4 Hz stage, which ends in "T0 Return"
};
Zeitbasisstufen zeitbasisStufen(AtmelLauf& lauf, platform::ListBox& liste, PrioritaetsSeite& interrupts);

// `ErzeugeBetriebssystem`: with the timebase on, the Timer 0 reload for a 50 µs tick
// into both byte boxes (clamped, with a message, above 256 counts), the global and
// Timer 0 interrupt boxes checked and disabled, 4 Hz selected for 2 Hz and 1 Hz, and
// the declarations, divider start values, Timer 0 routine and polling blocks.
// `mhz` is the clock box's value, `x2` the clock doubling (0 or 1).
void ErzeugeBetriebssystem(AtmelLauf& lauf, BetriebssystemSeite& seite, double mhz, int x2, platform::TextBox& tl0,
                           platform::TextBox& th0, PrioritaetsSeite& interrupts);

}  // namespace tavrin::wizards
