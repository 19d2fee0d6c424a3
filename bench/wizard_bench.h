// What the wizard benchmarks share: a window set up once by a user's settings, the two
// measurements (one user change to the rewritten preview, the generator alone) and the
// benchmark's main with an offscreen application, scripted dialogs and a fixed clock.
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

namespace tavrin::wizards::bench {

template <class W>
W& eingestellterAssistent(std::initializer_list<const char*> settings) {
  static W* w = [settings] {
    auto* a = new W();
    a->laden();
    for (const char* s : settings)
      if (!einstellen(*a, s, nullptr)) std::abort();
    return a;
  }();
  return *w;
}

// Clicks on the check box `name`, ticking and unticking it: each click regenerates once.
inline void eineAenderung(benchmark::State& state, AssistentBasis& w, const char* name) {
  platform::CheckBox* box = w.find<platform::CheckBox>(name);
  int v = 0;
  for (auto _ : state) {
    box->setValue(v);
    v ^= 1;
  }
  state.counters["Zeichen"] = double(w.Text1->Text().size());
}

// The generator alone, without the preview's write (same text: no Change, no colouring).
inline void nurGenerator(benchmark::State& state, AssistentBasis& w) {
  for (auto _ : state) w.aktualisiere();
}

inline int benchMain(int argc, char** argv) {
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

}  // namespace tavrin::wizards::bench
