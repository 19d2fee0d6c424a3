// The 80C320 wizard: one user change of a fully set window costs one regeneration of
// the whole program, the preview's one write and the colouring of its comments.
#include "wizard_bench_main.h"
#include "wizards/c320/assistent320.h"

namespace {

using namespace tavrin;

wizards::Assistent320& vollerAssistent() {
  static wizards::Assistent320& w = eingestellterAssistent<wizards::Assistent320>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "S2Check1(1)=1", "S2Combo1=#3", "WCheck1=1", "WCheck2(0)=1",
       "UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo2=#1", "UCombo4=1200", "UCheck5=1", "U1Check1=1",
       "U1Option1(1)=1", "MCText2(0)=C0", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1",
       "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1", "ICheck1(6)=1",
       "ICheck1(7)=1", "ICheck1(8)=1", "ICheck1(9)=1", "ICheck1(10)=1", "ICheck1(11)=1", "ICheck3=1",
       "T2Check1=1", "ICheck0=1"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent320& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere320();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
