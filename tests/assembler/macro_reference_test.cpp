// The macro pass against the plainest pass there is: each macro without parameters,
// in order of definition, put in on the line as the macros before it left it,
// wherever its name stands as a word, the line's definitions found anew each time.
// Random programs of neighbouring texts (empty, blank, ending with ":", beginning
// with "#", DEF, #DEF, braces, a macro twice in a row, parameters named like word
// macros and registers, immediates, '#', names with blanks, texts naming later
// macros) give the same bytes, definitions and messages both ways, with and without
// an unrelated definition in front.
//
// TAVRIN_MAKRO_VERGLEICHE sets how many programs run (100 by default),
// TAVRIN_MAKRO_SAAT the first seed; TAVRIN_MAKRO_ABLAGE names a folder that gets
// each program as a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "runtime/textfile.h"
#include "test_host.h"

namespace tavrin::asm51 {
namespace {

constexpr size_t npos = std::string::npos;

bool leer(char c) { return c == ' ' || c == '\t'; }
bool trenntVorher(char c) { return std::string_view(" \t,+*-/:").find(c) != npos; }
bool trenntNachher(char c) { return trenntVorher(c) || c == '('; }

bool ganzesWort(const std::string& u, size_t q, size_t n) {
  return (q == 0 || trenntVorher(u[q - 1])) && (q + n == u.size() || trenntNachher(u[q + n]));
}

bool zitiert(const std::string& u, size_t q) {
  size_t n = 0;
  for (size_t k = 0; k < q; ++k) n += u[k] == '\'';
  return n % 2 == 1;
}

// A definition of the line: its head from "#" to "{", its text up to "}", its parameters.
struct Definition {
  size_t kopf, auf, zu;
  std::vector<std::string> parameter;
};

std::vector<Definition> definitionen(const std::string& u) {
  // The statements: split at colons outside apostrophes and braces.
  std::vector<std::pair<size_t, size_t>> anweisungen;
  bool hochkomma = false, klammer = false;
  size_t anfang = 0;
  for (size_t k = 0; k < u.size(); ++k) {
    if (u[k] == '\'') hochkomma = !hochkomma;
    else if (hochkomma) continue;
    else if (u[k] == '{') klammer = true;
    else if (u[k] == '}') klammer = false;
    else if (u[k] == ':' && !klammer) {
      anweisungen.emplace_back(anfang, k);
      anfang = k + 1;
    }
  }
  anweisungen.emplace_back(anfang, u.size());
  std::vector<Definition> d;
  for (auto [von, bis] : anweisungen) {
    size_t s = von;
    while (s < bis && leer(u[s])) ++s;
    if (s == bis || u[s] != '#') continue;
    size_t auf = npos, zu = npos;
    bool z = false;
    for (size_t k = s; k < bis && zu == npos; ++k) {
      if (u[k] == '\'') z = !z;
      else if (z) continue;
      else if (u[k] == '{' && auf == npos) auf = k;
      else if (u[k] == '}' && auf != npos) zu = k;
    }
    if (auf == npos) continue;
    const std::string kopf = Assembler::direktivText(u.substr(s, auf - s));
    if (!Assembler::istDefinition(kopf)) continue;
    Definition def{s, auf, zu, {}};
    const size_t klammerAuf = kopf.find('('), klammerZu = kopf.find(')');
    if (klammerAuf != npos && klammerAuf > 5 && klammerZu != npos && klammerZu > klammerAuf) {
      std::string liste;
      for (char c : kopf.substr(klammerAuf + 1, klammerZu - klammerAuf - 1))
        if (!leer(c)) liste += c;
      for (size_t p = 0;;) {
        const size_t komma = liste.find(',', p);
        def.parameter.push_back(liste.substr(p, komma == npos ? npos : komma - p));
        if (komma == npos) break;
        p = komma + 1;
      }
    }
    d.push_back(def);
  }
  return d;
}

bool geschuetzt(const std::vector<Definition>& d, size_t q, const std::string& name) {
  for (const Definition& def : d) {
    if (q >= def.kopf && q < def.auf) return true;
    if (q > def.auf && q < def.zu)
      for (const std::string& p : def.parameter)
        if (p == name) return true;
  }
  return false;
}

class Nachschlag : public Assembler {
 public:
  using Assembler::Assembler;

