#include "simulator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "../assembler/test_host.h"
#include "../ausfuehren.h"
#include "runtime/textfile.h"

namespace tavrin::wizards::test {

bool simulatorDa() { return std::system("s51 -v > /dev/null 2>&1") == 0; }

std::string intelHex(const asm51::Assembler& a) {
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

std::string simuliere(const char* typ, const std::string& hex, const std::string& befehle) {
  const std::string dir = asm51::test::makeTempDir("tavrin-s51-");
  runtime::writeFileBytes(dir + "p.hex", hex);
  runtime::writeFileBytes(dir + "befehle", befehle + "quit\n");
  std::string output;
  if (FILE* f = popen(("timeout 600 s51 -t " + std::string(typ) + " " + testsupport::shellWort(dir + "p.hex") + " < " +
                      testsupport::shellWort(dir + "befehle") + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, f)) output.append(buffer, n);
    pclose(f);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return output;
}

std::string hexDatei(const std::string& program) {
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  EXPECT_EQ(host.run(a, program), asm51::RunResult::Complete);
  return intelHex(a);
}

namespace {

// Reads the bytes of "aa bb cc" from address `adresse` on.
void bytesAb(int adresse, const std::string& bytes, std::map<int, int>& werte) {
  std::istringstream in(bytes);
  for (std::string b; in >> b;) werte[adresse++] = std::stoi(b, nullptr, 16);
}

bool dumpReihe(const std::string& zeile, std::map<int, int>& werte) {
  static const std::regex reihe("^0x([0-9a-f]+)((?: [0-9a-f]{2})+) ");
  std::smatch m;
  if (!std::regex_search(zeile, m, reihe)) return false;
  bytesAb(std::stoi(m[1].str(), nullptr, 16), m[2].str(), werte);
  return true;
}

}  // namespace

std::map<int, int> dumpReihen(const std::string& ausgabe) {
  std::map<int, int> werte;
  std::istringstream in(ausgabe);
  for (std::string l; std::getline(in, l);) dumpReihe(l, werte);
  return werte;
}

std::map<int, int> registerWerte(const std::string& ausgabe) {
  static const std::regex benannt(R"(^0x([0-9a-f]{2}) \w+:\s+0b[01]{8} 0x([0-9a-f]{2}))");
  static const std::regex reihe(R"(^0x([0-9a-f]{2})\s+([0-9a-f]{2}(?: [0-9a-f]{2})*)(?:\s|$))");
  std::map<int, int> werte;
  std::istringstream zeilen(ausgabe);
  std::smatch m;
  for (std::string z; std::getline(zeilen, z);) {
    if (std::regex_search(z, m, benannt))
      werte[std::stoi(m[1], nullptr, 16)] = std::stoi(m[2], nullptr, 16);
    else if (std::regex_search(z, m, reihe))
      bytesAb(std::stoi(m[1], nullptr, 16), m[2].str(), werte);
  }
  return werte;
}

std::map<char, std::map<int, int>> speicherNach(const std::string& program, const std::string& vorher,
                                                const char* typ) {
  const std::string ausgabe = simuliere(
      typ, hexDatei(program), vorher + "step 3000\nexpression 0x7777\ndi 0 0xff\nexpression 0x5555\nds 0x80 0xff\n");
  std::map<char, std::map<int, int>> speicher;
  // Dump rows after a marker that names the memory.
  char art = 0;
  std::istringstream in(ausgabe);
  for (std::string l; std::getline(in, l);) {
    if (l.find("30583") != std::string::npos) art = 'i';  // 0x7777
    if (l.find("21845") != std::string::npos) art = 's';  // 0x5555
    std::map<int, int> reihe;
    if (art && dumpReihe(l, reihe))
      for (const auto& [adresse, wert] : reihe) speicher[art][adresse] = wert;
  }
  return speicher;
}

}  // namespace tavrin::wizards::test
