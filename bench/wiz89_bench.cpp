// The AT89S53/AT89S8252 wizard: one user change of a fully set window costs one
// regeneration of the whole program, the preview's one write and the colouring of its
// comments.
#include "wizard_bench_main.h"

#include <cstdlib>

#include "platform/controls.h"
#include "wizards/framework/treiber.h"
#include "wizards/s53/assistent89s53.h"

namespace {

using namespace tavrin;

wizards::Assistent89S53& vollerAssistent() {
  static wizards::Assistent89S53* w = [] {
    auto* a = new wizards::Assistent89S53();
    a->laden();
    for (const char* s : {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SOption1(1)=1", "SCheck3(0)=1", "SCheck3(1)=1",
                          "WCheck1=1", "WCheck2(0)=1", "WCheck2(2)=1", "UCheck1=1", "UOption1(3)=1", "UCheck3=1",
                          "UCombo1=#1", "UCombo3=9600", "UCombo4=1200", "SPICheck1=1", "SPICheck2=1",
                          "SPIOption2(0)=1", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1",
                          "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1",
                          "T2Check1=1", "ICheck0=1"})
      if (!wizards::einstellen(*a, s, nullptr)) std::abort();
    return a;
  }();
  return *w;
}

// A click on "Datenempfang freigeben" (ticked and unticked in turn): one regeneration.
void BM_EineAenderung(benchmark::State& state) {
  wizards::Assistent89S53& w = vollerAssistent();
  platform::CheckBox* box = w.find<platform::CheckBox>("UCheck3");
  int v = 0;
  for (auto _ : state) {
    box->setValue(v);
    v ^= 1;
  }
  state.counters["Zeichen"] = double(w.Text1->Text().size());
}
BENCHMARK(BM_EineAenderung)->Unit(benchmark::kMicrosecond);

// The generator alone, without the preview's write (same text: no Change, no colouring).
void BM_NurGenerator(benchmark::State& state) {
  wizards::Assistent89S53& w = vollerAssistent();
  for (auto _ : state) w.Aktualisiere89();
}
BENCHMARK(BM_NurGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return wizardBenchMain(argc, argv); }
