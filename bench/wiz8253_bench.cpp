// The AT89S8253 wizard: one user change of a fully set window (timebase on, every page
// in use) costs one regeneration with the timebase, the preview's one write and the
// colouring of its comments.
#include "wizard_bench_main.h"

#include "wizards/s8253/assistent8253.h"

namespace {

using namespace tavrin;

wizards::Assistent8253& vollerAssistent() {
  static wizards::Assistent8253& w = eingestellterAssistent<wizards::Assistent8253>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SCkALE=1", "SCheck3(0)=1", "UCheck1=1", "UOption1(1)=1",
       "UCheck3=1", "UCombo2=#1", "UCombo4=4800", "UAdresse(0)=42", "SPICheck1=1", "SPIOption2(0)=1", "T2Check1=1",
       "ICheck1(1)=1", "ICheck1(5)=1", "ICheck1(6)=1", "ICheck1(8)=1", "ICheck1(9)=1", "IPSlider(0)=1",
       "IPSlider(5)=2", "WOption1(2)=1", "WCkStart=1", "BCheckTakt=1", "BList=#0", "BList=#2", "BList=#4",
       "BList=#8"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent8253& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere8253();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
