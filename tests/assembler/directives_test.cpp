// Directives: include files, #USE, declarations' automatic placement, rows.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "assembler/messages.h"
#include "dir_fixture.h"
#include "runtime/codec.h"

namespace tavrin::asm51::testing {
namespace {

using DirectiveTest = DirTest;

// Read by the directive itself: a name it cannot find names the path it took.
TEST_F(DirectiveTest, IncludeNamesResolveAgainstTheSourceDirectory) {
  host.source = dir + "p/proj/";
  const std::pair<std::string, std::string> cases[] = {
      {"macros.a51", dir + "p/proj/macros.a51"},
      {"..\\lib\\x.a51", dir + "p/lib/x.a51"},
      {"../lib/x.a51", dir + "p/lib/x.a51"},
      {"\\lib\\x.a51", dir + "p/proj/lib/x.a51"},  // the double separator is reduced
      {"sub\\..\\x.a51", dir + "p/proj/sub/../x.a51"},
      {"..\\..\\x.a51", dir + "x.a51"},
      {dir + "abs/x.a51", dir + "abs/x.a51"},
      {"'D:\\lib\\x.a51'", "D:/lib/x.a51"},
  };
  for (const auto& [name, path] : cases) {
    EXPECT_FALSE(directive("#include " + name));
    EXPECT_EQ(message(), ";>err66 Include-Datei nicht gefunden: " + pfadText(path)) << name;
  }
  write("p/lib/x.a51", "nop\r\n");
  EXPECT_FALSE(directive("#include ..\\lib\\x.a51"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.IncludeListe.back(), dir + "p/lib/x.a51");
}

TEST_F(DirectiveTest, MissingIncludeLeavesItsRowMessage) {
  EXPECT_FALSE(directive("#include 'nix.a51'"));
  EXPECT_EQ(message(), ";>err66 Include-Datei nicht gefunden: " + ort + "nix.a51");
  EXPECT_EQ(host.report, "kann " + ort + "nix.a51 nicht finden.\r\n");
  EXPECT_EQ(a.DateiNr, 1);
  EXPECT_EQ(a.IncludeListe.size(), 1u);
  EXPECT_EQ(a.Codezeile[0], "\t\t\t\t");
  EXPECT_EQ(a.ZeilenIndex, 1);
}

TEST_F(DirectiveTest, IncludeSwitchesToTheFileAndKeepsNumbers) {
  write("a.a51", "nop\r\r\nnop\r\n");
  write("lib/b.a51", "nop\r\n");
  host.source = dir + "lib/";
  EXPECT_FALSE(directive("#  INCLUDE ..\\a.a51"));
  EXPECT_EQ(a.DateiNr, 2);
  EXPECT_EQ(a.IncludeStapel, std::vector<int16_t>{1});
  EXPECT_EQ(a.IncludeListe, (std::vector<std::string>{"", dir + "a.a51"}));
  EXPECT_EQ(a.ZeilenZaehler.at(2), 0);
  EXPECT_EQ(host.report, "Lese " + ort + "a.a51\r\n");
  EXPECT_EQ(message(), "");

  a.ZeilenZaehler[2] = 7;
  EXPECT_FALSE(directive("# include b.a51"));
  EXPECT_EQ(a.DateiNr, 3);
  EXPECT_EQ(a.IncludeStapel, (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(a.ZeilenZaehler.at(2), 7);  // the includer's counter waits

  // The user's file is read, never rewritten, whatever its line ends.
  std::string text;
  runtime::readFileBytes(dir + "a.a51", text);
  EXPECT_EQ(text, "nop\r\r\nnop\r\n");
}

TEST_F(DirectiveTest, IncludeThatIsBeingReadIsRefused) {
  write("a.a51", "");
  write("b.a51", "");
  ASSERT_FALSE(directive("#INCLUDE a.a51"));
  ASSERT_FALSE(directive("#INCLUDE b.a51"));
  EXPECT_FALSE(directive("#INCLUDE a.a51"));  // b includes a, which includes b
  EXPECT_EQ(message(), ";>err69 Include-Datei schlie\337t sich selbst ein: " + ort + "a.a51");
  EXPECT_FALSE(directive("#INCLUDE b.a51"));
  EXPECT_EQ(message(), ";>err69 Include-Datei schlie\337t sich selbst ein: " + ort + "b.a51");
  EXPECT_EQ(a.DateiNr, 3);
  EXPECT_EQ(a.IncludeStapel, (std::vector<int16_t>{1, 2}));
}

TEST_F(DirectiveTest, IncludesNestAThousandDeep) {
  for (int i = 0; i <= 1000; ++i) write("f" + std::to_string(i) + ".a51", "");
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(directive("#INCLUDE f" + std::to_string(i) + ".a51"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.DateiNr, 1001);
  EXPECT_FALSE(directive("#INCLUDE f1000.a51"));
  EXPECT_EQ(message(), ";>err71 Include-Dateien zu tief verschachtelt (h\366chstens 1000): " + ort +
                           "f1000.a51");
  EXPECT_EQ(a.DateiNr, 1001);
  EXPECT_EQ(a.IncludeStapel.size(), 1000u);
}

TEST_F(DirectiveTest, OpenWindowIsIncludedThroughAPrivateCopy) {
  write("a.a51", "on disk\r\n");
  host.windows[runtime::UCase(dir) + "A.A51"] = "unsaved\r\r\n";
  ASSERT_FALSE(directive("#INCLUDE a.a51"));
  std::string copy;
  ASSERT_TRUE(runtime::readFileBytes(host.temp + "TmpFile2.tmp", copy));
  EXPECT_EQ(copy, "unsaved\r\r\n");
  EXPECT_FALSE(runtime::fileExists(dir + "TmpFile2.tmp"));  // never in the program directory
  EXPECT_EQ(a.DateiNr, 2);
}

TEST_F(DirectiveTest, FailedCopyLeavesTheRunOnItsFile) {
  write("a.a51", "x\r\n");
  host.windows[dir + "a.a51"] = "unsaved\r\n";
  host.temp = dir + "gone/";
  EXPECT_FALSE(directive("#INCLUDE a.a51"));
  EXPECT_EQ(message(), ";>err72 Include-Datei kann nicht gelesen werden: " + ort + "a.a51");
  EXPECT_EQ(host.report, "kann " + ort + "a.a51 nicht lesen.\r\n");
  EXPECT_EQ(a.DateiNr, 1);
  EXPECT_TRUE(a.IncludeStapel.empty());
  EXPECT_EQ(a.IncludeListe.size(), 1u);
}

TEST_F(DirectiveTest, UseSetsTheCallForm) {
  EXPECT_FALSE(directive("#use lcall"));
  EXPECT_EQ(a.AufrufModus, -1);
  EXPECT_FALSE(directive("#USE\tACALL"));
  EXPECT_EQ(a.AufrufModus, 0);
}

TEST_F(DirectiveTest, OtherTextGoesOnAfterAnEmptyRow) {
  EXPECT_FALSE(directive("#PART OF 'x.a51'"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.Codezeile[0], "\t\t\t\t");
  std::string foo = "#FOO";
  a.ensureRow(a.ZeilenIndex);
  EXPECT_TRUE(a.DirektiveAuswerten(foo));
  EXPECT_EQ(a.ZeilenIndex, 2);
  std::string three = "#   INCLUDE x";  // one blank is left: no directive
  a.ensureRow(a.ZeilenIndex);
  EXPECT_TRUE(a.DirektiveAuswerten(three));
  EXPECT_EQ(three, "# INCLUDE x");
  EXPECT_EQ(a.ZeilenIndex, 3);
}

TEST_F(DirectiveTest, DirectiveBehindAStatementReportsOnTheLinesRow) {
  // "nop : #DEF X" - the nop took the line's row, the directive has none.
  a.Zeilentabelle[0][1] = ";>err6: x";
  a.ZeilenIndex = 1;
  std::string text = "#DEF X";
  EXPECT_FALSE(a.DirektiveAuswerten(text));
  EXPECT_EQ(a.ZeilenIndex, 1);
  EXPECT_EQ(a.Zeilentabelle.size(), 1u);
  EXPECT_EQ(a.Zeilentabelle[0][1], ";>err6: x ;>err65 es fehlen {}");
  text = "#BYTE X, X";
  EXPECT_FALSE(a.DirektiveAuswerten(text));
  EXPECT_EQ(a.Zeilentabelle.size(), 1u);
  EXPECT_EQ(a.Codezeile.size(), 1u);
  EXPECT_EQ(a.ByteTabelle.find("X"), 0);
  EXPECT_EQ(a.Zeilentabelle[0][1], ";>err6: x ;>err65 es fehlen {} ;>err58 Mehrfachdefinition von 'X'");
}

TEST_F(DirectiveTest, AutomaticPlacementSearchesDownFrom7Fh) {
  struct Case {
    std::vector<const char*> lines;
    std::vector<std::pair<const char*, const char*>> symbols;  // name, value
  };
  const Case cases[] = {
      {{"#BYTE A, B"}, {{"A", "7Fh"}, {"B", "7Eh"}}},
      {{"#WORD W1, W2", "#BYTE C"}, {{"W1", "7Eh"}, {"W2", "7Ch"}, {"C", "7Bh"}}},
      {{"#BYTE C", "#WORD W"}, {{"C", "7Fh"}, {"W", "7Dh"}}},
      {{"#WORD W", "#BYTE C"}, {{"W", "7Eh"}, {"C", "7Dh"}}},
      {{"#BIT F1, F2"}, {{"F1", "7Fh"}, {"F2", "7Eh"}}},
      {{"#BYTE my var"}, {{"my var", "7Fh"}}},
      {{"# BYTE\tZaehler"}, {{"Zaehler", "7Fh"}}},
  };
  for (const auto& c : cases) {
    startState();
    for (const char* l : c.lines) EXPECT_FALSE(directive(l)) << l;
    ASSERT_EQ(a.SymbolListe.size(), c.symbols.size()) << c.lines[0];
    for (size_t i = 0; i < c.symbols.size(); ++i) {
      EXPECT_EQ(a.SymbolListe[i][0], c.symbols[i].first);
      EXPECT_EQ(a.SymbolListe[i][2], c.symbols[i].second) << c.symbols[i].first;
    }
  }
  EXPECT_EQ(a.ByteTabelle[0][0], "ZAEHLER");
  EXPECT_EQ(a.ByteTabelle[0][1], "127");
  EXPECT_EQ(a.ByteTabelle[0][3], "Zaehler");
}

TEST_F(DirectiveTest, RefusedDeclarationsLeaveTheLastMessage) {
  a.SfrTabelle.setRow(0, {"ACC", "E0", "1"});
  directive("#BYTE A, A");
  EXPECT_EQ(message(), ";>err58 Mehrfachdefinition von 'A'");
  directive("#BYTE ACC");
  EXPECT_EQ(message(), ";>err57 'ACC' ist ein Spezialfunktionsregister.");
  directive("#WORD ACC");
  EXPECT_EQ(message(), ";>err60 SFR 'ACC' hat denselben Namen.");
  directive("#WORD W, W");
  EXPECT_EQ(message(), ";>err61 Word 'W' ist bereits definiert");
  directive("#BIT F, F");
  EXPECT_EQ(message(), ";>err54 Bit 'F' ist bereits definiert");
  directive("#CONST K");
  EXPECT_EQ(message(), ";>err53 falsche Konstantendeklaration (= fehlt)");
  directive("#BYTE B1, b 2,");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.ByteTabelle.find("B2"), 2);
}

TEST_F(DirectiveTest, RamRunsOut) {
  std::string list;
  for (int i = 0; i < 129; ++i) list += (i ? ",B" : "B") + std::to_string(i);
  directive("#BYTE " + list);
  EXPECT_EQ(a.ByteTabelle.size(), 128u);  // the 129th is silently not defined
  EXPECT_EQ(message(), "");
  list.clear();
  for (int i = 0; i < 129; ++i) list += (i ? ",F" : "F") + std::to_string(i);
  directive("#BIT " + list);
  EXPECT_EQ(a.BitTabelle.size(), 128u);
  EXPECT_EQ(a.BitTabelle[127][1], "0");
  EXPECT_EQ(message(), ";>err55 keine freie Bitadresse mehr vorhanden.");
}

}  // namespace
}  // namespace tavrin::asm51::testing

namespace tavrin::asm51::testing {
namespace {

class IncludeRunTest : public DirTest {
 protected:
  RunResult run(const std::string& source, RunOptions options = {}) {
    EXPECT_TRUE(runtime::writeFileBytes(host.temp + "TmpFile.tmp", source));
    name = dir + "Test.a51";
    return a.Kolbex(name, options);
  }
  // Position and source line of every row with code.
  std::string rows() {
    std::string out;
    for (size_t i = 0; i < a.Zeilentabelle.size(); ++i)
      out += a.Zeilentabelle[i][2] + " " + runtime::TabTrimmed(a.Zeilentabelle[i][4]) + "|";
    return out;
  }
  std::string name;
};

TEST_F(IncludeRunTest, CrCrIsReadAsOneLineEndAndTheFileStaysAsItIs) {
  write("a.a51", "inc r0\r\r\ninc r1\r\r\r\n");
  ASSERT_EQ(run("#include a.a51\r\nnop\r\n"), RunResult::Complete) << host.boxes;
  EXPECT_EQ(rows(), "1:1 #include a.a51|2:1 inc r0|2:2 inc r1|1:2 nop|");
  std::string text;
  runtime::readFileBytes(dir + "a.a51", text);
  EXPECT_EQ(text, "inc r0\r\r\ninc r1\r\r\r\n");
}

TEST_F(IncludeRunTest, FailedIncludeGoesOnInTheIncludingFile) {
  write("a.a51", "inc r0\r\n");
  host.windows[dir + "a.a51"] = "inc r1\r\n";
  // A directory in the way of the window's private copy makes writing it fail.
  std::filesystem::create_directories(host.temp + "TmpFile2.tmp");
  ASSERT_EQ(run("#include a.a51\r\nnop\r\n"), RunResult::Complete) << host.boxes;
  EXPECT_EQ(rows(), "1:1 #include a.a51|1:2 nop|");
  EXPECT_EQ(a.Zeilentabelle[0][1],
            ";>err72 Include-Datei kann nicht gelesen werden: " + ort + "a.a51");
  EXPECT_EQ(a.Codezeile[1], "0000\t00");
}

TEST_F(IncludeRunTest, OpenWindowTextIsAssembledAndItsCopyRemoved) {
  write("a.a51", "inc r0\r\n");
  host.windows[dir + "a.a51"] = "inc r1\r\n";
  ASSERT_EQ(run("#include a.a51\r\nnop\r\n"), RunResult::Complete) << host.boxes;
  EXPECT_EQ(rows(), "1:1 #include a.a51|2:1 inc r1|1:2 nop|");
  EXPECT_FALSE(std::filesystem::exists(host.temp + "TmpFile2.tmp"));
}

TEST_F(IncludeRunTest, ListingNamedLikeTheSourceIsNotWritten) {
  write("Test.a51", "nop\r\n");
  RunOptions options;
  options.Endungen[1] = "a51";
  ASSERT_EQ(run("nop\r\n", options), RunResult::Complete) << host.boxes;
  std::string text;
  runtime::readFileBytes(dir + "Test.a51", text);
  EXPECT_EQ(text, "nop\r\n");
  EXPECT_NE(a.Statusbericht.find("Ausgabedatei nicht geschrieben, sie ist die Quelldatei: " + ort +
                                 "Test.a51\r\n"),
            std::string::npos)
      << a.Statusbericht;
  EXPECT_TRUE(runtime::fileExists(dir + "Test.z51"));
}

}  // namespace
}  // namespace tavrin::asm51::testing

namespace tavrin::asm51::testing {
namespace {

TEST_F(DirectiveTest, CompiledFileIncludingItselfIsRefusedWhenItsPathIsKnown) {
  write("Test.a51", "");
  a.Quelldatei = dir + "Test.a51";
  EXPECT_FALSE(directive("#include Test.a51"));
  EXPECT_EQ(message(), ";>err69 Include-Datei schlie\337t sich selbst ein: " + ort + "Test.a51");
  EXPECT_EQ(a.DateiNr, 1);
}

TEST_F(DirectiveTest, RunTimeFailureHandsTheTextOn) {
  std::string text = "#EXCLUDE BYTE 30H";  // no "-": invalid argument
  a.ensureRow(0);
  EXPECT_TRUE(a.DirektiveAuswerten(text));
  EXPECT_EQ(host.boxes, "Fehler 5: Ung\374ltiger Prozeduraufruf oder ung\374ltiges Argument.|");
  EXPECT_EQ(a.ZeilenIndex, 0);  // the row stays open for the statement path
  text = "#EXCLUDE BYTE 0-40000";
  EXPECT_TRUE(a.DirektiveAuswerten(text));
  EXPECT_NE(host.boxes.find("Fehler 6: \334berlauf.|"), std::string::npos) << host.boxes;
}

}  // namespace
}  // namespace tavrin::asm51::testing

namespace tavrin::asm51::testing {
namespace {

// Names in a source are Windows-1252, the file system spells them in UTF-8: "LÃ¤ufe"
// on disk is "L\xC3\xA4ufe", in the source and in every text the run shows "L\xE4ufe".
TEST_F(IncludeRunTest, UmlautNamesAreFoundAndShownInTheSourcesCodePage) {
  write("L\xC3\xA4ufe/Z\xC3\xA4hler.inc", "inc r0\r\n");
  write("L\xC3\xA4ufe/Unter/\xC3\x96l\xC3\x9F.inc", "inc r1\r\n");
  write("T\xC3\xBCr.cpu", "SFR\r\n80 PX\r\n");
  host.source = dir + "L\xC3\xA4ufe/";
  ASSERT_EQ(run("#cpu = T\xFCr\r\n#include Z\xE4hler.inc\r\n#include 'Unter\\\xD6l\xDF.inc'\r\n"
                "#include Z\xC4HLER.INC\r\n#include fehlt\xFC.inc\r\n#PART OF 'Haupt\xE4.a51'\r\n"),
            RunResult::Complete)
      << host.boxes;
  EXPECT_EQ(host.boxes, "");
  EXPECT_EQ(rows(), "1:1 #cpu = T\xFCr|1:2 #include Z\xE4hler.inc|2:1 inc r0|1:3 #include 'Unter\\\xD6l\xDF.inc'|"
                    "3:1 inc r1|1:4 #include Z\xC4HLER.INC|2:1 inc r0|1:5 #include fehlt\xFC.inc|"
                    "1:6 #PART OF 'Haupt\xE4.a51'|");
  EXPECT_EQ(a.Zeilentabelle[7][1], ";>err66 Include-Datei nicht gefunden: " + ort + "L\xE4ufe/fehlt\xFC.inc");
  const std::string liste = "  1: " + ort + "L\xE4ufe/Z\xE4hler.inc\r\n  2: " + ort + "L\xE4ufe/Unter/\xD6l\xDF.inc\r\n";
  EXPECT_NE(a.Statusbericht.find(liste), std::string::npos) << a.Statusbericht;
  // What the run reads, no output may replace: named as the file system spells it.
  for (const char* datei : {"T\xC3\xBCr.cpu", "L\xC3\xA4ufe/Z\xC3\xA4hler.inc", "L\xC3\xA4ufe/Haupt\xC3\xA4.a51"})
    EXPECT_NE(std::find(a.Eingabedateien.begin(), a.Eingabedateien.end(), dir + datei), a.Eingabedateien.end())
        << datei;
}

// Letter case counts as the code page knows it, and never makes another file of a name.
TEST_F(DirectiveTest, UmlautsMatchInAnyCaseButNoOtherLetter) {
  write("\xC3\x9C" "ber.inc", "");   // Ãœber.inc
  write("\xC3\x8C" "x.inc", "");     // ÃŒx.inc: no file for "Ãœx.inc"
  EXPECT_FALSE(directive("#include \xFC" "BER.INC"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.IncludeListe.back(), dir + "\xC3\x9C" "ber.inc");
  EXPECT_EQ(host.report, "Lese " + ort + "\xDC" "ber.inc\r\n");
  startState();
  EXPECT_FALSE(directive("#include \xDCx.inc"));
  EXPECT_EQ(message(), ";>err66 Include-Datei nicht gefunden: " + ort + "\xDCx.inc");
}

// The same name on disk in UTF-8 and in the code page's bytes (as an old archive
// unpacks it): a name in another letter case means the UTF-8 file, whichever the
// folder lists first. Each pair is made in both orders. In "\x80uro", "\xB5s" and
// "\x8A" "ach" the raw byte sorts before the UTF-8 ones (80h, B5h, 8Ah before E2h, C2h, C5h).
TEST_F(DirectiveTest, InAnotherCaseTheUtf8SpellingWinsOverTheRawBytes) {
  const char* namen[] = {"\xD6l",  ("\xDC" "bung"), "M\xFCll", "S\xE4ge", "\xC4pfel", "H\xFCtte", "W\xE4rme",
                         "\x80uro", "\xB5s",          ("\x8A" "ach")};
  int nr = 0;
  for (const char* name : namen)
    for (const bool utf8Zuerst : {true, false}) {
      const std::string ordner = dir + "f" + std::to_string(nr++) + "/";
      const std::string roh = ordner + name + ".inc", utf8 = ordner + runtime::cp1252ToUtf8(name) + ".inc";
      std::filesystem::create_directories(ordner);
      for (const std::string& datei : utf8Zuerst ? std::vector{utf8, roh} : std::vector{roh, utf8})
        ASSERT_TRUE(runtime::writeFileBytes(datei, datei == utf8 ? "inc r0\r\n" : "inc r1\r\n"));
      const auto pfadVon = [&ordner](const std::string& n) { return ordner + n; };
      EXPECT_EQ(dateiZumNamen(runtime::UCase(name) + ".INC", pfadVon), utf8) << name << utf8Zuerst;
      EXPECT_EQ(dateiZumNamen(runtime::LCase(name) + ".inc", pfadVon), utf8) << name << utf8Zuerst;
      // Named as it stands, each file is its own.
      EXPECT_EQ(dateiZumNamen(std::string(name) + ".inc", pfadVon), utf8) << name;
    }
}

// Named exactly as a file's own bytes, that file is read, not a UTF-8 name that
// matches only in another case; #include and #cpu alike.
TEST_F(IncludeRunTest, ANameThatIsAFilesOwnBytesTakesThatFile) {
  for (const bool utf8Zuerst : {true, false}) {
    SetUp();
    const std::string roh = dir + "\xD6l.inc", klein = dir + "\xC3\xB6l.inc";  // "Öl" raw, "öl" in UTF-8
    for (const std::string& datei : utf8Zuerst ? std::vector{klein, roh} : std::vector{roh, klein})
      ASSERT_TRUE(runtime::writeFileBytes(datei, datei == roh ? "inc r1\r\n" : "inc r0\r\n"));
    write("\xC3\xBC" "r.cpu", "SFR\r\n80 PX\r\n");  // "ür" in UTF-8
    write("\xDCr.cpu", "SFR\r\n80 PY\r\n");          // "Ür" raw
    ASSERT_EQ(run("#cpu = \xDCr\r\n#include \xD6l.inc\r\nmov PY,a\r\n"), RunResult::Complete) << host.boxes;
    EXPECT_EQ(rows(), "1:1 #cpu = \xDCr|1:2 #include \xD6l.inc|2:1 inc r1|1:3 mov PY,a|") << utf8Zuerst;
    EXPECT_EQ(a.Zeilentabelle[3][1], "") << utf8Zuerst;
  }
}

// A folder named in the code page's bytes ("L\xE4ufe" as one byte E4h) holding both
// spellings of a name: the UTF-8 file wins there too, in any letter case, for #cpu as
// for #include. Only a name that is a file's own bytes, with no UTF-8 twin of just
// that spelling, takes the file in bytes.
TEST_F(IncludeRunTest, InAFolderNamedInBytesTheUtf8FileWinsToo) {
  write("L\xE4ufe/\xC3\x96l.inc", "inc r0\r\n");    // "\xD6l" in UTF-8
  write("L\xE4ufe/\xD6l.inc", "inc r1\r\n");         // the same in bytes
  write("L\xE4ufe/\xC3\xA4pfel.inc", "inc r2\r\n");  // "\xE4pfel" in UTF-8
  write("L\xE4ufe/\xC4pfel.inc", "inc r3\r\n");      // "\xC4pfel" in bytes
  write("L\xE4ufe/\xC3\x9Cr.cpu", "SFR\r\n80 PX\r\n");
  write("L\xE4ufe/\xDCr.cpu", "SFR\r\n80 PY\r\n");
  ASSERT_EQ(run("#cpu = 'L\xE4ufe/\xDCr'\r\n#include 'L\xE4ufe/\xD6l.inc'\r\n#include L\xE4ufe/\xD6L.INC\r\n"
                "#include 'L\xE4ufe\\\xF6l.inc'\r\n#include L\xE4ufe/\xC4pfel.inc\r\n#include L\xE4ufe/\xE4pfel.inc\r\n"
                "mov PX,a\r\n"),
            RunResult::Complete)
      << host.boxes;
  EXPECT_EQ(rows(), "1:1 #cpu = 'L\xE4ufe/\xDCr'|1:2 #include 'L\xE4ufe/\xD6l.inc'|2:1 inc r0|"
                    "1:3 #include L\xE4ufe/\xD6L.INC|2:1 inc r0|1:4 #include 'L\xE4ufe\\\xF6l.inc'|2:1 inc r0|"
                    "1:5 #include L\xE4ufe/\xC4pfel.inc|3:1 inc r3|1:6 #include L\xE4ufe/\xE4pfel.inc|4:1 inc r2|"
                    "1:7 mov PX,a|");
  EXPECT_EQ(a.Zeilentabelle[11][1], "");  // PX is the UTF-8 file's
}

// A folder the code page cannot spell: the file in it is still found (its path is
// never taken through the code page), and shown with "?" for the character.
TEST_F(DirectiveTest, FolderTheCodePageCannotSpellIsUsedAndShownWithQuestionMarks) {
  write("\xE6\x97\xA5/a.inc", "");
  host.source = dir + "\xE6\x97\xA5/";
  EXPECT_FALSE(directive("#include a.inc"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.IncludeListe.back(), dir + "\xE6\x97\xA5/a.inc");
  EXPECT_EQ(host.report, "Lese " + ort + "?/a.inc\r\n");
  startState();
  EXPECT_FALSE(directive("#include b.inc"));
  EXPECT_EQ(message(), ";>err66 Include-Datei nicht gefunden: " + ort + "?/b.inc");
}

// Shown in a message or a box, a name's control characters and the five bytes the
// code page leaves undefined are "?": an ESC would act on the terminal, the others
// vanish. The file system still gets the name's own characters.
TEST_F(DirectiveTest, ControlCharactersAndUndefinedBytesInANameShowAsQuestionMarks) {
  for (const char b : {'\x1B', '\x07', '\x7F', '\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
    const std::string was = "byte " + std::to_string(static_cast<unsigned char>(b));
    startState();
    host.boxes.clear();
    host.report.clear();
    EXPECT_FALSE(directive("#include 'a" + std::string(1, b) + "[2Jb.inc'")) << was;
    EXPECT_EQ(message(), ";>err66 Include-Datei nicht gefunden: " + ort + "a?[2Jb.inc") << was;
    EXPECT_EQ(host.report, "kann " + ort + "a?[2Jb.inc nicht finden.\r\n") << was;
    directive("#cpu = 'Mess" + std::string(1, b) + "/x'");
    EXPECT_EQ(host.boxes, "Fehler  76: Pfad nicht gefunden.\r\n" + ort + "Mess?/x.cpu|") << was;
  }
  // A name that is there is read by its own characters, and listed with the "?".
  write("a\xC2\x81" "b.inc", "");
  startState();
  host.report.clear();
  EXPECT_FALSE(directive("#include a\x81" "b.inc"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(host.report, "Lese " + ort + "a?b.inc\r\n");
}

// A CPU file missing from a folder that is there in another spelling: the box names
// the folder as it was found and says that the file is missing, not the path. "\xC3\x84"
// written in a source (as a UTF-8 tool would) is that folder's own bytes.
TEST_F(DirectiveTest, AMissingCpuFileIsNamedInTheFolderFound) {
  write("L\xE4ufe/da.inc", "");
  write("\xC3\x84/da.inc", "");
  directive("#cpu = 'L\xE4ufe/fehlt'");
  directive("#cpu = '\xC3\x84/fehlt'");
  EXPECT_EQ(host.boxes, "Fehler  53: Datei nicht gefunden.\r\n" + ort + "L\xE4ufe/fehlt.cpu|"
                        "Fehler  53: Datei nicht gefunden.\r\n" + ort + "\xC4/fehlt.cpu|");
}

// A folder given as an include is refused as a folder, in whichever spelling the file
// system has its name: in UTF-8 or in the code page's bytes ("\xC4rger" as one byte C4h).
TEST_F(DirectiveTest, AFolderGivenAsAnIncludeIsRefusedInEitherSpelling) {
  for (const char* aufDerPlatte : {"\xC3\x84rger", "\xC4rger"}) {
    std::filesystem::remove_all(dir + "\xC3\x84rger");
    std::filesystem::remove_all(dir + "\xC4rger");
    std::filesystem::create_directories(dir + aufDerPlatte);
    startState();
    EXPECT_FALSE(directive("#include \xC4rger"));
    EXPECT_EQ(message(), std::string(meldung::kErr75) + ort + "\xC4rger") << aufDerPlatte;
    startState();
    EXPECT_FALSE(directive("#include \xE4RGER"));
    EXPECT_EQ(message(), std::string(meldung::kErr75) + ort + "\xC4rger") << aufDerPlatte;
  }
  // A file of the name wins over a folder of its other spelling.
  std::filesystem::remove_all(dir + "\xC4rger");
  std::filesystem::create_directories(dir + "\xC3\x84rger");
  write("\xC4rger", "inc r0\r\n");
  startState();
  EXPECT_FALSE(directive("#include \xC4rger"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.IncludeListe.back(), dir + "\xC4rger");
}

// Six folder levels, each in both spellings (UTF-8 and the code page's bytes), 126
// folders in all: the include that lies only under the last way tried is found.
TEST_F(DirectiveTest, AnIncludeIsFoundUnderAnyMixOfSpellingsAtManyLevels) {
  constexpr int kEbenen = 6;
  std::vector<std::string> ebene = {dir};
  for (int i = 0; i < kEbenen; ++i) {
    std::vector<std::string> naechste;
    for (const std::string& o : ebene)
      for (const char* n : {"\xC3\x84", "\xC4"}) {
        naechste.push_back(o + n + "/");
        std::filesystem::create_directories(naechste.back());
      }
    ebene = std::move(naechste);
  }
  std::string name;
  for (int i = 0; i < kEbenen; ++i) name += "\xC4/";
  write(name + "tief.inc", "inc r0\r\n");
  EXPECT_FALSE(directive("#include '" + name + "tief.inc'"));
  EXPECT_EQ(message(), "");
  EXPECT_EQ(a.IncludeListe.back(), dir + name + "tief.inc");
}

// Where both spellings of a level lead to one folder, the way kept is the one that
// crosses no link there, else the shorter. Two setups whose other way fails: 22
// levels of a folder of 100 C4h bytes beside a link of 100 "\xC3\x84" to it, where the
// links' way is longer than a path may be; and a folder "\xC4" with a link "\xC3\x84"
// to it, holding links to ".." ("\xC3\x84") and "." ("\xC4"), 41 levels deep, where the
// links' way crosses more links than the kernel follows.
TEST_F(DirectiveTest, OfTwoWaysToOneFolderTheOneWithoutALinkIsKept) {
  {
    const std::string roh(100, '\xC4');
    std::string utf8;
    for (int i = 0; i < 100; ++i) utf8 += "\xC3\x84";
    std::string name;
    for (int i = 0; i < 22; ++i) {
      ASSERT_EQ(::mkdir((dir + name + roh).c_str(), 0755), 0);
      ASSERT_EQ(::symlink(roh.c_str(), (dir + name + utf8).c_str()), 0);
      name += roh + "/";
    }
    write(name + "x.inc", "\tinc r0\r\n");
    startState();
    EXPECT_FALSE(directive("#include '" + name + "x.inc'"));
    EXPECT_EQ(message(), "");
    EXPECT_EQ(a.IncludeListe.back(), dir + name + "x.inc");
    std::filesystem::remove_all(dir + roh);
    std::filesystem::remove(dir + utf8);
  }
  {
    ASSERT_EQ(::mkdir((dir + "\xC4").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("\xC4", (dir + "\xC3\x84").c_str()), 0);
    ASSERT_EQ(::symlink("..", (dir + "\xC4/\xC3\x84").c_str()), 0);
    ASSERT_EQ(::symlink(".", (dir + "\xC4/\xC4").c_str()), 0);
    write("x.inc", "\tinc r0\r\n");
    std::string name;
    for (int i = 0; i < 41; ++i) name += "\xC4/";
    startState();
    EXPECT_FALSE(directive("#include '" + name + "x.inc'"));
    EXPECT_EQ(message(), "");
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::equivalent(a.IncludeListe.back(), dir + "x.inc", ec)) << a.IncludeListe.back();
  }
}

// Two links at every level, one per spelling, to the folder itself: 2^40 ways to the
// same folder. The search keeps each folder once, so it ends at once and finds the
// file; followed way by way, it would outgrow the child's memory (or never end).
TEST_F(DirectiveTest, FolderLinksInBothSpellingsAtEveryLevelCostNothing) {
  constexpr int kEbenen = 40;
  write("x.inc", "");
  ASSERT_EQ(::symlink(".", (dir + "\xC3\x84").c_str()), 0);
  ASSERT_EQ(::symlink(".", (dir + "\xC4").c_str()), 0);
  std::string name;
  for (int i = 0; i < kEbenen; ++i) name += "\xC4/";
  name += "x.inc";
  const auto pfadVon = [this](const std::string& n) { return dir + n; };
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  if (kind == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    // Room for the search, not for 2^40 ways (a sanitizer's shadow memory needs all).
    long seiten = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &seiten) != 1) seiten = 0;
      std::fclose(f);
    }
    const rlim_t grenze = rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
    const rlimit r{grenze, grenze};
    ::setrlimit(RLIMIT_AS, &r);
#endif
    try {
      const std::string gefunden = dateiZumNamen(name, pfadVon);
      std::_Exit(::write(rohr[1], gefunden.data(), gefunden.size()) == ssize_t(gefunden.size()) ? 0 : 1);
    } catch (const std::bad_alloc&) {
      std::_Exit(2);
    }
  }
  ::close(rohr[1]);
  ASSERT_GT(kind, 0);
  // The bound only ends a search that would never end.
  int status = 0;
  bool beendet = false;
  for (int i = 0; i < 1200 && !beendet; ++i) {
    beendet = ::waitpid(kind, &status, WNOHANG) == kind;
    if (!beendet) ::usleep(100000);
  }
  if (!beendet) {
    ::kill(kind, SIGKILL);
    ::waitpid(kind, &status, 0);
  }
  std::string gefunden(4096, '\0');
  const ssize_t n = ::read(rohr[0], gefunden.data(), gefunden.size());
  ::close(rohr[0]);
  gefunden.resize(n > 0 ? size_t(n) : 0);
  ASSERT_TRUE(beendet) << "the search did not end within 120 s";
  ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the search outgrew 512 MiB";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the search failed: status " << status;
  std::string erwartet = dir;  // links both ways: the shorter, each level the code page's byte
  for (int i = 0; i < kEbenen; ++i) erwartet += "\xC4/";
  EXPECT_EQ(gefunden, erwartet + "x.inc");
}

// A directive as it is read: outside apostrophes tabs become blanks and a blank
// followed by a blank or tab takes its place; "# " loses its blank. Strings of those
// characters against that rule applied character by character.
TEST(DirektivText, TabsAndDoubleBlanksGoOutsideApostrophesOnly) {
  const auto schlicht = [](const std::string& text) {
    std::string t;
    bool zitiert = false;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '\'') zitiert = !zitiert;
      if (!zitiert && c == '\t') c = ' ';
      if (!zitiert && c == ' ' && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) ++i;
      t += c;
    }
    if (t.compare(0, 2, "# ") == 0) t.erase(1, 1);
    return t;
  };
  std::mt19937 zufall(3);
  for (int n = 0; n < 20000; ++n) {
    static const char alphabet[] = {'\'', '\t', ' ', ' ', '#', 'D', 'e', '{', '}'};
    std::string text;
    for (size_t laenge = zufall() % 24; text.size() < laenge;) text += alphabet[zufall() % std::size(alphabet)];
    ASSERT_EQ(Assembler::direktivText(text), schlicht(text)) << text;
  }
}

}  // namespace
}  // namespace tavrin::asm51::testing
