// Random correct programs that use text macros, each written beside its twin with
// the macros expanded by hand in the syntax of an independent assembler (as31):
// the same bytes and no message. Several calls a line, calls in macro texts,
// arguments and macro texts with blanks, commas and parentheses between
// apostrophes, arguments named like parameters, HIGH and LOW in texts and
// arguments, names without parameters beside texts that spell them, parameters
// named like earlier macros without parameters (which never take their places),
// places written with blanks or tabs inside their parentheses and places between
// commas, arguments passed on to another call, definitions behind another
// statement, behind a name that calls a label and behind another definition.
//
// TAVRIN_MAKRO_PROGRAMME sets how many programs run (200 by default),
// TAVRIN_MAKRO_SAAT the first seed; TAVRIN_MAKRO_ZEIGEN prints each pair.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../ausfuehren.h"
#include "../hex_image.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

// The text of an operand in our source and in the twin.
struct Arg {
  std::string ours, twin;
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : zufall_(seed) {}

  int wuerfel(int n) { return static_cast<int>(zufall_() % static_cast<uint32_t>(n)); }
  template <typename T>
  const T& eines(const std::vector<T>& v) { return v[size_t(wuerfel(int(v.size())))]; }

  std::string schreibung(const std::string& s) {
    std::string r = s;
    for (char& c : r)
      if (c >= 'A' && c <= 'Z' && wuerfel(2)) c = char(c - 'A' + 'a');
    return r;
  }
  std::string hex(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02x", v);
    return b;
  }
  // A number in decimal or in hexadecimal with a leading digit.
  std::string zahl(int v) {
    if (wuerfel(2)) return std::to_string(v);
    char b[8];
    std::snprintf(b, sizeof b, "0%Xh", v);
    return b;
  }

  Arg reg() {
    const int n = wuerfel(8);
    return {schreibung("R" + std::to_string(n)), "r" + std::to_string(n)};
  }
  Arg imm() {
    const int v = wuerfel(256);
    return {"#" + zahl(v), "#" + std::to_string(v)};
  }
  Arg zeichen() {
    static const std::string z = " ,()aZ:.";
    const char c = z[size_t(wuerfel(int(z.size())))];
    return {std::string("#'") + c + "'", "#" + hex(static_cast<unsigned char>(c))};
  }
  Arg var() {
    switch (wuerfel(5)) {
      case 0: return {schreibung("X"), "0x7f"};
      case 1: return {schreibung("Y"), "0x7e"};
      case 2: return {schreibung("WERT2"), "0x7d"};
      case 3: return {schreibung("ZAEHLER"), "0x7c"};
      default: return {schreibung("B"), "0xf0"};
    }
  }
  // A macro without parameters whose name some macros also give a parameter.
  Arg wortMakro() {
    static const std::vector<std::pair<std::string, int>> namen = {{"T", 5}, {"E", 6}, {"W", 9}, {"P", 3}, {"Q1", 4}};
    const auto& [name, wert] = eines(namen);
    return {schreibung(name), std::to_string(wert)};
  }
  Arg hilo() {
    return wuerfel(2) ? Arg{"#" + schreibung("HIGH(Tab)"), "#0x12"} : Arg{"#" + schreibung("LOW(Tab)"), "#0x34"};
  }
  // A text in apostrophes and its bytes.
  Arg text() {
    static const std::vector<std::string> teile = {"a", "b", "Z", " ", "  ", ",", "(", ")", ":", ".", "Wert", "ENDE"};
    std::string t;
    for (int n = 1 + wuerfel(4); n > 0; --n) t += eines(teile);
    std::string bytes;
    for (char c : t) bytes += (bytes.empty() ? "" : ", ") + hex(static_cast<unsigned char>(c));
    return {"'" + t + "'", bytes};
  }
  Arg quelle() {
    switch (wuerfel(6)) {
      case 0: return reg();
      case 5: return wortMakro();  // a direct address
      case 1: return imm();
      case 2: return zeichen();
      case 3: return var();
      default: return hilo();
    }
  }
  Arg tabelle() {
    if (wuerfel(3)) return text();
    if (wuerfel(2)) return wortMakro();
    const int v = wuerfel(256);
    return {zahl(v), hex(v)};
  }

