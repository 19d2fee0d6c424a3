#include "golden_programs.h"

#include <cstdlib>

#include "../assembler/test_host.h"
#include "runtime/textfile.h"

namespace tavrin::wizards::test {

std::string generateProgram(const std::function<AssistentBasis*()>& neu, const GoldenCase& c) {
  platform::ScriptedDialogs dialogs;
  for (int i = 0; i < 8; ++i) platform::DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  runtime::ScopedLocale locale(runtime::germanLocale());
  runtime::ScopedClock clock(testZeit());
  AssistentBasis* w = neu();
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

void expectGolden(const char* folder, const char* name, const std::string& text) {
  const std::string path = std::string(TAVRIN_SOURCE_DIR) + "/tests/wizards/" + folder + "/" + name + ".a51";
  if (const char* rewrite = std::getenv("TAVRIN_REWRITE_GOLDEN"); rewrite && std::string(rewrite) == "1") {
    runtime::writeFileBytes(path, text);
    return;
  }
  std::string expected;
  ASSERT_TRUE(runtime::readFileBytes(path, expected)) << path;
  EXPECT_EQ(runtime::cp1252ToUtf8(text), runtime::cp1252ToUtf8(expected)) << name;
}

void expectAssemblesCleanly(const char* name, const std::string& text) {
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

std::map<std::string, int> zeilenadressen(const std::string& text) {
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

void expectUebernahme(AssistentBasis& a) {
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

}  // namespace tavrin::wizards::test
