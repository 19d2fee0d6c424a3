// Assembler throughput: one whole run over the generated program, in source lines per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "asm_bench_source.h"
#include "assembler/assembler.h"
#include "runtime/textfile.h"

namespace {

class BenchHost : public tavrin::asm51::Host {
 public:
  BenchHost() {
    std::string pattern = (std::filesystem::temp_directory_path() / "asm_bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    dir_ = mkdtemp(buf.data()) ? std::string(buf.data()) + "/" : std::string("/tmp/");
  }
  ~BenchHost() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void messageBox(const std::string&, const std::string&) override {}
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return dir_; }
  std::string sourceDirectory() const override { return dir_; }

 private:
  std::string dir_;
};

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
