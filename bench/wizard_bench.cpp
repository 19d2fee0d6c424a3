// The code wizards, one row a wizard: one user change of a fully set window costs one
// regeneration of the whole program, the preview's one write and the colouring of its
// comments ("EineAenderung"); the generator alone ("NurGenerator"); and the change on a
// shown window up to the preview's layout and painting, on the start program and on
// the fully set one ("Anzeige").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "runtime/numtext.h"
#include "wizards/c320/assistent320.h"
#include "wizards/c51/assistent51.h"
#include "wizards/c515/assistent515.h"
#include "wizards/c517/assistent517.h"
#include "wizards/c52/assistent52.h"
#include "wizards/c552/assistent552.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/laufflag.h"
#include "wizards/framework/treiber.h"
#include "wizards/lp4052/assistent4052.h"
#include "wizards/s53/assistent89s53.h"
#include "wizards/s8253/assistent8253.h"

namespace {

using namespace tavrin;
using wizards::AssistentBasis;

struct Zeile {
  const char* name;
  AssistentBasis* (*neu)();
  const char* klick;  // the check box clicked on and off; each click regenerates once
  std::vector<const char*> voll;  // a fully set window
};

template <class W>
AssistentBasis* neu() {
  return new W();
}

const std::vector<Zeile> zeilen = {
    {"C51", neu<wizards::Assistent51>, "T0Check2",
     {"UCheck1=1", "UOption1(1)=1", "UCheck3=1", "UCombo1=9600", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1",
      "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck0=1", "SCheck1=1",
      "SCheck2=1"}},
    {"C52", neu<wizards::Assistent52>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo1=#1",
      "UCombo3=9600", "UCombo4=1200", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1", "ICheck1(1)=1",
      "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1", "T2Check1=1", "ICheck0=1"}},
    {"S53", neu<wizards::Assistent89S53>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SOption1(1)=1", "SCheck3(0)=1", "SCheck3(1)=1", "WCheck1=1",
      "WCheck2(0)=1", "WCheck2(2)=1", "UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo1=#1", "UCombo3=9600",
      "UCombo4=1200", "SPICheck1=1", "SPICheck2=1", "SPIOption2(0)=1", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1",
      "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1", "T2Check1=1",
      "ICheck0=1"}},
    // The timebase on and every page in use.
    {"S8253", neu<wizards::Assistent8253>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SCkALE=1", "SCheck3(0)=1", "UCheck1=1", "UOption1(1)=1",
      "UCheck3=1", "UCombo2=#1", "UCombo4=4800", "UAdresse(0)=42", "SPICheck1=1", "SPIOption2(0)=1", "T2Check1=1",
      "ICheck1(1)=1", "ICheck1(5)=1", "ICheck1(6)=1", "ICheck1(8)=1", "ICheck1(9)=1", "IPSlider(0)=1",
      "IPSlider(5)=2", "WOption1(2)=1", "WCkStart=1", "BCheckTakt=1", "BList=#0", "BList=#2", "BList=#4",
      "BList=#8"}},
    {"C320", neu<wizards::Assistent320>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "S2Check1(1)=1", "S2Combo1=#3", "WCheck1=1", "WCheck2(0)=1",
      "UCheck1=1", "UOption1(3)=1", "UCheck3=1", "UCombo2=#1", "UCombo4=1200", "UCheck5=1", "U1Check1=1",
      "U1Option1(1)=1", "MCText2(0)=C0", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1",
      "ICheck1(1)=1", "ICheck1(2)=1", "ICheck1(3)=1", "ICheck1(4)=1", "ICheck1(5)=1", "ICheck1(6)=1",
      "ICheck1(7)=1", "ICheck1(8)=1", "ICheck1(9)=1", "ICheck1(10)=1", "ICheck1(11)=1", "ICheck3=1",
      "T2Check1=1", "ICheck0=1"}},
    {"C517", neu<wizards::Assistent517>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SCheck3=1", "SCheck4=1", "UCheck1=1", "UOption1(3)=1",
      "UCheck3=1", "U1Check0=1", "U1Check2=1", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "ICheck1(0)=1",
      "ICheck1(1)=1", "ICheck1(3)=1", "ICheck1(7)=1", "ICheck1(9)=1", "ICheck1(15)=1", "ICheck1(16)=1",
      "ICheck1(20)=1", "IPSlider(2)=3", "IPSlider(4)=1",
      // compare unit
      "CTCheck1=1", "CTCombo1=#3", "CTText1=50", "CTText2=FB", "CCCombo1(0)=#2", "CCText1(1)=10", "CCCombo1(3)=#1",
      "CC4Combo1=#5", "CC4Combo2=#2", "CC4Slider=1", "CMCheck1(7)=1", "CMText1(0)=FF", "CMOption1(2)=1",
      "ICheck1(17)=1", "ICheck1(18)=1", "ICheck1(19)=1", "ICheck1(8)=1", "ICheck1(12)=1",
      // arithmetic unit
      "MDU1=1", "MDU2=1", "MDU3=1", "MDU4=1", "MDU5=1", "MDU6=1", "MDUText1=9", "MDUText2=17",
      // Timer 2, A/D converter, watchdog
      "T2Combo1=#1", "T2Combo2=#3", "T2Text2=38", "T2Check1=1", "ADCheck0=1", "ADCheck4=1", "WDCheck1=1",
      "WDCheck2=1", "WDCheck3(2)=1"}},
    {"C515", neu<wizards::Assistent515>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SCheck3=1", "SCheck0=1", "UCheck1=1", "UOption1(3)=1",
      "UCheck3=1", "T0Combo1=#2", "T0Text2=9C", "T0Check2=1", "T2Combo1=#2", "T2Text5=FF", "T2Check1=1",
      "CCCombo1(1)=#2", "CCText1(2)=12", "ADCheck0=1", "ADCheck1=1", "ADList1=#3", "WDCheck2=1", "WDCheck1(0)=1",
      "WDCheck1(2)=1", "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(3)=1", "ICheck1(7)=1", "ICheck1(8)=1",
      "ICheck1(9)=1", "ICheck1(15)=1", "ICheck1(16)=1", "IPSlider(2)=3", "IPSlider(4)=1"}},
    // All twelve pages, captions and signal pictures included.
    {"C552", neu<wizards::Assistent552>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1", "T0Combo1=#2",
      "T0Text2=9C", "T0Check2=1", "T2Option1(1)=1", "CCSlider1=1000", "CCCheck2(0)=1", "CCCheck3(1)=1",
      "PWMText1=10", "PWMSlider1=100", "PWMSlider2=200", "ADSlider1=5", "ADCheck1=1", "ICCheck1(0)=1",
      "ICCheck1(1)=1", "ICText1=42", "ICheck1(1)=1", "ICheck1(4)=1", "ICheck1(5)=1", "ICheck1(6)=1",
      "ICheck1(10)=1", "ICheck1(14)=1", "ICheck1(15)=1", "WDCheck1(2)=1", "ICheck0=1"}},
    // Serial port, SPI, timers, ports, comparator, every interrupt, the timebase with four rates.
    {"LP4052", neu<wizards::Assistent4052>, "UCheck3",
     {"SText5=Alles", "SCheck2=1", "SCheck1=1", "SOption(1)=1", "UCheck1=1", "UOption1(1)=1", "UCheck3=1",
      "UAdresse(0)=42", "SPICheck1=1", "SPIOption2(0)=1", "T0Combo1=#1", "T0Text(0)=30", "T0Check2=1",
      "PortText(0)=0F", "PortText(3)=01", "CaktivCheck=1", "ICheck1(0)=1", "ICheck1(1)=1", "ICheck1(3)=1",
      "ICheck1(5)=1", "ICheck1(8)=1", "ICheck1(9)=1", "IPSlider(0)=1", "IPSlider(5)=2", "WOption1(2)=1",
      "WCheck1=1", "BCheckTakt=1", "BList=#0", "BList=#2", "BList=#5", "BList=#8"}},
};