  // Parameter names, some of them spelt like the variables passed in.
  std::vector<std::string> parameter(int n) {
    std::vector<std::string> pool = {"X", "Y", "A", "B", "T", "E", "W", "P", "Q1"};
    std::shuffle(pool.begin(), pool.end(), zufall_);
    pool.resize(size_t(n));
    return pool;
  }

  struct Makro {
    std::string name;
    std::vector<std::string> params;
    std::string text;  // {0}, {1} for the parameters' places
    // A call: our argument texts and the twin's lines.
    std::function<std::pair<std::vector<std::string>, std::string>(Generator&)> aufruf;
  };

  static std::string einsetzen(std::string t, const std::vector<std::string>& p) {
    for (size_t k = 0; k < p.size(); ++k)
      for (size_t q; (q = t.find("{" + std::to_string(k) + "}")) != std::string::npos;) t.replace(q, 3, p[k]);
    return t;
  }

  // A place "(p)" written now and then as "( p )" or with tabs.
  std::string mitLuecken(std::string t, const std::vector<std::string>& plaetze) {
    for (const std::string& p : plaetze)
      for (size_t q = 0; (q = t.find("(" + p + ")", q)) != std::string::npos; q += p.size() + 2) {
        std::string luecke;
        switch (wuerfel(4)) {
          case 0: luecke = "( " + p + " )"; break;
          case 1: luecke = "(\t" + p + "\t)"; break;
          case 2: luecke = "(  " + p + ")"; break;
          default: continue;
        }
        t.replace(q, p.size() + 2, luecke);
        q += luecke.size() - p.size() - 2;
      }
    return t;
  }

  // Where the next definition stands: at a line's start, behind another statement,
  // behind a name that calls a label, or behind the definition before it.
  void definitionsPlatz(std::string& quelle, std::string& vorne) {
    switch (wuerfel(8)) {
      case 0: {
        static const std::vector<Arg> anweisungen = {
            {"nop", "\tnop\n"}, {"inc a", "\tinc a\n"}, {"mov r0,WERT", "\tmov r0,42\n"}, {"mov a,T", "\tmov a,5\n"}};
        const Arg& a = eines(anweisungen);
        quelle += (wuerfel(2) ? "\t" : "") + schreibung(a.ours) + (wuerfel(2) ? " : " : ":\t");
        vorne += a.twin;
        break;
      }
      case 1: {
        const std::string label = eines(std::vector<std::string>{"Sende", "Start"});
        quelle += schreibung(label) + (wuerfel(2) ? ": " : ":");
        vorne += "\tacall " + label + "\n";
        break;
      }
      case 2:
        if (quelle.size() > 1 && quelle[quelle.size() - 2] == '}') quelle.replace(quelle.size() - 1, 1, " : ");
        break;
      default: break;
    }
  }

