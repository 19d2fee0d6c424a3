// The C517 wizard: one user change of a fully set window costs one regeneration of the
// whole program, the preview's one write and the colouring of its comments.
#include "wizard_bench_main.h"

#include "wizards/c517/assistent517.h"

namespace {

using namespace tavrin;

wizards::Assistent517& vollerAssistent() {
  static wizards::Assistent517& w = eingestellterAssistent<wizards::Assistent517>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SCheck3=1", "SCheck4=1", "UCheck1=1", "UOption1(3)=1",
       "UCheck3=1", "U1Check0=1", "U1Check2=1", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1",
       "ICheck1(1)=1", "ICheck1(3)=1", "ICheck1(7)=1", "ICheck1(9)=1", "ICheck1(15)=1", "ICheck1(16)=1",
       "ICheck1(20)=1", "IPSlider(2)=3", "IPSlider(4)=1",
       // compare unit
       "CTCheck1=1", "CTCombo1=#3", "CTText1=50", "CTText2=FB", "CCCombo1(0)=#2", "CCText1(1)=10", "CCCombo1(3)=#1",
       "CC4Combo1=#5", "CC4Combo2=#2", "CC4Slider=1", "CMCheck1(7)=1", "CMText1(0)=FF", "CMOption1(2)=1",
       "ICheck1(17)=1", "ICheck1(18)=1", "ICheck1(19)=1", "ICheck1(8)=1", "ICheck1(12)=1",
       // arithmetic unit
       "MDU1=1", "MDU2=1", "MDU3=1", "MDU4=1", "MDU5=1", "MDU6=1", "MDUText1=9", "MDUText2=17",
       // Timer 2, A/D converter, watchdog
       "T2Combo1=#1", "T2Combo2=#3", "T2Text2=38", "T2Check1=1", "ADCheck0=1", "ADCheck4=1", "WDCheck1=1",
       "WDCheck2=1", "WDCheck3(2)=1"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent517& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere517();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