// A loaded window of the row's wizard, fully set or with its start values (each
// setting must succeed).
AssistentBasis& fenster(const Zeile& z, bool voll) {
  AssistentBasis* w = z.neu();
  w->laden();
  if (voll)
    for (const char* s : z.voll)
      if (!wizards::einstellen(*w, s, nullptr)) std::abort();
  return *w;
}

// The fully set window of the row, made once.
AssistentBasis& vollesFenster(const Zeile& z) {
  static std::map<std::string, AssistentBasis*> fenster_;
  AssistentBasis*& w = fenster_[z.name];
  if (!w) w = &fenster(z, true);
  return *w;
}

// The program runs so far; a wizard with a running flag counts its own.
long laeufe(const AssistentBasis& w) {
  const auto* mitFlag = dynamic_cast<const wizards::LaufflagAssistent*>(&w);
  return mitFlag ? mitFlag->laeufe() : w.erzeugungen();
}

// Clicks the row's check box on and off, optionally with the events that lay out and
// paint the preview; each click must regenerate once.
void klicke(benchmark::State& state, AssistentBasis& w, const char* box, bool anzeige) {
  platform::CheckBox* c = w.find<platform::CheckBox>(box);
  int v = c->value();
  const long vorher = laeufe(w);
  for (auto _ : state) {
    v ^= 1;
    c->setValue(v);
    if (anzeige) QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w.Text1->TextLength());
  }
  if (laeufe(w) - vorher != static_cast<long>(state.iterations())) state.SkipWithError("not one run per change");
  state.counters["Zeichen"] = double(w.Text1->Text().size());
}

void eineAenderung(benchmark::State& state, const Zeile& z) { klicke(state, vollesFenster(z), z.klick, false); }

// Without the preview's write (same text: no Change, no colouring).
void nurGenerator(benchmark::State& state, const Zeile& z) {
  AssistentBasis& w = vollesFenster(z);
  for (auto _ : state) w.aktualisiere();
}

void anzeige(benchmark::State& state, const Zeile& z, bool voll) {
  AssistentBasis& w = fenster(z, voll);
  w.show();
  klicke(state, w, z.klick, true);
  w.unload();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 15000, 11000);
  frame.show();
  platform::DialogScript::install();
  // No box may wait for a user here.
  wizards::setDialogantworten({[](const QString&, int, const QString&) { return int(platform::MsgYes); },
                               [](const QString&, const QString&, const QString&) { return std::optional<QString>(); }});
  runtime::ScopedClock clock(runtime::DateTime{2024, 5, 5, 14, 3, 7});
  for (const Zeile& z : zeilen) {
    const std::string n = z.name;
    benchmark::RegisterBenchmark(("EineAenderung/" + n).c_str(), eineAenderung, z)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NurGenerator/" + n).c_str(), nurGenerator, z)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Anzeige/" + n + "/Start").c_str(), anzeige, z, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Anzeige/" + n + "/Voll").c_str(), anzeige, z, true)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