  void programm(std::string& quelle, std::string& zwilling) {
    std::vector<Makro> makros;
    const auto mit = [&](const char* name, int n, const char* text, auto aufruf) {
      makros.push_back({name, parameter(n), text, aufruf});
    };
    mit("SENDE", 1, "mov a,({0}) : acall Sende", [](Generator& g) {
      Arg x = g.quelle();
      return std::pair{std::vector{x.ours}, "\tmov a," + x.twin + "\n\tacall Sende\n"};
    });
    mit("KOP", 2, "mov ({0}),({1})", [](Generator& g) {
      Arg z = g.var(), q = g.wuerfel(2) ? g.var() : g.quelle();
      return std::pair{std::vector{z.ours, q.ours}, "\tmov " + z.twin + "," + q.twin + "\n"};
    });
    mit("ADD2", 2, "mov a,({0}) : add a,({1})", [](Generator& g) {
      Arg a = g.quelle(), b = g.quelle();
      return std::pair{std::vector{a.ours, b.ours}, "\tmov a," + a.twin + "\n\tadd a," + b.twin + "\n"};
    });
    mit("TEXT", 1, "db ({0}),0", [](Generator& g) {
      Arg t = g.tabelle();
      return std::pair{std::vector{t.ours}, "\t.byte " + t.twin + ", 0\n"};
    });
    mit("TEXT2", 2, "db ({0}) , ( {1} )", [](Generator& g) {
      Arg t = g.tabelle(), e = g.tabelle();
      return std::pair{std::vector{t.ours, e.ours}, "\t.byte " + t.twin + ", " + e.twin + "\n"};
    });
    mit("LDP", 1, "mov dph,#HIGH({0}) : mov dpl,#LOW ({0})", [](Generator& g) {
      return std::pair{std::vector{g.schreibung("TAB")}, std::string("\tmov 0x83,#0x12\n\tmov 0x82,#0x34\n")};
    });
    mit("LADE", 2, "MOV ({0}),#({1})", [](Generator& g) {
      Arg z = g.wuerfel(2) ? g.reg() : g.var();
      const int v = g.wuerfel(100);
      Arg w = g.wuerfel(3) == 0 ? g.wortMakro() : g.wuerfel(2) ? Arg{g.zahl(v), std::to_string(v)} : Arg{g.schreibung("WERT"), "42"};
      return std::pair{std::vector{z.ours, w.ours}, "\tmov " + z.twin + ",#" + w.twin + "\n"};
    });
    mit("ZWEIMAL", 1, wuerfel(2) ? "SENDE({0}) : SENDE({0})" : "SENDE(({0})) : sende ( ({0}) )", [](Generator& g) {
      Arg x = g.quelle();
      const std::string z = "\tmov a," + x.twin + "\n\tacall Sende\n";
      return std::pair{std::vector{x.ours}, z + z};
    });
    mit("AUS", 1, "mov sbuf,({0})", [](Generator& g) {
      Arg x = g.quelle();
      return std::pair{std::vector{x.ours}, "\tmov 0x99," + x.twin + "\n"};
    });
    mit("HOCH", 1, "AUS(#HIGH({0})) : AUS(#low({0}))", [](Generator& g) {
      return std::pair{std::vector{g.schreibung("Tab")}, std::string("\tmov 0x99,#0x12\n\tmov 0x99,#0x34\n")};
    });
    // Places between commas, and arguments passed on in places of a call.
    mit("D3", 3, "db ({0}),{1},{2},0", [](Generator& g) {
      Arg a = g.tabelle(), b = g.tabelle(), c = g.tabelle();
      return std::pair{std::vector{a.ours, b.ours, c.ours}, "\t.byte " + a.twin + ", " + b.twin + ", " + c.twin + ", 0\n"};
    });
    mit("WEITER", 3, "D3({0},{1},{2})", [](Generator& g) {
      Arg a = g.tabelle(), b = g.tabelle(), c = g.tabelle();
      return std::pair{std::vector{a.ours, b.ours, c.ours}, "\t.byte " + a.twin + ", " + b.twin + ", " + c.twin + ", 0\n"};
    });
    // Without parameters.
    const Arg kopf = text();
    mit("KOPF", 0, "", [kopf](Generator&) {
      return std::pair{std::vector<std::string>{}, "\t.byte " + kopf.twin + ", 0\n"};
    });
    makros.back().text = "db " + kopf.ours + ", 0";
    mit("ZWEINOP", 0, "nop : inc a", [](Generator&) {
      return std::pair{std::vector<std::string>{}, std::string("\tnop\n\tinc a\n")};
    });

    // The order of definition is free: calls in macro texts expand where they are used.
    std::vector<size_t> folge(makros.size());
    for (size_t k = 0; k < folge.size(); ++k) folge[k] = k;
    std::shuffle(folge.begin(), folge.end(), zufall_);

    quelle = "\tcpu 8032\n#BYTE X, Y, Wert2, Zaehler\n#DEF WERT {42}\n#DEF ENDE {0}\n";
    for (const char* d : {"#DEF T {5}\n", "#DEF E {6}\n", "#DEF W {9}\n", "#DEF P {3}\n", "#DEF Q1 {4}\n"})
      quelle += schreibung(d);
    std::string vorne;  // the twin's code of the statements before definitions
    for (size_t k : folge) {
      definitionsPlatz(quelle, vorne);
      const Makro& m = makros[k];
      static const std::vector<std::string> direktive = {"#DEF ", "#DEF ", "# DEF ", "#DEF\t"};
      std::string kopf2 = schreibung(eines(direktive)) + schreibung(m.name);
      if (!m.params.empty()) {
        kopf2 += "(";
        for (size_t p = 0; p < m.params.size(); ++p) kopf2 += (p ? (wuerfel(2) ? ", " : ",") : "") + m.params[p];
        kopf2 += ")";
      }
      std::vector<std::string> plaetze;
      for (const std::string& p : m.params) plaetze.push_back(wuerfel(3) ? p : schreibung(p));
      quelle += kopf2 + (wuerfel(2) ? " {" : "{") + mitLuecken(einsetzen(m.text, plaetze), plaetze) + "}\n";
    }
    quelle += "\tsjmp Start\nSende:\n\tret\nStart:\n";
    zwilling = vorne + "\tsjmp Start\nSende:\n\tret\nStart:\n";

    for (int zeile = 10 + wuerfel(20); zeile > 0; --zeile) {
      std::string z;
      for (int n = 1 + wuerfel(3); n > 0; --n) {
        if (!z.empty()) z += wuerfel(2) ? " : " : ":";
        switch (wuerfel(8)) {
          case 0:
            z += "db 'Ende', " + schreibung("ENDE");
            zwilling += "\t.byte 0x45, 0x6e, 0x64, 0x65, 0\n";
            continue;
          case 1:
            z += "mov a,Wert2 : mov r0," + schreibung("WERT");
            zwilling += "\tmov a,0x7d\n\tmov r0,42\n";
            continue;
          default: break;
        }
        const Makro& m = eines(makros);
        auto [args, twin] = m.aufruf(*this);
        std::string aufruf = schreibung(m.name);
        if (!m.params.empty()) {
          aufruf += wuerfel(4) ? "(" : " (";
          for (size_t a = 0; a < args.size(); ++a) aufruf += (a ? (wuerfel(2) ? ", " : ",") : "") + args[a];
          aufruf += ")";
        }
        z += aufruf;
        zwilling += twin;
      }
      quelle += "\t" + z + "\n";
    }
    quelle += "\torg 1234h\nTab:\n\tdb 1\n";
    zwilling += "\t.org 0x1234\nTab:\n\t.byte 1\n";
  }

