// Assembles a 10,000-line program made mostly of nested structured statements.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "assembler/assembler.h"
#include "bench_host.h"
#include "gen_structures.h"
#include "runtime/textfile.h"

namespace {

using tavrin::bench::BenchHost;

// Writes one generated source to a temp file, then times repeated assemblies by a single assembler
// object. What that object holds after the last pass supplies the diagnostics and code size
// counters.
void BM_NestedStructures(benchmark::State& state) {
  BenchHost host;
  tavrin::bench::StructureGenerator gen(1);
  std::string source = gen.program(static_cast<int>(state.range(0)));
  tavrin::runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", source);
  tavrin::asm51::RunOptions options;
  options.listing = options.hex = options.binary = options.symbols = false;
  tavrin::asm51::Assembler assembler(host);
  size_t diagnostics = 0;
  for (auto _ : state) {
    std::string name = host.tempPath() + "Strukturen.a51";
    assembler.Kolbex(name, options);
    // Restarting at zero makes the counter report the last pass, not a sum over passes; the row
    // scan below is part of the timed work.
    diagnostics = 0;
    for (const auto& row : assembler.Zeilentabelle)
      if (!row[1].empty()) ++diagnostics;
  }
  if (!host.failure.empty()) state.SkipWithError(host.failure.c_str());
  state.counters["lines"] = static_cast<double>(state.range(0));
  // The line count is multiplied by the iterations before dividing by measured time: 10000 lines,
  // 5 passes and 0.5 s give 100000 lines/s.
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["diagnostics"] = static_cast<double>(diagnostics);
  state.counters["code bytes"] = static_cast<double>(assembler.Programmzaehler);
}
BENCHMARK(BM_NestedStructures)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
