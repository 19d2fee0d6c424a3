// The C515 wizard: one user change of a fully set window costs one regeneration of the
// whole program, the preview's one write and the colouring of its comments.
#include "wizard_bench_main.h"

#include "wizards/c515/assistent515.h"

namespace {

using namespace tavrin;

wizards::Assistent515& vollerAssistent() {
  static wizards::Assistent515& w = eingestellterAssistent<wizards::Assistent515>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SCheck3=1", "SCheck0=1", "UCheck1=1", "UOption1(3)=1",
       "UCheck3=1", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "T2Combo1=#2", "T2Text5=FF", "T2Check1=1",
       "CCCombo1(1)=#2", "CCText1(2)=12", "ADCheck0=1", "ADCheck1=1", "ADList1=#3", "WDCheck2=1", "WDCheck1(0)=1",
       "WDCheck1(2)=1", "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(3)=1", "ICheck1(7)=1", "ICheck1(8)=1",
       "ICheck1(9)=1", "ICheck1(15)=1", "ICheck1(16)=1", "IPSlider(2)=3", "IPSlider(4)=1"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent515& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere515();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
