// A large assembler program for the benchmarks: instructions of every kind,
// labels, comments and forward jumps, so that pass 2 has work.
#pragma once
#include <string>

namespace tavrin::bench {

// About `lines` source lines; the code stays below 64 KiB.
inline std::string asmBenchSource(int lines = 30000) {
  std::string s = "; Benchmark-Programm\r\n\tcpu 8052\r\n\tljmp Start\r\n\torg 100h\r\nStart:\r\n";
  int n = 5;
  for (int i = 0; n < lines; ++i) {
    std::string k = std::to_string(i);
    std::string next = "L" + std::to_string(i + 1);
    s += "L" + k + ":\r\n";
    s += "\tmov a,#" + std::to_string(i % 256) + "\t; Zeile " + k + "\r\n";
    s += "\tmov r0,#LOW(" + std::to_string(i) + ")\r\n";
    s += "\tadd a,r1\r\n";
    s += "\tmov 30h,40h\r\n";
    s += "\tjb p1.0," + next + "\r\n";
    s += "\tcjne a,#'x'," + next + "\r\n";
    s += "\tsetb TR0 : clr c\r\n";
    s += "\tdjnz r7,L" + k + "\r\n";
    s += i % 4 == 0 ? "\tljmp " + next + "\r\n" : "\tsjmp " + next + "\r\n";
    s += "\r\n";
    n += 11;
    if (n >= lines) s += next + ":\r\n";
  }
  return s;
}

}  // namespace tavrin::bench
