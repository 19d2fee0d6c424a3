// The assembly run: passes, abort, input files, base name, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sys/stat.h>

#include "runtime/textfile.h"
#include "runtime/vbstring.h"
#include "test_host.h"
#include "../fulldisk.h"

namespace tavrin::asm51::test {
namespace {

// Pass 2 takes a forward jump's address from its code string and clears the message.
TEST(Run, ForwardJumpResolvesInPass2) {
  TestHost host;
  Assembler a(host);
  ASSERT_EQ(host.run(a, "\tljmp weiter\r\n\tljmp nirgends\r\nweiter:\r\n"), RunResult::Complete);
  EXPECT_EQ(a.Codezeile[0], "0000\t02\t00\t06");
  EXPECT_EQ(a.Zeilentabelle[0][0], "");
  EXPECT_EQ(a.Zeilentabelle[0][1], "");
  EXPECT_EQ(a.Codezeile[1], "0003\t02\t00\t00");
  EXPECT_EQ(a.Zeilentabelle[1][0], "?");
  EXPECT_EQ(a.Zeilentabelle[1][1], ";>err6: unbekannter Befehl bzw. Sprungziel nicht gefunden");
  EXPECT_EQ(a.Pass2, 0);
}

// A row refused before encoding keeps its message and gets no code in pass 2; a
// marked row of four TABs (a directive's) is left as it is.
TEST(Run, Pass2LeavesRowsWithoutAddress) {
  TestHost host;
  Assembler a(host);
  host.onEvents = [&] {
    if (host.events == 2) {  // before the second line: mark the comment row like a failed directive
      a.Zeilentabelle[0][0] = "?";
      a.Zeilentabelle[0][1] = ";>err1: ung\374ltige Operandenkombination";
    }
  };
  ASSERT_EQ(host.run(a, "; Kommentar\r\n\tnop\r\n\tmov a,#1 : mov a,#'x\r\n"), RunResult::Complete);
  EXPECT_EQ(a.Codezeile[0], "");
  EXPECT_EQ(a.Zeilentabelle[0][1], ";>err1: ung\374ltige Operandenkombination");
  EXPECT_EQ(a.Codezeile[1], "0000\t00");
  EXPECT_EQ(a.Codezeile[2], "");  // line-level error 17 on the first statement
  EXPECT_EQ(a.Zeilentabelle[2][1], ";>err17: Hochkommafehler");
  EXPECT_EQ(a.Codezeile[3], "");
  EXPECT_EQ(a.Zeilentabelle[3][1], ";>err17: Hochkommafehler");
}

// A failed CPU statement on the last line leaves 199 behind; pass 2 does not take it
// for an error of the rows it encodes again.
TEST(Run, ErrorOfTheLastLineDoesNotReachPass2) {
  TestHost host;
  Assembler a(host);
  ASSERT_EQ(host.run(a, "\tljmp weiter\r\nweiter:\r\n\tcpu FEHLT\r\n"), RunResult::Complete);
  EXPECT_EQ(a.Codezeile[0], "0000\t02\t00\t03");
  EXPECT_EQ(a.Zeilentabelle[0][1], "");
}

// One run's CPU file does not reach the next run.
TEST(Run, VectorCountIsResetForEveryRun) {
  TestHost host;
  Assembler a(host);
  ASSERT_EQ(host.run(a, "\tcpu TEST51\r\nTimer 0:\r\n"), RunResult::Complete);
  EXPECT_EQ(a.VektorAnzahl, 7);
  EXPECT_EQ(a.Codezeile[1], "000B");
  ASSERT_EQ(host.run(a, "x:\r\ny:\r\nx:\r\n"), RunResult::Complete);
  EXPECT_EQ(a.VektorAnzahl, 0);
  EXPECT_EQ(a.CpuBitEnde, 0);
  EXPECT_EQ(a.LabelTabelle[1][0], "X");
  EXPECT_EQ(a.Zeilentabelle[2][1], ";>err68 Label bereits definiert");
}

TEST(Run, AbortDuringPass1AndAfterPass2) {
  for (int beiEreignis : {2, 4}) {  // 3 lines: events 1..3 in pass 1, event 4 after pass 2
    TestHost host;
    Assembler a(host);
    a.Statusbericht = "vorher";
    host.report = "arbeite";
    host.onEvents = [&] {
      if (host.events == beiEreignis) a.Abbruch = 1;
    };
    EXPECT_EQ(host.run(a, "\tnop\r\n\tnop\r\n\tnop\r\n", RunOptions{}), RunResult::Aborted);
    EXPECT_EQ(a.Statusbericht, "vorher");
    EXPECT_EQ(host.report, "arbeite");
    EXPECT_EQ(host.events, beiEreignis);
    EXPECT_FALSE(runtime::fileExists(host.sourceDirectory() + "Test.z51"));
  }
}

// The include handler switches DateiNr; the run reads the included file to its end,
// deletes its temporary copy and goes on in the including file.
TEST(Run, NestedInputFilesAreReadInOrder) {
  TestHost host;
  Assembler a(host);
  auto einschliessen = [&](int16_t nr, const std::string& text) {
    a.IncludeStapel.push_back(a.DateiNr);
    a.DateiNr = nr;
    if (a.ZeilenZaehler.size() <= static_cast<size_t>(nr)) a.ZeilenZaehler.resize(static_cast<size_t>(nr) + 1);
    a.ZeilenZaehler[static_cast<size_t>(nr)] = 0;
    runtime::writeFileBytes(host.tempPath() + "TmpFile" + std::to_string(nr) + ".tmp", text);
    a.openInput(nr, text);
  };
  host.onEvents = [&] {
    if (host.events == 2) einschliessen(2, "\tinc a\r\n\tinc r0\r\n");  // after line 1 of the text
    if (host.events == 3) einschliessen(3, "\tinc r1\r\n");             // after line 1 of file 2
    if (host.events == 5) einschliessen(4, "");                         // an empty file after file 2
  };
  ASSERT_EQ(host.run(a, "\tnop\r\n\trl a\r\n"), RunResult::Complete);
  std::vector<std::string> erwartet = {"1:1", "2:1", "3:1", "2:2", "1:2"};
  std::vector<std::string> positionen;
  for (size_t i = 0; i < a.Zeilentabelle.size() && !a.Zeilentabelle[i][2].empty(); ++i)
    positionen.push_back(a.Zeilentabelle[i][2]);
  EXPECT_EQ(positionen, erwartet);
  EXPECT_EQ(a.Codezeile[4], "0004\t23");
  for (int nr : {2, 3, 4}) EXPECT_FALSE(runtime::fileExists(host.tempPath() + "TmpFile" + std::to_string(nr) + ".tmp"));
}

// A chain of a thousand include files is read whole, every line once, and back out
// through every level; one level more is refused at its row and the run goes on.
TEST(Run, IncludeChainsNestAThousandDeep) {
  TestHost host;
  Assembler a(host);
  for (int i = 1; i <= 1001; ++i)
    host.writeSourceFile("k" + std::to_string(i) + ".a51",
                         "\tinc a\r\n#include k" + std::to_string(i + 1) + ".a51\r\n\tinc r0\r\n");
  ASSERT_EQ(host.run(a, "#include k1.a51\r\n\tnop\r\n"), RunResult::Complete);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(a.IncludeListe.size(), 1001u);
  EXPECT_NE(a.Statusbericht.find("Code Ende bei 07D1h."), std::string::npos) << a.Statusbericht.substr(0, 300);
  const size_t err71 = a.Statusbericht.find(";>err71 ");
  ASSERT_NE(err71, std::string::npos);
  EXPECT_EQ(a.Statusbericht.find(";>err", err71 + 1), std::string::npos) << "one message only";
  EXPECT_NE(a.Statusbericht.find("(h\366chstens 1000): " + pfadText(host.sourceDirectory()) + "k1001.a51"), std::string::npos);
}

TEST(Run, BaseNameOfTheOutputFiles) {
  struct F {
    const char* name;
    const char* basis;
  } faelle[] = {{"/p/Test.a51", "/p/Test"}, {"/p.alt/Test", "/p.alt/Test"}, {"/p/Test.abcd", "/p/Test.abcd"},
                {"/p/T.a", "/p/T"},         {"a.b", "a"},                   {"ab", "ab"}};
  TestHost host;
  Assembler a(host);
  runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", "\tnop\r\n");
  for (const F& f : faelle) {
    std::string name = f.name;
    EXPECT_EQ(a.Kolbex(name, TestHost::quiet()), RunResult::Complete);
    EXPECT_EQ(name, f.basis);
  }
}

// The run knows the compiled file's path: an output whose extension matches the
// source's (here the symbol file of Test.txt) is refused, whatever the extension.
TEST(Run, OutputNeverReplacesTheCompiledFile) {
  TestHost host;
  Assembler a(host);
  const std::string quelle = host.sourceDirectory() + "Test.txt";
  runtime::writeFileBytes(quelle, "\tnop\r\n");
  runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", "\tnop\r\n");
  RunOptions o = TestHost::quiet();
  o.symbols = o.hex = true;
  o.Endungen[5] = "txt";
  std::string name = quelle;
  ASSERT_EQ(a.Kolbex(name, o), RunResult::Complete) << host.boxes.size();
  EXPECT_EQ(a.Quelldatei, quelle);
  std::string text;
  runtime::readFileBytes(quelle, text);
  EXPECT_EQ(text, "\tnop\r\n");
  EXPECT_NE(a.Statusbericht.find("sie ist die Quelldatei: " + pfadText(quelle)), std::string::npos) << a.Statusbericht;
  EXPECT_TRUE(runtime::fileExists(host.sourceDirectory() + "Test.z51"));
}

// A program whose listing fills some 30 KB and whose HEX file some 2 KB.
std::string langesProgramm() {
  std::string s;
  for (int i = 0; i < 400; ++i)
    s += "\tmov a,#" + std::to_string(i % 256) + "\t; ein Kommentar, der das Listing lang macht\r\n";
  return s;
}

std::vector<std::string> dateienIn(const std::string& dir) {
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(dir)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

// A full disk: every ticked output that was not written keeps its old file byte for
// byte (or stays absent), and the report and one failure message name each of them.
TEST(Run, AFullDiskKeepsEveryOldOutputAndNamesEachNotWritten) {
  TestHost host;
  Assembler a(host);
  const std::string basis = host.sourceDirectory() + "Test";
  const std::string gezeigt = pfadText(basis);  // as messages name it
  testsupport::SmallDisk disk(host.sourceDirectory());
  host.writeSourceFile("Test.l51", "altes Listing\r\n");
  host.writeSourceFile("Test.z51", ":0100000000FF\r\n:00000001FF\r\n");
  ASSERT_EQ(::mkdir((basis + ".b51").c_str(), 0755), 0);  // refused for another cause
  ASSERT_TRUE(runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", langesProgramm()));
  disk.leaveFree(0);
  const std::vector<std::string> vorher = dateienIn(host.sourceDirectory());
  RunOptions alle;
  alle.binary = alle.symbols = true;

  std::string name = basis + ".a51";
  ASSERT_EQ(a.Kolbex(name, alle), RunResult::Failed) << (disk.mounted() ? "tmpfs" : "write limit");
  std::string text;
  ASSERT_TRUE(runtime::readFileBytes(basis + ".l51", text));
  EXPECT_EQ(text, "altes Listing\r\n");
  ASSERT_TRUE(runtime::readFileBytes(basis + ".z51", text));
  EXPECT_EQ(text, ":0100000000FF\r\n:00000001FF\r\n");
  EXPECT_EQ(dateienIn(host.sourceDirectory()), vorher) << "nothing new, nothing half written";

  const std::string voll = "Fehler Nummer 61 wurde ausgel\366st von Tavrin\r\nDatentr\344ger voll: ";
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].second, "Fehler");
  EXPECT_EQ(host.boxes[0].first,
            voll + gezeigt + ".l51\r\n" +
                "Fehler Nummer 75 wurde ausgel\366st von Tavrin\r\n"
                "Keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe): " + gezeigt + ".b51\r\n" +
                voll + gezeigt + ".z51\r\nDatentr\344ger voll: " + gezeigt + ".s51\r\nSub: Kolbex");
  const std::string zeilen = "Ausgabedatei nicht geschrieben, Datentr\344ger voll: " + gezeigt + ".l51\r\n" +
                             "Ausgabedatei nicht geschrieben, Keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe): " +
                             gezeigt + ".b51\r\n" +
                             "Ausgabedatei nicht geschrieben, Datentr\344ger voll: " + gezeigt + ".z51\r\n" +
                             "Ausgabedatei nicht geschrieben, Datentr\344ger voll: " + gezeigt + ".s51\r\n";
  ASSERT_GE(a.Statusbericht.size(), zeilen.size());
  EXPECT_EQ(a.Statusbericht.substr(a.Statusbericht.size() - zeilen.size()), zeilen) << a.Statusbericht;
  EXPECT_EQ(a.Statusbericht.find(" 400 Zeilen \374bersetzt. Code Ende bei 0320h.\r\n"), 0u) << a.Statusbericht;
  EXPECT_EQ(host.report, a.Statusbericht);
}

// An output that cannot be written stops none after it: the HEX file is this run's.
TEST(Run, AFailedListingLeavesTheOtherOutputsWritten) {
  TestHost host;
  Assembler a(host);
  const std::string basis = host.sourceDirectory() + "Test";
  const std::string gezeigt = pfadText(basis);  // as messages name it
  ASSERT_EQ(::mkdir((basis + ".l51").c_str(), 0755), 0);
  host.writeSourceFile("Test.z51", ":0100000000FF\r\n:00000001FF\r\n");
  RunOptions o;  // listing and HEX, as the dialog starts
  ASSERT_EQ(host.run(a, "\tmov a,#1\r\n", o), RunResult::Failed);
  std::string text;
  ASSERT_TRUE(runtime::readFileBytes(basis + ".z51", text));
  EXPECT_EQ(text, ":02000000740189\r\n:00000001FF\r\n");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].first, "Fehler Nummer 75 wurde ausgel\366st von Tavrin\r\nKeine gew\366hnliche Datei "
                                 "(Verzeichnis, Ger\344t oder Pipe): " + gezeigt + ".l51\r\nSub: Kolbex");
  EXPECT_NE(a.Statusbericht.find(" Zeilen \374bersetzt."), std::string::npos);
  EXPECT_NE(a.Statusbericht.find("\r\nAusgabedatei nicht geschrieben, Keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe): " +
                                 gezeigt + ".l51\r\n"),
            std::string::npos)
      << a.Statusbericht;
}

