// Compile report and output writers on hand-filled tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "assembler/assembler.h"
#include "../acl.h"
#include "../fulldisk.h"
#include "../zweiternutzer.h"
#include "fixed_time.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {
namespace {

namespace fs = std::filesystem;

// Fills the assembler's result tables by hand, without a compile, calls the report or one output
// writer and compares the text or file with the expected bytes. The host supplies a fixed date and
// collects messages, so the results do not depend on the day. Code strings and table rows with the
// same index belong together, and the fixture adds them in pairs. The listing is written while the
// code strings still have their trailing TABs; these are trimmed before the HEX and binary writers
// run. The later tests cover failing writes, planted links and the access rights of the outputs.
class FixedHost : public Host {
 public:
  explicit FixedHost(std::string dir) : dir_(std::move(dir)) {}
  void messageBox(const std::string& text, const std::string&) override { boxes += text; }
  std::string appPath() const override { return dir_; }
  std::string tempPath() const override { return dir_; }
  std::tm now() const override { return test::fixedTime(2024, 3, 5); }
  void reportAppend(const std::string& text) override { report += text; }
  std::string boxes, report;

 private:
  std::string dir_;
};

class OutputTest : public ::testing::Test {
 protected:
  // Some tests call this again halfway to start over with an empty folder and empty tables. It
  // leaves Quelldatei, Statusbericht, the nesting depths and opt as they are, so a test that has
  // set those must set them anew.
  void SetUp() override {
    dir = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm_output_files").string() + "/";
    ort = pfadText(dir);
    // Files of an earlier run must go, or a writer that wrote nothing could still pass on the old
    // output.
    fs::remove_all(dir);
    fs::create_directories(dir);
    a.Zeilentabelle.assign(1, {});
    a.Codezeile.assign(1, "");
    // After a reset row 0 is there and blank, which is why the tests fill it with setRow(0, ...)
    // and append the rest.
    for (auto* t : {&a.LabelTabelle, &a.BitTabelle, &a.ByteTabelle, &a.WordTabelle}) t->reset();
    a.SfrTabelle.reset();
    a.SymbolListe.reset();
    a.KonstantenTabelle.reset();
    // Entry 0 names no file; the includes count from 1, as the report numbers them.
    a.IncludeListe.assign(1, "");
  }
  // Adds a row with its code string; columns 1 message, 2 position, 3 statement, 4 source.
  void row(const std::string& code, const std::string& pos, const std::string& source,
           const std::string& message = "", const std::string& statement = "") {
    // The blank row left by SetUp is filled first. A new one is added once the last row has code
    // or a position, so a row with an empty code string still keeps its place.
    if (!a.Codezeile.back().empty() || !a.Zeilentabelle.back()[2].empty()) {
      a.Zeilentabelle.push_back({});
      a.Codezeile.push_back("");
    }
    // The reference is taken after push_back, which may move the rows.
    auto& z = a.Zeilentabelle.back();
    z = {};
    z[1] = message;
    z[2] = pos;
    z[3] = statement;
    z[4] = source;
    a.Codezeile.back() = code;
  }
  // The listing puts the position straight behind the code string, so the trailing TABs are its
  // column padding and this must not run before it.
  void stripTabs() {
    for (auto& c : a.Codezeile) runtime::TabTrim(c);
  }
  std::string file(const std::string& ext) {
    std::string s;
    EXPECT_TRUE(runtime::readFileBytes(dir + "Test." + ext, s)) << ext;
    return s;
  }

