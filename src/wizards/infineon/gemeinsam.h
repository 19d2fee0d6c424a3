// What the C515 and C517 windows share: serial port 0 with Timer 1 or the chip's own
// baud-rate generator, "Timer 1 verwenden" against that port, the layout of the
// four-level interrupt pages, and the generator sections that differ only in names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wizards/framework/assistent.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/skelett.h"

namespace tavrin::wizards {

// The frame of both windows: tabs in two rows, room for the interrupt captions.
Rahmenform rahmenform5xx(const char* klasse, const char* titel, const char* const* tabs, const char* const* tipps,
                         int seiten);

// The system page of both windows: the start clock, 24 MHz for an emptied clock box, one
// row of the window's own.
SystemSeite::Vorgaben systemVorgaben5xx(const char* takt);

// The system page's own rows of both windows: "Resetherkunft prüfen" with "Watchdog Timer"
// (and the C517's "Oszillator Watchdog" when `SCheck4` is given), "Systemtakt an CLKOUT
// (P1.6) ausgeben"; the comment and "Werte zurücksetzen" have no handler.
void systemzeilen5xx(AssistentBasis& w, SystemSeite& system, platform::Label*& SLabel7, platform::CheckBox*& SCheck3,
                     platform::CheckBox** SCheck4, platform::CheckBox*& SCheck0);

// Serial port 0: mode, SM2, REN0, SMOD, and for modes 1 and 3 the baud clock from
// Timer 1 (with a rate) or from the chip's baud-rate generator.
struct Seriell0Seite {
  struct Codes {
    int16_t modus = 6;  // UOption1_Click
  };
  struct Vorgaben {
    const char* generator;  // caption of UOption3
    int raten;              // how many of the standard rates UCombo1 offers
  };
  Seriell0Seite(AssistentBasis& w, platform::Container& rahmen, Codes codes, Vorgaben vorgaben);
  void verknuepfen(TimerSeiten& timer) { this->timer.setze(timer); }

  void UCheck1_Click();
  void UOption1_Click(int index);
  int modus() const;  // the selected UOption1, lowest first; -1 when none is

  AssistentBasis& w;
  Codes codes;
  platform::CheckBox* UCheck1;
  platform::Frame *UFrame1, *UFrame2;
  platform::ControlArray<platform::OptionButton> UOption1;
  platform::CheckBox *UCheck2, *UCheck3, *UCheck4;
  platform::OptionButton *UOption2, *UOption3;
  platform::Label* ULabel2;
  platform::ComboBox* UCombo1;

  Verweis<TimerSeiten> timer;
};

// `T1Check0_Click` where serial port 0 may take Timer 1: the "Konflikt" question moves
// the port to its own generator, and Timer 1 in use locks the port's Timer 1 option.
void Timer1Verwenden(AssistentBasis& w, TimerSeiten& timer, Seriell0Seite& seriell);

// The interrupt pages: per slider its page and its boxes from top to bottom; the
// sliders 0 to 5 carry the bits of IP0/IP1.
struct Prioritaetszeile {
  int regler, seite;
  std::vector<int> boxen;
};
PrioritaetsForm prioritaetsseiten(const char* const* captions, const std::vector<Prioritaetszeile>& zeilen);

// ---- generator sections

// fosc; a clock that is no positive finite number stops the run before any timing is
// computed from it.
void TaktPositiv(Lauf& lauf, const SystemSeite& system);

// "Resetherkunft prüfen": the flag bit `bit` of IP0 into the bit variable `name`. A
// second flag is read from the accumulator the first block loaded (`ip0Gelesen`), since
// the first block's clearing of IP0 clears it too.
void Resetherkunft(Lauf& lauf, std::string& bits, const char* name, int bit, bool ip0Gelesen = false);

// The vector table, when any box is ticked, with the jumps indented.
void Vektortabelle5xx(Lauf& lauf, const PrioritaetsSeite& i, const std::vector<Interruptquelle>& quellen);

// The rates of modes 0 and 2 into their captions, then with the port in use its SCON
// line and, in modes 1 and 3, the baud clock: Timer 1's lines for `rate()` when
// `timer1` (none for a rate that is not above 0), else `generator`; the SMOD line last.
void SeriellerPort0(Lauf& lauf, Seriell0Seite& s, TimerSeiten& timer, const char* scon, bool timer1,
                    const std::function<double()>& rate, const std::function<void(Lauf&, int smod)>& generator);

// The interrupt enables of the sources with an enable bit (the second box alone sets the
// trigger bit first), the priorities and the global enable. `mitGlobal`: the global box
// alone already writes the "; Interrupts" heading. `zusatz` writes a wizard's own enable
// lines after the sources' lines.
struct Freigabeform {
  bool mitGlobal;
  std::function<void(Lauf&)> zusatz;
};
void Interruptblock5xx(Lauf& lauf, const PrioritaetsSeite& i, const std::vector<Interruptquelle>& quellen,
                       const Freigabeform& form);

}  // namespace tavrin::wizards
