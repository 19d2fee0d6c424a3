// Whole programs of the 80C51 wizard: golden texts for the worked settings, and every
// one of them assembles without a diagnostic against the CPU file its "#cpu" line names.
// TAVRIN_REWRITE_GOLDEN=1 rewrites the golden files (review the diff in the commit).
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "../assembler/test_host.h"
#include "runtime/textfile.h"
#include "golden_programs.h"
#include "wizards/c51/assistent51.h"

namespace tavrin::wizards::test {
namespace {

// Each entry is a name and the settings made on a fresh window; an empty list stands for the
// window as it opens. The order counts: seriell_modus0_empfang first picks mode 1 and ticks its
// box, then ends on mode 0. A value with # picks a list entry by its index, as in "#8", one
// without is the text itself, as in "9600".
const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      {"seriell_modus1_9600", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo1=9600"}},
      {"seriell_modus2_sm2_ren", {"UCheck1=1", "UOption1(2)=1", "UCheck2=1", "UCheck3=1"}},
      {"seriell_modus0_empfang", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UOption1(0)=1"}},
      {"seriell_modus3_verdopplung",
       {"SText1=11.0592", "UCheck1=1", "UOption1(3)=1", "UCheck2=1", "UCheck4=1", "UCombo1=#8"}},
      {"timer0_modus0_run", {"T0Check2=1"}},
      {"timer0_modus1_gate", {"T0Combo1=#1", "T0Check1=1"}},
      {"timer0_modus2_reload", {"T0Combo1=#2", "T0Text2=9C", "T0Check2=1"}},
      {"timer0_modus3_run1", {"T0Combo1=#3", "T0Check3=1", "T0Check2=1", "T0Text1=10"}},
      {"timer0_zaehler_modus1_gate", {"T0Option1(1)=1", "T0Combo1=#1", "T0Check1=1"}},
      {"timer0_zaehler_modus3", {"T0Option1(1)=1", "T0Combo1=#3"}},
      {"timer1_modus2_gate", {"T1Check0=1", "T1Combo1=#2", "T1Check1=1", "T1Text2=9C", "T1Check2=1"}},
      {"timer1_modus0_gate_run", {"T1Check0=1", "T1Check1=1", "T1Check2=1", "T1Text1=1F"}},
      {"timer1_zaehler_modus1", {"T1Check0=1", "T1Option1(1)=1", "T1Combo1=#1"}},
      {"timer1_modus3", {"T1Check0=1", "T1Combo1=#3"}},
      {"system", {"SText2=10", "SCheck1=1", "SText3=20", "SText4=7F", "SCombo1=#3", "SText5=Stack und RAM"}},
      {"interrupts",
       {"SText5=Beispiel", "SCheck2=1", "ICheck1(1)=1", "ICheck1(0)=1", "ICheck1(2)=1", "IOption2(1)=1",
        "ICheck2(3)=1", "ICheck1(4)=1", "ICheck0=1"}},
      {"seriell_nur_prioritaet", {"ICheck2(4)=1"}},
      {"timer0_nur_prioritaet", {"ICheck2(1)=1"}},
      {"ea_ohne_quelle", {"ICheck0=1"}},
      {"komplett_11059200",
       {"SText1=11.0592", "SText5=Terminal", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo1=9600",
        "T0Combo1=#2", "T0Text1=A4", "T0Text2=A4", "T0Check2=1", "ICheck1(1)=1", "ICheck1(4)=1", "ICheck0=1"}},
  };
  return cases;
}

// Binds the general generator to this wizard, so a test only has to name its settings.
std::string generate(const GoldenCase& c) { return generateProgram<Assistent51>(c); }

// A further program joins the suite through an entry in goldenCases(); nothing has to be added
// here.
TAVRIN_GOLDEN_SUITE(Golden, Assistent51, "golden", goldenCases());

// The vector jumps land on the 80C31's vector addresses.
TEST(Assemble, VectorJumpsAtTheirAddresses) {
  // All five interrupt sources are enabled, so each vector is occupied. These settings are not in
  // the golden list; only the addresses count here.
  const std::string text = generate({"vektoren", {"ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1",
                                                  "ICheck1(4)=1"}});
  // Maps each source line to the address it is assembled at. Looking up a line that is absent
  // yields 0, which is none of the expected addresses, so a missing jump fails as well.
  std::map<std::string, int> addressOf = zeilenadressen(text);
  // The vectors start at 03h and lie 8 bytes apart: source n, counted from 0, is at 3 + 8 * n, so
  // source 4, the serial one, is at 35 = 23h.
  EXPECT_EQ(addressOf["ajmp Externer Interrupt 0"], 0x03);
  EXPECT_EQ(addressOf["ajmp Timer 0 Interrupt"], 0x0B);
  EXPECT_EQ(addressOf["ajmp Externer Interrupt 1"], 0x13);
  EXPECT_EQ(addressOf["ajmp Timer 1 Interrupt"], 0x1B);
  EXPECT_EQ(addressOf["ajmp Serieller Interrupt"], 0x23);
}

}  // namespace
}  // namespace tavrin::wizards::test
