// Bad input gets a clear answer: binary bytes, NUL bytes, lines of a megabyte,
// unbalanced quotes and braces. Character constants are checked against the
// plain round-by-round replacement.
#include <gtest/gtest.h>

#include <random>

#include "runtime/vbstring.h"
#include "test_host.h"

namespace tavrin::asm51::test {
namespace {

void laeuftDurch(const std::string& quelle, const char* was) {
  TestHost host;
  Assembler a(host);
  RunResult r = host.run(a, quelle);
  EXPECT_NE(r, RunResult::Aborted) << was;
  if (r == RunResult::Failed) {
    EXPECT_FALSE(host.boxes.empty()) << was;
  }
}

TEST(Robustness, BinaryAndNulBytes) {
  std::mt19937 zufall(51);
  for (int runde = 0; runde < 20; ++runde) {
    std::string s(4096, '\0');
    for (char& c : s) c = static_cast<char>(zufall());
    laeuftDurch(s, "binary");
  }
  TestHost host;
  Assembler a(host);
  ASSERT_EQ(host.run(a, std::string("\tmov a,#1\0\0\r\n\0\tnop\r\n", 18)), RunResult::Complete);
  EXPECT_EQ(a.Zeilentabelle.size(), 2u);
}

TEST(Robustness, LinesOfAMegabyte) {
  const size_t mb = 1 << 20;
  std::string konstanten;  // many different character constants
  for (size_t i = 0; konstanten.size() < mb; ++i) {
    konstanten += '\'';
    konstanten += static_cast<char>('A' + i % 26);
    konstanten += static_cast<char>('a' + (i / 26) % 26);
    konstanten += "'+";
  }
  std::string kette;
  while (kette.size() < mb) kette += "1+";
  std::string nops;
  while (nops.size() < mb) nops += "nop:";
  laeuftDurch("\tmov a,#" + konstanten + "0\r\n", "constants");
  laeuftDurch("\tsjmp " + kette + "1\r\n", "chain");
  laeuftDurch(nops + "\r\n", "statements");
  laeuftDurch(std::string(mb, 'x') + ":\r\n\tljmp " + std::string(mb, 'x') + "\r\n", "label");
  laeuftDurch("\tmov a,#'" + std::string(mb, 'a') + "\r\n", "open quote");
  laeuftDurch(std::string(mb, '{') + ":nop\r\n", "braces");
  laeuftDurch("\tnop ;" + std::string(mb, ';') + "\r\n", "comment");
  laeuftDurch(std::string(mb, ',') + "\r\n", "commas");
  laeuftDurch("\tmov a,#" + std::string(mb, '9') + "\r\n", "digits");
}

// The replacement done literally: the first quoted text, every occurrence, again.
std::string woertlich(std::string s, int& fehler) {
  for (;;) {
    size_t p = s.find('\'');
    if (p == std::string::npos) break;
    size_t q = s.find('\'', p + 1);
    if (q == std::string::npos) {
      fehler = 17;
      break;
    }
    std::string innen = s.substr(p + 1, q - p - 1);
    if (innen.size() > 2) fehler = 12;
    unsigned v = innen.empty() ? 0u
                 : innen.size() == 1 ? static_cast<unsigned char>(innen[0])
                                     : static_cast<unsigned char>(innen[0]) * 256u + static_cast<unsigned char>(innen[1]);
    s = runtime::Replace(s, s.substr(p, q - p + 1), std::to_string(v));
  }
  return s;
}

TEST(Robustness, CharacterConstantsMatchTheLiteralReplacement) {
  TestHost host;
  Assembler a(host);
  std::mt19937 zufall(8051);
  const char alphabet[] = {'\'', '\'', '\'', 'a', 'b', 'x', ' ', '1'};
  for (int runde = 0; runde < 20000; ++runde) {
    std::string s = "X ";
    // Short statements take the round-by-round path, long ones (more than 16 quotes) the indexed one.
    size_t n = 1 + zufall() % (runde % 2 ? 24 : 120);
    for (size_t i = 0; i < n; ++i) s += alphabet[zufall() % sizeof alphabet];
    int fehler = 0;
    std::string erwartet = runtime::Trim(woertlich(s, fehler));
    a.reset();
    a.FehlerNr = 0;
    std::string t = s;
    a.BefehlZerlegen(t);
    ASSERT_EQ(a.Anweisungstext, erwartet) << s;
    if (fehler) {
      ASSERT_EQ(a.Zeilentabelle[0][1].rfind(";>err" + std::to_string(fehler) + ":", 0), 0u) << s << " " << a.Zeilentabelle[0][1];
    }
  }
  // The round of "'" + "a" + "'" skips the overlapping next pair.
  int f = 0;
  EXPECT_EQ(woertlich("'a'a'a'", f), "97a97");
  a.reset();
  std::string t = "X 'a'a'a'";
  a.BefehlZerlegen(t);
  EXPECT_EQ(a.Anweisungstext, "X 97a97");
}

}  // namespace
}  // namespace tavrin::asm51::test