 protected:
  bool namenErsetzen(Makrozeile& z) override {
    for (size_t i = 0; i < size_t(DefAnzahl); ++i) {
      const std::string& name = DefNamen[i];
      const std::string& text = DefTexte[i];
      if (name.empty() || !DefParameter[i].empty()) continue;
      const std::vector<Definition> d = definitionen(z.u);
      std::string u, l;
      size_t von = 0;
      bool etwas = false;
      for (size_t q = 0; q + name.size() <= z.u.size(); ++q) {
        if (q < von || z.u.compare(q, name.size(), name) != 0) continue;
        if (!ganzesWort(z.u, q, name.size()) || zitiert(z.u, q) || geschuetzt(d, q, name)) continue;
        u += z.u.substr(von, q - von) + text;
        if (z.zwilling) l += z.l.substr(von, q - von) + text;
        von = q + name.size();
        etwas = true;
        if (u.size() + z.u.size() - von > 65535) return false;
      }
      if (!etwas) continue;
      z.u = u + z.u.substr(von);
      if (z.zwilling) z.l = l + z.l.substr(von);
      z.ersetzt = true;
    }
    z.aufrufe = true;
    return true;
  }
};

// Everything a run leaves: each row's code, message and statement, the macros, the
// symbol list and the boxes.
std::string ergebnis(const Assembler& a, const test::TestHost& host) {
  std::string r;
  for (size_t i = 0; i < a.Codezeile.size(); ++i)
    r += a.Codezeile[i] + "|" + a.Zeilentabelle[i][1] + "|" + a.Zeilentabelle[i][3] + "\n";
  for (size_t i = 0; i < size_t(a.DefAnzahl); ++i)
    r += "DEF " + a.DefNamen[i] + "(" + a.DefParameter[i] + ")=" + a.DefTexte[i] + "\n";
  for (size_t i = 0; i < a.SymbolListe.size(); ++i)
    r += a.SymbolListe[i][0] + "|" + a.SymbolListe[i][1] + "|" + a.SymbolListe[i][2] + "\n";
  // A box names the source file or a CPU file of the program folder, each in a
  // folder of its own for each run.
  for (auto [text, titel] : host.boxes) {
    for (const auto& [ordner, statt] : {std::pair{host.sourceDirectory(), "<Quelle>/"}, std::pair{host.appPath(), "<Programm>"}})
      for (size_t p; !ordner.empty() && (p = text.find(ordner)) != std::string::npos;) text.replace(p, ordner.size(), statt);
    r += "BOX " + titel + ": " + text + "\n";
  }
  return r;
}

std::string crlf(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return r;
}

template <typename A>
std::string lauf(const std::string& quelle) {
  test::TestHost host;
  A a(host);
  host.run(a, crlf(quelle));
  return ergebnis(a, host);
}

// Lines of neighbouring texts.
class Generator {
 public:
  explicit Generator(uint32_t seed) : zufall_(seed) {}

  int wuerfel(int n) { return int(zufall_() % uint32_t(n)); }
  const char* eines(const std::vector<const char*>& v) { return v[size_t(wuerfel(int(v.size())))]; }