  std::string dir;
  std::string ort;  // `dir` as messages and reports name it: in the code page's letters
  // Must be declared before the assembler, which is constructed from it.
  FixedHost host{""};
  Assembler a{host};
  RunOptions opt;
};

// Each table row counts as a line, even a blank one, and the end address is padded to four digits:
// 25h becomes 0025h.
TEST_F(OutputTest, ReportWithoutMessagesOrSymbolsIsOneLine) {
  a.Zeilentabelle.resize(12);
  a.Codezeile.resize(12);
  int32_t ende = 0x25;
  a.BerichtErstellen(ende);
  EXPECT_EQ(a.Statusbericht, " 12 Zeilen \374bersetzt. Code Ende bei 0025h.\r\n");
}

TEST_F(OutputTest, ReportCollectsEverySection) {
  row("0000\t\t\t\t\t", "1:1", "mov a,#1 : foo", ";>err28: Befehl nicht erkannt");
  // The TAB inside the message comes out as a space in the report.
  row("", "1:1", "", ";>err6: x\ty", "FOO");  // second statement of the line: no source
  row("\t\t\t\t", "1:2", "", "   ");           // blanks only: no message
  a.IfTiefe = 1;
  a.LoopTiefe = 2;
  // A vector label (no place), a used label and an unused one.
  a.LabelTabelle.setRow(0, {"RESET", "0", "1", ""});
  a.LabelTabelle.append({"START", "3", "1", "Start: Zeile 1:3"});
  // Table addresses are decimal text, 64 being 40h, and the empty third column means unused. The
  // report prints the spelling in the fourth column, Ende, not the upper-case name.
  a.LabelTabelle.append({"ENDE", "64", "", "Ende: Zeile 1:40"});
  a.LabelTabelle.append({"X", "5", "", "X: Zeile 1:41"});
  a.BitTabelle.setRow(0, {"CY", "D7", "1", ""});
  a.BitTabelle.append({"F1", "7F", "", "F 1"});
  // A # row without a spelling is left out of the unused section although its used mark is empty;
  // the same holds for the byte table below.
  a.BitTabelle.append({"#", "3", "", ""});
  // X stands in the byte, word, constant and label tables at once, which brings out the lines
  // about names with two meanings.
  a.ByteTabelle.setRow(0, {"X", "127", "", "x"});
  a.ByteTabelle.append({"#", "48", "", ""});
  a.WordTabelle.setRow(0, {"X", "124", "1", "x"});
  // The word section is built from this table, with 122 printed as 7Ah, while the other variable
  // sections come from SymbolListe. That is why the word X at 7Ch is also listed there among the
  // bytes.
  a.WordTabelle.append({"W2", "122", "1", "w2"});
  a.KonstantenTabelle.setRow(0, {"X", "10"});
  a.SymbolListe.setRow(0, {"x", "IRAM", "7Fh"});
  a.SymbolListe.append({"F 1", "BIT", "7Fh"});
  a.SymbolListe.append({"Start", "LABEL", "0003h"});
  a.SymbolListe.append({"x", "IRAM", "7Ch"});
  a.SymbolListe.append({"LED", "DEF", "P1.0"});
  a.SymbolListe.append({"N", "CONST", "0Ah"});
  // A kind the report does not know is counted with the byte variables, making three of them.
  a.SymbolListe.append({"odd", "XYZ", "1"});
  a.IncludeListe = {"", "/p/a.a51", "/p/b.a51"};
  int32_t ende = 0x10042;  // past FFFFh: all five digits
  a.BerichtErstellen(ende);
  // BerichtErstellen changes the line table too, and the listing prints this same column, so
  // calling it before or after the listing makes a difference.
  EXPECT_EQ(a.Zeilentabelle[1][4], "FOO");  // the statement stands in for the source line
  EXPECT_EQ(a.Statusbericht,
            "Warnungen/Fehler:\r\n"
            "Zeile 1:1 mov a,#1 : foo ;>err28: Befehl nicht erkannt\r\n"
            "Zeile 1:1 FOO ;>err6: x y\r\n"
            "1 offene If-Schleife(n)\r\n"
            "2 offene Loop-Schleife(n)\r\n"
            "-> X ist Byte- und Word-Variable.\r\n"
            "-> X ist Byte-Variable und Konstante.\r\n"
            "-> X ist Byte-Variable und Label.\r\n"
            "-> X ist Constante und Label.\r\n"
            "Unbenutzte Label\r\n"
            "   Ende: Zeile 1:40,  Adresse 40h\r\n"
            "   X: Zeile 1:41,  Adresse 5h\r\n"
            "Unbenutzte Bits\r\n"
            "   F 1: 7Fh\r\n"
            "Unbenutzte Byte\r\n"
            "   x: 7Fh\r\n"
            "\r\n"
            " 3 Zeilen \374bersetzt. Code Ende bei 10042h.\r\n"
            " 1 Bit-Variable:\r\n"
            "\tF 1: 7Fh\r\n"
            " 3 Byte-Variablen:\r\n"
            "\tx: 7Fh\r\n"
            "\tx: 7Ch\r\n"
            "\todd: 1\r\n"
            " 1 Konstante:\r\n"
            "\tN: 0Ah\r\n"
            " 1 Label:\r\n"
            "\tStart: 0003h\r\n"
            " 1 Definition:\r\n"
            "\tLED: P1.0\r\n"
            " 2 Word-Variablen:\r\n"
            "\tX: 7Ch\r\n"
            "\tW2: 7Ah\r\n"
            "\r\n"
            "Include-Dateie(n):\r\n"
            "  1: /p/a.a51\r\n"
            "  2: /p/b.a51\r\n");
}

// Two symbols of a kind bring out the plural headings, and one word variable the singular; the
// test before has these the other way round, except for its three bytes.
TEST_F(OutputTest, ReportPluralEndings) {
  a.SymbolListe.setRow(0, {"A", "LABEL", "0000h"});
  a.SymbolListe.append({"B", "LABEL", "0001h"});
  a.SymbolListe.append({"D1", "DEF", "1"});
  a.SymbolListe.append({"D2", "DEF", "2"});
  a.SymbolListe.append({"C1", "CONST", "01h"});
  a.SymbolListe.append({"C2", "CONST", "02h"});
  a.SymbolListe.append({"B1", "BIT", "01h"});
  a.SymbolListe.append({"B2", "BIT", "02h"});
  a.WordTabelle.setRow(0, {"W", "126", "", "W"});
  int32_t ende = 0;
  a.BerichtErstellen(ende);
  const std::string& r = a.Statusbericht;
  EXPECT_NE(r.find(" 2 Labels:\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" 2 Definitionen:\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" 2 Konstanten:\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" 2 Bit-Variablen:\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" 1 Word-Variable:\r\n\tW: 7Eh\r\n"), std::string::npos) << r;
}

TEST_F(OutputTest, ListingShowsCodeStringsPositionsSourceAndReport) {
  row("\t\t\t\t", "1:1", "");
  // A listing row is the code string, the position, a TAB and the source, then a TAB and the
  // message if there is one. This code string ends in three TABs, so 1:2 lands in the sixth
  // column.
  row("0000\t74\t01\t\t\t", "1:2", "mov a,#1");
  row("0002\t", "1:3", "db foo", ";>err7 foo nicht erkannt.");
  a.Statusbericht = " 3 Zeilen \374bersetzt. Code Ende bei 0002h.\r\n";
  a.ListingSchreiben(dir + "Test", opt);
  EXPECT_EQ(file("l51"),
            "; Tavrin Assembler Version 4.1.13, 17. 4. 10, Brenholt, 5. M\344rz 2024\r\n"
            "\t\t\t\t1:1\t\r\n"
            "0000\t74\t01\t\t\t1:2\tmov a,#1\r\n"
            "0002\t1:3\tdb foo\t;>err7 foo nicht erkannt.\r\n"
            "\r\n"
            " 3 Zeilen \374bersetzt. Code Ende bei 0002h.\r\n"
            "\r\n");
}

TEST_F(OutputTest, HexRecordsSplitAfter32BytesAndAtGaps) {
  // 40 consecutive bytes from 0000h in rows of 1 to 3 bytes.
  std::string all;
  for (int i = 0; i < 40; i += 4) {
    char buf[64];
    // Four bytes share one column, separated by spaces; the writer takes this form as well as one
    // byte per column.
    std::snprintf(buf, sizeof buf, "%04X\t%02X %02X %02X %02X\t", i, i, i + 1, i + 2, i + 3);
    row(buf, "1:1", "db");
  }
  stripTabs();
  a.HexDateiSchreiben(dir + "Test", opt);
  std::string hex = file("z51");
  // 20h is the full record of 32 bytes. The other 8 start at 0020h, and their record sums to 144h,
  // so its checksum is 100h - 44h = BCh.
  EXPECT_EQ(hex.substr(0, 11), ":2000000000");
  EXPECT_NE(hex.find("\r\n:080020002021222324252627BC\r\n:00000001FF\r\n"), std::string::npos)
      << hex;

  SetUp();
  row("0000\t02\t00\t30\t", "1:1", "ljmp start");
  row("0003\t\t\t\t", "1:2", "nop: ; a label line without bytes");
  row("0030\t74\t01\t\t", "1:3", "mov a,#1");
  row("0030\t", "1:4", "start:");
  // Records follow the table order and are not sorted by address: going back to 0000h starts a new
  // record at the end. The two rows without bytes start none.
  row("0000\tFF\t", "1:5", "back at 0");
  stripTabs();
  a.HexDateiSchreiben(dir + "Test", opt);
  EXPECT_EQ(file("z51"),
            ":03000000020030CB\r\n"
            ":02003000740159\r\n"
            ":01000000FF00\r\n"
            ":00000001FF\r\n");
}

// The first row sets addresses 2 and 3 to 11h and 22h, then the later one puts 33h over the 22h
// and 44h at 4. Addresses 0 and 1 are filled with zero, and the label at 0006h has no bytes, so
// the image ends after five.
TEST_F(OutputTest, BinaryImageFillsGapsAndLaterRowsWin) {
  row("0002\t11\t22\t\t", "1:1", "x");
  row("", "1:2", "db");
  row("0003\t33 44\t", "1:3", "db");
  row("0006\t", "1:4", "label:");
  stripTabs();
  a.BinaerdateiSchreiben(dir + "Test", opt);
  // The length is passed because the image begins with zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(file("b51"), std::string("\0\0\x11\x33\x44", 5));
}

TEST_F(OutputTest, SymbolFileQuotesEveryColumn) {
  a.SymbolListe.setRow(0, {"START", "LABEL", "0003h"});
  a.SymbolListe.append({"my var", "IRAM", "7Fh"});
  a.SymboldateiSchreiben(dir + "Test", opt);
  EXPECT_EQ(file("s51"), "\"START\",\"LABEL\",\"0003h\"\r\n\"my var\",\"IRAM\",\"7Fh\"\r\n");
  // An empty symbol list still has its blank row 0, which is written as three empty quoted
  // columns.
  SetUp();
  a.SymboldateiSchreiben(dir + "Test", opt);
  EXPECT_EQ(file("s51"), "\"\",\"\",\"\"\r\n");
}

// The writer compares its target with the source before it opens anything for writing. On a match
// it leaves the file alone and adds the reason to both Statusbericht and the host's report,
// without raising an error.
TEST_F(OutputTest, OutputNamedLikeTheSourceIsNotWritten) {
  runtime::writeFileBytes(dir + "Test.a51", "mov a,#1\r\n");
  a.Statusbericht = "Bericht\r\n";
  opt.Endungen[1] = "a51";  // listing extension equals the source's
  a.ListingSchreiben(dir + "Test", opt);
  std::string src;
  runtime::readFileBytes(dir + "Test.a51", src);
  EXPECT_EQ(src, "mov a,#1\r\n");
  const std::string why =
      "Ausgabedatei nicht geschrieben, sie ist die Quelldatei: " + ort + "Test.a51\r\n";
  EXPECT_EQ(a.Statusbericht, "Bericht\r\n" + why);
  EXPECT_EQ(host.report, why);

  // The path the run was given counts, whatever its extension.
  a.Quelldatei = dir + "Test.txt";
  runtime::writeFileBytes(a.Quelldatei, "x");
  // Entry 5 is the extension of the symbol file, which now resolves to the same path as
  // Quelldatei.
  opt.Endungen[5] = "txt";
  a.SymboldateiSchreiben(dir + "Test", opt);
  runtime::readFileBytes(a.Quelldatei, src);
  EXPECT_EQ(src, "x");
}

TEST_F(OutputTest, UnwritableFileIsARunFailureNamingFileAndCause) {
  try {
    // The writer does not create the missing folder, so this must throw.
    a.SymboldateiSchreiben(dir + "missing/Test", opt);
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.Number, 76);
    EXPECT_EQ(e.Description, "Pfad nicht gefunden: " + ort + "missing/Test.s51");
  }
}

