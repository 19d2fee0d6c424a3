// Hostile and unusual input: work stays bounded, every diagnostic can be found, and
// the run never writes over a file it reads or past the 64 KiB code space.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

using test::TestHost;

std::string quelle(const std::vector<std::string>& zeilen) { return runtime::joinCrLf(zeilen.data(), zeilen.size()); }

// Rows that carry a message: "position|message".
std::vector<std::string> meldungen(const Assembler& a) {
  std::vector<std::string> v;
  for (const auto& z : a.Zeilentabelle)
    if (!z[1].empty()) v.push_back(z[2] + "|" + z[1]);
  return v;
}

std::string datei(const std::string& pfad) {
  std::string s;
  runtime::readFileBytes(pfad, s);
  return s;
}

TEST(Grenzen, MakrosDieSichVerdoppelnEndenSofort) {
  // Each macro doubles the next: expanding M0 would give 2^26 NOPs in one pass.
  std::vector<std::string> z;
  for (int i = 0; i < 26; ++i) z.push_back("#DEF M" + std::to_string(i) + " {M" + std::to_string(i + 1) + " M" + std::to_string(i + 1) + "}");
  z.push_back("#DEF M26 {NOP}");
  z.push_back("\tM0");
  z.push_back("\tnop");
  TestHost host;
  Assembler a(host);
  const std::clock_t start = std::clock();  // CPU time: a busy machine does not stretch it
  ASSERT_EQ(host.run(a, quelle(z)), RunResult::Complete);
  EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 10.0);
  ASSERT_EQ(meldungen(a).size(), 1u);
  EXPECT_EQ(meldungen(a)[0].substr(0, 12), "1:28|;>err70");
  EXPECT_EQ(a.Codezeile.back().substr(0, 7), "0000\t00");  // the run goes on
}

TEST(Grenzen, MakroArgumentDasDieZeileSprengt) {
  // One parameter used many times, given a long argument.
  std::string koerper;
  for (int i = 0; i < 4000; ++i) koerper += "(P),";
  TestHost host;
  Assembler a(host);
  const std::clock_t start = std::clock();  // CPU time: a busy machine does not stretch it
  ASSERT_EQ(host.run(a, quelle({"#DEF M(P) {" + koerper + "}", "\tM(" + std::string(1000, 'x') + ")", "\tnop"})),
            RunResult::Complete);
  EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 10.0);
  ASSERT_EQ(meldungen(a).size(), 1u);
  EXPECT_EQ(meldungen(a)[0].substr(0, 11), "1:2|;>err70");
}

TEST(Grenzen, SelektorWertNenntNurDenInnerenText) {
  struct Fall {
    const char* zeile;
    const char* meldung;
  } faelle[] = {
      {"#BYTE X = LOW(FOO)", ";>err51 Zahl nicht erkannt: FOO"},
      {"#CONST K = HIGH(FOO)", ";>err51 Zahl nicht erkannt: FOO"},
      {"#BIT B = LOW(FOO)", ";>err50 ung\374ltige Bitbezeichnung FOO"},
  };
  for (const Fall& f : faelle) {
    TestHost host;
    Assembler a(host);
    host.run(a, quelle({f.zeile}));
    EXPECT_EQ(meldungen(a), std::vector<std::string>{std::string("1:1|") + f.meldung}) << f.zeile;
  }
}

TEST(Grenzen, ZweiteZeileEinerAnweisungNenntIhrePosition) {
  // Each diagnostic lands on the second row of its statement.
  const std::vector<std::string> faelle = {
      "\tIF A=#1 THEN EXIT IF",  // the compare exit outside an IF
      "\tIF A=#1 THEN\r\n\tNOP\r\n\tELSEIF FOO THEN\r\n\tNOP\r\n\tEND IF",
      "\tIF FOO THENRET",
  };
  for (const std::string& s : faelle) {
    TestHost host;
    Assembler a(host);
    host.run(a, s);
    bool zweiteZeile = false;
    for (size_t i = 0; i < a.Zeilentabelle.size(); ++i) {
      const auto& z = a.Zeilentabelle[i];
      if (z[1].empty()) continue;
      EXPECT_FALSE(z[2].empty()) << s << ": " << z[1];
      zweiteZeile |= z[3].empty();
    }
    EXPECT_TRUE(zweiteZeile) << s;
    EXPECT_EQ(host.report.find("Zeile  "), std::string::npos) << host.report;
  }
}

TEST(Grenzen, IncludeNameInAndererSchreibung) {
  TestHost host;
  host.writeSourceFile("S4.A51", "\tmov a,#1\r\n");
  Assembler a(host);
  host.run(a, quelle({"#include s4.a51", "\tnop"}));
  EXPECT_TRUE(meldungen(a).empty()) << meldungen(a)[0];
  EXPECT_EQ(a.Codezeile[1].substr(0, 10), "0000\t74\t01");
}

