// The main program of the wizard benchmarks: an application with the main frame on
// the offscreen platform, scripted dialogs and a fixed clock for the program heads.
#pragma once
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/dialogs.h"
#include "platform/window.h"
#include "runtime/numtext.h"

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
