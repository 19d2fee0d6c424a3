// Disassembling a full 64 KiB image: decode and format (the sweep), then the label pass.
#include <benchmark/benchmark.h>

#include <random>

#include "disassembler/listing.h"
#include "disassembler/run.h"

namespace {

using namespace tavrin::disasm;

std::string image64k() {
  std::mt19937 rng(8051);
  std::string bytes(65536, '\0');
  for (char& c : bytes) c = char(rng());
  return bytes;
}

NameResolver names() {
  return NameResolver({{"P0", "80"}, {"SP", "81"}, {"DPL", "82"}, {"DPH", "83"}, {"TCON", "88"},
                       {"TMOD", "89"}, {"P1", "90"}, {"SCON", "98"}, {"SBUF", "99"}, {"P2", "A0"},
                       {"IE", "A8"}, {"P3", "B0"}, {"IP", "B8"}, {"PSW", "D0"}, {"ACC", "E0"},
                       {"B", "F0"}},
                      {{"TR0", "8C"}, {"RI", "98"}, {"TI", "99"}, {"EA", "AF"}, {"CY", "D7"}});
}

// The header and the sweep: the listing the label pass starts from.
Listing swept(const DisasDaten& data, const NameResolver& n) {
  Listing l;
  writeHeader(l, "/bench/image.bin", "8032");
  sweep(data, n, l);
  return l;
}

void BM_Sweep(benchmark::State& state) {
  DisasDaten data;
  readBinary(image64k(), data);
  const NameResolver n = names();
  for (auto _ : state) {
    Listing l = swept(data, n);
    benchmark::DoNotOptimize(l.columns.text().data());
  }
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMillisecond);

void BM_SweepAndLabels(benchmark::State& state) {
  DisasDaten data;
  readBinary(image64k(), data);
  const NameResolver n = names();
  for (auto _ : state) {
    Lines out = labelPass(swept(data, n));
    benchmark::DoNotOptimize(out.text().data());
  }
}
BENCHMARK(BM_SweepAndLabels)->Unit(benchmark::kMillisecond);

void BM_Labels(benchmark::State& state) {
  DisasDaten data;
  readBinary(image64k(), data);
  const Listing l = swept(data, names());
  for (auto _ : state) {
    Lines out = labelPass(l);
    benchmark::DoNotOptimize(out.text().data());
  }
}
BENCHMARK(BM_Labels)->Unit(benchmark::kMillisecond);

// From file bytes to the document text, with labels.
void BM_WholeText(benchmark::State& state) {
  const std::string bytes = image64k();
  const NameResolver n = names();
  for (auto _ : state) {
    DisasDaten data;
    readBinary(bytes, data);
    std::string text = disassemblyText(data, n, "/bench/image.bin", "8032", true);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WholeText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