  std::string programm(std::map<std::string, int>& formen) {
    static const std::vector<const char*> namen = {"E", "H", "C", "Y", "P", "K", "DEF", "R0", "A B", "U", "V"};
    static const std::vector<const char*> texte = {
        "",      "",      " ",       "nop :", ":",     "#",    "#",           "# DEF", "#DEF", "DEF",
        "{",     "4",     "179",     "db 1",  "'#'",   "#4",   "mov a,#'{'",  "V",     "U",    "E E",
        "Y",     "1+Y",   "A B",     "r0",    "E",     "P",    "H DEF Y {6",  "nop : #DEF Z {7", "db 'x:y'",
        "inc a :", "# E", "#DEF W(E) {db (E)", "DEF Y"};
    static const std::vector<const char*> woerter = {
        "DEF", "DEF", "#DEF", "#", "{", "}", "{6}", "Y {6}", ":", "'#'", "#4", "db", "6", "(P)", "Q(56)",
        "S(r1, #3)", "W(E)", "W(R0)", "mov a,", "inc a", "nop", "Q(P) {db 0,P,1}", "W(E) {db (E)}", "'x'", ","};
    std::string q;
    // Macros with parameters named like word macros and registers.
    static const std::vector<const char*> aufrufe = {"#DEF Q(P) {db 0,P,1}\n", "#DEF S(R0,T) {mov (R0),(T)}\n",
                                                     "#DEF W(E) {db (E),E}\n"};
    for (int n = wuerfel(3); n > 0; --n) q += eines(aufrufe);
    // Texts that side by side spell a definition, and some others, in any order.
    std::vector<std::pair<std::string, std::string>> makros = {
        {"E", ""}, {"H", "#"}, {"C", "nop :"}, {"D", "DEF"}, {"Y", "4"}, {"P", "179"}};
    for (int n = wuerfel(5); n > 0; --n) makros.emplace_back(eines(namen), eines(texte));
    std::shuffle(makros.begin(), makros.end(), zufall_);
    std::vector<const char*> definiert;
    for (const auto& [name, text] : makros) {
      definiert.push_back(name.c_str());
      q += std::string(wuerfel(4) ? "#DEF " : "# def ") + name + " {" + text + "}\n";
      ++formen["text '" + text + "'"];
    }
    for (int zeilen = 2 + wuerfel(6); zeilen > 0; --zeilen) {
      std::string z = wuerfel(2) ? " " : "";
      if (wuerfel(2)) {
        // A definition whose pieces stand as they are or come from macros.
        static const std::vector<std::vector<const char*>> stuecke = {
            {"", "nop :", "C", "C", "E", "E E", "C E", "nop : E"},
            {"", "#", "#", "H", "H", "E H"},
            {"DEF", "D", "#DEF", "# DEF", "H D", "H DEF"},
            {"Y", "Y", "P", "K", "A B", "R0", "Q(P)", "W(E)", "Q(Y)", "Z(R0,P)"},
            {"{6}", "{db 0,P,1}", "{db (E),E}", "{P}", "{Y}", "{mov (R0),#(P)}", "{C H DEF Y {7}"}};
        for (size_t k = 0; k < stuecke.size(); ++k) {
          const std::string w = eines(stuecke[k]);
          ++formen["piece '" + w + "'"];
          z += w + (wuerfel(4) ? " " : "");
        }
        q += z + "\n";
        continue;
      }
      for (int n = 1 + wuerfel(6); n > 0; --n) {
        // Mostly the macros defined, side by side, now and then the same one twice.
        const std::string w = wuerfel(5) < 3 ? eines(definiert) : eines(woerter);
        ++formen["word '" + w + "'"];
        z += w;
        if (wuerfel(5)) z += wuerfel(4) ? " " : "  ";
      }
      q += z + "\n";
      if (wuerfel(3) == 0) q += " db Y, 4\n";
    }
    for (const char* n : namen) q += std::string(" db ") + n + "\n";
    q += " Q(56)\n W(5)\n Z(r1,7)\n";
    return q;
  }

