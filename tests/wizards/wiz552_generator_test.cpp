// Whole programs of the 80C552 wizard: golden texts for the default program, the
// serial port and timers, the interrupt pages, Timer 2 with capture and compare, PWM,
// A/D converter and I²C bus with the service routine of c552iic.dat; every one
// assembles without a diagnostic against 80C552.cpu. TAVRIN_REWRITE_GOLDEN=1 rewrites
// the golden files (review the diff in the commit).
#include <vector>

#include "golden_programs.h"
#include "wizards/c552/assistent552.h"

namespace tavrin::wizards::test {
namespace {

// The service routine comes from the source tree's data folder.
const bool datenVerzeichnis = [] {
  Assistent552::iicVerzeichnis() = std::string(TAVRIN_SOURCE_DIR) + "/data";
  return true;
}();

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"grundprogramm", {}},
      {"system", {"SText2=30", "SCheck1=1", "SText3=20", "SText4=7F", "SCombo1=#2", "SText5=Test", "SCheck2=1"}},
      {"seriell_timer", {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "T0Combo1=#1", "T0Check1=1", "T0Check2=1"}},
      {"timer1_modus2", {"T1Check0=1", "T1Combo1=#2", "T1Text2=F0", "T1Check2=1"}},
      {"interrupts",
       {"ICheck1(0)=1", "ICheck2(0)=1", "ICheck1(2)=1", "IOption2(1)=1", "ICheck1(1)=1", "ICheck1(3)=1",
        "ICheck2(4)=1", "ICheck1(5)=1", "ICheck1(6)=1", "ICheck2(8)=1", "ICheck1(10)=1", "ICheck1(13)=1",
        "ICheck1(14)=1", "ICheck1(15)=1", "ICheck2(14)=1", "ICheck0=1", "WDCheck1(0)=1", "WDCheck1(2)=1",
        "WDText1=80"}},
      {"timer2_nur_8bit", {"ICheck1(15)=1"}},
      {"timer2_nur_prioritaet", {"ICheck2(14)=1", "ICheck0=1"}},
      {"nur_ea", {"ICheck0=1"}},
      {"timer2_capture", {"T2Option1(2)=1", "T2Check1=1", "CCCheck1(0)=1", "CCCheck1(3)=1"}},
      {"compare",
       {"T2Option1(1)=1", "T2Combo1=#3", "T2Check1=1", "CCSlider1=256", "CCCheck2(0)=1", "CCCheck2(2)=1",
        "CCCheck3(0)=1", "CCText1(1)=3C"}},
      {"pwm", {"PWMText1=1E", "PWMSlider1=128", "PWMSlider2=255"}},
      {"ad_wandler", {"ADSlider1=3", "ADCheck1=1"}},
      {"ad_wandler_flanke", {"ADSlider1=7", "ADOption1(1)=1", "ADCheck1=1", "ICheck1(10)=1"}},
      {"iic",
       {"SText1=25.6", "ICCheck1(0)=1", "ICCheck1(2)=1", "ICCheck1(1)=1", "ICText1=7F", "ICCheck1(3)=1",
        "ICheck1(5)=1", "ICheck3=1", "ICheck1(1)=1"}},
      {"iic_timer1", {"ICCheck1(0)=1", "ICSlider1=7", "T1Check0=1", "T1Combo1=#2", "T1Text2=FF", "T1Check2=1"}},
  };
  return cases;
}

TAVRIN_GOLDEN_SUITE(Golden552, Assistent552, "golden552", goldenCases());

}  // namespace
}  // namespace tavrin::wizards::test
