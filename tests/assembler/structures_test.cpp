// Structured statements: conditions, IF, FOR, LOOP, exits and assignments, through whole runs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../bench/gen_structures.h"
#include "assembler/assembler.h"
#include "runtime/textfile.h"

namespace tavrin::asm51 {
namespace {

class StrukturHost : public Host {
 public:
  StrukturHost() {
    char pattern[] = "/tmp/tavrin-struct-XXXXXX";
    const char* dir = mkdtemp(pattern);
    temp_ = dir ? std::string(dir) + "/" : "/tmp/";
  }
  ~StrukturHost() override {
    std::remove((temp_ + "TmpFile.tmp").c_str());
    rmdir(temp_.c_str());
  }
  void messageBox(const std::string& text, const std::string&) override { meldung += text; }
  std::string appPath() const override { return TAVRIN_PROGRAM_DIR; }
  std::string tempPath() const override { return temp_; }
  std::string sourceDirectory() const override { return temp_; }
  std::string meldung;

 private:
  std::string temp_;
};

// One assembled source; rows are shown as "addr b1 b2 b3" without TABs.
struct Lauf {
  StrukturHost host;
  Assembler a{host};

  explicit Lauf(const std::vector<std::string>& zeilen) {
    std::string text;
    for (const auto& z : zeilen) text += z + "\r\n";
    runtime::writeFileBytes(host.tempPath() + "TmpFile.tmp", text);
    RunOptions o;
    o.listing = o.hex = o.binary = o.symbols = false;
    std::string name = host.tempPath() + "Test.a51";
    a.Kolbex(name, o);
  }
  std::string code(size_t row) const {
    if (row >= a.Codezeile.size()) return "<none>";
    std::string out;
    bool blank = false;
    for (char c : a.Codezeile[row]) {
      if (c == '\t' || c == ' ') {
        blank = true;
        continue;
      }
      if (blank && !out.empty()) out += ' ';
      blank = false;
      out += c;
    }
    return out;
  }
  std::string meldung(size_t row) const {
    return row < a.Zeilentabelle.size() ? a.Zeilentabelle[row][1] : "<none>";
  }
  bool markiert(size_t row) const {
    return row < a.Zeilentabelle.size() && a.Zeilentabelle[row][0] == "?";
  }
  // The rows from 0 on, as code strings.
  std::vector<std::string> codes(size_t n) const {
    std::vector<std::string> v;
    for (size_t i = 0; i < n; ++i) v.push_back(code(i));
    return v;
  }
  // Rows that carry a message.
  std::vector<std::string> meldungen() const {
    std::vector<std::string> v;
    for (size_t i = 0; i < a.Zeilentabelle.size(); ++i)
      if (!a.Zeilentabelle[i][1].empty()) v.push_back(std::to_string(i) + a.Zeilentabelle[i][1]);
    return v;
  }
};

std::string err(int n, const char* text) { return ";>err" + std::to_string(n) + ": " + text; }

// ---- The worked examples ------------------------------------------------------------------

TEST(Strukturen, IfElseIfElseKette) {
  Lauf l({"IF A=#0 THEN", "NOP", "ELSEIF A>#0 THEN", "NOP", "ELSE", "NOP", "END IF"});
  EXPECT_EQ(l.codes(8), (std::vector<std::string>{"0000 70 03", "0002 00", "0003 80 06", "0005 60 03",
                                                  "0007 00", "0008 80 01", "000A 00", ""}));
  EXPECT_TRUE(l.meldungen().empty());
  EXPECT_EQ(l.a.IfTiefe, 0);
  // The second row of the ELSEIF holds no statement text.
  EXPECT_EQ(l.a.Zeilentabelle[3][3], "");
}

TEST(Strukturen, ForMitExitFor) {
  Lauf l({"FOR R7=#10", "IF A=#0 THEN EXIT FOR", "NOP", "NEXT"});
  EXPECT_EQ(l.codes(4), (std::vector<std::string>{"0000 7F 0A", "0002 60 03", "0004 00", "0005 DF FB"}));
  EXPECT_TRUE(l.meldungen().empty());
  EXPECT_EQ(l.a.ForTiefe, 0);
}

TEST(Strukturen, LoopWhileUndLoopUntil) {
  Lauf l({"ORG 10H", "LOOP WHILE A>#0", "DEC A", "IF BITC THEN EXIT LOOP", "END LOOP", "LOOP", "INC R0",
          "UNTIL R0=#8"});
  EXPECT_EQ(l.codes(8), (std::vector<std::string>{"", "0010 60 05", "0012 14", "0013 40 02", "0015 80 F9",
                                                  "", "0017 08", "0018 B8 08 FC"}));
  EXPECT_TRUE(l.meldungen().empty());
  EXPECT_EQ(l.a.LoopTiefe, 0);
}

TEST(Strukturen, ThenRetUndEinzeiligeVergleiche) {
  Lauf l({"ORG 10H", "IF A=#0 THENRET", "IF R1 = #3 THEN RET", "LOOP", "IF R2=#5 THEN EXIT LOOP", "NOP",
          "END LOOP"});
  EXPECT_EQ(l.codes(9), (std::vector<std::string>{"", "0010 70 01", "0012 22", "0013 B9 03 01", "0016 22", "",
                                                  "0017 BA 05 02", "001A 80 03", "001C 00"}));
  EXPECT_EQ(l.code(9), "001D 80 F8");
  EXPECT_TRUE(l.meldungen().empty());
}

// ---- Conditions ---------------------------------------------------------------------------

TEST(Strukturen, BedingungenSpringenWennFalsch) {
  struct Fall {
    const char* bedingung;
    const char* bytes;  // the IF row with END IF right behind it: displacement 00
    int fehler;
  };
  const Fall faelle[] = {
      {"A=#0", "70 00", 0},        {"A>#0", "60 00", 0},         {"BITC", "50 00", 0},
      {"NOTBITC", "40 00", 0},     {"BIT 21H.0", "30 08 00", 0}, {"NOTBIT 21H.0", "20 08 00", 0},
      {"A=#00", "B4 00 00", 0},    {"R3=#10", "BB 0A 00", 0},    {"@R1=#7", "B7 07 00", 0},
      {"A=20H", "B5 20 00", 0},    {"R3=20H", "00 20 00", 1},    {"A=#300", "B4 2C 00", 13},
      {"A=300", "B5 2C 00", 4},    {"A>#5", "00 00", 32},        {"BIT 30H.0", "30 30 00", 8},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.bedingung);
    Lauf l({std::string("IF ") + f.bedingung + " THEN", "END IF"});
    EXPECT_EQ(l.code(0), std::string("0000 ") + f.bytes);
    EXPECT_EQ(l.a.IfTiefe, 0);
    if (f.fehler == 0) EXPECT_EQ(l.meldung(0), "");
    else EXPECT_EQ(l.meldung(0).rfind(";>err" + std::to_string(f.fehler) + ": ", 0), 0u) << l.meldung(0);
  }
}

TEST(Strukturen, BedingungenSpringenWennWahr) {
  struct Fall {
    const char* bedingung;
    std::vector<std::string> rows;
  };
  // Inside LOOP ... END LOOP; the exit aims behind the END LOOP.
  const Fall faelle[] = {
      {"A=#0", {"", "0000 60 02", "0002 80 FC"}},
      {"A>#0", {"", "0000 70 02", "0002 80 FC"}},
      {"BITC", {"", "0000 40 02", "0002 80 FC"}},
      {"NOTBITC", {"", "0000 50 02", "0002 80 FC"}},
      {"BIT 21H.0", {"", "0000 20 08 02", "0003 80 FB"}},
      {"NOTBIT 21H.0", {"", "0000 30 08 02", "0003 80 FB"}},
      {"A=#7", {"", "0000 B4 07 02", "0003 80 02", "0005 80 F9"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.bedingung);
    Lauf l({"LOOP", std::string("IF ") + f.bedingung + " THEN EXIT LOOP", "END LOOP"});
    EXPECT_EQ(l.codes(f.rows.size()), f.rows);
    EXPECT_TRUE(l.meldungen().empty());
  }
}

// ---- Misplaced and open structures ----------------------------------------------------------

TEST(Strukturen, FehlplatzierteAnweisungen) {
  struct Fall {
    std::vector<std::string> quelle;
    size_t row;
    std::string meldung;
    std::string bytes;
  };
  const Fall faelle[] = {
      {{"ELSE"}, 0, err(22, "Else/End IF ohne IF-Beginn"), "0000"},
      {{"END IF"}, 0, err(22, "Else/End IF ohne IF-Beginn"), ""},
      {{"NEXT"}, 0, err(23, "Next ohne For-Beginn"), "0000 00 00 00"},
      {{"UNTIL A=#0"}, 0, err(24, "End Loop ohne Loop-Beginn"), "0000 00 00"},
      {{"END LOOP"}, 0, err(24, "End Loop ohne Loop-Beginn"), "0000 00 00"},
      {{"ELSEIF A=#0"}, 0, err(38, "Else ohne If"), "0000 00 00"},
      {{"IF A=#0", "ELSE", "ELSEIF BITC", "END IF"}, 2, err(37, "ElseIf nach Else"), "0004 00 00"},
      {{"IF A=#0", "ELSE", "ELSE", "END IF"}, 2, err(35, "Else mehrfach vorhanden"), "0004 80 00"},
      {{"EXIT IF"}, 0, err(25, "Exit If nicht m\366glich"), "0000 80 00"},
      {{"IF A=#0", "EXIT IF", "END IF"}, 1, err(25, "Exit If nicht m\366glich"), "0002 80 00"},
      {{"EXIT FOR"}, 0, err(26, "Exit For au\337erhalb einer For-Schleife"), "0000 80 00"},
      {{"EXIT LOOP"}, 0, err(27, "Exit Loop au\337erhalb einer Loop-Schleife"), "0000 80 00"},
      {{"IF BITC THEN EXIT LOOP"}, 0, err(27, "Exit Loop au\337erhalb einer Loop-Schleife"), "0000 40 00"},
      {{"LOOP X"}, 0, err(20, "Syntaxfehler in Loop"), "0000 00"},
      {{"LOOP WHILE"}, 0, err(20, "Syntaxfehler in Loop"), "0000 00"},
      {{"LOOP", "UNTIL"}, 1, err(20, "Syntaxfehler in Loop"), "0000 00 00"},
      {{"FOR R7=#1,2"}, 0, err(32, "Syntaxfehler"), "0000 00"},
      {{"FOR A=#5"}, 0, ";>err63 ung\374ltige Operandenkombination", "0000 74 05"},
      {{"EXIT X"}, 0, err(15, "Ung\374ltige Exit-Anweisung"), "0000 00"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.quelle.back());
    Lauf l(f.quelle);
    EXPECT_EQ(l.meldung(f.row), f.meldung);
    EXPECT_EQ(l.code(f.row), f.bytes);
    EXPECT_EQ(l.a.IfTiefe + l.a.ForTiefe + l.a.LoopTiefe, 0);
  }
}

TEST(Strukturen, OffeneStrukturenBleibenGezaehlt) {
  Lauf l({"IF A=#0 THEN", "FOR R7=#3", "FOR 30H=#2", "LOOP", "LOOP WHILE BITC", "IF BITC THEN", "NOP"});
  EXPECT_EQ(l.a.IfTiefe, 2);
  EXPECT_EQ(l.a.ForTiefe, 2);
  EXPECT_EQ(l.a.LoopTiefe, 2);
  // An open IF keeps its displacement 00.
  EXPECT_EQ(l.code(0), "0000 70 00");
}

TEST(Strukturen, ForOhneZaehlerOeffnetKeineEbene) {
  Lauf l({"FOR A=#5", "NEXT"});
  EXPECT_EQ(l.meldung(1), err(23, "Next ohne For-Beginn"));
  Lauf ohneStart({"FOR R7", "NOP", "NEXT"});
  EXPECT_EQ(ohneStart.codes(3), (std::vector<std::string>{"", "0000 00", "0001 DF FD"}));
  Lauf direkt({"FOR 30H=#5", "NOP", "NEXT", "FOR R7=10"});
  EXPECT_EQ(direkt.codes(4), (std::vector<std::string>{"0000 75 30 05", "0003 00", "0004 D5 30 FC", "0007 AF 0A"}));
}

// ---- Nesting and exits ---------------------------------------------------------------------

TEST(Strukturen, ExitIfVerlaesstDenUmschliessendenBlock) {
  Lauf l({"IF A=#0 THEN", "IF BITC THEN", "EXIT IF", "NOP", "END IF", "NOP", "END IF", "NOP"});
  EXPECT_EQ(l.codes(8), (std::vector<std::string>{"0000 70 06", "0002 50 03", "0004 80 02", "0006 00", "",
                                                  "0007 00", "", "0008 00"}));
  Lauf einzeilig({"IF A=#0 THEN", "IF BITC THEN EXIT IF", "NOP", "END IF", "NOP"});
  EXPECT_EQ(einzeilig.codes(5),
            (std::vector<std::string>{"0000 70 03", "0002 40 01", "0004 00", "", "0005 00"}));
}

TEST(Strukturen, ExitLoopZaehltKeineIfEbenen) {
  Lauf l({"LOOP", "IF A=#0 THEN", "EXIT LOOP", "END IF", "NOP", "END LOOP", "NOP"});
  EXPECT_EQ(l.codes(7), (std::vector<std::string>{"", "0000 70 02", "0002 80 03", "", "0004 00", "0005 80 F9",
                                                  "0007 00"}));
  EXPECT_TRUE(l.meldungen().empty());
}

TEST(Strukturen, VerschachtelteForSchliessenInnenZuerst) {
  Lauf l({"FOR R6=#2", "FOR R7=#3", "EXIT FOR", "NEXT X", "EXIT FOR", "NEXT"});
  EXPECT_EQ(l.codes(6), (std::vector<std::string>{"0000 7E 02", "0002 7F 03", "0004 80 02", "0006 DF FC",
                                                  "0008 80 02", "000A DE F6"}));
}

TEST(Strukturen, ZweiLoopsNacheinander) {
  Lauf l({"LOOP WHILE A>#0", "EXIT LOOP", "END LOOP", "LOOP", "EXIT LOOP", "END LOOP"});
  EXPECT_EQ(l.codes(6), (std::vector<std::string>{"0000 60 04", "0002 80 02", "0004 80 FA", "", "0006 80 02",
                                                  "0008 80 FC"}));
}

// ---- Ranges --------------------------------------------------------------------------------

std::vector<std::string> mitNops(std::vector<std::string> vorne, int nops, std::vector<std::string> hinten) {
  for (int i = 0; i < nops; ++i) vorne.push_back("NOP");
  vorne.insert(vorne.end(), hinten.begin(), hinten.end());
  return vorne;
}

TEST(Strukturen, VorwaertsSprungGrenzen) {
  Lauf l127(mitNops({"IF A=#0 THEN"}, 127, {"END IF"}));
  EXPECT_EQ(l127.code(0), "0000 70 7F");
  Lauf l128(mitNops({"IF A=#0 THEN"}, 128, {"END IF"}));
  EXPECT_EQ(l128.code(0), "0000 70 00");
  EXPECT_EQ(l128.meldung(0), ";>err62 relativer Adressbereich \374berschritten");
  EXPECT_FALSE(l128.markiert(0));
  Lauf exitFor(mitNops({"FOR R7=#2", "EXIT FOR"}, 126, {"NEXT"}));
  EXPECT_EQ(exitFor.meldung(1), ";>err62 relativer Adressbereich \374berschritten");
}

TEST(Strukturen, RueckwaertsSprungGrenzen) {
  Lauf l126(mitNops({"LOOP"}, 126, {"END LOOP"}));
  EXPECT_EQ(l126.code(127), "007E 80 80");
  EXPECT_EQ(l126.meldung(127), "");
  Lauf l127(mitNops({"LOOP"}, 127, {"END LOOP"}));
  EXPECT_EQ(l127.code(128), "007F 80 00");
  EXPECT_EQ(l127.meldung(128), err(21, "relativer Adressbereich \374berschritten"));
  // A WHILE exit too far ahead: error 21 on END LOOP, the low byte written all the same.
  Lauf weit(mitNops({"LOOP WHILE A>#0"}, 128, {"END LOOP"}));
  EXPECT_EQ(weit.code(0), "0000 60 82");
  EXPECT_EQ(weit.code(129), "0082 80 00");
  EXPECT_EQ(weit.meldung(129), err(21, "relativer Adressbereich \374berschritten"));
}

// ---- Pass 2 encodes a retried structure statement's own instruction only --------------------

TEST(Strukturen, Pass2UntilBehaeltCjne) {
  Lauf l({"LOOP", "INC R0", "UNTIL R0=#300"});
  EXPECT_EQ(l.code(2), "0001 B8 2C FC");
  EXPECT_EQ(l.meldung(2), err(13, "#data zu gro\337"));
  EXPECT_EQ(l.a.LoopTiefe, 0);
}

TEST(Strukturen, Pass2ForOeffnetKeineWeitereEbene) {
  Lauf l({"FOR R7=LATER", "NOP", "NEXT", "LATER:"});
  EXPECT_EQ(l.codes(3), (std::vector<std::string>{"0000 AF 05", "0002 00", "0003 DF FD"}));
  EXPECT_EQ(l.meldung(0), "");
  EXPECT_EQ(l.a.ForTiefe, 0);
}

TEST(Strukturen, Pass2EinzeiligerExitBehaeltSprung) {
  Lauf l({"LOOP", "IF R2=#300 THEN EXIT LOOP", "NOP", "END LOOP", "NOP"});
  EXPECT_EQ(l.codes(5), (std::vector<std::string>{"", "0000 BA 2C 02", "0003 80 03", "0005 00", "0006 80 F8"}));
  EXPECT_EQ(l.meldung(1), err(13, "#data zu gro\337"));
  EXPECT_EQ(l.meldung(2), "");
  EXPECT_EQ(l.a.LoopTiefe, 0);
  EXPECT_EQ(l.a.LoopExits, std::vector<std::string>{""});
}

TEST(Strukturen, Pass2WhileUndIfBehaltenIhrenSprung) {
  Lauf l({"LOOP WHILE A=LATER", "NOP", "END LOOP", "IF BIT LATER.1 THEN", "NOP", "END IF", "ORG 20H",
          "LATER:"});
  EXPECT_EQ(l.codes(6), (std::vector<std::string>{"0000 B5 20 03", "0003 00", "0004 80 FA", "0006 30 01 01",
                                                  "0009 00", ""}));
  EXPECT_TRUE(l.meldungen().empty());
  EXPECT_EQ(l.a.IfTiefe + l.a.LoopTiefe, 0);
}

TEST(Strukturen, EinzeiligerExitMitSpaeterDefiniertemWert) {
  // The CJNE and SJMP rows are laid out in pass 1, so pass 2 has room for them.
  Lauf l({"LOOP", "IF A=LATER THEN EXIT LOOP", "IF R2=#LATER THEN EXIT LOOP", "END LOOP", "LATER:"});
  EXPECT_EQ(l.codes(6), (std::vector<std::string>{"", "0000 B5 0C 02", "0003 80 07", "0005 BA 0C 02",
                                                  "0008 80 02", "000A 80 F4"}));
  EXPECT_TRUE(l.meldungen().empty());
  // A pair that can never be compared stays one refused row.
  Lauf falsch({"LOOP", "IF R2=20H THEN EXIT LOOP", "END LOOP"});
  EXPECT_EQ(falsch.codes(3), (std::vector<std::string>{"", "0000 00 02", "0002 80 FC"}));
  EXPECT_EQ(falsch.meldung(1), err(1, "ung\374ltige Operandenkombination"));
}

// ---- Assignments ---------------------------------------------------------------------------

TEST(Strukturen, Zuweisungen) {
  Lauf l({"R7 = #10", "A = R0", "DPTR = #1234H", "A = 5", "A = #5", "C = 21H.0"});
  EXPECT_EQ(l.codes(6), (std::vector<std::string>{"0000 7F 0A", "0002 E8", "0003 90 12 34", "0006 E5 05",
                                                  "0008 74 05", "000A A2 08"}));
  EXPECT_TRUE(l.meldungen().empty());
}

// ---- A large program of nested structures ----------------------------------------------------

TEST(Strukturen, GrosseVerschachtelteProgramme) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    bench::StructureGenerator gen(seed);
    std::string text = gen.program(3000);
    std::vector<std::string> zeilen;
    runtime::LineReader r(text);
    std::string z;
    while (r.readLine(z)) zeilen.push_back(z);
    Lauf l(zeilen);
    EXPECT_EQ(l.host.meldung, "");
    EXPECT_TRUE(l.meldungen().empty()) << l.meldungen().front();
    EXPECT_EQ(l.a.IfTiefe + l.a.ForTiefe + l.a.LoopTiefe, 0);
    EXPECT_GT(l.a.Programmzaehler, 3000);
  }
}

}  // namespace
}  // namespace tavrin::asm51
