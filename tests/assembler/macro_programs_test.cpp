// Correct programs that use text macros, each beside its twin with the macros
// expanded by hand in the syntax of an independent assembler (as31): the same bytes
// and no message. Beside them the lines that must show error 67, and rows whose own
// error a macro of the same name must not hide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../ausfuehren.h"
#include "../hex_image.h"
#include "assembler/messages.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

struct Programm {
  const char* name;
  const char* quelle;    // ours, with macros
  const char* zwilling;  // as31, expanded by hand
};

// Lines end in "\n"; the run reads them as the editor would write them.
const Programm kProgramme[] = {
    {"WrapperUndUnterprogrammGleichenNamens",
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov a,(X) : acall Sende}\n"
     "\tSENDE(R3)\n"
     "\tacall Sende\n"
     "\tljmp Sende\n"
     "Sende:\n"
     "\tmov SBUF,a\n"
     "\tret\n",
     "\tmov a,r3\n\tacall Sende\n\tacall Sende\n\tljmp Sende\nSende:\n\tmov 0x99,a\n\tret\n"},
    {"DeklarierteNamenNebenMakros",
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov sbuf,(X)}\n"
     "#DEF TASTE(X) {jnb (X),Warte}\n"
     "#BYTE Sende\n"
     "#BIT Taste = P3.2\n"
     "\tmov Sende,#1\n"
     "\tif bit Taste then\n"
     "\t  inc Sende\n"
     "\tend if\n"
     "Warte:\n"
     "\tTASTE(P3.3)\n"
     "\tSENDE(Sende)\n",
     "\tmov 0x7f,#1\n\tjnb 0xb2,L1\n\tinc 0x7f\nL1:\nWarte:\n\tjnb 0xb3,Warte\n\tmov 0x99,0x7f\n"},
    {"KlammernAnderswoMachenKeinenAufruf",
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov sbuf,(X)}\n"
     "\tmov a,#HIGH(Tab) : acall Sende\n"
     "\tmov a,#LOW(Tab) : acall Sende\n"
     "Sende:\n"
     "\tret\n"
     "\torg 123h\n"
     "Tab:\n"
     "\tdb 1\n",
     "\tmov a,#1\n\tacall Sende\n\tmov a,#0x23\n\tacall Sende\nSende:\n\tret\n\t.org 0x123\nTab:\n\t.byte 1\n"},
    {"AufrufHinterEinerAnweisung",
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov a,(X) : acall Sende}\n"
     "\tnop : SENDE(#1) : nop\n"
     "\tSENDE(#2) : SENDE(#3)\n"
     "Sende:\n"
     "\tret\n",
     "\tnop\n\tmov a,#1\n\tacall Sende\n\tnop\n\tmov a,#2\n\tacall Sende\n\tmov a,#3\n\tacall Sende\nSende:\n\tret\n"},
    {"MakroRuftMakros",
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov sbuf,(X)}\n"
     "#DEF TXLN {SENDE(#13) : SENDE(#10)}\n"
     "#DEF GRUSS {nop : SENDE(#48h)}\n"
     "\tTXLN\n"
     "\tGRUSS\n"
     "\tGRUSS : TXLN\n",
     "\tmov 0x99,#13\n\tmov 0x99,#10\n\tnop\n\tmov 0x99,#0x48\n"
     "\tnop\n\tmov 0x99,#0x48\n\tmov 0x99,#13\n\tmov 0x99,#10\n"},
    {"TextInHochkommasBehaeltSeineSchreibung",
     "\tcpu 8032\n"
     "#DEF ENDE {0}\n"
     "#DEF LED {P1.0}\n"
     "weiter:\n"
     "\tcjne a,#'q',weiter : setb LED\n"
     "\tmov a,#'x' : mov r0,ENDE\n"
     "\tdb 'Hallo', ENDE\n"
     "\tdb 'a:b', ENDE, 'c'\n",
     "weiter:\n\tcjne a,#'q',weiter\n\tsetb 0x90\n\tmov a,#'x'\n\tmov r0,0\n"
     "\t.byte \"Hallo\", 0\n\t.byte \"a:b\", 0, 'c'\n"},
    {"NameVorDemAufruf",
     // A name before the first ":" of a line with statements is a call of it, with
     // or without a macro behind: it stays where it stands.
     "\tcpu 8032\n"
     "#DEF LADE(R,W) {MOV (R),#(W)}\n"
     "\tsjmp Ende\n"
     "Warte:\n"
     "\tret\n"
     "Ende:\n"
     "Warte: LADE(R3,10)\n",
     "\tsjmp Ende\nWarte:\n\tret\nEnde:\n\tacall Warte\n\tmov r3,#10\n"},
    {"BeispieleDerMakros",
     "\tcpu 8032\n"
     "#DEF LED {P1.0}\n"
     "#DEF WERT {#10}\n"
     "#DEF ZWEI {NOP : NOP}\n"
     "#DEF LADE(R,W) {MOV (R),#(W)}\n"
     "#DEF X {1}\n"
     "\tsetb led\n"
     "\tMOV A,WERT\n"
     "\tZWEI\n"
     "\tLADE(R3, 10)\n"
     "\tlade (r4,x)\n"
     "\tMOV A,#'X'\n",
     "\tsetb 0x90\n\tmov a,#10\n\tnop\n\tnop\n\tmov r3,#10\n\tmov r4,#1\n\tmov a,#'X'\n"},
    {"TextInHochkommasBleibtWieGeschrieben",
     // Blanks, commas and parentheses between apostrophes are text, in arguments
     // and in macro texts alike.
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov a,(X) : acall Sende}\n"
     "#DEF TEXT(T) {db (T),0}\n"
     "#DEF TEXT2(T,E) {db (T),(E)}\n"
     "#DEF KOPF {db 'Nr.  Wert', 0}\n"
     "#DEF LISTE {db '( a , b )'}\n"
     "\tSENDE(#' ')\n"
     "\tSENDE(#')')\n"
     "\tSENDE(#',')\n"
     "\tSENDE(#'(')\n"
     "\tTEXT('a b')\n"
     "\tTEXT('a  b' )\n"
     "\tTEXT2('a,b',0)\n"
     "\tTEXT2( 'x)' , '(y' )\n"
     "\tKOPF\n"
     "\tLISTE\n"
     "Sende:\n"
     "\tret\n",
     "\tmov a,#0x20\n\tacall Sende\n\tmov a,#0x29\n\tacall Sende\n\tmov a,#0x2c\n\tacall Sende\n"
     "\tmov a,#0x28\n\tacall Sende\n"
     "\t.byte 0x61, 0x20, 0x62, 0\n\t.byte 0x61, 0x20, 0x20, 0x62, 0\n\t.byte 0x61, 0x2c, 0x62, 0\n"
     "\t.byte 0x78, 0x29, 0x28, 0x79\n"
     "\t.byte 0x4e, 0x72, 0x2e, 0x20, 0x20, 0x57, 0x65, 0x72, 0x74, 0\n"
     "\t.byte 0x28, 0x20, 0x61, 0x20, 0x2c, 0x20, 0x62, 0x20, 0x29\n"
     "Sende:\n\tret\n"},
    {"ParameterInEinemDurchgang",
     // An argument put in is never taken for a later parameter's place.
     "\tcpu 8032\n"
     "#BYTE X, Y\n"
     "#DEF ADD2(A,B) {mov a,(A) : add a,(B)}\n"
     "#DEF KOP(X,Y) {mov (X),(Y)}\n"
     "\tADD2(B,#1)\n"
     "\tKOP(Y,X)\n"
     "\tKOP(X,Y)\n",
     "\tmov a,0xf0\n\tadd a,#1\n\tmov 0x7e,0x7f\n\tmov 0x7f,0x7e\n"},
    {"MakroTextRuftMakroMitParametern",
     // The parentheses of a call and of HIGH and LOW stay, in a macro's text and
     // in an argument.
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov a,(X) : acall Sende}\n"
     "#DEF ZWEIMAL(Y) {SENDE(Y) : SENDE(Y)}\n"
     "#DEF DOPPELT(Y) {SENDE((Y)) : SENDE ( (Y) )}\n"
     "#DEF LDP(T) {mov dph,#HIGH(T) : mov dpl,#LOW (T)}\n"
     "#DEF AUS(X) {mov sbuf,(X)}\n"
     "#DEF HOCH(T) {AUS(#HIGH(T))}\n"
     "\tZWEIMAL(#5)\n"
     "\tDOPPELT(r3)\n"
     "\tLDP(Tab)\n"
     "\tAUS(#HIGH(Tab))\n"
     "\tAUS(#LOW(Tab))\n"
     "\tHOCH(Tab)\n"
     "Sende:\n"
     "\tret\n"
     "\torg 123h\n"
     "Tab:\n"
     "\tdb 1\n",
     "\tmov a,#5\n\tacall Sende\n\tmov a,#5\n\tacall Sende\n"
     "\tmov a,r3\n\tacall Sende\n\tmov a,r3\n\tacall Sende\n"
     "\tmov 0x83,#1\n\tmov 0x82,#0x23\n\tmov 0x99,#1\n\tmov 0x99,#0x23\n\tmov 0x99,#1\n"
     "Sende:\n\tret\n\t.org 0x123\nTab:\n\t.byte 1\n"},
    {"MakroOhneParameterWoErAlsWortSteht",
     // Not only the first occurrence of a name counts: one inside a word or between
     // apostrophes leaves the others to be replaced.
     "\tcpu 8032\n"
     "#BYTE Wert2\n"
     "#DEF ENDE {0}\n"
     "#DEF WERT {10}\n"
     "#DEF T {5}\n"
     "#DEF LADE(R,W) {MOV (R),#(W)}\n"
     "\tdb 'Ende', ENDE\n"
     "\tdb 'ENDE', Ende, 'Ende'\n"
     "\tmov a,Wert2 : LADE(R3,WERT)\n"
     "\tmov TL0,T\n",
     "\t.byte 0x45, 0x6e, 0x64, 0x65, 0\n\t.byte 0x45, 0x4e, 0x44, 0x45, 0, 0x45, 0x6e, 0x64, 0x65\n"
     "\tmov a,0x7f\n\tmov r3,#10\n\tmov 0x8a,5\n"},
    {"NameDesAufrufsAlsLabelUndZuweisung",
     // The name of a macro with parameters as the line's label and as the target
     // of an assignment is no call.
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov sbuf,(X)}\n"
     "\tSende : nop\n"
     "\tSende = 5\n"
     "\tSENDE(#1)\n"
     "Sende:\n"
     "\tret\n",
     "\tacall Sende\n\tnop\n\tmov Sende,5\n\tmov 0x99,#1\nSende:\n\tret\n"},
    {"EigeneParameterVorWortmakrosGleichenNamens",
     // Inside a definition's text each of its parameters stands for that parameter,
     // in slots with blanks or tabs and between commas alike; other names in the
     // text are still replaced where it is defined.
     "\tcpu 8032\n"
     "#DEF W {7}\n"
     "#DEF Q {5}\n"
     "#DEF T {5}\n"
     "#DEF X {P1.0}\n"
     "#DEF ZEIT {50}\n"
     "#DEF LADE(R,W) {mov ( R ),#( W )}\n"
     "#DEF D3(Q) {db 1,Q,2}\n"
     "#DEF M(A,T,B) {db (A,T,B)}\n"
     "#DEF SETZE( X ) {setb (\tX\t)}\n"
     "#DEF W3(P,Z,N) {db (P),(Z),(N)}\n"
     "#DEF BLINK(PIN,ZEIT,N) {W3(PIN,ZEIT,N)}\n"
     "#DEF NACH(R) {mov (R),ZEIT : setb X}\n"
     "\tLADE(R3,9)\n"
     "\tD3(9)\n"
     "\tM(1,2,3)\n"
     "\tSETZE(TI)\n"
     "\tBLINK(4,5,6)\n"
     "\tNACH(r2)\n"
     "\tLADE(R4,W) : LADE(R5,Q) : mov a,T\n",
     "\tmov r3,#9\n\t.byte 1, 9, 2\n\t.byte 1, 2, 3\n\tsetb 0x99\n\t.byte 4, 5, 6\n"
     "\tmov r2,50\n\tsetb 0x90\n\tmov r4,#7\n\tmov r5,#5\n\tmov a,5\n"},
    {"ArgumenteNurAusserhalbInnererKlammernGeteilt",
     "\tcpu 8032\n"
     "#DEF LADE(R,W) {mov (R),#(W)}\n"
     "#DEF ZWEIMAL(S) {(S) : (S)}\n"
     "\tZWEIMAL(LADE(R3,1))\n",
     "\tmov r3,#1\n\tmov r3,#1\n"},
    {"JedesZeichenZwischenHochkommasUndTabStattLeerzeichen",
     "\tcpu 8032\n"
     "#DEF SENDE(X) {mov a,(X) : acall Sende}\n"
     "\tSENDE(#'{')\n"
     "\tSENDE(#'}')\n"
     "\tSENDE(#HIGH\t(Tab))\n"
     "\tSENDE(\t#LOW \t(Tab) )\n"
     "\tmov a,#'{' : db '}', '{'\n"
     "Sende:\n"
     "\tret\n"
     "\torg 123h\n"
     "Tab:\n"
     "\tdb 1\n",
     "\tmov a,#0x7b\n\tacall Sende\n\tmov a,#0x7d\n\tacall Sende\n\tmov a,#1\n\tacall Sende\n"
     "\tmov a,#0x23\n\tacall Sende\n\tmov a,#0x7b\n\t.byte 0x7d, 0x7b\n"
     "Sende:\n\tret\n\t.org 0x123\nTab:\n\t.byte 1\n"},
    {"DefinitionHinterEinerAnweisungUndEinemLabel",
     // A definition keeps its own parameters wherever it stands in its line: behind
     // another statement, behind a name that calls a label, behind another definition.
     "\tcpu 8032\n"
     "#DEF W {7}\n"
     "#DEF Q {5}\n"
     // Taken for a plain name, N would be put in for both of LADE2's own N alike, but
     // for the one of its text with its blanks: its place would take no argument.
     "#DEF N {2 + 3}\n"
     "\tsjmp Start\n"
     "Marke:\n"
     "\tret\n"
     "Start:\n"
     "\tnop : #DEF LADE(R,W) {mov ( R ),#( W )}\n"
     "Marke: #DEF LADE2(R,N) {mov ( R ),#( N )}\n"
     "\tinc a:nop\t:\t# DEF D3(Q) {db 1,Q,2}\n"
     "#DEF EINS {1} : #DEF D4(Q,W) {db (Q),(W)}\n"
     "\tLADE(R3,9)\n"
     "\tLADE2(R4,9) : LADE2(R5,N)\n"
     "\tD3(9) : D4(6,3)\n"
     "\tmov a,EINS\n",
     "\tsjmp Start\nMarke:\n\tret\nStart:\n\tnop\n\tacall Marke\n\tinc a\n\tnop\n"
     "\tmov r3,#9\n\tmov r4,#9\n\tmov r5,#5\n\t.byte 1, 9, 2\n\t.byte 6, 3\n\tmov a,1\n"},
    {"KlammerZwischenHochkommasImMakrotext",
     // A "}" between apostrophes belongs to a macro's text; braces between
     // apostrophes in plain code are text as well.
     "\tcpu 8032\n"
     "#DEF K {mov a,#'}' : nop}\n"
     "#DEF L {db '{', '}', 'a:b}'}\n"
     "#DEF S(X) {mov a,(X) : db '}'}\n"
     "\tK\n"
     "\tL : K\n"
     "\tS(#'}')\n"
     "\tmov a,#'{' : nop\n"
     "\tmov a,#'}'\n",
     "\tmov a,#0x7d\n\tnop\n\t.byte 0x7b, 0x7d, 0x61, 0x3a, 0x62, 0x7d\n\tmov a,#0x7d\n\tnop\n"
     "\tmov a,#0x7d\n\t.byte 0x7d\n\tmov a,#0x7b\n\tnop\n\tmov a,#0x7d\n"},
};