TEST(Grenzen, AusgabeUeberschreibtKeineEingabe) {
  struct Fall {
    const char* was;
    int endung;  // index of the output's extension
    const char* zeile;
  } faelle[] = {
      {"include", 5, "#include Test.s51"},
      {"part of", 3, "#PART OF 'test.z51'"},
      {"cpu", 5, "#cpu = ./Test"},  // the source directory's Test.cpu
  };
  for (const Fall& f : faelle) {
    TestHost host;
    const std::string dir = host.sourceDirectory();
    RunOptions o = TestHost::quiet();
    o.symbols = f.endung == 5;
    o.hex = f.endung == 3;
    std::string zeile = f.zeile;
    std::string eingabe;
    if (f.was == std::string("cpu")) {
      o.Endungen[5] = "cpu";
      std::string cpu;
      runtime::readFileBytes(host.appPath() + "8051.cpu", cpu);
      host.writeSourceFile("Test.cpu", cpu);
      eingabe = dir + "Test.cpu";
    } else {
      eingabe = dir + "Test." + o.Endungen[size_t(f.endung)];
      host.writeSourceFile("Test." + o.Endungen[size_t(f.endung)], "\tnop\r\n");
    }
    const std::string vorher = datei(eingabe);
    Assembler a(host);
    ASSERT_EQ(host.run(a, quelle({zeile, "\tnop"}), o), RunResult::Complete) << f.was;
    EXPECT_EQ(datei(eingabe), vorher) << f.was;
    EXPECT_NE(a.Statusbericht.find("Ausgabedatei nicht geschrieben, sie wird beim Assemblieren gelesen: " +
                                   pfadText(eingabe)),
              std::string::npos)
        << f.was << a.Statusbericht;
  }
}

TEST(Grenzen, CodeUeberFFFFhWirdGemeldetUndNirgendsGeschrieben) {
  struct Fall {
    std::vector<std::string> zeilen;
    size_t binaer;       // size of the binary file
    const char* hex;     // the HEX file
    size_t meldungen;    // rows with error 74
  } faelle[] = {
      {{"\tORG 0FFFFh", "\tNOP", "\tNOP"}, 65536, ":01FFFF000001\r\n:00000001FF\r\n", 1},
      {{"\tORG 0FFFFh", "\tLJMP 0", "\tDB 1,2,3"}, 0, ":00000001FF\r\n", 2},
      {{"\tORG 0FFFEh", "\tDB 1,2", "L:", "\tDW 0"}, 65536, ":02FFFE000102FE\r\n:00000001FF\r\n", 1},
  };
  for (const Fall& f : faelle) {
    TestHost host;
    Assembler a(host);
    RunOptions o;
    o.binary = o.hex = o.listing = true;
    ASSERT_EQ(host.run(a, quelle(f.zeilen), o), RunResult::Complete);
    size_t n = 0;
    for (const auto& m : meldungen(a)) n += m.find(";>err74") != std::string::npos;
    EXPECT_EQ(n, f.meldungen) << f.zeilen[1];
    const std::string basis = host.sourceDirectory() + "Test.";
    EXPECT_EQ(datei(basis + "b51").size(), f.binaer) << f.zeilen[1];
    EXPECT_EQ(datei(basis + "z51"), f.hex) << f.zeilen[1];
    EXPECT_NE(datei(basis + "l51").find(";>err74"), std::string::npos);
  }
}

