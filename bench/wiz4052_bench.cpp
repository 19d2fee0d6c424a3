// The AT89LP4052 wizard: one user change of a fully set window (serial port, SPI,
// timers, ports, comparator, every interrupt, the timebase with four rates) costs one regeneration, the preview's one
// write and the colouring of its comments.
#include "wizard_bench_main.h"

#include "wizards/lp4052/assistent4052.h"

namespace {

using namespace tavrin;

wizards::Assistent4052& vollerAssistent() {
  static wizards::Assistent4052& w = eingestellterAssistent<wizards::Assistent4052>(
      {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SOption(1)=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1",
       "UAdresse(0)=42", "SPICheck1=1", "SPIOption2(0)=1", "T0Combo1=#1", "T0Text(0)=30", "T0Check2=1",
       "PortText(0)=0F", "PortText(3)=01", "CaktivCheck=1", "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(3)=1",
       "ICheck1(5)=1", "ICheck1(8)=1", "ICheck1(9)=1", "IPSlider(0)=1", "IPSlider(5)=2", "WOption1(2)=1",
       "WCheck1=1", "BCheckTakt=1", "BList=#0", "BList=#2", "BList=#5", "BList=#8"});
  return w;
}

// A click on "Datenempfang freigeben": the handler regenerates once.
void BM_EineAenderung(benchmark::State& state) { klickeHinUndHer(state, vollerAssistent(), "UCheck3"); }
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent4052& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere4052();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
