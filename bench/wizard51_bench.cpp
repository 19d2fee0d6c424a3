// One control change of the 80C51 wizard to the rewritten, coloured preview: the
// click, its handler, the generator, the comment colouring and the preview's layout and
// painting when the events run, on the default program
// and on a long one (serial port, both timers, every interrupt source).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "wizards/c51/assistent51.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/treiber.h"

namespace {

using namespace tavrin;

struct Umgebung {
  Umgebung() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "wizard51_bench";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    frame = new platform::MdiFrame("frmMDI");
    frame->setBounds(0, 0, 15000, 11000);
    frame->show();
    // No box may wait for a user here.
    wizards::setDialogantworten({[](const QString&, int, const QString&) { return int(platform::MsgYes); },
                                 [](const QString&, const QString&, const QString&) { return std::optional<QString>(); }});
  }
  QApplication* app;
  platform::MdiFrame* frame;
};

wizards::Assistent51& assistent(bool lang) {
  static Umgebung umgebung;
  auto* w = new wizards::Assistent51();
  w->laden();
  w->show();
  if (lang) {
    for (const char* s : {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo1=9600", "T0Combo1=#2", "T0Text2=9C",
                          "T0Check2=1", "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(2)=1",
                          "ICheck1(3)=1", "ICheck1(4)=1", "ICheck0=1", "SCheck1=1", "SCheck2=1"})
      wizards::einstellen(*w, s, nullptr);
  }
  return *w;
}

// Toggling "Run Timer 0": each iteration changes the program by one line.
void regeneration(benchmark::State& state, bool lang) {
  wizards::Assistent51& w = assistent(lang);
  platform::CheckBox* run = w.find<platform::CheckBox>("T0Check2");
  int v = run->value();
  const long before = w.erzeugungen();
  for (auto _ : state) {
    v ^= 1;
    run->setValue(v);
    // The preview's batched layout and painting happen when events run.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w.Text1->TextLength());
  }
  if (w.erzeugungen() - before != static_cast<long>(state.iterations())) state.SkipWithError("not one run per change");
  state.counters["Zeichen"] = w.Text1->TextLength();
  w.unload();
}

void BM_RegenerationDefault(benchmark::State& state) { regeneration(state, false); }
void BM_RegenerationLong(benchmark::State& state) { regeneration(state, true); }
BENCHMARK(BM_RegenerationDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenerationLong)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