TEST(Run, MissingSourceAndLineCounterOverflowEndTheRun) {
  TestHost host;
  Assembler a(host);
  std::string name = "x.a51";
  EXPECT_EQ(a.Kolbex(name, TestHost::quiet()), RunResult::Failed);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].first, "Fehler Nummer 53 wurde ausgel\366st von Tavrin\r\nDatei nicht gefunden\r\nSub: Kolbex");

  std::string zeilen;
  for (int i = 0; i < 32767; ++i) zeilen += "\r\n";
  EXPECT_EQ(host.run(a, zeilen), RunResult::Complete);
  EXPECT_EQ(host.run(a, zeilen + "\tnop\r\n"), RunResult::Failed);
  EXPECT_NE(host.boxes.back().first.find("\334berlauf: mehr als 32767 Zeilen in "), std::string::npos)
      << host.boxes.back().first;
}

TEST(Run, IndexSuchen) {
  EXPECT_EQ(Assembler::IndexSuchen("ABC", {"abc", "ABC"}), 1);
  EXPECT_EQ(Assembler::IndexSuchen("ABC", {"x"}), -1);
  EXPECT_EQ(Assembler::IndexSuchen("", {"", "x"}), 0);
}

TEST(Run, EmptySourceIsACompleteRun) {
  TestHost host;
  Assembler a(host);
  EXPECT_EQ(host.run(a, ""), RunResult::Complete);
  EXPECT_EQ(a.Zeilentabelle.size(), 1u);
  EXPECT_EQ(a.Programmzaehler, 0);
}

}  // namespace
}  // namespace tavrin::asm51::test
