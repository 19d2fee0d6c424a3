// Malformed input never breaks a run: random HEX-like lines and binary bytes, both layouts.
#include <gtest/gtest.h>

#include <random>

#include "disassembler/compare.h"
#include "disassembler/dump.h"
#include "test_host.h"

namespace tavrin::disasm {
namespace {

using test::MemoryHost;

std::string randomHexish(std::mt19937& rng) {
  static const char chars[] = "0123456789ABCDEFabcdef:: \tGz,\"";
  static const char* ends[] = {"\r\n", "\n", "\r", ""};
  std::string s;
  int lines = int(rng() % 40);
  for (int l = 0; l < lines; ++l) {
    s += ':';
    int n = int(rng() % 90);
    for (int i = 0; i < n; ++i) s += chars[rng() % (sizeof chars - 1)];
    s += ends[rng() % 4];
  }
  return s;
}

TEST(Robustness, RandomInputRunsToAnEnd) {
  std::mt19937 rng(1999);
  // Long names stretch the formatter's line room.
  NameResolver longNames({{std::string(200, 'R'), "81"}, {"P1", "90"}},
                         {{std::string(150, 'B'), "0A"}, {"X", "93"}});
  for (int round = 0; round < 400; ++round) {
    MemoryHost h;
    if (round % 3 == 0) h.names = longNames;
    h.chosen = round % 2 ? "/x/r.z51" : "/x/r.bin";
    std::string data = randomHexish(rng);
    if (round % 5 == 0) {
      data.resize(rng() % 3000);
      for (char& c : data) c = char(rng());
    }
    h.files[h.chosen] = data;
    Options o;
    o.OptMitLabels = round % 2;
    o.OptAdressenSortieren = round % 4 < 2;
    RunResult r = Disassembliere(h, {}, o);
    if (data.empty()) {
      EXPECT_EQ(r, RunResult::Failed);
    } else {
      ASSERT_EQ(r, RunResult::Loaded) << round;
      EXPECT_EQ(h.loaded.compare(0, 30, "; Tavrin Disassembler, Datei: "), 0);
    }
    // The viewers and the compare take the same input.
    hexDumpRows(data);
    binaryDumpRows(data);
    checkHexDump(data);
    differenceList(DatenarrayErstellen(data, true, 0xFF), data, 10, "10");
  }
}

}  // namespace
}  // namespace tavrin::disasm
