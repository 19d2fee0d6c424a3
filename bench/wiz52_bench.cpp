// The 80C52/80C32 wizard: one user change of a fully set window costs one regeneration
// of the whole program, the preview's one write and the colouring of its comments.
#include "wizard_bench_main.h"

#include "wizards/c52/assistent52.h"

namespace {

using namespace tavrin;

wizards::Assistent52& vollerAssistent() {
  static wizards::Assistent52& w = eingestellterAssistent<wizards::Assistent52>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo1=#1",
       "UCombo3=9600", "UCombo4=1200", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1", "ICheck1(1)=1",
       "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1", "T2Check1=1", "ICheck0=1"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent52& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere32();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
