// Writes the nested-structure benchmark program: gen_structures [lines] [seed] > file.a51
#include <cstdio>
#include <cstdlib>

#include "gen_structures.h"

int main(int argc, char** argv) {
  int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
  uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
  tavrin::bench::StructureGenerator gen(seed);
  std::string text = gen.program(lines);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
