// The interrupt sources of a wizard as data: what the interrupt page shows for each
// row and what the generator writes for it (vector entry, enable, trigger and
// priority lines, routine). The page is built from this list over one or two pages;
// the skeleton's vector table, interrupt enables and routines read the same list.
// Texts are Windows-1252 bytes.
#pragma once
#include <vector>

namespace tavrin::wizards {

// A bit set by a line "setb <bit><Tab>; <text>".
struct Setzbit {
  const char* bit = nullptr;  // "ET0"; none: no line
  const char* text = nullptr;
};

// An interrupt source, the one row type of every wizard's interrupts: the vector
// label, the label's comment, the routine it jumps to, the enable bit and, on the
// pages with two levels, the priority bit. On the pages with four levels a source
// also names the boxes that choose it, the trigger bit its second box sets and the
// slider whose `bit` places its priority bits.
struct Interruptquelle {
  const char* vektor;     // "Timer 0:"
  const char* kommentar;  // "Timer 0 Interrupt"; none: the caption of the first chosen box
  const char* routine;    // "Timer 0 Interrupt"
  Setzbit freigabe{};     // "ET0"; four levels: without a text the chosen box's caption
  Setzbit prioritaet{};   // "PT0"
  std::vector<int> boxen{};      // four levels: ICheck1 members; any chosen uses the source
  const char* flanke = nullptr;  // four levels: set when the second box alone is chosen
  int regler = -1;               // four levels: IPSlider member
};

// The trigger choice under an external interrupt's row: two options in a picture box.
// A form points at its triggers: keep them static. A page has two such groups at most
// (IOption1 under the first row that has one, IOption2 under the second).
struct Ausloeser {
  const char* bild;       // "IPicture1"
  const char* optionen;   // "IOption1"
  const char* texte[2];   // level, falling edge
  const char* bit;        // "IT0", set for the falling edge
};

// A row of the interrupt page with two levels: its source's enable bit is written
// when ICheck1(row) is ticked, its priority bit when ICheck2(row) is.
struct Interruptzeile {
  const char* text;                      // caption of ICheck1(row)
  Interruptquelle quelle;
  const Ausloeser* ausloeser = nullptr;  // trigger lines after the enable line
  int seite = 0;                         // 0 or 1: the page of the row
  const char* tipp = nullptr;            // tool tip of ICheck1(row)
  bool prioritaetVersteckt = false;      // ICheck2(row) exists but is hidden
  bool zweizeilig = false;               // a long caption: the row is two lines high
};

// A check box beside the rows (`ICheck3`): a source of its own without priority box
// (power fail), or an option of a row that is no source (a service routine to insert).
struct Zusatzbox {
  const char* text = nullptr;  // none: no box
  const char* tipp = nullptr;
  int seite = 0;
  int nachZeile = -1;       // drawn indented below this row; -1 below the last row of its page
  bool istQuelle = false;   // counts as used, gets its vector entry, enable line and routine
  Interruptquelle quelle{};
};

// Row index of the extra box in a vector order.
inline constexpr int Zusatzzeile = -1;

struct Interruptform {
  std::vector<Interruptzeile> zeilen;
  Zusatzbox zusatz;
  // Order of the vector entries and routines by row (`Zusatzzeile` for the extra box);
  // empty: the rows in index order, then the extra box.
  std::vector<int> vektorfolge;
  // Name of the second page's column heading ("Label2", "Label3").
  const char* kopf2 = "Label2";
  // The row of the serial source whose routine and main loop the skeleton writes; -1 none.
  int seriell = -1;
  // "setb EA" only with a source in use (8052 family), else whenever it is ticked.
  bool eaNurMitQuelle = false;

  std::vector<int> folge() const;
};

// The five sources of the 8051, in the order of the page's rows.
const Interruptform& interrupts8051();

}  // namespace tavrin::wizards
