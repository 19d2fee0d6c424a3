// gen_asm_bench FILE [LINES]: writes the benchmark's assembler program to FILE.
#include <cstdlib>
#include <iostream>

#include "asm_bench_source.h"
#include "runtime/textfile.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: gen_asm_bench FILE [LINES]\n";
    return 2;
  }
  int lines = argc > 2 ? std::atoi(argv[2]) : 30000;
  return tavrin::runtime::writeFileBytes(argv[1], tavrin::bench::asmBenchSource(lines)) ? 0 : 1;
}
