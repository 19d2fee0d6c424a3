// The s51 simulator for the wizard tests: a program assembled by our assembler as an
// Intel HEX text, run on one of the simulator's CPU types with a list of commands.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
// `typ` with the HEX text loaded. s51 takes HEX only from a file named *.hex. A run that
// never reaches its breakpoint is cut off rather than left to hang the suite.
inline std::string simuliere(const char* typ, const std::string& hex, const std::string& befehle) {
  const std::string dir = asm51::test::makeTempDir("tavrin-s51-");
  runtime::writeFileBytes(dir + "p.hex", hex);
  runtime::writeFileBytes(dir + "befehle", befehle + "quit\n");
  std::string output;
  if (FILE* f = popen(("timeout 60 s51 -t " + std::string(typ) + " '" + dir + "p.hex' < '" + dir + "befehle' 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, f)) output.append(buffer, n);
    pclose(f);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return output;
}

// The program's code as an Intel HEX text.
inline std::string hexDatei(const std::string& program) {
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  EXPECT_EQ(host.run(a, program), asm51::RunResult::Complete);
  return intelHex(a);
}

// Runs the program from reset on the 8052 type with the commands `vorher` first; returns
// the internal RAM ("i") and SFR ("s") bytes by address after 3000 steps.
inline std::map<char, std::map<int, int>> speicherNach(const std::string& program, const std::string& vorher) {
  const std::string ausgabe = simuliere(
      "8052", hexDatei(program), vorher + "step 3000\nexpression 0x7777\ndi 0 0xff\nexpression 0x5555\nds 0x80 0xff\n");
  std::map<char, std::map<int, int>> speicher;
  // Dump rows: "0x20 aa aa aa aa aa aa aa aa ........", after a marker that names the memory.
  const std::regex zeile("^0x([0-9a-f]+)((?: [0-9a-f]{2})+) ");
  char art = 0;
  std::istringstream in(ausgabe);
  for (std::string l; std::getline(in, l);) {
    if (l.find("30583") != std::string::npos) art = 'i';  // 0x7777
    if (l.find("21845") != std::string::npos) art = 's';  // 0x5555
    std::smatch m;
    if (!art || !std::regex_search(l, m, zeile)) continue;
    int adresse = std::stoi(m[1].str(), nullptr, 16);
    std::istringstream bytes(m[2].str());
    for (std::string b; bytes >> b;) speicher[art][adresse++] = std::stoi(b, nullptr, 16);
  }
  return speicher;
}

}  // namespace tavrin::wizards::test