// The code image of a finished run, by address.
std::map<uint32_t, uint8_t> bild(const Assembler& a) {
  std::map<uint32_t, uint8_t> b;
  for (const std::string& code : a.Codezeile) {
    int adresse = -1;
    for (int byte : test::codeBytes(code, &adresse)) b[uint32_t(adresse++)] = uint8_t(byte);
  }
  return b;
}

std::string crlf(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return r;
}

TEST(MakroProgramme, OhneMeldung) {
  for (const Programm& p : kProgramme) {
    test::TestHost host;
    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(p.quelle)), RunResult::Complete) << p.name;
    EXPECT_TRUE(host.boxes.empty()) << p.name;
    for (size_t i = 0; i < a.Codezeile.size(); ++i)
      EXPECT_EQ(a.Zeilentabelle[i][1], "") << p.name << ": " << a.Zeilentabelle[i][3];
  }
}

bool as31Da() { return std::system("command -v as31 >/dev/null 2>&1") == 0; }

// The code image of the twin, assembled by as31 in the host's source folder.
std::map<uint32_t, uint8_t> zwillingsBild(test::TestHost& host, const std::string& zwilling) {
  const std::string dir = host.sourceDirectory();
  EXPECT_TRUE(runtime::writeFileBytes(dir + "zwilling.asm", zwilling));
  EXPECT_EQ(std::system(("cd " + tavrin::testsupport::shellWort(dir) + " && as31 zwilling.asm >as31.log 2>&1").c_str()), 0) << zwilling;
  std::string hex;
  EXPECT_TRUE(runtime::readFileBytes(dir + "zwilling.hex", hex));
  std::map<uint32_t, uint8_t> b = tavrin::test::hexImage(hex);
  EXPECT_FALSE(b.empty()) << zwilling;
  return b;
}

