// Whole generated programs for golden tests: a wizard window set up by a list of
// settings, its preview compared with a golden file (TAVRIN_REWRITE_GOLDEN=1 rewrites
// it), and the program assembled without a diagnostic.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../assembler/test_host.h"
#include "runtime/textfile.h"
#include "wizard_test.h"
#include "wizards/framework/uebergabe.h"

namespace tavrin::wizards::test {

struct GoldenCase {
  const char* name;
  std::vector<const char*> settings;
};

// The preview of a fresh wizard from `neu` after the settings, German locale, fixed clock.
std::string generateProgram(const std::function<AssistentBasis*()>& neu, const GoldenCase& c);
template <class W>
std::string generateProgram(const GoldenCase& c) {
  return generateProgram([] { return new W(); }, c);
}

// A worked example of a generator, its lines written by hand from the description:
// each entry of `zeilen` (UTF-8, lines joined by "\n") stands in the program as given,
// so a golden recorded from a wrong program cannot hide a fault.
struct Beispiel {
  const char* name;
  std::vector<const char*> settings;
  std::vector<const char*> zeilen;
};

template <class W>
void expectBeispiele(const std::vector<Beispiel>& beispiele) {
  for (const Beispiel& b : beispiele) {
    std::string text;
    for (char c : runtime::cp1252ToUtf8(generateProgram<W>({b.name, b.settings})))
      if (c != '\r') text += c;
    for (const char* zeile : b.zeilen)
      EXPECT_NE(text.find(zeile), std::string::npos) << b.name << ": fehlt\n" << zeile << "\n--- Programm:\n" << text;
  }
}

// Compares with tests/wizards/<folder>/<name>.a51, or rewrites it on request.
void expectGolden(const char* folder, const char* name, const std::string& text);

// Assembles the program with the CPU file its "#cpu" line names; no row may carry
// a message and no message box may appear.
void expectAssemblesCleanly(const char* name, const std::string& text);

// A document that takes the program in front of its own text (the hand-over).
struct TestDokument : Dokumentziel {
  std::string inhalt = "; eigener Code\r\nnop\r\n";
  int markiert = 0;
  std::string text() const override { return inhalt; }
  void setText(std::string_view t) override { inhalt = std::string(t); }
  void setSelStart(int) override {}
  void makiereKommentare() override { ++markiert; }
};

// The code address of every source line of an assembled program, by the line's text.
std::map<std::string, int> zeilenadressen(const std::string& text);

// "Übernehmen" into a document: the program goes in front of its text, its comments are
// coloured, the wizard hides, and the document assembles.
void expectUebernahme(AssistentBasis& a);

inline std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; }

}  // namespace tavrin::wizards::test

// The golden suite of wizard W: each case's whole program against
// tests/wizards/<folder>/<name>.a51, and assembled without a diagnostic against the CPU
// file its "#cpu" line names. Used inside namespace tavrin::wizards::test.
#define TAVRIN_GOLDEN_SUITE(Suite, W, folder, cases)                                   \
  class Suite : public ::testing::TestWithParam<GoldenCase> {};                         \
  TEST_P(Suite, WholeProgram) {                                                         \
    const GoldenCase& c = GetParam();                                                   \
    expectGolden(folder, c.name, generateProgram<W>(c));                                \
  }                                                                                     \
  TEST_P(Suite, Assembles) {                                                            \
    const GoldenCase& c = GetParam();                                                   \
    expectAssemblesCleanly(c.name, generateProgram<W>(c));                              \
  }                                                                                     \
  INSTANTIATE_TEST_SUITE_P(W, Suite, ::testing::ValuesIn(cases), goldenCaseName)
