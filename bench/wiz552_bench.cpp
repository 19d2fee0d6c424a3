// The 80C552 wizard: one user change of a fully set window costs one regeneration of
// the whole program (all twelve pages, captions and signal pictures included).
#include "wizard_bench_main.h"

#include "wizards/c552/assistent552.h"

namespace {

using namespace tavrin;

wizards::Assistent552& vollerAssistent() {
  static wizards::Assistent552& w = eingestellterAssistent<wizards::Assistent552>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "T0Combo1=#2",
       "T0Text2=9C", "T0Check2=1", "T2Option1(1)=1", "CCSlider1=1000", "CCCheck2(0)=1", "CCCheck3(1)=1",
       "PWMText1=10", "PWMSlider1=100", "PWMSlider2=200", "ADSlider1=5", "ADCheck1=1", "ICCheck1(0)=1",
       "ICCheck1(1)=1", "ICText1=42", "ICheck1(1)=1", "ICheck1(4)=1", "ICheck1(5)=1", "ICheck1(6)=1",
       "ICheck1(10)=1", "ICheck1(14)=1", "ICheck1(15)=1", "WDCheck1(2)=1", "ICheck0=1"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent552& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere552();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
