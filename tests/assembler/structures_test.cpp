// Structured statements: conditions, IF, FOR, LOOP, exits and assignments, through whole runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/gen_structures.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

// One assembled source; rows are shown as "addr b1 b2 b3" without TABs.
struct Lauf {
  test::TestHost host;
  Assembler a{host};

  explicit Lauf(const std::vector<std::string>& zeilen, RunOptions optionen = test::TestHost::quiet()) {
    host.run(a, runtime::joinCrLf(zeilen.data(), zeilen.size()), optionen);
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

// ---- Rows and levels (the bytes of every form are in cases/structures_*.a51) ----------------

TEST(Strukturen, IfElseIfElseKette) {
  Lauf l({"IF A=#0 THEN", "NOP", "ELSEIF A>#0 THEN", "NOP", "ELSE", "NOP", "END IF"});
  EXPECT_EQ(l.codes(8), (std::vector<std::string>{"0000 70 03", "0002 00", "0003 80 06", "0005 60 03",
                                                  "0007 00", "0008 80 01", "000A 00", ""}));
  EXPECT_TRUE(l.meldungen().empty());
  EXPECT_EQ(l.a.IfTiefe, 0);
  // The second row of the ELSEIF holds no statement text; its exit slot is free again.
  EXPECT_EQ(l.a.Zeilentabelle[3][3], "");
  EXPECT_EQ(l.a.IfExits, std::vector<std::string>{""});
}

TEST(Strukturen, OffeneStrukturenBleibenGezaehlt) {
  Lauf l({"IF A=#0 THEN", "FOR R7=#3", "FOR 30H=#2", "LOOP", "LOOP WHILE BITC", "IF BITC THEN", "NOP"});
  EXPECT_EQ(l.a.IfTiefe, 2);
  EXPECT_EQ(l.a.ForTiefe, 2);
  EXPECT_EQ(l.a.LoopTiefe, 2);
  // An open IF keeps its displacement 00.
  EXPECT_EQ(l.code(0), "0000 70 00");
  // Refused openings leave no level; UNTIL without a condition still closes its LOOP;
  // an IF whose condition fails still opens one.
  Lauf f({"FOR A=#5", "LOOP X", "LOOP WHILE", "LOOP", "UNTIL", "IF A>#5", "NEXT", "END LOOP"});
  EXPECT_EQ(f.a.ForTiefe, 0);
  EXPECT_EQ(f.a.LoopTiefe, 0);
  EXPECT_EQ(f.a.IfTiefe, 1);
  EXPECT_EQ(f.meldung(6), err(23, "Next ohne For-Beginn"));
  EXPECT_EQ(f.meldung(7), err(24, "End Loop ohne Loop-Beginn"));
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

// ---- The worked examples in the HEX file, open structures in the report ---------------------

TEST(Strukturen, HexDateiUndBericht) {
  RunOptions hex = test::TestHost::quiet();
  hex.hex = true;
  Lauf l({"IF A=#0 THEN", "NOP", "ELSEIF A>#0 THEN", "NOP", "ELSE", "NOP", "END IF",  // IF chain
          "FOR R7=#10", "IF A=#0 THEN EXIT FOR", "NOP", "NEXT",                      // FOR, EXIT FOR
          "LOOP WHILE A>#0", "DEC A", "IF BITC THEN EXIT LOOP", "END LOOP",          // LOOP WHILE
          "LOOP", "INC R0", "UNTIL R0=#8",                                           // LOOP UNTIL
          "IF A=#1", "FOR R6=#2", "FOR R5=#2", "LOOP"},                              // left open
         hex);
  std::string datei;
  ASSERT_TRUE(runtime::readFileBytes(l.host.sourceDirectory() + "Test.z51", datei));
  EXPECT_EQ(datei,
            ":20000000"
            "70030080066003008001007F0A600300DFFB600514400280F908B808FCB4010090\r\n"
            ":040020007E027D02DD\r\n"
            ":00000001FF\r\n");
  EXPECT_NE(l.a.Statusbericht.find("1 offene If-Schleife(n)"), std::string::npos) << l.a.Statusbericht;
  EXPECT_NE(l.a.Statusbericht.find("2 offene For-Schleife(n)"), std::string::npos);
  EXPECT_NE(l.a.Statusbericht.find("1 offene Loop-Schleife(n)"), std::string::npos);
  EXPECT_EQ(l.a.IfTiefe, 1);
  EXPECT_EQ(l.a.ForTiefe, 2);
  EXPECT_EQ(l.a.LoopTiefe, 1);
  Lauf geschlossen({"IF A=#1", "END IF"});
  EXPECT_EQ(geschlossen.a.Statusbericht.find("offene"), std::string::npos);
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
    EXPECT_TRUE(l.host.boxes.empty());
    EXPECT_TRUE(l.meldungen().empty()) << l.meldungen().front();
    EXPECT_EQ(l.a.IfTiefe + l.a.ForTiefe + l.a.LoopTiefe, 0);
    EXPECT_GT(l.a.Programmzaehler, 3000);
  }
}

}  // namespace
}  // namespace tavrin::asm51
