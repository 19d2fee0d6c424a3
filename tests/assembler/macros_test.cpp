// Text macros: definition, substitution, arguments, and lines that never settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "dir_fixture.h"

namespace tavrin::asm51::testing {
namespace {

class MacroTest : public DirTest {
 protected:
  // A "#DEF" line as the line processor hands it on: substituted first.
  void def(std::string line) {
    EXPECT_FALSE(directive(expand(line))) << line;
  }
  // Substitutes as the line processor does: pass after pass until the line settles.
  std::string expand(std::string line) {
    a.ensureRow(a.ZeilenIndex);
    for (int pass = 0; pass < 100; ++pass) {
      std::string before = line;
      a.DefinitionenErsetzen(line);
      if (line == before) return line;
    }
    ADD_FAILURE() << "never settles: " << line.substr(0, 80);
    return line;
  }
};

struct Case {
  std::vector<const char*> defs;
  const char* line;
  const char* result;
};

TEST_F(MacroTest, Substitution) {
  const Case cases[] = {
      {{"#DEF LED {P1.0}"}, "setb led", "SETB P1.0"},
      {{"#DEF WERT {#10}"}, "MOV A,WERT", "MOV A,#10"},
      {{"#DEF WERT {10}"}, "MOV A,#WERT", "MOV A,#WERT"},  // "#" before the name
      {{"#DEF ZWEI {NOP : NOP}"}, "ZWEI", "NOP : NOP"},
      {{"#DEF LADE(R,W) {MOV (R),#(W)}"}, "LADE(R3, 10)", "MOV R3,# 10"},
      {{"#DEF LADE(R,W) {MOV (R),#(W)}"}, "L1: LADE(R3,10)", "L1: MOV R3,# 10"},  // the rest of the line stays
      {{"#DEF A {5}"}, "MOV A,ADDR", "MOV 5,ADDR"},
      {{"#DEF T {5}"}, "MOV TL0,T", "MOV TL0,5"},  // T inside TL0 is no word, the last one is
      {{"#DEF X {1}"}, "MOV A,#'X'", "MOV A,#'X'"},
      {{"#def led {p1.0}"}, "SETB Led", "SETB p1.0"},  // the text keeps its case
      {{"#DEF LED {P1.0}", "#DEF AN {SETB LED}"}, "an", "SETB P1.0"},
      {{"#DEF\tX  {mov  a , ( b )}"}, "X", "mov a, (b)"},  // stored normalised
      {{"#DEF A {1}", "#DEF B {A+A}"}, "mov r0,#b", "mov r0,#b"},
      {{"#DEF A {1}", "#DEF B {A+A}"}, "mov r0,b", "MOV R0,1+1"},
      {{"#DEF B {A}", "#DEF A {1}"}, "mov r0,b", "MOV R0,1"},  // a later macro in an earlier one's text
      {{"#DEF A B {7}", "#DEF A {1}"}, "mov r0,a b", "MOV R0,7"},  // separators inside names
      {{"#DEF A {1}", "#DEF A B {7}"}, "mov r0,a b", "MOV R0,1 B"},
      {{"#DEF A+B {3}", "#DEF AB {4}"}, "mov r0,a+b+ab", "MOV R0,3+4"},
      {{"#DEF M1 {2}", "#DEF M12 {3}"}, "db m12,m1,m123", "DB 3,2,M123"},
      {{"#DEF X {A}", "#DEF A B {7}"}, "mov r0,x b", "MOV R0,7"},  // a name across a text put in
      {{"#DEF X {B}", "#DEF A B {7}", "#DEF B {8}"}, "mov r0,a x", "MOV R0,7"},
      {{"#DEF X {,}", "#DEF A+ {7}", "#DEF , {9}"}, "db a+x", "DB 7,"},  // a name ending with its separator
      // A call expands where it stands, as a statement's instruction only.
      {{"#DEF S(X) {mov sbuf,(X)}"}, "nop : s(#1) : s (r2)", "NOP : mov sbuf, #1 : mov sbuf, r2"},
      {{"#DEF S(X) {mov sbuf,(X)}"}, "mov a,#HIGH(Tab) : acall S", "mov a,#HIGH(Tab) : acall S"},
      {{"#DEF S(X) {mov sbuf,(X)}"}, "S : nop", "S : nop"},  // the line's label
      {{"#DEF S(X) {mov sbuf,(X)}"}, "S = 5", "S = 5"},      // an assignment
      {{"#DEF S(X) {mov sbuf,(X)}", "#DEF T {S(#1) : S(#2)}"}, "t", "mov sbuf, #1 : mov sbuf, #2"},
      // Text in apostrophes keeps its case.
      {{"#DEF ENDE {0}"}, "db 'Hallo', ende", "DB 'Hallo', 0"},
      {{"#DEF S(X) {mov a,(X)}"}, "s(#'q') : db 'x:y'", "mov a, #'q' : DB 'x:y'"},
  };
  for (const auto& c : cases) {
    startState();
    for (const char* d : c.defs) def(d);
    EXPECT_EQ(expand(c.line), c.result) << c.line;
  }
}

// Texts put in beside each other make names, braces and definitions that later
// macros of the same pass see as the line then stands.
TEST_F(MacroTest, TextsSeenAsTheLineStands) {
  const Case cases[] = {
      // A text that makes a name with a separator, which another name overlaps.
      {{"#DEF A {X}", "#DEF X Y {1}", "#DEF Y Z {2}"}, "db a y z", "DB 1 Z"},
      // A brace or a statement beginning with "#" put in makes a definition, which
      // keeps its parameter.
      {{"#DEF O {{}", "#DEF B {2}"}, "#DEF R(B) O B,1}", "#DEF R(B) { B,1}"},
      {{"#DEF N {nop :}", "#DEF B {2}"}, "N #DEF R(B) { B,1}", "nop : #DEF R(B) { B,1}"},
      {{"#DEF H {#DEF R(B)}", "#DEF B {2}"}, "H { B,1}", "#DEF R (B) { B,1}"},
      {{"#DEF X Y {0}", "#DEF N {nop :}", "#DEF B {2}"}, "N #DEF R(B) { B,1}", "nop : #DEF R(B) { B,1}"},
      // A text put in a directive's head makes it a definition, whose name and
      // parameters stay; a name holding a brace moves where the definition's text ends.
      {{"#DEF X {DEF}", "#DEF W {7}"}, "# X W {9}", "# DEF W {9}"},
      {{"#DEF X {DEF}", "#DEF W {7}"}, "# X NEU(W) {db 1,W,2}", "# DEF NEU(W) {DB 1,W,2}"},
      {{"#DEF Z} {1}", "#DEF P {7}"}, "#DEF Q(P) {db Z},P,0 }", "#DEF Q(P) {DB 1,P,0 }"},
      {{"#DEF A B {3}", "#DEF X {DEF}", "#DEF W {7}"}, "# X W {9}", "# DEF W {9}"},
      {{"#DEF A B {3}", "#DEF Z} {1}", "#DEF P {7}"}, "#DEF Q(P) {db Z},P,0 }", "#DEF Q(P) {DB 1,P,0 }"},
      // The line's definition moves with a longer text put in before it.
      {{"#DEF X Y {0}", "#DEF LANG {1234567}", "#DEF B {2}"}, "mov a,lang : #DEF R(B) { B,1}",
       "MOV A,1234567 : #DEF R(B) { B,1}"},
      // A name over two texts put in, beginning before the first or inside it.
      {{"#DEF M {Y}", "#DEF X Y Z Y W {1}"}, "db x m z m w", "DB 1"},
      {{"#DEF M {X Y}", "#DEF Y Z X Y W {1}"}, "db m z m w", "DB X 1"},
  };
  for (const auto& c : cases) {
    startState();
    for (const char* d : c.defs) def(d);
    EXPECT_EQ(expand(c.line), c.result) << c.line;
  }
  // A chain of macros, each naming the next one defined, settles in one pass.
  startState();
  for (int i = 0; i < 70; ++i) def("#DEF M" + std::to_string(i) + " {M" + std::to_string(i + 1) + "}");
  EXPECT_EQ(expand("mov a,m0"), "MOV A,M70");
  // The limit holds as the line grows macro by macro, though the last one shrinks it again.
  startState();
  const std::string lang(300, 'L');
  def("#DEF G {" + std::string(200, '1') + "}");
  def("#DEF " + lang + " {1}");
  std::string zeile = "db 0";
  for (int i = 0; i < 200; ++i) zeile += ",G," + lang;
  EXPECT_TRUE(expand(zeile).empty());
}

// What a text holds of names is known from its first use on, and grows with the
// macros defined after it; a macro of another program at its place is another text.
// Later macros go in within the same pass.
TEST_F(MacroTest, TextsKnowTheNamesDefinedSince) {
  const auto einmal = [&](std::string line) {
    a.DefinitionenErsetzen(line);
    return line;
  };
  def("#DEF A {B C+P}");
  EXPECT_EQ(einmal("db a q"), "DB B C+P Q");
  def("#DEF B {1}");
  EXPECT_EQ(einmal("db a q"), "DB 1 C+P Q");
  def("#DEF C {2}");
  def("#DEF P Q {3}");
  EXPECT_EQ(einmal("db a q"), "DB 1 2+3");
  startState();
  def("#DEF A {C D}");
  def("#DEF D {2}");
  EXPECT_EQ(einmal("db a"), "DB C 2");
}

TEST_F(MacroTest, DefinitionsAreListedAndRefusedTwice) {
  def("#DEF LADE(R,W) {MOV (R),#(W)}");
  EXPECT_EQ(a.DefNamen[0], "LADE");
  EXPECT_EQ(a.DefParameter[0], "R,W");
  EXPECT_EQ(a.DefTexte[0], "MOV (R),# (W)");
  EXPECT_EQ(a.SymbolListe[0][0], "LADE");
  EXPECT_EQ(a.SymbolListe[0][1], "DEF");
  EXPECT_EQ(a.SymbolListe[0][2], "MOV (R),#(W)");
  EXPECT_EQ(a.Codezeile[0], "\t\t\t\t");

  def("#DEF LED {P1.0}");
  def("#DEF Led {P1.1}");
  EXPECT_EQ(message(), ";>err64 doppelte Definition");
  def("# DEF Led {P1.1}");
  EXPECT_EQ(message(), ";>err64 doppelte Definition");
  EXPECT_EQ(a.DefAnzahl, 2);
  def("#DEF X P1.2");
  EXPECT_EQ(message(), ";>err65 es fehlen {}");
  def("#DEF {P1.2}");
  EXPECT_EQ(message(), ";>err73 Makroname fehlt");
  EXPECT_EQ(a.DefAnzahl, 2);
  EXPECT_EQ(expand("setb led"), "SETB P1.0");  // the first definition stays
}

// A definition's text ends at the first "}" after its "{" with the apostrophes before
// it even in number. Texts dense with apostrophes and braces, of lengths around
// multiples of eight, against that rule read character by character.
TEST_F(MacroTest, ATextEndsAtTheFirstBraceOutsideApostrophes) {
  std::mt19937 zufall(11);
  int definiert = 0, abgewiesen = 0;
  for (int n = 0; n < 3000; ++n) {
    static const char* const alphabete[] = {"''}", "'}{:A", "'}1", "'#}}:", "A'", "}A1:{'"};
    const std::string alphabet = alphabete[zufall() % 6];
    std::string text;
    for (size_t laenge = zufall() % 41; text.size() < laenge;) text += alphabet[zufall() % alphabet.size()];
    bool zitiert = false, endetVorher = false;
    for (char c : text) {
      zitiert ^= c == '\'';
      endetVorher = endetVorher || (c == '}' && !zitiert);
    }
    // The text ending early leaves characters behind its "}"; an apostrophe left
    // open hides the last one.
    const bool gilt = !endetVorher && !zitiert;
    const int32_t vorher = a.DefAnzahl;
    def("#DEF N" + std::to_string(n) + " {" + text + "}");
    ASSERT_EQ(a.DefAnzahl, vorher + (gilt ? 1 : 0)) << text;
    if (gilt) EXPECT_EQ(a.DefTexte[size_t(vorher)], text);
    (gilt ? definiert : abgewiesen) += 1;
  }
  EXPECT_GT(definiert, 500);
  EXPECT_GT(abgewiesen, 500);
}

// What a definition stores: its own parameters stay in its text, whatever macros
// are so named; other names there are replaced where it is defined.
TEST_F(MacroTest, OwnParametersStayInTheStoredText) {
  struct Fall {
    std::vector<const char*> defs;
    const char* parameter;
    const char* text;
  };
  const Fall faelle[] = {
      {{"#DEF W {7}", "#DEF LADE(R,W) {mov ( R ),#( W )}"}, "R,W", "mov (R),# (W)"},
      {{"#DEF Q {5}", "#DEF D3(Q) {db 1,Q,2}"}, "Q", "db 1,Q,2"},
      {{"#DEF T {5}", "#DEF M(A,T,B) {db (A,T,B)}"}, "A,T,B", "db (A,T,B)"},
      {{"#DEF X {P1.0}", "#DEF SETZE( X ) {setb (\tx )}"}, "X", "setb (x)"},
      {{"#DEF ZEIT {50}", "#DEF BLINK(PIN,ZEIT,N) {W3(PIN,ZEIT,N)}"}, "PIN,ZEIT,N", "W3 (PIN,ZEIT,N)"},
      {{"#DEF B {9}", "#DEF M(A,\tB) {db (A),( B )}"}, "A,B", "db (A), (B)"},
      {{"#DEF W {7}", "# DEF LADE(R,W) {mov ( R ),#( W )}"}, "R,W", "mov (R),# (W)"},
      {{"#DEF W {7}", "#def\tLADE(R,W) {mov ( R ),#( W )}"}, "R,W", "mov (R),# (W)"},
      // Not a parameter of this definition: replaced as anywhere.
      {{"#DEF W {7}", "#DEF LADE(R) {mov ( R ),W : nop}"}, "R", "MOV (R),7 : NOP"},
      {{"#DEF W {7}", "#DEF LADE(R,WW) {mov ( R ),#( W )}"}, "R,WW", "MOV (R),# (7)"},
      {{"#DEF W {7}", "#DEF LADE {mov r0,W : nop}"}, "", "MOV R0,7 : NOP"},
  };
  for (const Fall& f : faelle) {
    startState();
    for (const char* d : f.defs) def(d);
    ASSERT_GE(a.DefAnzahl, 2) << f.defs[1];
    const size_t n = size_t(a.DefAnzahl) - 1;
    EXPECT_EQ(a.DefParameter[n], f.parameter) << f.defs[1];
    EXPECT_EQ(a.DefTexte[n], f.text) << f.defs[1];
  }
}

// Macros each naming the next, used thousands of times on one line: the cells of the
// names replaced serve the texts after them, so the pass holds a few lines' worth of
// cells, not every text it ever put in. So it does when the last text overruns the line.
TEST_F(MacroTest, AChainOnALongLineHoldsFewCells) {
  const auto name = [](int k) {
    const std::string n = std::to_string(k);
    return "M" + std::string(5 - n.size(), '0') + n;
  };
  for (const std::string letzter : {"1", "1234567890123456789"}) {
    startState();
    const int n = 300;
    for (int k = 0; k < n; ++k) def("#DEF " + name(k) + " {" + (k + 1 < n ? name(k + 1) : letzter) + "}");
    std::string zeile = "db 0", erwartet = "DB 0";
    for (int u = 0; u < 4000; ++u) {
      zeile += "," + name(0);
      erwartet += "," + letzter;
    }
    EXPECT_EQ(expand(zeile), erwartet.size() <= 65535 ? erwartet : "") << letzter;
    EXPECT_LE(a.makroZellen(), size_t(16 * 65536)) << letzter;
  }
}

// A text used before and after later macros are defined: what they name in it, at
// its end or across it, is found in the same pass on the later use as on a first one.
TEST_F(MacroTest, NamesDefinedAfterATextWasUsedAreFoundInIt) {
  const auto einmal = [&](std::string line) {
    a.DefinitionenErsetzen(line);
    return line;
  };
  const Case cases[] = {
      {{"#DEF T {A,B1,C}", "#DEF B1 {7}"}, "db T", "DB A,7,C"},                  // inside
      {{"#DEF T {A,B1,C}", "#DEF C {8}"}, "db T", "DB A,B1,8"},                 // at its end
      {{"#DEF T {A,B1,C}", "#DEF B {6}"}, "db T", "DB A,B1,C"},                 // no whole word
      {{"#DEF T {A,B1,C}", "#DEF B1Q {5}", "#DEF B {6}"}, "db T", "DB A,B1,C"},
      {{"#DEF T {A,B1,C}", "#DEF B12 {5}", "#DEF B1 {4}"}, "db T", "DB A,4,C"},  // its node made before
      {{"#DEF T {1,Q}", "#DEF Q R {5}"}, "db T R", "DB 1,5"},                   // across its end
      {{"#DEF T {1,Q}", "#DEF Q R S {5}", "#DEF Q R {6}"}, "db T R", "DB 1,6"},
      {{"#DEF T {1,Q}", "#DEF QX {0}", "#DEF Q R {5}"}, "db T R", "DB 1,5"},
      {{"#DEF T {1,Q}", "#DEF Q R {5}", "#DEF T2 {9}"}, "db T R", "DB 1,5"},    // and searched before
  };
  for (const Case& c : cases) {
    startState();
    def(c.defs[0]);
    // Used with no later macro, then with another one beginning as its words do.
    einmal(c.line);
    def("#DEF " + std::string(1, c.defs[1][5]) + "ZZZ {0}");
    einmal(c.line);
    for (size_t d = 1; d < c.defs.size(); ++d) {
      def(c.defs[d]);
      if (d + 1 < c.defs.size()) einmal(c.line);
    }
    EXPECT_EQ(einmal(c.line), c.result) << c.defs.back();
  }
}

// A text used on line after line, a new macro defined before each, beginning as two
// of its words do: those are searched again, not the whole text, and what was found
// in them before is not noted again.
TEST_F(MacroTest, AWordOfATextIsSearchedAgainOnlyForNamesBeginningAsItDoes) {
  std::string text;
  for (char c = 'A'; c <= 'Y'; ++c) text += std::string(1, c) + "0,";
  def("#DEF T {" + text + "Z,Z1}");
  EXPECT_EQ(expand("db T"), "DB " + text + "Z,Z1");
  const size_t vorher = a.makroTextSchritte();
  const int uses = 200;
  for (int k = 0; k < uses; ++k) {
    def("#DEF Z" + std::to_string(k) + " {" + std::to_string(k) + "}");
    EXPECT_EQ(expand("db T"), "DB " + text + (k < 1 ? "Z,Z1" : "Z,1")) << k;
  }
  EXPECT_LE(a.makroTextSchritte() - vorher, size_t(2 * uses + 10));
  def("#DEF Z {9}");
  EXPECT_EQ(expand("db T"), "DB " + text + "9,1");
}

// Words of a text that no macro defined after it begins as are not walked, but for
// those near its end, where a name defined later may reach across it.
TEST_F(MacroTest, AWordNoLaterNameBeginsIsNotWalked) {
  def("#DEF AB {1}");
  std::string text = "A";
  for (int k = 1; k < 1000; ++k) text += " A";
  def("#DEF T {" + text + "}");
  def("#DEF T2 {2}");
  const size_t vorher = a.makroTextSchritte();
  EXPECT_EQ(expand("T"), text);
  EXPECT_LE(a.makroTextSchritte() - vorher, size_t(4));
  // Q begins only a name defined before the text, yet a later one begins there too:
  // found across the text's end in the pass that puts the text in.
  const auto einmal = [&](std::string line) {
    a.DefinitionenErsetzen(line);
    return line;
  };
  startState();
  def("#DEF QR {1}");
  def("#DEF T {1,Q}");
  EXPECT_EQ(einmal("db T S"), "DB 1,Q S");
  def("#DEF Q S {5}");
  EXPECT_EQ(einmal("db T S"), "DB 1,5");
}

// Words of a text that begin as a later name does but leave every name at their
// second character are not walked, neither when the text is learnt nor when it is
// searched again; a name of one character is walked at every word.
TEST_F(MacroTest, AWordLeavingEveryNameAtItsSecondCharacterIsNotWalked) {
  std::string text = "A";
  for (int k = 1; k < 1000; ++k) text += " A";
  def("#DEF T {" + text + ",AQ}");
  def("#DEF AQQ {1}");
  size_t vorher = a.makroTextSchritte();
  EXPECT_EQ(expand("T"), text + ",AQ");
  EXPECT_LE(a.makroTextSchritte() - vorher, size_t(4));
  def("#DEF AQ {2}");
  vorher = a.makroTextSchritte();
  EXPECT_EQ(expand("T"), text + ",2");
  EXPECT_LE(a.makroTextSchritte() - vorher, size_t(4));
  // A name that goes on over the blank after the word leaves it at its third.
  def("#DEF A QR {4}");
  vorher = a.makroTextSchritte();
  EXPECT_EQ(expand("T"), text + ",2");
  EXPECT_LE(a.makroTextSchritte() - vorher, size_t(4));
  EXPECT_EQ(expand("T A QR"), text + ",2 4");
  def("#DEF A {3}");
  std::string drei = "3";
  for (int k = 1; k < 1000; ++k) drei += " 3";
  EXPECT_EQ(expand("T"), drei + ",2");
}

// A name between a text's apostrophes stays, wherever in the text they stand.
TEST_F(MacroTest, ANameBetweenATextsApostrophesStaysWhereverTheyStand) {
  for (size_t vorn = 0; vorn < 24; ++vorn) {
    startState();
    const std::string text = std::string(vorn, 'X') + "' Q,Q'";
    def("#DEF T {" + text + "}");
    def("#DEF Q {1}");
    EXPECT_EQ(expand("db T,Q"), "DB " + text + ",1") << vorn;
  }
}

// Texts with apostrophes and colons, naming macros defined after them, used on line
// after line between new definitions: with the room for their cells' heads and word
// starts cut low, it is emptied again and again and stays within it (or the one text
// that needs more), and every line comes out as with the room not cut.
TEST_F(MacroTest, TheTextsPoolStaysWithinItsLimitAndLinesComeOutTheSame) {
  const auto lauf = [&](size_t grenze, size_t& pool) {
    startState();
    a.makroTextPoolGrenze(grenze);
    std::mt19937 zufall(7);
    const auto wuerfel = [&](int n) { return int(zufall() % uint32_t(n)); };
    std::vector<std::string> zeilen;
    size_t laengste = 0;
    int definiert = 0;
    pool = 0;
    for (int schritt = 0; schritt < 400; ++schritt) {
      if (definiert < 60 && (definiert < 3 || wuerfel(3) == 0)) {
        static const char* const woerter[] = {"X", "nop", ":", "'q r'", "1", "NX", "N", "'"};
        std::string text;
        for (int w = 2 + wuerfel(40); w > 0; --w) {
          text += text.empty() ? "" : (wuerfel(3) ? " " : ",");
          text += wuerfel(5) ? woerter[wuerfel(8)] : "N" + std::to_string(definiert + 1 + wuerfel(20));
        }
        laengste = std::max(laengste, text.size());
        def("#DEF N" + std::to_string(definiert++) + " {" + text + "}");
        continue;
      }
      std::string zeile = "db 0";
      for (int u = 1 + wuerfel(4); u > 0; --u) zeile += ",N" + std::to_string(wuerfel(definiert));
      zeilen.push_back(expand(zeile));
      pool = std::max(pool, a.makroTextPool());
    }
    return std::make_pair(zeilen, laengste);
  };
  size_t klein = 0, gross = 0;
  const auto [mitGrenze, laengste] = lauf(64, klein);
  const auto ohneGrenze = lauf(size_t(4) << 20, gross).first;
  EXPECT_EQ(mitGrenze, ohneGrenze);
  EXPECT_LE(klein, 3 * std::max(laengste, size_t(64)) + 2);
  EXPECT_GT(gross, 3 * std::max(laengste, size_t(64)) + 2);  // cut, the room would have grown past it
}

TEST_F(MacroTest, MissingArgumentsLeaveTheLineWithErr67) {
  def("#DEF LADE(R,W) {MOV (R),#(W)}");
  a.ensureRow(++a.ZeilenIndex);
  EXPECT_EQ(expand("LADE(R3)"), "LADE(R3)");
  EXPECT_EQ(a.Zeilentabelle[a.ZeilenIndex][1], ";>err67 Argumente fehlen");
  a.Zeilentabelle[a.ZeilenIndex][1].clear();
  EXPECT_EQ(expand("LADE R3,1"), "LADE R3,1");
  EXPECT_EQ(a.Zeilentabelle[a.ZeilenIndex][1], ";>err67 Argumente fehlen");
}

TEST_F(MacroTest, MacroThatContainsItselfEndsWithErr70) {
  for (const char* d : {"#DEF A {A B}", "#DEF A {A A}", "#DEF A {B B}"}) {
    startState();
    def(d);
    if (std::string(d) == "#DEF A {B B}") def("#DEF B {A}");  // through another macro
    a.ensureRow(a.ZeilenIndex);
    const int32_t row = a.ZeilenIndex;
    EXPECT_EQ(expand("mov a"), "") << d;
    EXPECT_EQ(a.Zeilentabelle[row][1],
              ";>err70 Makro ersetzt sich endlos selbst, Zeile nicht \374bersetzt");
    EXPECT_EQ(a.Codezeile[row], "\t\t\t\t");
    EXPECT_EQ(a.ZeilenIndex, row + 1);
  }
}

// Texts that together could never stand on a line: given up like a line grown too
// long, before room is made for them.
TEST_F(MacroTest, TextsTooLongForALineEndWithErr70) {
  std::string text;
  for (int i = 0; i < 25000; ++i) text += "1:";
  def("#DEF M {" + text + "}");
  std::string zeile = "db M";
  for (int i = 1; i < 30000; ++i) zeile += ",M";
  a.ensureRow(a.ZeilenIndex);
  const int32_t row = a.ZeilenIndex;
  EXPECT_EQ(expand(zeile), "");
  EXPECT_EQ(a.Zeilentabelle[row][1], ";>err70 Makro ersetzt sich endlos selbst, Zeile nicht \374bersetzt");
  // So they are, unlearnt, when the name holds a blank and its uses are counted as
  // the text goes in.
  startState();
  def("#DEF M N {" + text + "}");
  a.ensureRow(++a.ZeilenIndex);
  EXPECT_EQ(expand("db M N,M N"), "");
  EXPECT_EQ(a.Zeilentabelle[a.ZeilenIndex - 1][1], ";>err70 Makro ersetzt sich endlos selbst, Zeile nicht \374bersetzt");
  EXPECT_EQ(a.makroTextPool(), size_t(0));
}

TEST_F(MacroTest, ArgumentHoldingItsOwnParameterIsPutInOnce) {
  def("#DEF M(R) {X (R)}");
  EXPECT_EQ(expand("M((R))"), "X R");
  std::string text = "(R),(R)";
  a.WortErsetzen(text, {"R"}, {"(R"});
  EXPECT_EQ(text, "R,R");
}

TEST_F(MacroTest, WholeWords) {
  EXPECT_EQ(a.IstGanzesWort("MOV A,B", "A"), 1);
  EXPECT_EQ(a.IstGanzesWort("LED", "LED"), 1);
  EXPECT_EQ(a.IstGanzesWort("X(1)", "X"), 1);
  EXPECT_EQ(a.IstGanzesWort("#LED", "LED"), 0);
  EXPECT_EQ(a.IstGanzesWort("P1.LED", "LED"), 0);
  EXPECT_EQ(a.IstGanzesWort("LED.1", "LED"), 0);
  EXPECT_EQ(a.IstGanzesWort("(LED)", "LED"), 0);
  EXPECT_EQ(a.IstGanzesWort("ABC", "X"), 0);
}

}  // namespace
}  // namespace tavrin::asm51::testing
