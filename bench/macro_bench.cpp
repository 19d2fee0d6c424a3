// Macro substitution: many one-line "#DEF"s over a long program, in source lines per
// second. The definitions stand in an include file (a file holds at most 32767 lines).
#include <benchmark/benchmark.h>

#include <string>

#include "assembler/assembler.h"
#include "bench_host.h"
#include "runtime/textfile.h"

namespace {

using tavrin::bench::BenchHost;

// `macros` definitions "#DEF Mi {mov a, #i}", and a program of `lines` lines that
// uses every seventh macro on every other line, with an operand macro between.
void BM_ManyMacros(benchmark::State& state) {
  const int macros = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  BenchHost host;
  std::string defs, source = "#INCLUDE defs.a51\r\n";
  for (int i = 1; i <= macros; ++i)
    defs += "#DEF M" + std::to_string(i) + " {mov a, #" + std::to_string(i % 256) + "}\r\n";
  defs += "#DEF WERT {#42}\r\n";
  for (int j = 0; j < lines; ++j)
    source += j % 2 ? "\tmov r0, WERT ; Kommentar\r\n" : "\tM" + std::to_string(j * 7 % macros + 1) + "\r\n";
  tavrin::runtime::writeFileBytes(host.tempPath() + "defs.a51", defs);
  tavrin::runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", source);
  tavrin::asm51::RunOptions options;
  options.binary = options.hex = options.listing = options.symbols = false;
  tavrin::asm51::Assembler assembler(host);
  for (auto _ : state) {
    std::string name = host.tempPath() + "Bench.a51";
    if (assembler.Kolbex(name, options) != tavrin::asm51::RunResult::Complete) state.SkipWithError(host.failure.c_str());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * (macros + lines));
}

}  // namespace

BENCHMARK(BM_ManyMacros)->Args({20000, 20000})->Args({2000, 30000})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
