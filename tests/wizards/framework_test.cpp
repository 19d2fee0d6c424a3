// The wizard framework as a new wizard uses it: the notation of the generated lines,
// the interrupt page built from rows over one or two pages, and a page that misses a
// control it needs failing when the window is built.
#include "platform/controls.h"
#include "runtime/codec.h"
#include "wizard_test.h"
#include "wizards/c51/assistent51.h"
#include "wizards/framework/skelett.h"

namespace tavrin::wizards::test {
namespace {

std::string utf8(const std::string& cp1252) {
  std::string out;
  for (char c : runtime::cp1252ToUtf8(cp1252))
    if (c != '\r') out += c;
  return out;
}

class Notation : public WizardTest<Assistent51> {
 protected:
  // Stack, register bank, Timer 0 and the vector table of the window in one notation.
  std::string abschnitte(Schreibweise s) {
    Lauf lauf(std::move(s));
    lauf.fosc = 12e6f;
    Vektortabelle(lauf, w->interrupts);
    Stack(lauf, w->system);
    Registerbank(lauf, w->system);
    Timer0(lauf, w->timer);
    return utf8(lauf.rumpf.text());
  }
};

TEST_F(Notation, EverySectionWritesTheRunsNotation) {
  setze({"SText2=30", "SCombo1=#2", "T0Combo1=#1", "T0Check1=1", "T0Text1=F0", "ICheck1(1)=1"});
  struct Case {
    const char* name;
    Schreibweise s;
    const char* text;
  };
  Schreibweise eingerueckt = Schreibweise::ohneBlank();
  eingerueckt.sprungEinzug = true;
  const Case cases[] = {
      {"mitBlank", Schreibweise::mitBlank(),
       "\najmp Initialisierung\n\nTimer 0:\t; Timer 0 Interrupt\najmp Timer 0 Interrupt\n"
       "mov SP, # 2Fh\t; Stackbeginn\norl PSW, # 10h\t; Registerbank 2\n"
       "orl TMOD, # 09h\t; Timer 0 als 16-Bit Timer. \n"},
      {"ohneBlank, jumps indented", eingerueckt,
       "\najmp Initialisierung\n\nTimer 0:\t; Timer 0 Interrupt\n\tajmp Timer 0 Interrupt\n"
       "mov SP, #2Fh\t; Stackbeginn\norl PSW, #10h\t; Registerbank 2\n"
       "orl TMOD, #09h\t; Timer 0 als 16-Bit Timer. \n"},
      {"alsZuweisung", Schreibweise::alsZuweisung(),
       "\najmp Initialisierung\n\nTimer 0:\t; Timer 0 Interrupt\najmp Timer 0 Interrupt\n"
       "SP = #2Fh\t; Stackbeginn\norl PSW, #10h\t; Registerbank 2\n"
       "orl TMOD, #9\t; Timer 0 als 16-Bit Timer. \n"},
  };
  for (const Case& c : cases) {
    const std::string t = abschnitte(c.s);
    EXPECT_EQ(t.substr(0, std::string(c.text).size()), c.text) << c.name;
    const char* tl0 = c.s.zuweisung ? "\nTL0 = #F0h\n" : c.s.raute == "#" ? "\nmov TL0, #F0h\n" : "\nmov TL0, # F0h\n";
    EXPECT_NE(t.find(tl0), std::string::npos) << c.name << "\n" << t;
  }
}

// A section written under another notation leaves the run's own for the next one.
TEST_F(Notation, SwitchForOneSectionOnly) {
  setze({"SText2=30", "SCombo1=#1"});
  Lauf lauf(Schreibweise::ohneBlank());
  {
    SchreibweiseFuer blank(lauf, Schreibweise::mitBlank());
    Stack(lauf, w->system);
  }
  Registerbank(lauf, w->system);
  EXPECT_EQ(utf8(lauf.rumpf.text()), "mov SP, # 2Fh\t; Stackbeginn\norl PSW, #8h\t; Registerbank 1\n");
}

}  // namespace
}  // namespace tavrin::wizards::test
