// The s51 simulator for the wizard tests: a program assembled by our assembler as an
// Intel HEX text, run on one of the simulator's CPU types with a list of commands.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../assembler/test_host.h"
#include "runtime/textfile.h"

namespace tavrin::wizards::test {

inline bool simulatorDa() { return std::system("s51 -v > /dev/null 2>&1") == 0; }

// Intel HEX of the assembled code, one record per line of code.
inline std::string intelHex(const asm51::Assembler& a) {
  auto hex2 = [](int v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", unsigned(v & 0xFF));
    return std::string(b);
  };
  std::string out;
  for (const std::string& code : a.Codezeile) {
    int address = -1;
    const std::vector<int> bytes = asm51::test::codeBytes(code, &address);
    if (address < 0 || bytes.empty()) continue;
    int sum = int(bytes.size()) + (address >> 8) + (address & 0xFF);
    out += ":" + hex2(int(bytes.size())) + hex2(address >> 8) + hex2(address) + "00";
    for (int b : bytes) {
      out += hex2(b);
      sum += b;
    }
    out += hex2(-sum) + "\n";
  }
  return out + ":00000001FF\n";
}

// What s51 prints for `befehle` (one command a line; "quit" is added) on the CPU
// `typ` with the HEX text loaded. s51 takes HEX only from a file named *.hex.
inline std::string simuliere(const char* typ, const std::string& hex, const std::string& befehle) {
  const std::string dir = asm51::test::makeTempDir("tavrin-s51-");
  runtime::writeFileBytes(dir + "p.hex", hex);
  runtime::writeFileBytes(dir + "befehle", befehle + "quit\n");
  std::string output;
  if (FILE* f = popen(("s51 -t " + std::string(typ) + " '" + dir + "p.hex' < '" + dir + "befehle' 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, f)) output.append(buffer, n);
    pclose(f);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return output;
}

}  // namespace tavrin::wizards::test