TEST(MakroProgramme, BytesWieDerZwillingBeimUnabhaengigenAssembler) {
  if (!as31Da()) GTEST_SKIP() << "as31 is not installed";
  for (const Programm& p : kProgramme) {
    test::TestHost host;
    const std::map<uint32_t, uint8_t> erwartet = zwillingsBild(host, p.zwilling);
    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(p.quelle)), RunResult::Complete) << p.name;
    EXPECT_EQ(bild(a), erwartet) << p.name;
  }
}

// The examples of the "#DEF" help page assemble, without a message, to what the
// page says it does.
TEST(MakroProgramme, BeispielDerHilfeseite) {
  std::string hilfe;
  ASSERT_TRUE(runtime::readFileBytes(TAVRIN_SOURCE_DIR "/data/Z51.hlp", hilfe));
  const size_t seite = hilfe.find("@topic 1710 ");
  const size_t von = hilfe.find("Beispiele:\r\n", seite);
  const size_t bis = hilfe.find("\r\nRegeln:", von);
  ASSERT_TRUE(seite != std::string::npos && von != std::string::npos && bis != std::string::npos);
  const std::string quelle = hilfe.substr(von + 12, bis - von - 12);

  test::TestHost host;
  Assembler a(host);
  ASSERT_EQ(host.run(a, quelle), RunResult::Complete);
  EXPECT_TRUE(host.boxes.empty());
  for (size_t i = 0; i < a.Codezeile.size(); ++i) EXPECT_EQ(a.Zeilentabelle[i][1], "") << a.Zeilentabelle[i][3];
  if (!as31Da()) GTEST_SKIP() << "as31 is not installed";
  EXPECT_EQ(bild(a), zwillingsBild(host,
                                   "\tsetb 0x90\n\tnop\n\tnop\n\tmov r3,#10\n"
                                   "Warte:\n\tmov a,#0x20\n\tacall Sende\n\tnop\n"
                                   "\tmov a,#0x61\n\tacall Sende\n\tmov a,#0x61\n\tacall Sende\n"
                                   "\tmov 0x83,#0\n\tmov 0x82,#0x26\n"
                                   "\tmov r4,#2\n\tmov r4,#2\n\tmov a,#0x7d\n\tacall Sende\n\tsjmp Warte\n"
                                   "Sende:\n\tmov 0x99,a\n\tret\n"
                                   "Tab:\n\t.byte \"Hallo\", 0\n"));
}

