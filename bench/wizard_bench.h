// What the wizard benchmarks share: a wizard window loaded and set as a user would,
// and a main with an offscreen application, a main frame, scripted dialogs and a
// fixed clock.
#pragma once
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <initializer_list>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "runtime/numtext.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/treiber.h"

namespace tavrin::bench {

// One loaded window of W for the whole run, with the settings applied.
template <class W>
W& eingestellterAssistent(std::initializer_list<const char*> settings) {
  auto* a = new W();
  a->laden();
  for (const char* s : settings)
    if (!wizards::einstellen(*a, s, nullptr)) std::abort();
  return *a;
}

// A check box of the window clicked on and off: each click regenerates once.
inline void aenderungMessen(benchmark::State& state, wizards::AssistentBasis& w, const char* box) {
  platform::CheckBox* c = w.find<platform::CheckBox>(box);
  int v = 0;
  for (auto _ : state) {
    c->setValue(v);
    v ^= 1;
  }
  state.counters["Zeichen"] = double(w.Text1->Text().size());
}

// The generator alone, without the preview's write (same text: no Change, no colouring).
inline void generatorMessen(benchmark::State& state, wizards::AssistentBasis& w) {
  for (auto _ : state) w.aktualisiere();
}

inline int wizardBenchMain(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 15000, 11000);
  frame.show();
  platform::DialogScript::install();
  runtime::ScopedClock clock(runtime::DateTime{2024, 5, 5, 14, 3, 7});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tavrin::bench
