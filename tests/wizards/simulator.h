// Generated programs run in the s51 simulator: the assembled code as Intel HEX, and the
// internal RAM and SFR bytes after a run from reset (8052 type).
#pragma once
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "golden_programs.h"

namespace tavrin::wizards::test {

// The program's code as an Intel HEX text.
inline std::string hexDatei(const std::string& program) {
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  EXPECT_EQ(host.run(a, program), asm51::RunResult::Complete);
  std::ostringstream out;
  for (size_t i = 0; i < a.Codezeile.size(); ++i) {
    int adresse = -1;
    const std::vector<int> bytes = asm51::test::codeBytes(a.Codezeile[i], &adresse);
    if (adresse < 0 || bytes.empty()) continue;
    int summe = int(bytes.size()) + (adresse >> 8) + (adresse & 0xFF);
    char kopf[16];
    std::snprintf(kopf, sizeof kopf, ":%02X%04X00", unsigned(bytes.size()), unsigned(adresse));
    out << kopf;
    for (int b : bytes) {
      char t[4];
      std::snprintf(t, sizeof t, "%02X", unsigned(b));
      out << t;
      summe += b;
    }
    char pruef[8];
    std::snprintf(pruef, sizeof pruef, "%02X\n", unsigned((0x100 - (summe & 0xFF)) & 0xFF));
    out << pruef;
  }
  out << ":00000001FF\n";
  return out.str();
}

// Runs the program from reset with the commands `vorher` first; returns the internal
// RAM ("i") and SFR ("s") bytes by address after 3000 steps.
inline std::map<char, std::map<int, int>> simuliere(const std::string& program, const std::string& vorher) {
  const std::string dir = asm51::test::makeTempDir("tavrin-s51-");
  const std::string hex = dir + "prog.hex", befehle = dir + "befehle";
  EXPECT_TRUE(runtime::writeFileBytes(hex, hexDatei(program)));
  EXPECT_TRUE(runtime::writeFileBytes(
      befehle, vorher + "step 3000\nexpression 0x7777\ndi 0 0xff\nexpression 0x5555\nds 0x80 0xff\nquit\n"));
  std::map<char, std::map<int, int>> speicher;
  FILE* p = popen(("s51 -t 8052 '" + hex + "' < '" + befehle + "' 2>&1").c_str(), "r");
  if (!p) return speicher;
  std::string ausgabe;
  char puffer[4096];
  while (size_t n = fread(puffer, 1, sizeof puffer, p)) ausgabe.append(puffer, n);
  pclose(p);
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

inline bool simulatorDa() { return std::system("s51 -v > /dev/null 2>&1") == 0; }

}  // namespace tavrin::wizards::test
