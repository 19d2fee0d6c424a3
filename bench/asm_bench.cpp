// Assembler throughput: one whole run over the generated program, in source lines per second.
#include <benchmark/benchmark.h>

#include "asm_bench_source.h"
#include "assembler/assembler.h"
#include "bench_host.h"
#include "runtime/textfile.h"

namespace {

using tavrin::bench::BenchHost;

void run(benchmark::State& state, bool outputs) {
  BenchHost host;
  std::string source = tavrin::bench::asmBenchSource(static_cast<int>(state.range(0)));
  size_t lines = 0;
  for (char c : source) lines += c == '\n';
  tavrin::runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", source);
  tavrin::asm51::RunOptions options;
  options.binary = options.hex = options.listing = options.symbols = outputs;
  tavrin::asm51::Assembler assembler(host);
  for (auto _ : state) {
    std::string name = host.tempPath() + "Bench.a51";
    if (assembler.Kolbex(name, options) != tavrin::asm51::RunResult::Complete) state.SkipWithError("run failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines));
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_AssembleNoOutputs(benchmark::State& state) { run(state, false); }
void BM_AssembleAllOutputs(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_AssembleNoOutputs)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleAllOutputs)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
