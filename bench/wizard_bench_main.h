// The main program of the wizard benchmarks: an application with the main frame on
// the offscreen platform, scripted dialogs and a fixed clock for the program heads.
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

// A loaded wizard window of type W after the settings (each must succeed).
template <class W>
W& eingestellterAssistent(std::initializer_list<const char*> settings) {
  auto* a = new W();
  a->laden();
  for (const char* s : settings)
    if (!tavrin::wizards::einstellen(*a, s, nullptr)) std::abort();
  return *a;
}

// Clicks a check box on and off: each click runs its handler, which regenerates once.
inline void klickeHinUndHer(benchmark::State& state, tavrin::wizards::AssistentBasis& w, const char* box) {
  tavrin::platform::CheckBox* c = w.find<tavrin::platform::CheckBox>(box);
  int v = 0;
  for (auto _ : state) {
    c->setValue(v);
    v ^= 1;
  }
  state.counters["Zeichen"] = double(w.Text1->Text().size());
}

inline int wizardBenchMain(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  tavrin::platform::MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 15000, 11000);
  frame.show();
  tavrin::platform::DialogScript::install();
  tavrin::runtime::ScopedClock clock(tavrin::runtime::DateTime{2024, 5, 5, 14, 3, 7});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