struct Meldungen {
  const char* quelle;
  // The statements whose rows carry a message (the end of column 3: a bare name
  // is rewritten into a call there), and how the message begins; every other row
  // carries none.
  std::vector<std::pair<const char*, const char*>> zeilen;
};

TEST(MakroProgramme, Err67NurBeimAufrufUndNieStattDerEigenenMeldung) {
  const char* kDefs =
      "\tcpu 8032\n"
      "#DEF LADE(R,W) {MOV (R),#(W)}\n"
      "#DEF SENDE(X) {MOV SBUF,(X)}\n";
  const Meldungen faelle[] = {
      {"\tLADE(R3)\n", {{"LADE(R3)", meldung::kErr67}}},
      {"\tSENDE\n", {{"SENDE", meldung::kErr67}}},
      {"\tSENDE R3\n", {{"SENDE R3", meldung::kErr67}}},
      {"\tnop : SENDE\n", {{"SENDE", meldung::kErr67}}},
      {"\tLADE(R3) : LADE(R4,1)\n", {{"LADE(R3)", meldung::kErr67}}},
      {"\tsjmp Sende\n\torg 200h\nSende:\n\tret\n", {{"sjmp Sende", ";>err21"}}},
      {"\tacall Sende\n\torg 800h\nSende:\n\tret\n", {{"acall Sende", ";>err5"}}},
      {"Sende:\n\tcjne a,#300,Sende\n", {{"cjne a,#300,Sende", ";>err13"}}},
      {"\tljmp Sende\n", {{"ljmp Sende", ";>err6"}}},
      // A call in a macro's text that lacks its arguments shows on its own row.
      {"#DEF ZWEI(Y) {nop : LADE(Y)}\n\tZWEI(R3)\n", {{"LADE(R3)", meldung::kErr67}}},
      {"#DEF ZWEI(Y) {LADE(Y) : nop}\n\tZWEI(R3)\n\tZWEI(R3,1)\n", {{"LADE(R3)", meldung::kErr67}, {"LADE(R3)", meldung::kErr67}}},
      {"\tSENDE(#HIGH(Tab) : nop\nTab:\n", {{"SENDE(#HIGH(Tab)", meldung::kErr67}}},
      // An apostrophe left open in the arguments is the fault plain code shows.
      {"\tSENDE(#'a)\n", {{"SENDE(#'a)", ";>err17:"}}},
      {"\tLADE(R3,#')\n", {{"LADE(R3,#')", ";>err17:"}}},
      {"\tnop : SENDE(#'a)\n", {{"nop", ";>err17:"}, {"SENDE(#'a)", ";>err17:"}}},
      {"#DEF ZWEI(Y) {nop : SENDE(Y)}\n\tZWEI(#'a)\n", {{"ZWEI(#'a)", ";>err17:"}}},
  };
  for (const Meldungen& f : faelle) {
    test::TestHost host;
    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(std::string(kDefs) + f.quelle)), RunResult::Complete) << f.quelle;
    std::vector<std::pair<std::string, std::string>> gefunden;
    for (size_t i = 0; i < a.Codezeile.size(); ++i)
      if (!a.Zeilentabelle[i][1].empty()) gefunden.emplace_back(a.Zeilentabelle[i][3], a.Zeilentabelle[i][1]);
    if (gefunden.size() != f.zeilen.size()) {
      ADD_FAILURE() << f.quelle << gefunden.size() << " Meldungen, die erste: " << (gefunden.empty() ? "" : gefunden[0].second);
      continue;
    }
    for (size_t k = 0; k < gefunden.size(); ++k) {
      const std::string anweisung = f.zeilen[k].first;
      EXPECT_TRUE(gefunden[k].first.size() >= anweisung.size() &&
                  gefunden[k].first.compare(gefunden[k].first.size() - anweisung.size(), anweisung.size(), anweisung) == 0)
          << f.quelle << gefunden[k].first;
      EXPECT_EQ(gefunden[k].second.rfind(f.zeilen[k].second, 0), 0u) << f.quelle << gefunden[k].second;
    }
  }
}