TEST(Grenzen, OrgHinterFFFFhIstEinFehlerUndUeberschreibtNichts) {
  // An ORG past FFFFh used to wrap round to its low 16 bits and write over the code there.
  const std::string wertZuGross = ";>err31: Wert zu gro\337";
  const std::string err74 = ";>err74 Code \374berschreitet die Adresse FFFFh";
  const std::string zurueck = ";>err11: Adresse liegt in eventuell beschriebenem Bereich";
  struct Fall {
    std::vector<std::string> zeilen;
    const char* hex;
    std::vector<std::string> meldungen;
  } faelle[] = {
      {{"start:", "\tljmp start", "\torg 10000h", "\tmov a, #55h"},
       ":03000000020000FB\r\n:00000001FF\r\n",
       {"1:3|" + wertZuGross, "1:4|" + err74}},
      {{"start:", "\tljmp start", "\torg 20000h", "\tmov a, #55h"},
       ":03000000020000FB\r\n:00000001FF\r\n",
       {"1:3|" + wertZuGross, "1:4|" + err74}},
      // Back inside the code space, code is written again.
      {{"start:", "\tljmp start", "\torg 10000h", "\tnop", "\torg 10h", "\tnop"},
       ":03000000020000FB\r\n:0100100000EF\r\n:00000001FF\r\n",
       {"1:3|" + wertZuGross, "1:4|" + err74, "1:5|" + zurueck}},
      // A 32-bit address that reads as negative is past the code space too.
      {{"start:", "\tljmp start", "\torg 0FFFFFFFFh", "\tnop"},
       ":03000000020000FB\r\n:00000001FF\r\n",
       {"1:3|" + wertZuGross, "1:4|" + err74}},
      // Code that ran past FFFFh ends there: an ORG to the low bits of that end starts afresh.
      {{"\torg 0FFFEh", "\tljmp 0", "\torg 1", "\tnop"},
       ":0100010000FE\r\n:00000001FF\r\n",
       {"1:2|" + err74, "1:3|" + zurueck}},
  };
  for (const Fall& f : faelle) {
    TestHost host;
    Assembler a(host);
    RunOptions o;
    o.binary = o.hex = o.listing = true;
    ASSERT_EQ(host.run(a, quelle(f.zeilen), o), RunResult::Complete);
    EXPECT_EQ(meldungen(a), f.meldungen) << f.zeilen[2];
    const std::string basis = host.sourceDirectory() + "Test.";
    EXPECT_EQ(datei(basis + "z51"), f.hex) << f.zeilen[2];
    EXPECT_EQ(datei(basis + "b51").substr(0, 3), f.zeilen[0] == "start:" ? std::string("\x02\x00\x00", 3) : std::string("\0\0", 2))
        << f.zeilen[2];
    for (const std::string& m : f.meldungen) {
      const std::string text = m.substr(m.find('|') + 1);
      EXPECT_NE(datei(basis + "l51").find(text), std::string::npos) << text;
      EXPECT_NE(a.Statusbericht.find(text), std::string::npos) << text;
    }
  }
}

// Past FFFFh only the lines that would put code or data there are errors; END's jump to
// itself has no code space left to stand in and writes nothing.
TEST(Grenzen, HinterFFFFhSindNurZeilenMitCodeFehler) {
  const std::string wertZuGross = ";>err31: Wert zu gro\337";
  const std::string err74 = ";>err74 Code \374berschreitet die Adresse FFFFh";
  struct Fall {
    std::vector<std::string> zeilen;
    std::vector<std::string> meldungen;
    const char* hex;
    std::string endZeile;  // END's row in the listing
  } faelle[] = {
      {{"\tljmp 0", "\torg 10000h", "hinter:", "#CONST N = 10", "#BYTE X", "#BIT F", "#use lcall",
        "; nur Kommentar", "", "\tloop", "\tend loop", "\tdb 1", "\tif bit F then", "\tend if", "\tend"},
       {"1:2|" + wertZuGross, "1:11|" + err74, "1:12|" + err74, "1:13|" + err74},
       ":03000000020000FB\r\n:00000001FF\r\n",
       "\r\n\t\t\t\t1:15\t\tend\r\n"},
      // Code that ran past FFFFh leaves the END after it nothing to write either.
      {{"\torg 0FFFEh", "\tljmp 0", "\tend"}, {"1:2|" + err74}, ":00000001FF\r\n", "\r\n\t\t\t\t1:3\t\tend\r\n"},
      // An END whose jump begins at FFFFh would still put its second byte past it.
      {{"\torg 0FFFFh", "\tend"}, {"1:2|" + err74}, ":00000001FF\r\n", "\r\nFFFF\t\t\t\t1:2\t\tend\t" + err74},
      // Inside the code space END stays a jump to itself.
      {{"\torg 0FFFEh", "\tend"}, {}, ":02FFFE0080FE83\r\n:00000001FF\r\n", "\r\nFFFE\t80\tFE\t\t1:2\t\tend\r\n"},
  };
  for (const Fall& f : faelle) {
    TestHost host;
    Assembler a(host);
    RunOptions o;
    o.hex = o.listing = true;
    ASSERT_EQ(host.run(a, quelle(f.zeilen), o), RunResult::Complete);
    EXPECT_EQ(meldungen(a), f.meldungen) << f.zeilen[1];
    const std::string basis = host.sourceDirectory() + "Test.";
    EXPECT_EQ(datei(basis + "z51"), f.hex) << f.zeilen[1];
    EXPECT_NE(datei(basis + "l51").find(f.endZeile), std::string::npos) << f.zeilen[1] << "\n" << datei(basis + "l51");
  }
}

TEST(Grenzen, CodeEndeHinterFFFFhZeigtAlleStellen) {
  // The report's code end keeps four digits at least, but never drops the fifth.
  const std::pair<std::vector<std::string>, const char*> faelle[] = {
      {{"\torg 0FFFEh", "\tljmp 0", "\tend"}, "Code Ende bei 10001h."},
      {{"\torg 0FFFEh", "\tend"}, "Code Ende bei 10000h."},
      {{"\torg 0FFFDh", "\tnop"}, "Code Ende bei FFFEh."},
      {{"\torg 25h", "\tnop"}, "Code Ende bei 0026h."},
  };
  for (const auto& [zeilen, ende] : faelle) {
    TestHost host;
    Assembler a(host);
    ASSERT_EQ(host.run(a, quelle(zeilen)), RunResult::Complete);
    EXPECT_NE(a.Statusbericht.find(ende), std::string::npos) << zeilen[0] << "\n" << a.Statusbericht;
  }
}

