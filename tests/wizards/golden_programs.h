// Whole generated programs for golden tests: a wizard window set up by a list of
// settings, its preview compared with a golden file (TAVRIN_REWRITE_GOLDEN=1 rewrites
// it), and the program assembled without a diagnostic.
#pragma once
#include <cstdlib>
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

// The preview of a fresh wizard W after the settings, German locale, fixed clock.
template <class W>
std::string generateProgram(const GoldenCase& c) {
  platform::ScriptedDialogs dialogs;
  for (int i = 0; i < 8; ++i) platform::DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  runtime::ScopedLocale locale(runtime::germanLocale());
  runtime::ScopedClock clock(testZeit());
  auto* w = new W();
  w->laden();
  for (const char* s : c.settings) {
    QString error;
    EXPECT_TRUE(einstellen(*w, QString::fromUtf8(s), &error)) << c.name << " " << s << ": " << error.toStdString();
  }
  std::string text = w->Text1->Text();
  w->unload();
  flushDeletes();
  return text;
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
inline void expectGolden(const char* folder, const char* name, const std::string& text) {
  const std::string path = std::string(TAVRIN_SOURCE_DIR) + "/tests/wizards/" + folder + "/" + name + ".a51";
  if (const char* rewrite = std::getenv("TAVRIN_REWRITE_GOLDEN"); rewrite && std::string(rewrite) == "1") {
    runtime::writeFileBytes(path, text);
    return;
  }
  std::string expected;
  ASSERT_TRUE(runtime::readFileBytes(path, expected)) << path;
  EXPECT_EQ(runtime::cp1252ToUtf8(text), runtime::cp1252ToUtf8(expected)) << name;
}

// Assembles the program with the CPU file its "#cpu" line names; no row may carry
// a message and no message box may appear.
inline void expectAssemblesCleanly(const char* name, const std::string& text) {
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  ASSERT_EQ(host.run(a, text), asm51::RunResult::Complete) << name;
  std::string diagnostics;
  for (const auto& row : a.Zeilentabelle)
    if (row[1].find_first_not_of(' ') != std::string::npos) diagnostics += row[4] + " " + row[1] + "\n";
  EXPECT_EQ(runtime::cp1252ToUtf8(diagnostics), "") << name;
  EXPECT_TRUE(host.boxes.empty()) << name << ": " << (host.boxes.empty() ? "" : host.boxes[0].first);
  EXPECT_EQ(a.FehlerNr, 0) << name;
}

// A document that takes the program in front of its own text (the hand-over).
struct TestDokument : Dokumentziel {
  std::string inhalt = "; eigener Code\r\nnop\r\n";
  int markiert = 0;
  std::string text() const override { return inhalt; }
  void setText(std::string_view t) override { inhalt = std::string(t); }
  void setSelStart(int) override {}
  void makiereKommentare() override { ++markiert; }
};

// Opened as the menu opens it: shown, its caption and tabs, the first page in place,
// one run, and the start program with the chip and clock line `cpu`.
inline void expectOpened(AssistentBasis& a, const char* caption, int tabs, const char* cpu) {
  EXPECT_TRUE(a.visible());
  EXPECT_EQ(a.caption(), QString::fromUtf8(caption));
  EXPECT_EQ(a.TabStrip1->tabCount(), tabs);
  EXPECT_EQ(a.Rahmen(0).left(), 120);
  EXPECT_EQ(a.erzeugungen(), 1);
  EXPECT_NE(a.Text1->Text().find(std::string(cpu) + "\r\n\r\n\r\n; Initialisierung\r\n\r\nend\r\n"), std::string::npos);
}

// The code address of every source line of an assembled program, by the line's text.
inline std::map<std::string, int> zeilenadressen(const std::string& text) {
  asm51::test::TestHost host;
  asm51::Assembler a(host);
  std::map<std::string, int> adressen;
  EXPECT_EQ(host.run(a, text), asm51::RunResult::Complete);
  for (size_t i = 0; i < a.Zeilentabelle.size() && i < a.Codezeile.size(); ++i) {
    int address = -1;
    asm51::test::codeBytes(a.Codezeile[i], &address);
    if (address >= 0) adressen[a.Zeilentabelle[i][4]] = address;
  }
  return adressen;
}

// "Übernehmen" into a document: the program goes in front of its text, its comments are
// coloured, the wizard hides, and the document assembles.
inline void expectUebernahme(AssistentBasis& a) {
  const std::string program = a.Text1->Text();
  TestDokument doc;
  setAktivesDokument([&doc]() -> Dokumentziel* { return &doc; });
  ASSERT_TRUE(einstellen(a, "Command2=1", nullptr));
  setAktivesDokument(nullptr);
  EXPECT_FALSE(a.visible());
  EXPECT_EQ(doc.inhalt, program + "; eigener Code\r\nnop\r\n");
  EXPECT_EQ(doc.markiert, 1);
  expectAssemblesCleanly("uebernommen", doc.inhalt);
}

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