// A "#DEF" whose parameter list is not closed before its text is refused on its
// row, without a message box.
TEST(MakroProgramme, FehlerhafterKopfMeldetSichNurInDerZeile) {
  for (const char* kopf : {"#DEF A)B(C) {nop}", "#DEF A(X {nop}", "#DEF A(X {mov a,(b)}"}) {
    test::TestHost host;
    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(std::string(kopf) + "\n\tnop\n")), RunResult::Complete) << kopf;
    EXPECT_TRUE(host.boxes.empty()) << kopf << ": " << (host.boxes.empty() ? "" : host.boxes[0].first);
    EXPECT_EQ(a.DefAnzahl, 0) << kopf;
    ASSERT_GE(a.Codezeile.size(), 2u);
    EXPECT_EQ(a.Zeilentabelle[0][1].rfind(";>err6:", 0), 0u) << kopf << ": " << a.Zeilentabelle[0][1];
    EXPECT_EQ(a.Zeilentabelle[1][1], "") << kopf;
  }
}

// A definition whose text leaves an apostrophe open, or that goes on behind its
// text, is refused with the message plain code gets, on its row or, behind another
// statement, once on that statement's row; no part of the line goes unsaid.
TEST(MakroProgramme, FehlerhafterTextMeldetSichInDerZeile) {
  const std::pair<const char*, const char*> faelle[] = {
      {"#DEF ZW {SENDE(#'a) : nop}", ";>err17: Hochkommafehler"},
      {"#DEF ZW {SENDE(#'a)}", ";>err17: Hochkommafehler"},
      {"\tnop : #DEF ZW {SENDE(#'a) : nop}", ";>err17: Hochkommafehler"},
      {"#DEF ZW {nop} nop", ";>err32: Syntaxfehler"},
      {"#DEF ZW {nop}}", ";>err32: Syntaxfehler"},
      {"\tnop : #DEF ZW {nop} nop", ";>err32: Syntaxfehler"},
  };
  for (const auto& [zeile, meldung] : faelle) {
    test::TestHost host;
    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(std::string("\tcpu 8032\n") + zeile + "\n\tnop\n")), RunResult::Complete) << zeile;
    EXPECT_TRUE(host.boxes.empty()) << zeile;
    EXPECT_EQ(a.DefAnzahl, 0) << zeile;
    std::vector<std::string> meldungen;
    for (size_t i = 0; i < a.Codezeile.size(); ++i)
      if (!a.Zeilentabelle[i][1].empty()) meldungen.push_back(a.Zeilentabelle[i][1]);
    EXPECT_EQ(meldungen, std::vector<std::string>{meldung}) << zeile;
  }
}