 private:
  std::mt19937 zufall_;
};

std::string crlf(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return r;
}

long umgebung(const char* name, long vorgabe) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : vorgabe;
}

TEST(MakroZufall, BytesWieDerZwillingOhneMeldung) {
  if (std::system("command -v as31 >/dev/null 2>&1") != 0) GTEST_SKIP() << "as31 is not installed";
  const long anzahl = umgebung("TAVRIN_MAKRO_PROGRAMME", 200);
  const long saat = umgebung("TAVRIN_MAKRO_SAAT", 1);
  int fehler = 0;
  long gelaufen = 0;
  for (long n = 0; n < anzahl && fehler < 3; ++n, ++gelaufen) {
    Generator g(uint32_t(saat + n));
    std::string quelle, zwilling;
    g.programm(quelle, zwilling);

    test::TestHost host;
    const std::string dir = host.sourceDirectory();
    ASSERT_TRUE(runtime::writeFileBytes(dir + "zwilling.asm", zwilling));
    ASSERT_EQ(std::system(("cd " + tavrin::testsupport::shellWort(dir) + " && as31 zwilling.asm >as31.log 2>&1").c_str()), 0) << zwilling;
    std::string hex;
    ASSERT_TRUE(runtime::readFileBytes(dir + "zwilling.hex", hex));
    const std::map<uint32_t, uint8_t> erwartet = tavrin::test::hexImage(hex);

    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(quelle)), RunResult::Complete);
    std::map<uint32_t, uint8_t> bild;
    std::string meldungen;
    for (size_t i = 0; i < a.Codezeile.size(); ++i) {
      if (!a.Zeilentabelle[i][1].empty()) meldungen += a.Zeilentabelle[i][3] + " " + a.Zeilentabelle[i][1] + "\n";
      int adresse = -1;
      for (int b : test::codeBytes(a.Codezeile[i], &adresse)) bild[uint32_t(adresse++)] = uint8_t(b);
    }
    if (std::getenv("TAVRIN_MAKRO_ZEIGEN")) std::printf("%s---\n%s", quelle.c_str(), zwilling.c_str());
    if (bild != erwartet || !meldungen.empty() || !host.boxes.empty()) {
      ++fehler;
      ADD_FAILURE() << "seed " << saat + n << "\n" << meldungen << "--- ours\n" << quelle << "--- twin\n" << zwilling;
    }
  }
  std::printf("%ld random macro programs checked\n", gelaufen);
}

}  // namespace
}  // namespace tavrin::asm51
