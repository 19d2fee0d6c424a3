// Every 8051 opcode form, assembled by this assembler and by an independent one
// (as31), byte for byte: the expectations do not come from our own opcode table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../ausfuehren.h"
#include "../hex_image.h"
#include "opcode_forms.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

// The program: one line per opcode form (each register, each 256-byte block of the
// first 2K page for AJMP and ACALL), a label line before each jump to itself.
std::string programm() {
  std::string out;
  int label = 0;
  for (const char* form : tavrin::test::kOpcodeFormen) {
    const bool seite = std::string_view(form).find('P') != std::string_view::npos;
    const int anzahl = seite ? 8 : tavrin::test::registerAnzahl(form);
    for (int k = 0; k < anzahl; ++k) {
      std::string name;
      const std::string v = tavrin::test::formFuellen(form, k, [&](char c) -> std::string {
        switch (c) {
          case 'P': return "0" + std::to_string(k) + "00h";
          case 'W': return "1234h";
          case 'I': return "5Ah";
          case 'D': return "35h";
          case 'E': return "36h";
          case 'B': return "0A3h";
          default: return name = "ziel" + std::to_string(++label);  // L
        }
      });
      if (!name.empty()) out += name + ":\n";
      out += "\t" + v + "\n";
    }
  }
  return out;
}

TEST(Orakel, JederOpcodeWieBeimUnabhaengigenAssembler) {
  if (std::system("command -v as31 >/dev/null 2>&1") != 0) GTEST_SKIP() << "as31 is not installed";
  const std::string quelle = programm();

  test::TestHost host;
  const std::string dir = host.sourceDirectory();
  ASSERT_TRUE(runtime::writeFileBytes(dir + "orakel.asm", quelle));
  ASSERT_EQ(std::system(("cd " + tavrin::testsupport::shellWort(dir) + " && as31 orakel.asm >as31.log 2>&1").c_str()), 0);
  std::string hex;
  ASSERT_TRUE(runtime::readFileBytes(dir + "orakel.hex", hex));
  const std::map<uint32_t, uint8_t> erwartet = tavrin::test::hexImage(hex);

  Assembler a(host);
  ASSERT_EQ(host.run(a, quelle), RunResult::Complete);
  std::map<uint32_t, int> bild;
  std::set<int> opcodes;
  for (size_t i = 0; i < a.Codezeile.size(); ++i) {
    EXPECT_TRUE(a.Zeilentabelle[i][1].empty()) << a.Zeilentabelle[i][3] << " " << a.Zeilentabelle[i][1];
    int adresse = -1;
    const std::vector<int> bytes = test::codeBytes(a.Codezeile[i], &adresse);
    if (!bytes.empty()) opcodes.insert(bytes[0]);
    for (int b : bytes) bild[uint32_t(adresse++)] = b;
  }
  EXPECT_EQ(opcodes.size(), 255u);  // every opcode but the undefined A5h
  EXPECT_EQ(opcodes.count(0xA5), 0u);
  ASSERT_EQ(bild.size(), erwartet.size());
  for (const auto& [adresse, byte] : erwartet)
    EXPECT_EQ(bild[adresse], byte) << "at " << std::hex << adresse;
}

}  // namespace
}  // namespace tavrin::asm51