// A definition that fails behind another statement keeps its message on that
// statement's row, in the listing and the report, whatever pass 2 encodes again
// there: behind a call or jump to a label further down (the same message as with
// the label above), behind a bare name that calls one, and behind a statement
// with its own message, which stays too.
TEST(MakroProgramme, MeldungDerDefinitionUeberstehtDenZweitenDurchlauf) {
  const std::pair<const char*, const char*> definitionen[] = {
      {"#DEF A {1} x", ";>err32: "},
      {"#DEF W {2}", meldung::kErr64},
      {"#DEF {1}", meldung::kErr73},
      {"#DEF B(X {1}", ";>err6: "},
      {"#DEF D 1", meldung::kErr65},
  };
  // "@" stands for the label: Vorn further down, or Hinten above.
  const char* const davor[] = {"\tacall @ : ", "\tsjmp @ : ",     "\tljmp @ : ",          "\tjz @ : ",
                               "\tcjne a,#1,@ : ", "@: ",         "\tmov dptr,#@ : ",     "\tdw @ : ",
                               "\tnop : lcall @ : ", "\tSENDE(#1) : ", "\tSENDE : ",         "\tmov a,Unbekannt : ",
                               "\tmov a,#300 : ", "\tmov r9,a : ", "#DEF OK {1} : "};
  // The rows of the line under test, by position: their messages joined.
  const auto meldungen = [](const Assembler& a) {
    std::string m;
    for (size_t i = 0; i < a.Codezeile.size(); ++i)
      if (a.Zeilentabelle[i][2] == "1:8" && !a.Zeilentabelle[i][1].empty()) m += a.Zeilentabelle[i][1] + "|";
    return m;
  };
  for (const auto& [definition, meldung] : definitionen)
    for (const char* vorher : davor) {
      std::string hinten;
      for (const char* marke : {"Hinten", "Vorn"}) {
        std::string zeile = std::string(vorher) + definition;
        const bool mitMarke = zeile.find('@') != std::string::npos;
        if (mitMarke) zeile.replace(zeile.find('@'), 1, marke);
        test::TestHost host;
        Assembler a(host);
        const std::string quelle =
            "\tcpu 8032\n#DEF W {7}\n#DEF SENDE(X) {mov a,(X) : acall Vorn}\n\tsjmp Start\nHinten:\n\tret\n"
            "Start:\n" + zeile + "\n\tnop\n\torg 40h\nVorn:\n\tret\n";
        ASSERT_EQ(host.run(a, crlf(quelle)), RunResult::Complete) << zeile;
        const std::string hier = meldungen(a);
        EXPECT_NE(hier.find(meldung), std::string::npos) << zeile << ": " << hier;
        bool imBericht = false;
        for (size_t p = host.report.find("Zeile 1:8 "); p != std::string::npos; p = host.report.find("Zeile 1:8 ", p + 1))
          imBericht = imBericht || host.report.substr(p, host.report.find('\n', p) - p).find(meldung) != std::string::npos;
        EXPECT_TRUE(imBericht) << zeile << ":\n" << host.report;
        if (!mitMarke) break;
        if (std::string(marke) == "Hinten") hinten = hier;
        else EXPECT_EQ(hier, hinten) << zeile;
      }
    }
}

}  // namespace
}  // namespace tavrin::asm51