 private:
  std::mt19937 zufall_;
};

long umgebung(const char* name, long vorgabe) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : vorgabe;
}

TEST(MakroNachschlag, ZufallsprogrammeWieDerSchlichteDurchgang) {
  const long anzahl = umgebung("TAVRIN_MAKRO_VERGLEICHE", 100);
  const long saat = umgebung("TAVRIN_MAKRO_SAAT", 1);
  const char* ablage = std::getenv("TAVRIN_MAKRO_ABLAGE");
  std::map<std::string, int> formen;
  int fehler = 0;
  long programme = 0;
  for (long n = 0; n < anzahl && fehler < 3; ++n) {
    Generator g(uint32_t(saat + n));
    const std::string programm = g.programm(formen);
    for (const std::string& vorne : {std::string(), std::string("#DEF LED AN {setb p1.0}\n")}) {
      const std::string quelle = vorne + programm;
      ++programme;
      if (ablage)
        runtime::writeFileBytes(std::string(ablage) + "/p" + std::to_string(saat + n) + (vorne.empty() ? "" : "v") +
                                    ".a51",
                                crlf(quelle));
      const std::string erwartet = lauf<Nachschlag>(quelle);
      const std::string bekommen = lauf<Assembler>(quelle);
      if (bekommen != erwartet) {
        ++fehler;
        ADD_FAILURE() << "seed " << saat + n << "\n" << quelle << "--- plain pass\n" << erwartet << "--- engine\n"
                      << bekommen;
      }
    }
  }
  std::printf("%ld programs compared, %zu shapes of text and word drawn\n", programme, formen.size());
}

// Texts made mostly of apostrophes, colons, braces and "#", of lengths around
// multiples of eight, used beside each other and among the same characters on the
// line: where their characters stand quoted, begin a statement, make a definition's
// head (whose names stay) or end a long word of digits and apostrophes, the later
// macro K is put in as the plain pass puts it in.
TEST(MakroNachschlag, TexteVollerHochkommasUndDoppelpunkte) {
  std::mt19937 zufall(5);
  const auto wuerfel = [&](size_t n) { return size_t(zufall() % n); };
  const auto dicht = [&] {
    static const std::vector<std::vector<const char*>> alphabete = {
        {"'", "'", "'", " K"},           {"'", " K K K K K", "K,"},
        {":", ":", " ", "#", "K", "#DEF K"},     {"'", ":", "{", "}", "#", "K"},
        {"nop :", " ", ": #DEF K {6", "}", "'"}, {"'", "1", ",", ":", " ", "K"},
        {"1", "1", "1", "''", ":K", "-K", "/K", "K"}};
    static const size_t laengen[] = {0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 25, 33, 40, 64, 90};
    const std::vector<const char*>& alphabet = alphabete[wuerfel(alphabete.size())];
    std::string t;
    for (size_t laenge = laengen[wuerfel(std::size(laengen))]; t.size() < laenge;)
      t += alphabet[wuerfel(alphabet.size())];
    // Ending with a colon, or beginning a definition's text.
    if (wuerfel(4) == 0) t += wuerfel(2) ? ":" : ": ";
    if (wuerfel(6) == 0) t = "{" + t;
    return t;
  };
  int anders = 0;
  for (int n = 0; n < 400 && anders < 3; ++n) {
    std::string q = "#DEF B {2}\n#DEF A {" + dicht() + "}\n#DEF C {" + dicht() + "}\n#DEF H {#}\n#DEF K {3}\n";
    static const char* const woerter[] = {"A", "A", "C", "C", "B", "H", "K", "K", "'", ":", "db", "1", ",",
                                          "DEF K {4}", "#DEF K {5}", "#DEF", "{", "}", "A H DEF K {8}",
                                          "C H DEF K {8}", "#DEF K A 1}", "#DEF K C}", "A {9}"};
    for (int zeilen = 1 + int(wuerfel(5)); zeilen > 0; --zeilen) {
      std::string z = wuerfel(2) ? " " : "";
      for (size_t w = 1 + wuerfel(6); w > 0; --w) z += std::string(woerter[wuerfel(std::size(woerter))]) + " ";
      q += z + "\n";
    }
    q += " db K\n";
    const std::string erwartet = lauf<Nachschlag>(q), bekommen = lauf<Assembler>(q);
    anders += bekommen != erwartet;
    EXPECT_EQ(bekommen, erwartet) << q;
  }
}

// The line after a pass takes the case as written between apostrophes, and only
// there: lines of apostrophes close together or far apart, letters of either case and
// texts put in (the same in both), of every length around the groups the line is read
// in, against that rule applied character by character.
TEST(MakroNachschlag, DieZeileNimmtZwischenHochkommasDieSchreibungWieGeschrieben) {
  struct Zeile : Assembler {
    using Assembler::zeileZusammensetzen;
    using Assembler::Makrozeile;
  };
  std::mt19937 zufall(11);
  for (int n = 0; n < 20000; ++n) {
    Zeile::Makrozeile z;
    z.zwilling = true;
    static const char buchstaben[] = {'a', 'B', 'c', ' ', '\xe4', '#'};
    // Apostrophes close together, or far apart.
    const unsigned jedes = n % 2 ? 3 : 60;
    for (size_t laenge = zufall() % (n % 3 ? 41 : 200); z.l.size() < laenge;) {
      const char c = zufall() % jedes == 0 ? '\'' : buchstaben[zufall() % std::size(buchstaben)];
      z.l += c;
      // Now and then a character of a text put in, the same in both.
      z.u += zufall() % 5 == 0 || c == '\'' ? c : char(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string erwartet = z.u;
    for (size_t k = 0, zitiert = 0; k < erwartet.size(); ++k) {
      if (zitiert) erwartet[k] = z.l[k];
      zitiert ^= erwartet[k] == '\'';
    }
    const std::string l = z.l, u = z.u;
    ASSERT_EQ(Zeile::zeileZusammensetzen(z), erwartet) << u << " / " << l;
  }
}

// The lines where texts side by side make or change a definition, each with its bytes.
TEST(MakroNachschlag, NachbartexteMachenDefinitionen) {
  struct Fall {
    const char* quelle;
    std::vector<uint8_t> bytes;
    const char* meldung;  // the message of some row, or ""
  };
  const Fall faelle[] = {
      // Put in one after the other the line reads "nop : # DEF Y {6}": Y defined again.
      {"#DEF C {nop :}\n#DEF H {#}\n#DEF Y {4}\n C H DEF Y {6}\n db Y, 4\n", {0x00, 0x04, 0x04},
       ";>err64 doppelte Definition"},
      {"#DEF A B {3}\n#DEF C {nop :}\n#DEF H {#}\n#DEF Y {4}\n C H DEF Y {6}\n db Y, 4\n", {0x00, 0x04, 0x04},
       ";>err64 doppelte Definition"},
      // P is the new definition's own parameter.
      {"#DEF E {}\n#DEF H {#}\n#DEF P {179}\n E H DEF Q(P) {db 0,P,1}\n Q(56)\n", {0x00, 0x38, 0x01}, ""},
      {"#DEF A B {3}\n#DEF E {}\n#DEF H {#}\n#DEF P {179}\n E H DEF Q(P) {db 0,P,1}\n Q(56)\n", {0x00, 0x38, 0x01},
       ""},
      // The same macro twice in a row.
      {"#DEF E {}\n#DEF H {#}\n#DEF Y {4}\n E E H DEF Y {6}\n db Y\n", {0x04}, ";>err64 doppelte Definition"},
      // A colon put in begins a statement with "#".
      {"#DEF C {nop :}\n#DEF Y {4}\n C #DEF Y {6}\n db Y\n", {0x00, 0x04}, ";>err64 doppelte Definition"},
      // A name with an apostrophe of its own: behind it, what was quoted is no longer
      // and what was not is.
      {"#DEF A'() ' {1}\n#DEF B {2}\n db A', B, 3\n db A', ' B '\n", {0x01, 0x02, 0x03, 0x01, 0x20, 0x42, 0x20}, ""},
      // Y is replaced before the later texts make the line a definition.
      {"#DEF Y {4}\n#DEF C {nop :}\n#DEF H {#}\n C H DEF Y {6}\n db Y, 4\n", {0x00, 0x06, 0x06}, ""},
  };
  for (const Fall& f : faelle) {
    test::TestHost host;
    Assembler a(host);
    ASSERT_EQ(host.run(a, crlf(f.quelle)), RunResult::Complete) << f.quelle;
    std::vector<uint8_t> bytes;
    std::string meldungen;
    for (size_t i = 0; i < a.Codezeile.size(); ++i) {
      for (int b : test::codeBytes(a.Codezeile[i])) bytes.push_back(uint8_t(b));
      meldungen += a.Zeilentabelle[i][1];
    }
    EXPECT_EQ(bytes, f.bytes) << f.quelle;
    if (*f.meldung) EXPECT_NE(meldungen.find(f.meldung), npos) << f.quelle << meldungen;
    else EXPECT_EQ(meldungen, "") << f.quelle;
    EXPECT_EQ(ergebnis(a, host), lauf<Nachschlag>(f.quelle)) << f.quelle;
  }
}

}  // namespace
}  // namespace tavrin::asm51