TEST(Grenzen, IncludeFaecherEndetMitKlarerMeldung) {
  // Eight files, each including the next eight times: 8^7 lines from 1 KB of text.
  TestHost host;
  for (int i = 1; i <= 7; ++i) {
    std::string t;
    for (int k = 0; k < 8; ++k) t += i < 7 ? "#include f" + std::to_string(i + 1) + ".a51\r\n" : "\tnop\r\n";
    host.writeSourceFile("f" + std::to_string(i) + ".a51", t);
  }
  Assembler a(host);
  EXPECT_EQ(host.run(a, "#include f1.a51\r\n"), RunResult::Failed);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].first.find("Mehr als 1000000 Zeilen"), std::string::npos) << host.boxes[0].first;
  EXPECT_EQ(host.boxes[0].second, "Fehler");
}

TEST(Grenzen, SonderdateienWerdenNichtGelesen) {
  // A FIFO or folder as include file, a FIFO or device as CPU file: refused at once,
  // named as what they are, not as missing.
  TestHost host;
  const std::string dir = host.sourceDirectory();
  ASSERT_EQ(mkfifo((dir + "pipe.a51").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir + "ordner.a51").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((dir + "pipe.cpu").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir + "zero.cpu").c_str()), 0);
  const std::string keine = "keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe): ";
  const std::string box = "Fehler  75: Keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe).\r\n";
  struct Fall {
    std::string zeile, meldung, box;
  } faelle[] = {
      {"#include pipe.a51", "1:1|;>err75 Include-Datei ist " + keine + pfadText(dir) + "pipe.a51", ""},
      {"#include ordner.a51", "1:1|;>err75 Include-Datei ist " + keine + pfadText(dir) + "ordner.a51", ""},
      // "#cpu" takes its name without blanks: named beside the source, not by a path.
      {"#cpu = ./pipe", "", box + pfadText(dir) + "./pipe.cpu"},
      {"#cpu = ./zero", "", box + pfadText(dir) + "./zero.cpu"},
  };
  for (const Fall& f : faelle) {
    Assembler a(host);
    host.boxes.clear();
    EXPECT_EQ(host.run(a, quelle({f.zeile, "\tnop"})), RunResult::Complete) << f.zeile;
    EXPECT_EQ(meldungen(a), f.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.meldung});
    if (f.box.empty()) {
      EXPECT_TRUE(host.boxes.empty()) << f.zeile;
      EXPECT_NE(a.Statusbericht.find(f.meldung.substr(4)), std::string::npos) << a.Statusbericht;
    } else {
      ASSERT_EQ(host.boxes.size(), 1u) << f.zeile;
      EXPECT_EQ(host.boxes[0].first, f.box);
    }
  }
}

// A CPU file that cannot be read is told in its box; the statements behind it on its
// line are refused, and their rows say why.
TEST(Grenzen, EineFehlendeCpuDateiNenntSichAufDenZeilenDahinter) {
  TestHost host;
  for (const char* zeile : {"#cpu = fehlt : nop", "\tcpu = fehlt : nop"}) {
    Assembler a(host);
    host.boxes.clear();
    EXPECT_EQ(host.run(a, quelle({"#cpu = 8052", zeile, "\tnop"})), RunResult::Complete) << zeile;
    EXPECT_EQ(meldungen(a), std::vector<std::string>{"1:2|;>err199: CPU-Datei nicht gelesen"}) << zeile;
    ASSERT_EQ(host.boxes.size(), 1u) << zeile;
    EXPECT_EQ(host.boxes[0].first.substr(0, 11), "Fehler  53:") << host.boxes[0].first;
  }
}

// The IDE compiles with one assembler: a message one run kept for its second pass
// never reaches a later run's rows.
TEST(Grenzen, EinLaufBehaeltKeineMeldungDesVorigen) {
  TestHost host;
  Assembler a(host);
  ASSERT_EQ(host.run(a, quelle({"\tnop", "\tnop : #DEF A {1} x", "\tnop"})), RunResult::Complete);
  ASSERT_EQ(meldungen(a).size(), 1u);
  ASSERT_EQ(host.run(a, quelle({"\tnop", "\tnop : nop", "\tnop", "\tnop"})), RunResult::Complete);
  EXPECT_EQ(meldungen(a), std::vector<std::string>{});
}

}  // namespace
}  // namespace tavrin::asm51