// Where no hidden name beside an output can be had (every fixed one taken, no random
// bytes for another), the failure names them as what is in the way.
TEST_F(OutputTest, AnOutputWithoutAHiddenNameNamesWhatIsInTheWay) {
  // Takes all eight fixed names, 0 to 7, so that a random one would be needed.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(::mkfifo((dir + ".Test.z51.tavrin-kopie-" + std::to_string(i)).c_str(), 0600), 0);
  ASSERT_TRUE(runtime::writeFileBytes(dir + "Test.z51", "alt"));
  stripTabs();
  // The result says what went wrong: 126 if random bytes could not be withheld, 1 if no error
  // came, 2 if it was a different error. Just 0 passes.
  const int ende = testsupport::imKind([&] {
    if (!testsupport::ohneZufall()) return 126;
    try {
      a.HexDateiSchreiben(dir + "Test", opt);
    } catch (const runtime::Error& e) {
      const std::string erwartet = "Fehler beim Zugriff auf Pfad/Datei: " + ort + "Test.z51 (im Weg: " + ort +
                                   ".Test.z51.tavrin-kopie-0 bis -7)";
      return e.Number == 75 && e.Description == erwartet ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(ende, 0);
  EXPECT_EQ(file("z51"), "alt");
}

// A full disk: the failure names the file and the cause, and no output is left
// half written.
TEST_F(OutputTest, AFullDiskLeavesNoHalfWrittenOutput) {
  fs::create_directories(dir + "voll");
  testsupport::SmallDisk disk(dir + "voll");
  // Both outputs must outgrow the 8192 bytes left free. 6000 rows of two bytes are 12000 bytes, or
  // 375 full HEX records of 77 characters with line ends, about 28900 bytes; the listing is far
  // longer.
  for (int i = 0; i < 6000; ++i) {
    char code[32];
    std::snprintf(code, sizeof code, "%04X\t74\t01\t\t", (i * 2) & 0xFFFF);
    row(code, "1:" + std::to_string(i + 1), "mov a,#1 ; eine Zeile mit Kommentar, die das Listing lang macht");
  }
  const std::string basis = dir + "voll/Test";
  // The listing goes first because the HEX branch trims the TABs it needs.
  for (const char* ext : {"l51", "z51"}) {
    disk.leaveFree(8192);
    try {
      if (ext[0] == 'l') a.ListingSchreiben(basis, opt);
      else {
        stripTabs();
        a.HexDateiSchreiben(basis, opt);
      }
      ADD_FAILURE() << ext << ": no error";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.Number, 61) << ext;
      EXPECT_EQ(e.Description, "Datentr\344ger voll: " + ort + "voll/Test." + ext);
    }
    EXPECT_FALSE(fs::exists(basis + "." + ext)) << ext << (disk.mounted() ? " tmpfs" : " write limit");
  }
}

// Outputs made beside a source never write through a link planted at their names,
// and show the source's text to no more users than the source does.
TEST_F(OutputTest, OutputsReplaceAPlantedLinkAndKeepASourcePrivate) {
  row("0000\t74\t01\t\t", "1:1", "mov a,#1");
  a.SymbolListe.setRow(0, {"START", "LABEL", "0000h"});
  a.Quelldatei = dir + "Test.a51";
  runtime::writeFileBytes(a.Quelldatei, "mov a,#1\r\n");
  ASSERT_EQ(::chmod(a.Quelldatei.c_str(), 0600), 0);
  runtime::writeFileBytes(dir + "opfer", "wichtig");
  for (const char* ext : {"l51", "b51", "z51", "s51"})
    ASSERT_EQ(::symlink((dir + "opfer").c_str(), (dir + "Test." + ext).c_str()), 0);
  a.ListingSchreiben(dir + "Test", opt);
  stripTabs();
  a.BinaerdateiSchreiben(dir + "Test", opt);
  a.HexDateiSchreiben(dir + "Test", opt);
  a.SymboldateiSchreiben(dir + "Test", opt);
  std::string back;
  ASSERT_TRUE(runtime::readFileBytes(dir + "opfer", back));
  EXPECT_EQ(back, "wichtig");
  for (const char* ext : {"l51", "b51", "z51", "s51"}) {
    struct stat st;
    // lstat looks at the name itself; stat would follow a link that was still there and report a
    // regular file.
    ASSERT_EQ(::lstat((dir + "Test." + ext).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << ext;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << ext;
  }
  EXPECT_EQ(file("z51"), ":02000000740189\r\n:00000001FF\r\n");
}

// An output shows the text of every file the compile read: no one may read or write it
// who may not each include file, however that one is closed (its mode, an ACL entry
// for someone, its group), even where the compiled file and an earlier include are open.
TEST_F(OutputTest, OutputsAreNoMoreOpenThanAnyIncludeFile) {
  namespace ts = tavrin::testsupport;
  const auto& frei = ts::freieNutzer();
  if (frei.size() < 3) GTEST_SKIP() << ts::zweiterNutzerFehlt();
  // The same number serves as the files' group and as the user id of O, whose own group is another
  // one, so O counts among the others.
  const gid_t gruppe = frei[2];
  // X is the one an ACL names; M is in the files' group; O is among the others.
  struct Wer {
    const char* name;
    uid_t uid;
    gid_t gid;
  };
  const Wer leute[] = {{"X", frei[0], frei[0]}, {"M", frei[1], gruppe}, {"O", frei[2], frei[1]}};
  // Gives 4 for read plus 2 for write, tried under that user's ids, since the mode bits alone
  // would not show what an ACL entry denies. A negative result means the check could not be made.
  auto darf = [](const Wer& w, const std::string& pfad) {
    return ts::alsNutzer(w.uid, w.gid, [&] {
      return (::access(pfad.c_str(), R_OK) == 0 ? 4 : 0) | (::access(pfad.c_str(), W_OK) == 0 ? 2 : 0);
    });
  };
  enum { kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20 };
  constexpr unsigned kKeiner = 0xffffffffu;
  struct Fall {
    const char* name;
    mode_t mode;
    bool acl;
  };
  // Each case shuts someone out differently: 0600 all three, the ACL entry X alone although others
  // may read and write, and 0604 just the group member M.
  for (const Fall fall : {Fall{"0600", 0600, false}, Fall{"u:X:--- o::rw-", 0646, true}, Fall{"g::--- o::r--", 0604, false}}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    a.Zeilentabelle.assign(1, {});
    a.Codezeile.assign(1, "");
    row("0000\t74\t2A\t\t", "2:1", "mov a,#GEHEIM");
    a.SymbolListe.setRow(0, {"GEHEIM", "CONST", "002Ah"});
    a.Quelldatei = dir + "Test.a51";
    // The closed include comes last, so looking at the compiled file or the first include would
    // not be enough.
    a.IncludeListe = {"", dir + "offen.inc", dir + "geheim.inc"};
    for (const std::string& q : {a.Quelldatei, a.IncludeListe[1], a.IncludeListe[2]}) {
      ASSERT_TRUE(runtime::writeFileBytes(q, "GEHEIM EQU 42\r\n"));
      // Owner 0 is none of the three, so they are judged by ACL entry, group or others.
      ASSERT_EQ(::chown(q.c_str(), 0, gruppe), 0);
      ASSERT_EQ(::chmod(q.c_str(), q == a.IncludeListe[2] ? fall.mode : 0644), 0);
    }
    if (fall.acl) {
      const std::string acl = ts::aclBytes({{kUserObj, 6, kKeiner}, {kUser, 0, leute[0].uid}, {kGroupObj, 4, kKeiner},
                                            {kMask, 4, kKeiner}, {kOther, 6, kKeiner}});
      // Set after chmod, which would otherwise change the mask entry of the ACL.
      if (::setxattr(a.IncludeListe[2].c_str(), ts::kAcl, acl.data(), acl.size(), 0) != 0) continue;  // no ACLs here
    }
    a.ListingSchreiben(dir + "Test", opt);
    stripTabs();
    a.BinaerdateiSchreiben(dir + "Test", opt);
    a.HexDateiSchreiben(dir + "Test", opt);
    a.SymboldateiSchreiben(dir + "Test", opt);
    for (const Wer& w : leute) {
      const int quelle = darf(w, a.Quelldatei), include = darf(w, a.IncludeListe[2]);
      ASSERT_EQ(quelle, 4) << fall.name << ": " << w.name << " reads the compiled file";
      for (const char* ext : {"l51", "b51", "z51", "s51"}) {
        const int ausgabe = darf(w, dir + "Test." + ext);
        ASSERT_GE(ausgabe, 0) << fall.name;
        // No bit may be set in the output that is missing in the source or the include. In the ACL
        // case O has 4 and 6, so at most 4 is allowed; X has 4 and 0, so nothing is.
        EXPECT_EQ(ausgabe & ~(quelle & include), 0)
            << fall.name << ": " << w.name << " may do more with Test." << ext << " (" << ausgabe << ") than with the include ("
            << include << ")";
      }
    }
  }
}

}  // namespace
}  // namespace tavrin::asm51
