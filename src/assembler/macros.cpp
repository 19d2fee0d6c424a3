// Text macros: "#DEF" definitions and their substitution in source lines.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "assembler/assembler.h"
#include "assembler/messages.h"
#include "runtime/checked.h"
#include "runtime/error.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::InStr;
using runtime::UCase;

namespace {

constexpr size_t npos = std::string::npos;

// A tab counts wherever a blank may stand.
bool leer(char c) { return c == ' ' || c == '\t'; }

constexpr bool trenner(char c) {
  switch (c) {
    case ' ': case '\t': case ',': case '+': case '*': case '-': case '/': case ':': return true;
    default: return false;
  }
}
constexpr std::array<bool, 256> kTrenntVorher = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = trenner(char(c));
  return t;
}();
constexpr std::array<bool, 256> kTrenntNachher = [] {
  std::array<bool, 256> t = kTrenntVorher;
  t[static_cast<unsigned char>('(')] = true;
  return t;
}();
// Asked for every character of a line: looked up.
bool trenntVorher(char c) { return kTrenntVorher[static_cast<unsigned char>(c)]; }
bool trenntNachher(char c) { return kTrenntNachher[static_cast<unsigned char>(c)]; }
// Each separator's row in a table by separator.
constexpr std::array<uint8_t, 256> kTrennerNr = [] {
  std::array<uint8_t, 256> t{};
  uint8_t nr = 0;
  for (unsigned char c : std::string_view(" \t,+*-/:")) t[c] = nr++;
  return t;
}();

// Does the name found at index `pos` (from 0) of text stand as a whole word?
bool ganzesWortBei(const std::string& text, size_t pos, size_t laenge) {
  if (pos > 0 && !trenntVorher(text[pos - 1])) return false;
  size_t nach = pos + laenge;
  return nach >= text.size() || trenntNachher(text[nach]);
}

std::vector<std::string> teilen(const std::string& s, char trenner) {
  std::vector<std::string> teile;
  if (s.empty()) return teile;  // nothing to split: no parts at all
  size_t start = 0;
  for (;;) {
    size_t p = s.find(trenner, start);
    teile.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return teile;
}

// The arguments of a call: blanks and tabs go and commas split, but neither between
// apostrophes (that text is the user's) nor inside parentheses (a call or HIGH and
// LOW in an argument keep theirs).
std::vector<std::string> argumenteTeilen(const std::string& s) {
  std::vector<std::string> teile;
  std::string teil;
  bool zitiert = false, etwas = false;
  int tiefe = 0;
  for (char c : s) {
    if (c == '\'') zitiert = !zitiert;
    if (!zitiert && c != '\'') {
      if (leer(c)) continue;
      if (c == '(') ++tiefe;
      else if (c == ')') --tiefe;
      else if (c == ',' && tiefe <= 0) {
        teile.push_back(std::move(teil));
        teil.clear();
        etwas = true;
        continue;
      }
    }
    teil += c;
    etwas = true;
  }
  if (etwas) teile.push_back(std::move(teil));
  return teile;
}

// Replaces `von` by `nach` until none is left.
void ersetzenBisKeines(std::string& s, const std::string& von, const std::string& nach) {
  for (size_t p; (p = s.find(von)) != std::string::npos;) s.replace(p, von.size(), nach);
}

// The stored form of a macro text: tabs to blanks, no leading blanks, no blanks
// around parentheses and commas, one blank before every "(", single blanks. Text
// between apostrophes stays as written.
std::string textNormalisieren(const std::string& text) {
  const auto stueck = [](std::string t) {
    for (char& c : t)
      if (c == '\t') c = ' ';
    for (bool weiter = true; weiter;) {
      std::string vorher = t;
      ersetzenBisKeines(t, " )", ")");
      ersetzenBisKeines(t, "( ", "(");
      ersetzenBisKeines(t, " ,", ",");
      ersetzenBisKeines(t, ", ", ",");
      weiter = t != vorher;
    }
    t = runtime::Replace(t, "(", " (");
    ersetzenBisKeines(t, "  ", " ");
    return t;
  };
  std::string t;
  size_t von = text.find_first_not_of(" \t");
  if (von == std::string::npos) return t;
  while (von < text.size()) {
    size_t auf = text.find('\'', von);
    if (auf == std::string::npos) auf = text.size();
    t += stueck(text.substr(von, auf - von));
    if (auf == text.size()) break;
    size_t zu = text.find('\'', auf + 1);
    zu = zu == std::string::npos ? text.size() : zu + 1;
    t.append(text, auf, zu - auf);
    von = zu;
  }
  return t;
}

// Does `wort` spell the upper-case name, in any case?
bool gleichOhneSchreibung(const std::string& name, std::string_view wort) {
  if (name.size() != wort.size()) return false;
  for (size_t k = 0; k < name.size(); ++k)
    if (runtime::UCaseChar(wort[k]) != name[k]) return false;
  return true;
}

// Characters of the word before a "(": the name of a call, HIGH or LOW.
bool wortZeichen(char c) {
  switch (c) {
    case ' ': case '\t': case ',': case '+': case '*': case '-': case '/': case ':':
    case '(': case ')': case '#': case '@': case '=': case '\'':
      return false;
    default:
      return true;
  }
}

// Per byte of x its top bit where that byte is c, and only there.
constexpr uint64_t kEins = 0x0101010101010101ull, kHoch = 0x8080808080808080ull;
constexpr uint64_t bytesGleich(uint64_t x, unsigned char c) {
  const uint64_t y = x ^ (kEins * c);
  return ~(((y & ~kHoch) + ~kHoch) | y) & kHoch;
}

// The apostrophes of z from `von` to `bis`, eight characters at a time: a text made
// of them costs no more than any other.
size_t hochkommasZaehlen(const char* z, size_t von, size_t bis) {
  size_t anzahl = 0;
  const char* p = z + von;
  for (size_t achter = (bis - von) / 8; achter > 0;) {
    // Counted per byte, 31 rounds at most, so that the eight sum up below 256.
    const size_t runden = std::min(achter, size_t(31));
    achter -= runden;
    uint64_t summe = 0;
    for (const char* const ende = p + 8 * runden; p != ende; p += 8) {
      uint64_t x;
      std::memcpy(&x, p, 8);
      summe += bytesGleich(x, '\'') >> 7;
    }
    anzahl += size_t((summe * kEins) >> 56);
  }
  for (const char* const ende = z + bis; p != ende; ++p) anzahl += *p == '\'';
  return anzahl;
}

// The first c of s from `ab` on and before `vor`, or npos.
size_t zeichenFinden(const std::string& s, char c, size_t ab, size_t vor) {
  const void* p = ab < vor ? std::memchr(s.data() + ab, c, vor - ab) : nullptr;
  return p ? size_t(static_cast<const char*>(p) - s.data()) : npos;
}

// Where a macro's text stands in a definition from `von` to `bis`: its "{" and the
// first "}" after it, both outside apostrophes, for braces between apostrophes
// belong to the text. npos for a brace not there; `hochkommaOffen` when an
// apostrophe left open hides the "}".
struct Klammern {
  size_t auf = npos, zu = npos;
  bool hochkommaOffen = false;
};
Klammern textKlammern(const std::string& s, size_t von, size_t bis) {
  Klammern k;
  // Braces before the first apostrophe are found at once, as nearly every
  // definition has them.
  const size_t hochkomma = zeichenFinden(s, '\'', von, bis);
  const size_t ohne = hochkomma == npos ? bis : hochkomma;
  k.auf = zeichenFinden(s, '{', von, ohne);
  if (k.auf != npos) k.zu = zeichenFinden(s, '}', k.auf + 1, ohne);
  if (k.zu != npos || hochkomma == npos) return k;
  k = Klammern{};
  // Else a brace stands outside apostrophes where those before it are even in
  // number: the brace looked for is found at once, then the apostrophes up to it
  // counted; one between apostrophes goes on after the closing one.
  bool zitiert = false;
  for (size_t ab = von, gezaehlt = von;;) {
    const size_t p = zeichenFinden(s, k.auf == npos ? '{' : '}', ab, bis);
    const size_t bisHier = p == npos ? bis : p;
    if (const size_t q = zeichenFinden(s, '\'', gezaehlt, bisHier); q != npos)
      zitiert ^= hochkommasZaehlen(s.data(), q, bisHier) % 2 != 0;
    gezaehlt = bisHier;
    if (p == npos) {
      k.hochkommaOffen = zitiert;
      return k;
    }
    if (zitiert) {
      // Between apostrophes: what stands up to the closing one is text, braces too.
      const size_t q = zeichenFinden(s, '\'', p + 1, bis);
      if (q == npos) {
        k.hochkommaOffen = true;
        return k;
      }
      zitiert = false;
      ab = gezaehlt = q + 1;
      continue;
    }
    if (k.auf == npos) {
      k.auf = p;
    } else {
      k.zu = p;
      return k;
    }
    ab = p + 1;
  }
}

// The parameter list of a "#DEF" head whose name begins at index `name`, when the
// text's first "(" stands after the name's first character and before the text's "{"
// at index `auf`: what stands up to the first ")", in upper case, without blanks or
// tabs.
struct Kopf {
  bool mitParametern = false;
  bool offen = false;  // the list does not close before the "{"
  size_t klammer = npos;
  std::string parameter;
};
Kopf kopfLesen(const std::string& text, size_t name, size_t auf) {
  Kopf kopf;
  kopf.klammer = text.find('(');
  if (kopf.klammer == npos || kopf.klammer <= name || kopf.klammer >= auf) return kopf;
  kopf.mitParametern = true;
  const size_t zu = text.find(')');
  if (zu == npos || zu < kopf.klammer || zu > auf) {
    kopf.offen = true;
    return kopf;
  }
  for (char c : UCase(text.substr(kopf.klammer + 1, zu - kopf.klammer - 1)))
    if (!leer(c)) kopf.parameter += c;
  return kopf;
}

// The index of the first of the characters C in z from k on, or n: eight characters
// at a time, so a long plain text costs little to learn.
template <char... C>
size_t naechstesVon(const char* z, size_t k, size_t n) {
  const auto hat = [](uint64_t x, unsigned char c) {
    const uint64_t y = x ^ (kEins * c);
    return (y - kEins) & ~y & kHoch;
  };
  for (; k + 8 <= n; k += 8) {
    uint64_t x;
    std::memcpy(&x, z + k, 8);
    if ((hat(x, C) | ...)) break;
  }
  for (; k < n; ++k)
    if (((z[k] == C) || ...)) return k;
  return n;
}

// The index of the first separator of z from k on, or n. Most words are short: their
// first characters are looked at one by one, then eight at a time: where none of them
// lies below the semicolon, as every separator does, or else none is a control
// character, blank, one of "*+,-./" or a colon, the eight hold none.
[[gnu::noinline]] size_t trennerImLangenWort(const char* z, size_t k, size_t n) {
  for (; k + 8 <= n; k += 8) {
    uint64_t x;
    std::memcpy(&x, z + k, 8);
    // Per byte the top bit where it lies at ';' or above, or has that bit already.
    if (((((x & ~kHoch) + kEins * (128 - ';')) | x) & kHoch) == kHoch) continue;
    // Apostrophes and digits lie below it too. The seven bits of each byte, and per
    // byte the top bit where they are below '!', from '*' to '/', or a colon.
    const uint64_t y = x & ~kHoch;
    const uint64_t klein = ~(y + kEins * (128 - '!'));
    const uint64_t bereich = (y + kEins * (128 - '*')) & ~(y + kEins * (128 - '/' - 1));
    const uint64_t doppelpunkt = ~((y ^ kEins * ':') + ~kHoch);
    if (((klein | bereich | doppelpunkt) & ~x & kHoch) == 0) continue;
#pragma GCC unroll 8
    for (size_t j = 0; j < 8; ++j)
      if (kTrenntVorher[static_cast<unsigned char>(z[k + j])]) return k + j;
  }
  for (; k < n; ++k)
    if (kTrenntVorher[static_cast<unsigned char>(z[k])]) return k;
  return n;
}
[[gnu::always_inline]] inline size_t naechsterTrenner(const char* z, size_t k, size_t n) {
  if (k + 8 <= n) {
#pragma GCC unroll 8
    for (size_t j = 0; j < 8; ++j)
      if (kTrenntVorher[static_cast<unsigned char>(z[k + j])]) return k + j;
    return trennerImLangenWort(z, k + 8, n);
  }
  for (; k < n; ++k)
    if (kTrenntVorher[static_cast<unsigned char>(z[k])]) return k;
  return n;
}

// Room for n more entries in a pool the texts share: emptied first, a new round, when
// it would pass its limit, and grown no further than the limit needs.
template <class T>
[[gnu::always_inline]] inline void poolPlatz(std::vector<T>& pool, uint32_t& runde, size_t n, size_t grenze) {
  if (!pool.empty() && pool.size() + n > grenze) {
    pool.clear();
    ++runde;
  }
  const size_t noetig = pool.size() + n;
  if (noetig > pool.capacity()) pool.reserve(std::max(noetig, std::min(2 * pool.capacity(), grenze)));
}

// Passes that may change one line, and the longest line they may build, before a
// macro that contains itself is given up (below the line processor's own limits).
constexpr int kMaxDurchlaeufe = 63;
constexpr size_t kMaxZeilenlaenge = 65535;

// Puts a macro's arguments in, in one scan over its text: an argument put in is
// never searched again, so it is never taken for a later parameter's place. A place
// is a parameter between "(" or "," and "," or ")". Parentheses go, but for those of
// a call, HIGH or LOW, which the call needs (the blanks or tabs before them go
// instead), and for those between apostrophes.
class Einsetzer {
 public:
  // Do the parentheses behind this word stay?
  using KlammernBleiben = std::function<bool(std::string_view)>;
  explicit Einsetzer(KlammernBleiben bleiben) : bleiben_(std::move(bleiben)) {}

  std::string einsetzen(const std::string& text, const std::vector<std::string>& parameter,
                        const std::vector<const std::string*>& argumente) {
    neu_.clear();
    neu_.reserve(text.size() + 16);
    weg_.clear();
    offen_.clear();
    for (size_t k = 0; k < text.size();) {
      const char c = text[k];
      if (c == '\'') {
        k = zitatUebernehmen(text, k);
      } else if (c == '(') {
        klammerAuf();
        ++k;
      } else if (c == ')') {
        klammerZu();
        ++k;
      } else if (size_t nach = platzFuellen(text, k, parameter, argumente); nach != k) {
        k = nach;
        if (neu_.size() > kMaxZeilenlaenge) break;  // the caller gives the line up
      } else {
        // Plain text up to the next apostrophe, parenthesis or comma.
        const size_t bis = c == ',' ? k + 1 : std::min(text.find_first_of("'(),", k + 1), text.size());
        neu_.append(text, k, bis - k);
        k = bis;
      }
    }
    for (const Offen& o : offen_) weg_.push_back(o.bei);  // never closed
    return ohneWeg();
  }

 private:
  struct Offen {
    size_t bei;   // index in neu_
    bool bleibt;  // the parentheses of a call, HIGH or LOW
  };

  // Up to the closing apostrophe, as it stands; the index after it.
  size_t zitatUebernehmen(const std::string& text, size_t k) {
    const size_t zu = text.find('\'', k + 1);
    const size_t bis = zu == std::string::npos ? text.size() : zu + 1;
    neu_.append(text, k, bis - k);
    return bis;
  }

  // A "(" stays behind the name of a call, HIGH or LOW, with the blanks or tabs
  // between them gone.
  void klammerAuf() {
    size_t wortEnde = neu_.size();
    while (wortEnde > 0 && leer(neu_[wortEnde - 1])) --wortEnde;
    size_t wortAnfang = wortEnde;
    while (wortAnfang > 0 && wortZeichen(neu_[wortAnfang - 1])) --wortAnfang;
    const bool bleibt =
        wortAnfang < wortEnde && bleiben_(std::string_view(neu_).substr(wortAnfang, wortEnde - wortAnfang));
    if (bleibt)
      for (size_t b = wortEnde; b < neu_.size(); ++b) weg_.push_back(b);
    offen_.push_back({neu_.size(), bleibt});
    neu_ += '(';
  }

  void klammerZu() {
    if (offen_.empty() || !offen_.back().bleibt) {
      if (!offen_.empty()) weg_.push_back(offen_.back().bei);
      weg_.push_back(neu_.size());
    }
    if (!offen_.empty()) offen_.pop_back();
    neu_ += ')';
  }

  // A parameter's place at k: its argument goes in; the index after the place, or k.
  size_t platzFuellen(const std::string& text, size_t k, const std::vector<std::string>& parameter,
                      const std::vector<const std::string*>& argumente) {
    if (parameter.empty() || k == 0 || (text[k - 1] != '(' && text[k - 1] != ',')) return k;
    const size_t ende = text.find_first_of(",)'", k);
    if (ende == std::string::npos || text[ende] == '\'') return k;
    const std::string_view wort(text.data() + k, ende - k);
    for (size_t p = 0; p < parameter.size(); ++p)
      if (!parameter[p].empty() && gleichOhneSchreibung(parameter[p], wort)) {
        neu_ += *argumente[p];
        return ende;
      }
    return k;
  }

  // neu_ without the characters marked to go.
  std::string ohneWeg() {
    if (weg_.empty()) return std::move(neu_);
    std::sort(weg_.begin(), weg_.end());
    weg_.erase(std::unique(weg_.begin(), weg_.end()), weg_.end());
    std::string r;
    r.reserve(neu_.size());
    size_t von = 0;
    for (size_t w : weg_) {
      r.append(neu_, von, w - von);
      von = w + 1;
    }
    r.append(neu_, von);
    return r;
  }

  KlammernBleiben bleiben_;
  std::string neu_;
  std::vector<size_t> weg_;  // indices of neu_ that go
  std::vector<Offen> offen_;
};

}  // namespace

int Assembler::IstGanzesWort(const std::string& text, const std::string& name) {
  size_t p = InStr(text, name);
  if (p == 0) return 0;
  return ganzesWortBei(text, p - 1, name.size()) ? 1 : 0;
}

void Assembler::WortErsetzen(std::string& text, const std::vector<std::string>& parameter,
                             const std::vector<std::string>& argumente) {
  const auto klammernBleiben = [this](std::string_view wort) {
    const std::string w = UCase(std::string(wort));
    if (w == "HIGH" || w == "LOW") return true;
    const int32_t m = defSuchen(w);
    return m >= 0 && !DefParameter[size_t(m)].empty();
  };
  Einsetzer einsetzer(klammernBleiben);
  // The arguments lose their parentheses as the text does, before they are put in.
  std::vector<std::string> bereinigt;
  std::vector<const std::string*> eingesetzt(argumente.size());
  for (size_t a = 0; a < argumente.size(); ++a) {
    eingesetzt[a] = &argumente[a];
    if (argumente[a].find_first_of("()") == std::string::npos) continue;
    if (bereinigt.empty()) bereinigt.reserve(argumente.size());  // the pointers stay valid
    bereinigt.push_back(einsetzer.einsetzen(argumente[a], {}, {}));
    eingesetzt[a] = &bereinigt.back();
  }
  text = einsetzer.einsetzen(text, parameter, eingesetzt);
}

int16_t Assembler::MakroMitArgumenten(const std::string& line, int i, size_t nameEnde, size_t ende, size_t& zu,
                                      std::string& text) {
  // The arguments stand in parentheses right behind the name, in the call's statement.
  size_t auf = nameEnde;
  while (auf < ende && leer(line[auf])) ++auf;
  if (auf >= ende || line[auf] != '(') return 67;
  // The call ends at the ")" that closes this "(", so none of it is left behind;
  // parentheses between apostrophes are text.
  int tiefe = 0;
  bool zitiert = false;
  for (zu = auf; zu < ende; ++zu) {
    const char c = line[zu];
    if (c == '\'') zitiert = !zitiert;
    else if (zitiert) continue;
    else if (c == '(') ++tiefe;
    else if (c == ')' && --tiefe == 0) break;
  }
  // An apostrophe left open is the plain code's fault, not a want of arguments.
  if (zu >= ende) return zitiert ? 17 : 67;
  std::vector<std::string> argumente = argumenteTeilen(line.substr(auf + 1, zu - auf - 1));
  std::vector<std::string> parameter = teilen(DefParameter[size_t(i)], ',');
  if (argumente.size() < parameter.size()) return 67;
  text = DefTexte[size_t(i)];
  WortErsetzen(text, parameter, argumente);
  return 0;
}

bool Assembler::aufrufeErsetzen(std::string& u, std::string& l) {
  std::vector<size_t> trenner;
  anweisungsTrenner(u, trenner);
  std::vector<int32_t> kandidaten;
  std::string neuU, neuL;
  size_t kopiert = 0;  // u and l before this index are in neuU and neuL already
  for (size_t k = 0; k <= trenner.size(); ++k) {
    const size_t anfang = k == 0 ? 0 : trenner[k - 1] + 1;
    const size_t ende = k < trenner.size() ? trenner[k] : u.size();
    size_t s = anfang;
    while (s < ende && leer(u[s])) ++s;
    // The first macro with parameters, in order of definition, whose name is the
    // statement's first word.
    kandidaten.clear();
    defKandidaten(u, s, s, -1, [&](int32_t j, size_t) { kandidaten.push_back(j); });
    int32_t i = -1;
    for (int32_t j : kandidaten)
      if ((i < 0 || j < i) && !DefParameter[size_t(j)].empty() && s + DefNamen[size_t(j)].size() <= ende) i = j;
    if (i < 0) continue;
    const size_t nameEnde = s + DefNamen[size_t(i)].size();
    size_t r = nameEnde;
    while (r < ende && leer(u[r])) ++r;
    // An assignment to a name so spelt, or the line's label before its statements.
    if (r < ende && u[r] == '=') continue;
    if (k == 0 && r == ende && !trenner.empty()) continue;
    size_t zu = 0;
    std::string text;
    if (const int16_t fehler = MakroMitArgumenten(l, i, nameEnde, ende, zu, text)) {
      // The call stays as written; its own statement's row shows the error.
      aufrufFehlerBei_.emplace_back(s, fehler);
      if (k == 0) {
        ensureRow(ZeilenIndex);
        Zeilentabelle[size_t(ZeilenIndex)][1] = aufrufMeldung(fehler);
      }
      continue;
    }
    neuU.append(u, kopiert, s - kopiert).append(text);
    neuL.append(l, kopiert, s - kopiert).append(text);
    kopiert = zu + 1;
    if (neuU.size() > kMaxZeilenlaenge) break;  // the caller gives the line up
  }
  if (kopiert == 0) return false;
  neuU.append(u, kopiert);
  neuL.append(l, kopiert);
  u = std::move(neuU);
  l = std::move(neuL);
  return true;
}

void Assembler::defIndexAktualisieren() {
  if (defIndexiert_ == DefAnzahl && !defEnde_.empty()) return;
  if (defIndexiert_ > DefAnzahl || defEnde_.empty()) {
    makroPuffer_.texte.clear();  // the macros are others now
    makroPuffer_.zellKoepfe.clear();
    makroPuffer_.woerter.clear();
    defKinder_.clear();
    defEnde_.assign(1, -1);
    defEinzigesKind_.assign(1, -1);
    defEinzigesZeichen_.assign(1, 0);
    defIndexiert_ = 0;
    defMaxLaenge_ = 0;
    defZuletztMit_.fill(-1);
    defEinzeln_.fill(0);
    defPaare_.fill(0);
    defKurze_.fill(0);
    defDreier_.fill(0);
    defTrennerBis_ = 0;
    defTrennerReichweite_.clear();
    defMitParametern_ = 0;
  }
  for (; defIndexiert_ < DefAnzahl; ++defIndexiert_) {
    const std::string& name = DefNamen[static_cast<size_t>(defIndexiert_)];
    if (name.empty()) continue;
    defMaxLaenge_ = std::max(defMaxLaenge_, name.size());
    defZuletztMit_[static_cast<unsigned char>(name[0])] = defIndexiert_;
    defAnfangMerken(name);
    if (!DefParameter[size_t(defIndexiert_)].empty()) ++defMitParametern_;
    int32_t knoten = 0;
    for (size_t k = 0; k < name.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(name[k]);
      if (kTrenntVorher[c]) {
        const size_t nach = k + 1 < name.size() ? static_cast<unsigned char>(name[k + 1]) : 256;
        if (defTrennerReichweite_.empty()) defTrennerReichweite_.assign(8 * 257, 0);
        uint32_t& weit = defTrennerReichweite_[kTrennerNr[c] * 257u + nach];
        weit = std::max(weit, uint32_t(k + 1));
        defTrennerBis_ = std::max(defTrennerBis_, k + 1);
      }
      // Names share their beginnings: most characters find their node already.
      int32_t kind = defKind(knoten, c);
      if (kind < 0) {
        kind = int32_t(defEnde_.size());
        defKinder_.eintragen(uint64_t(knoten) << 8 | c, kind);
        defEnde_.push_back(-1);
        defEinzigesKind_.push_back(-1);
        defEinzigesZeichen_.push_back(0);
        int32_t& einzig = defEinzigesKind_[size_t(knoten)];
        if (einzig == -1) {
          einzig = kind;
          defEinzigesZeichen_[size_t(knoten)] = c;
        } else {
          einzig = -2;
        }
      }
      knoten = kind;
    }
    // A name defined twice keeps its first macro, as the search in order would.
    if (defEnde_[size_t(knoten)] < 0) defEnde_[size_t(knoten)] = defIndexiert_;
  }
}

namespace {
void bitSetzen(uint64_t* bits, uint32_t nr) { bits[nr / 64] |= uint64_t(1) << (nr % 64); }
bool bitGesetzt(const uint64_t* bits, uint32_t nr) { return bits[nr / 64] >> (nr % 64) & 1u; }
uint32_t paarNr(unsigned char a, unsigned char b) { return uint32_t(a) << 8 | b; }
uint32_t dreierNr(unsigned char a, unsigned char b, unsigned char c) {
  return ((uint32_t(a) << 16 | uint32_t(b) << 8 | c) * 0x9E3779B1u) >> 17;
}
}  // namespace

void Assembler::defAnfangMerken(const std::string& name) {
  const auto zeichen = [&](size_t k) { return static_cast<unsigned char>(name[k]); };
  if (name.size() == 1) return bitSetzen(defEinzeln_.data(), zeichen(0));
  bitSetzen(defPaare_.data(), paarNr(zeichen(0), zeichen(1)));
  if (name.size() == 2) return bitSetzen(defKurze_.data(), paarNr(zeichen(0), zeichen(1)));
  bitSetzen(defDreier_.data(), dreierNr(zeichen(0), zeichen(1), zeichen(2)));
}

[[gnu::always_inline]] inline bool Assembler::defMoeglichAb(const char* z, size_t s, size_t n) const {
  if (s + 2 >= n) return true;
  const unsigned char a = static_cast<unsigned char>(z[s]), b = static_cast<unsigned char>(z[s + 1]),
                      c = static_cast<unsigned char>(z[s + 2]);
  // A name of one or two characters stands there only as a whole word.
  if (bitGesetzt(defEinzeln_.data(), a) && kTrenntNachher[b]) return true;
  if (!bitGesetzt(defPaare_.data(), paarNr(a, b))) return false;
  if (bitGesetzt(defKurze_.data(), paarNr(a, b)) && kTrenntNachher[c]) return true;
  return bitGesetzt(defDreier_.data(), dreierNr(a, b, c));
}

int32_t Assembler::defSuchen(std::string_view name) {
  defIndexAktualisieren();
  int32_t knoten = 0;
  // Along a long name most nodes have one child: found without the table.
  for (unsigned char c : name) {
    knoten = defKind(knoten, c);
    if (knoten < 0) return -1;
  }
  return defEnde_[size_t(knoten)];
}

template <class Nehmen>
void Assembler::defKandidaten(const std::string& u, size_t von, size_t bis, int32_t nach, Nehmen nehmen) const {
  // Held apart from what `nehmen` may write.
  const char* const z = u.data();
  const size_t n = u.size();
  const int32_t* const ende = defEnde_.data();
  // From word start to word start: a name begins only behind a separator.
  size_t s = von;
  if (s > 0 && s < n && !trenntVorher(z[s - 1])) s = naechsterTrenner(z, s, n) + 1;
  for (; s < n && s <= bis; s = naechsterTrenner(z, s, n) + 1) {
    // The root's children by index: most words begin no name.
    int32_t knoten = defKinder_.suchen(static_cast<unsigned char>(z[s]));
    for (size_t e = s; knoten >= 0;) {
      const int32_t i = ende[size_t(knoten)];
      if (i > nach && (e + 1 == n || trenntNachher(z[e + 1]))) nehmen(i, s);
      if (++e == n) break;
      knoten = defKind(knoten, static_cast<unsigned char>(z[e]));
    }
  }
}

// The line of one pass as a chain of characters. Each macro, in order of
// definition, is put in where it stands on the line as the macros before it left
// it; its text is linked in where its name stood, so a use costs its own length and
// not the line's, and what a text brings or makes whole is looked for beside it
// only. What decides a use is kept on the characters: whether an apostrophe before
// it is open, and where the line's statements, definitions and directive heads
// lie. That structure is found anew from the line as it then stands once a change
// reaches it, and only then.
class Assembler::Makrokette {
 public:
  Makrokette(Assembler& a, Makrozeile& z) : a_(a), p_(a.makroPuffer_), z_(z) {}

  bool ersetzen() {
    // The texts of the uses found on the line, each put in once. Had they more
    // characters than a line may, the line is given up before they are all in.
    size_t texte = 0;
    p_.offen.clear();
    a_.defKandidaten(z_.u, 0, z_.u.size(), -1, [&](int32_t i, size_t s) {
      if (!a_.DefParameter[size_t(i)].empty()) {
        z_.aufrufe = true;  // calls are expanded later
        return;
      }
      p_.offen.push_back(int64_t(i) << 32 | uint32_t(s));
      texte += a_.DefTexte[size_t(i)].size();
    });
    if (p_.offen.empty()) return true;
    // The uses found on the line come in its order, mostly sorted already: they are
    // taken from the front, and only those found later out of order go through a
    // heap (`stellen`).
    if (!std::is_sorted(p_.offen.begin(), p_.offen.end())) std::sort(p_.offen.begin(), p_.offen.end());
    vorne_ = 0;
    p_.stellen.clear();
    aufbauen(std::min(texte, kMaxZeilenlaenge));
    for (int64_t naechste; naechsteNehmen(naechste);) {
      const int32_t i = int32_t(naechste >> 32);
      ++stempel_;
      p_.treffer.clear();
      const size_t hoechstens = hoechstensTreffer(i);
      pruefen(i, int32_t(uint32_t(naechste)));
      // Those found on the line before any in the heap come straight from the front.
      const int64_t bisHaufen = p_.stellen.empty() ? std::numeric_limits<int64_t>::max() : int64_t(p_.stellen.front());
      for (; vorne_ < p_.offen.size() && p_.offen[vorne_] < bisHaufen && int32_t(p_.offen[vorne_] >> 32) == i; ++vorne_) {
        if (p_.treffer.size() > hoechstens) return false;
        pruefen(i, int32_t(uint32_t(p_.offen[vorne_])));
      }
      while (p_.treffer.size() <= hoechstens && naechsteNehmen(naechste, i)) pruefen(i, int32_t(uint32_t(naechste)));
      if (p_.treffer.size() > hoechstens) return false;
      if (p_.treffer.empty()) continue;
      if (!einsetzen(i)) return false;
      z_.ersetzt = z_.aufrufe = true;
    }
    if (z_.ersetzt) ausgeben();
    return true;
  }

 private:
  // Uses of macro i the line has room for. The uses of a plain name never overlap,
  // so the line is given up as soon as there are more, not after all are looked at.
  size_t hoechstensTreffer(int32_t i) const {
    const int64_t zuwachs = int64_t(a_.DefTexte[size_t(i)].size()) - int64_t(a_.DefNamen[size_t(i)].size());
    if (zuwachs <= 0 || !nameSchlicht(a_.DefNamen[size_t(i)])) return std::numeric_limits<size_t>::max();
    const int64_t frei = int64_t(kMaxZeilenlaenge) - int64_t(laenge_);
    return frei < 0 ? 0 : size_t(frei / zuwachs);
  }

  // The cells of the names a text replaced stay behind it. When the room is full and
  // they outnumber the line seven times, the cells on it move to the front in the
  // order they were made, so the room stays within a few lines' worth and the uses
  // found keep their order; moving them seldom keeps its cost a small part of making
  // the cells that went.
  void platzMachen(size_t noetig) {
    if (p_.kette.size() >= zellen_ + noetig) return;
    if (zellen_ - std::min(zellen_, laenge_) > 7 * std::max(laenge_, kMaxZeilenlaenge)) verdichten();
    if (p_.kette.size() < zellen_ + noetig) p_.kette.resize(std::max(zellen_ + noetig, 2 * p_.kette.size()));
  }
  void verdichten() {
    std::vector<int32_t>& neu = p_.stellen32;
    neu.assign(zellen_, -1);
    MakroZelle* const kette = p_.kette.data();
    for (int32_t c = erster_; c >= 0; c = kette[c].nach) neu[size_t(c)] = 0;
    int32_t q = 0;
    for (size_t c = 0; c < zellen_; ++c)
      if (neu[c] >= 0) {
        neu[c] = q;
        kette[q++] = kette[c];
      }
    for (int32_t k = 0; k < q; ++k) {
      if (kette[k].vor >= 0) kette[k].vor = neu[size_t(kette[k].vor)];
      if (kette[k].nach >= 0) kette[k].nach = neu[size_t(kette[k].nach)];
    }
    if (erster_ >= 0) erster_ = neu[size_t(erster_)];
    for (auto& [c, letzte] : p_.treffer) {
      c = neu[size_t(c)];
      letzte = neu[size_t(letzte)];
    }
    zellen_ = size_t(q);
    // A use open at a cell off the line is none: it goes.
    const auto verlegt = [&](int64_t v, int64_t& nach) {
      const int32_t c = neu[size_t(uint32_t(v))];
      nach = (v >> 32) << 32 | uint32_t(c);
      return c >= 0;
    };
    size_t n = 0;
    for (size_t k = vorne_; k < p_.offen.size(); ++k)
      if (int64_t v; verlegt(p_.offen[k], v)) p_.offen[n++] = v;
    p_.offen.resize(n);
    vorne_ = 0;
    n = 0;
    for (size_t k = 0; k < p_.stellen.size(); ++k)
      if (int64_t v; verlegt(int64_t(p_.stellen[k]), v)) p_.stellen[n++] = size_t(v);
    p_.stellen.resize(n);
    std::make_heap(p_.stellen.begin(), p_.stellen.end(), std::greater<>{});
  }

  // The least use still open (of macro `nur` alone, when given), taken off.
  bool naechsteNehmen(int64_t& naechste, int32_t nur = -1) {
    std::vector<size_t>& spaeter = p_.stellen;
    const bool vorn = vorne_ < p_.offen.size();
    if (!vorn && spaeter.empty()) return false;
    const bool ausHaufen = !spaeter.empty() && (!vorn || int64_t(spaeter.front()) < p_.offen[vorne_]);
    naechste = ausHaufen ? int64_t(spaeter.front()) : p_.offen[vorne_];
    if (nur >= 0 && int32_t(naechste >> 32) != nur) return false;
    if (ausHaufen) {
      std::pop_heap(spaeter.begin(), spaeter.end(), std::greater<>{});
      spaeter.pop_back();
    } else {
      ++vorne_;
    }
    return true;
  }

  // Texts are searched in the order their cells were made, so most uses found come
  // in order: those go on behind the front, only the others through the heap.
  void vormerken(int32_t j, int32_t c) {
    const int64_t v = int64_t(j) << 32 | uint32_t(c);
    if (vorne_ == p_.offen.size()) {
      p_.offen.clear();
      vorne_ = 0;
    }
    if (p_.offen.empty() || v >= p_.offen.back()) {
      p_.offen.push_back(v);
      return;
    }
    p_.stellen.push_back(size_t(v));
    std::push_heap(p_.stellen.begin(), p_.stellen.end(), std::greater<>{});
  }

  enum : uint8_t {
    kLebt = 1,       // on the line (not taken away by a text put in)
    kZitiert = 2,    // an apostrophe before it is open
    kTrenner = 4,    // a colon that separates statements
    kKlammer = 8,    // a "{" before it is open
    kDefKopf = 16,   // in the head of a definition, from its "#" up to its "{"
    kDefText = 32,   // in the text of a definition (`definition` says which)
    kKopf = 64,      // in the head of another directive with a "{"
    kStruktur = kTrenner | kKlammer | kDefKopf | kDefText | kKopf,
  };

  void aufbauen(size_t texte) {
    const size_t n = z_.u.size();
    // Texts put in are linked on behind the line: room for them, those of the uses
    // found and as much again, so a long line is not copied as the chain grows.
    const size_t platz = 2 * n + texte;
    if (p_.kette.size() < platz) {
      p_.kette.clear();
      p_.kette.resize(platz);
    }
    zellen_ = n;
    MakroZelle* zelle = p_.kette.data();
    // Held apart from the cells written, whose characters might be the line's.
    const char* const u = z_.u.data();
    const char* const l = z_.zwilling ? z_.l.data() : u;
    uint8_t zitiert = 0;
    for (size_t k = 0; k < n; ++k) {
      const char c = u[k];
      zelle[k] = MakroZelle(c, l[k], uint8_t(kLebt | zitiert), int32_t(k) - 1, int32_t(k + 1), -1);
      zitiert ^= c == '\'' ? kZitiert : 0;
    }
    if (n) zelle[n - 1].nach = -1;
    erster_ = n ? 0 : -1;
    laenge_ = n;
    strukturFinden(z_.u, true);
  }

  // The line's statements, definitions and directive heads, marked on its characters.
  // `selbst`: the line is the chain as built, each character at its own index.
  void strukturFinden(const std::string& zeile, bool selbst) {
    struktur_ = true;
    koepfe_ = false;
    const std::vector<int32_t>& stelle = p_.stellen32;
    const auto zelle = [&](size_t k) { return selbst ? k : size_t(stelle[k]); };
    if (!selbst)
      for (int32_t c : stelle) p_.kette[size_t(c)].marken &= uint8_t(~kStruktur);
    p_.parameter.clear();
    std::vector<size_t>& trenner = p_.trenner;
    Assembler::anweisungsTrenner(zeile, trenner);
    for (size_t t : trenner) p_.kette[zelle(t)].marken |= kTrenner;
    bool zitiert = false, klammer = false;
    for (size_t k = zeile.find('{') == npos ? zeile.size() : 0; k < zeile.size(); ++k) {
      if (klammer) p_.kette[zelle(k)].marken |= kKlammer;
      const char c = zeile[k];
      if (c == '\'') zitiert = !zitiert;
      else if (zitiert) continue;
      else if (c == '{') klammer = true;
      else if (c == '}') klammer = false;
    }
    if (zeile.find('#') == npos || zeile.find('{') == npos) return;
    for (size_t k = 0; k <= trenner.size(); ++k) {
      const size_t anfang = k == 0 ? 0 : trenner[k - 1] + 1;
      const size_t ende = k < trenner.size() ? trenner[k] : zeile.size();
      size_t s = anfang;
      while (s < ende && leer(zeile[s])) ++s;
      if (s == ende || zeile[s] != '#') continue;
      const Klammern klammern = textKlammern(zeile, s, ende);
      if (klammern.auf == npos) continue;
      // The head as the directive reads it.
      const std::string kopf = Assembler::direktivText(zeile.substr(s, klammern.auf - s));
      if (!Assembler::istDefinition(kopf)) {
        for (size_t q = s; q < klammern.auf; ++q) p_.kette[zelle(q)].marken |= kKopf;
        koepfe_ = true;
        continue;
      }
      const Kopf liste = kopfLesen(kopf, 5, kopf.size());
      const int32_t nr = int32_t(p_.parameter.size());
      p_.parameter.push_back(liste.offen ? std::string() : liste.parameter);
      for (size_t q = s; q < klammern.auf; ++q) p_.kette[zelle(q)].marken |= kDefKopf;
      koepfe_ = true;
      for (size_t q = klammern.auf + 1; q < std::min(klammern.zu, zeile.size()); ++q) {
        p_.kette[zelle(q)].marken |= kDefText;
        p_.kette[zelle(q)].definition = nr;
      }
    }
  }

  void strukturAktualisieren() {
    if (struktur_) return;
    p_.flach.clear();
    p_.stellen32.clear();
    for (int32_t c = erster_; c >= 0; c = p_.kette[size_t(c)].nach) {
      p_.flach += p_.kette[size_t(c)].u;
      p_.stellen32.push_back(c);
    }
    strukturFinden(p_.flach, false);
  }

  static bool eigenerParameter(const std::string& parameter, const std::string& name) {
    for (size_t von = 0; von < parameter.size();) {
      size_t bis = parameter.find(',', von);
      if (bis == npos) bis = parameter.size();
      if (parameter.compare(von, bis - von, name) == 0) return true;
      von = bis + 1;
    }
    return false;
  }

  // A use of macro i beginning at character c, as the line stands: taken into treffer.
  void pruefen(int32_t i, int32_t c) {
    MakroZelle& z = p_.kette[size_t(c)];
    if (!(z.marken & kLebt) || std::abs(z.gesehen) == stempel_) return;
    z.gesehen = stempel_;
    const std::string& name = a_.DefNamen[size_t(i)];
    int32_t letzte = c + int32_t(name.size()) - 1;
    // Before any text is put in, the line is the one the names were found on, as
    // whole words.
    if (z_.ersetzt && !stehtNoch(name, c, letzte)) return;
    if (z.marken & kZitiert) return;
    if (!struktur_) strukturAktualisieren();
    if (z.marken & kDefKopf) return;
    if ((z.marken & kDefText) && eigenerParameter(p_.parameter[size_t(z.definition)], name)) return;
    z.gesehen = -stempel_;
    p_.treffer.emplace_back(c, letzte);
  }

  // Does name still stand at c as a whole word? `letzte` becomes its last character.
  bool stehtNoch(const std::string& name, int32_t c, int32_t& letzte) const {
    int32_t e = c;
    for (char n : name) {
      if (e < 0 || p_.kette[size_t(e)].u != n) return false;
      letzte = e;
      e = p_.kette[size_t(e)].nach;
    }
    const int32_t vorher = p_.kette[size_t(c)].vor;
    if (vorher >= 0 && !trenntVorher(p_.kette[size_t(vorher)].u)) return false;
    return e < 0 || trenntNachher(p_.kette[size_t(e)].u);
  }

  // Names that hold a separator may overlap: the leftmost use wins, as a search from
  // the line's start takes them.
  void ueberlappendeStreichen() {
    if (p_.treffer.size() < 2) return;
    bool ueberlappt = false;
    for (const auto& [c, letzte] : p_.treffer)
      for (int32_t x = c; x != letzte && !ueberlappt;) {
        x = p_.kette[size_t(x)].nach;
        ueberlappt = p_.kette[size_t(x)].gesehen == -stempel_;
      }
    if (!ueberlappt) return;
    std::vector<int32_t>& stelle = p_.stellen32;
    stelle.assign(zellen_, -1);
    int32_t q = 0;
    for (int32_t c = erster_; c >= 0; c = p_.kette[size_t(c)].nach) stelle[size_t(c)] = q++;
    // Texts made in the line's order leave their uses in it.
    const auto vorher = [&](const auto& x, const auto& y) { return stelle[size_t(x.first)] < stelle[size_t(y.first)]; };
    if (!std::is_sorted(p_.treffer.begin(), p_.treffer.end(), vorher))
      std::sort(p_.treffer.begin(), p_.treffer.end(), vorher);
    int32_t von = 0;
    size_t behalten = 0;
    for (const auto& t : p_.treffer) {
      if (stelle[size_t(t.first)] < von) continue;
      von = stelle[size_t(t.second)] + 1;
      p_.treffer[behalten++] = t;
    }
    p_.treffer.resize(behalten);
  }

  // The first character that is no blank from c on (in the text t from k first), or 0.
  char ersteSichtbare(const std::string& t, size_t k, int32_t c) const {
    for (; k < t.size(); ++k)
      if (!leer(t[k])) return t[k];
    for (; c >= 0; c = p_.kette[size_t(c)].nach)
      if (!leer(p_.kette[size_t(c)].u)) return p_.kette[size_t(c)].u;
    return 0;
  }

  // Does putting text in for the characters c to letzte change the line's
  // structure? Asked before the change, while the structure holds.
  static bool quoteOderKlammer(char c) { return c == '\'' || c == '{' || c == '}'; }

  using TextWissen = MakroPuffer::TextWissen;
  // Asked wherever a text goes in: mostly all is known already.
  [[gnu::always_inline]] const TextWissen& wissen(int32_t i) {
    if (size_t(i) < p_.texte.size()) {
      const TextWissen& w = p_.texte[size_t(i)];
      if (w.namenBis == a_.defIndexiert_ && (w.koepfeSchlicht || w.koepfeRunde == p_.koepfeRunde)) [[likely]]
        return w;
    }
    if (p_.texte.size() <= size_t(i)) p_.texte.resize(std::max(size_t(i) + 1, size_t(a_.DefAnzahl)));
    TextWissen& w = p_.texte[size_t(i)];
    if (!w.bekannt) textKennen(i, w);
    if (!w.koepfeSchlicht && w.koepfeRunde != p_.koepfeRunde) koepfeSchreiben(i, w);
    // Only this macro's text is searched again for the names defined since, and only
    // at its words that begin as one of them does.
    if (w.namenBis != a_.defIndexiert_) {
      if (w.namenBis < 0) namenKennen(i, w);
      else namenNachtragen(i, w);
    }
    return w;
  }

  // The names defined since the text was searched, at its words that begin as one of
  // them does: those found before stay, for the tree only grows. Its words are noted,
  // by their first characters, once it is asked again.
  [[gnu::noinline]] void namenNachtragen(int32_t i, TextWissen& w) {
    const std::string& text = a_.DefTexte[size_t(i)];
    if (w.woerterRunde != p_.woerterRunde && !text.empty()) {
      w.wortAnfaenge.clear();
      std::array<int32_t, 256> anzahl{};
      for (size_t k = 0; k < text.size(); ++k)
        if (k == 0 || trenntVorher(text[k - 1])) {
          const unsigned char c = static_cast<unsigned char>(text[k]);
          if (anzahl[c]++ == 0) w.wortAnfaenge += char(c);
        }
      std::vector<int32_t>& woerter = p_.woerter;
      const size_t gruppen = w.wortAnfaenge.size();
      size_t alle = gruppen;
      for (unsigned char c : w.wortAnfaenge) alle += size_t(anzahl[c]);
      poolPlatz(woerter, p_.woerterRunde, alle, p_.poolGrenze);
      w.woerterRunde = p_.woerterRunde;
      w.woerterAb = woerter.size();
      std::array<int32_t, 256> bei{};
      int32_t bis = int32_t(gruppen);
      for (unsigned char c : w.wortAnfaenge) {
        bei[c] = bis;
        bis += anzahl[c];
        woerter.push_back(bis);
      }
      woerter.resize(w.woerterAb + size_t(bis));
      int32_t* const stellen = woerter.data() + w.woerterAb;
      for (size_t k = 0; k < text.size(); ++k)
        if (k == 0 || trenntVorher(text[k - 1])) stellen[bei[static_cast<unsigned char>(text[k])]++] = int32_t(k);
    }
    const int32_t neuAb = w.namenBis, knotenAb = w.knotenBis;
    w.namenBis = a_.defIndexiert_;
    w.knotenBis = int32_t(a_.defEnde_.size());
    // Held apart: the pool does not grow while the text is searched.
    const int32_t* const woerter = p_.woerter.data() + w.woerterAb;
    const size_t gruppen = w.wortAnfaenge.size();
    int32_t von = int32_t(gruppen);
    for (size_t g = 0; g < gruppen; von = woerter[g++])
      if (a_.defZuletztMit_[static_cast<unsigned char>(w.wortAnfaenge[g])] >= neuAb)
        for (int32_t q = von; q < woerter[g]; ++q)
          if (a_.defMoeglichAb(text.data(), size_t(woerter[q]), text.size()))
            namenBei(i, w, size_t(woerter[q]), neuAb, knotenAb);
  }

  static bool nameSchlicht(const std::string& name) {
    static constexpr std::array<bool, 256> kNichtSchlicht = [] {
      std::array<bool, 256> t{};
      for (unsigned char c : std::string_view(" \t,+*-/:'{}")) t[c] = true;
      return t;
    }();
    bool schlicht = true;
    for (unsigned char n : name) schlicht &= !kNichtSchlicht[n];
    return schlicht;
  }

  // What the text's apostrophes, braces and colons from `erste` (the first of them)
  // on make of the line around it.
  [[gnu::noinline]] static void besondereKennen(const std::string& text, size_t erste, TextWissen& w) {
    // A use stands outside apostrophes: what the text holds between its own
    // apostrophes, closed again, leaves the line around it as it was. What tells is
    // braces outside them, a "#" behind a colon and a colon at the end. Eight
    // characters at a time: their apostrophes counted at once, those with a brace or
    // "#" one by one.
    const size_t n = text.size();
    const char* const z = text.data();
    bool zitiert = false;
    int hochkommas = 0;
    const auto eines = [&](size_t k) {
      const char c = z[k];
      if (c == '\'') {
        zitiert = !zitiert;
        ++hochkommas;
      } else if (zitiert) {
      } else if (c == '{' || c == '}') {
        w.quoteOderKlammer = true;
      } else if (c == '#') {
        // Only blanks between it and a colon before it: that one is outside too.
        size_t v = k;
        while (v > 0 && leer(z[v - 1])) --v;
        if (v > 0 && z[v - 1] == ':') w.rauteNachDoppelpunkt = true;
      }
    };
    size_t k = erste;
    for (; k + 8 <= n; k += 8) {
      uint64_t x;
      std::memcpy(&x, z + k, 8);
      if (!(bytesGleich(x, '{') | bytesGleich(x, '}') | bytesGleich(x, '#'))) {
        const int anzahl = int(((bytesGleich(x, '\'') >> 7) * kEins) >> 56);
        hochkommas += anzahl;
        zitiert ^= (anzahl & 1) != 0;
        continue;
      }
#pragma GCC unroll 8
      for (size_t j = 0; j < 8; ++j) eines(k + j);
    }
    for (; k < n; ++k) eines(k);
    w.hochkommas = hochkommas;
    size_t letzte = n;
    while (letzte > 0 && leer(z[letzte - 1])) --letzte;
    w.doppelpunktOffen = letzte > 0 && z[letzte - 1] == ':' && !zitiert;
    w.quoteOderKlammer = w.quoteOderKlammer || zitiert;
  }

  [[gnu::noinline]] void textKennen(int32_t i, TextWissen& w) {
    w.bekannt = true;
    const std::string& name = a_.DefNamen[size_t(i)];
    w.nameSchlicht = nameSchlicht(name);
    for (const char n : name) {
      w.nameHochkommas += n == '\'';
      w.nameBricht = w.nameBricht || quoteOderKlammer(n) || n == ':';
    }
    w.nameErstes = ersteSichtbare(name, 0, -1);
    const std::string& text = a_.DefTexte[size_t(i)];
    const size_t n = text.size(), erste = naechstesVon<'\'', '{', '}', ':'>(text.data(), 0, text.size());
    w.erstesBesonderes = erste;
    w.koepfeSchlicht = erste == n;
    if (erste < n) besondereKennen(text, erste, w);
    w.erstes = ersteSichtbare(text, 0, -1);
    w.nurKopf = w.nameSchlicht && !name.empty() && name[0] != '#' && !w.quoteOderKlammer && w.erstes != 0 &&
                w.erstes != '#' && !w.rauteNachDoppelpunkt && !w.doppelpunktOffen;
  }

  // Each character's cell head, as far as the text alone decides it, into the pool:
  // on the text's first use and again once the pool was emptied since.
  [[gnu::noinline]] void koepfeSchreiben(int32_t i, TextWissen& w) {
    const std::string& text = a_.DefTexte[size_t(i)];
    const size_t n = text.size();
    // Written in place: a long text's heads are written again after each round of
    // the pool.
    MakroPuffer::Koepfe& kopf = p_.zellKoepfe;
    MakroPuffer::Zellkopf* const z = kopf.anhaengen(n, p_.koepfeRunde, p_.poolGrenze);
    w.koepfeRunde = p_.koepfeRunde;
    w.zellKopfAb = kopf.size() - n;
    const char* const t = text.data();
    // Up to the first apostrophe or colon a character's head is the character twice;
    // from there eight characters at a time, those with either one by one through
    // a table by what stands before them: inside apostrophes or not.
    const size_t erste = w.erstesBesonderes;
    for (size_t k = 0; k < erste; ++k) z[k].wert = kopfWert(t[k]);
    uint32_t zustand = 0;  // 256 inside apostrophes
    const auto eines = [&](size_t k) {
      const uint32_t v = kKopfTafel[zustand + static_cast<unsigned char>(t[k])];
      z[k].wert = v;  // bit 24 goes when the cell is written
      zustand = (v >> 16) & 0x100u;
    };
    size_t k = erste;
    for (; k + 8 <= n; k += 8) {
      uint64_t x;
      std::memcpy(&x, t + k, 8);
      if (bytesGleich(x, '\'') | bytesGleich(x, ':')) {
#pragma GCC unroll 8
        for (size_t j = 0; j < 8; ++j) eines(k + j);
      } else {
        const uint32_t marken = zustand ? uint32_t(kZitiert) << 16 : 0;
#pragma GCC unroll 8
        for (size_t j = 0; j < 8; ++j) z[k + j].wert = kopfWert(t[k + j]) | marken;
      }
    }
    for (; k < n; ++k) eines(k);
  }

  // A cell head by the state before the character (256 inside apostrophes) and the
  // character: the character twice, its marks, and in bit 24 the state after it.
  static constexpr std::array<uint32_t, 512> kKopfTafel = [] {
    std::array<uint32_t, 512> t{};
    for (uint32_t drin = 0; drin < 2; ++drin)
      for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t marken = drin ? kZitiert : c == ':' ? kTrenner : 0;
        const uint32_t danach = drin ^ (c == '\'');
        t[drin * 256 + c] = c * 0x101u | marken << 16 | danach << 24;
      }
    return t;
  }();

  // The names of later macros beginning at each word start of the text; what
  // decides them outside it is asked where it is put in.
  [[gnu::noinline]] void namenKennen(int32_t i, TextWissen& w) {
    w.namenBis = a_.defIndexiert_;
    w.knotenBis = int32_t(a_.defEnde_.size());
    w.innen.clear();
    w.amEnde.clear();
    w.weiter.clear();
    const std::string& text = a_.DefTexte[size_t(i)];
    // A word is walked where a later macro's name may begin as it does, or where the
    // text may end inside a name's beginning (that one is noted now, or never, for
    // the search after new definitions walks only words their names begin as).
    // Most words are neither: their first character says so at once.
    const std::array<int32_t, 256>& zuletzt = a_.defZuletztMit_;
    const size_t n = text.size();
    const char* const z = text.data();
    for (size_t k = 0; k < n; k = naechsterTrenner(z, k, n) + 1) {
      const int32_t j = zuletzt[static_cast<unsigned char>(z[k])];
      if ((j > i || (j >= 0 && k + a_.defMaxLaenge_ >= n)) && a_.defMoeglichAb(z, k, n)) namenBei(i, w, k, 0, 0);
    }
  }

  // The names beginning at word start k of the text, of macros from `neuAb` on; where
  // the text ends inside a name's beginning, noted when its node is `knotenAb` or
  // later (one before it was noted already).
  void namenBei(int32_t i, TextWissen& w, size_t k, int32_t neuAb, int32_t knotenAb) {
    ++p_.textSchritte;
    const std::string& text = a_.DefTexte[size_t(i)];
    int32_t knoten = 0;
    for (size_t e = k; e < text.size(); ++e) {
      knoten = a_.defKind(knoten, static_cast<unsigned char>(text[e]));
      if (knoten < 0) return;
      const int32_t j = a_.defEnde_[size_t(knoten)];
      if (j <= i || j < neuAb || !a_.DefParameter[size_t(j)].empty()) continue;
      if (e + 1 == text.size()) w.amEnde.emplace_back(j, int32_t(k));
      else if (trenntNachher(text[e + 1])) w.innen.emplace_back(j, int32_t(k));
      else continue;
      ++p_.textSchritte;
    }
    if (knoten < knotenAb) return;
    w.weiter.emplace_back(int32_t(k), knoten);
    ++p_.textSchritte;
  }

  bool aendertStruktur(int32_t c, int32_t letzte, const TextWissen& w, const std::string& text) const {
    if (w.nameSchlicht) {
      if (p_.kette[size_t(c)].marken & (kDefKopf | kKopf)) return true;
    } else {
      // The use spells the name: what its characters are is known from the name.
      if (w.nameBricht) return true;
      for (int32_t x = c; koepfe_; x = p_.kette[size_t(x)].nach) {
        if (p_.kette[size_t(x)].marken & (kDefKopf | kKopf)) return true;
        if (x == letzte) break;
      }
    }
    if (w.quoteOderKlammer) return true;
    const int32_t danach = p_.kette[size_t(letzte)].nach;
    // A statement that begins here may begin, or stop beginning, with "#": asked
    // where either begins with one.
    char alt = w.nameErstes;
    if (!alt) alt = ersteSichtbare({}, 0, danach);
    if (alt == '#' || (w.erstes ? w.erstes : ersteSichtbare(text, 0, danach)) == '#') {
      int32_t x = p_.kette[size_t(c)].vor;
      while (x >= 0 && leer(p_.kette[size_t(x)].u)) x = p_.kette[size_t(x)].vor;
      if (x < 0 || (p_.kette[size_t(x)].marken & kTrenner)) return true;
    }
    // So may the statements a colon of the text begins.
    if (!(p_.kette[size_t(c)].marken & kKlammer)) {
      if (w.rauteNachDoppelpunkt) return true;
      if (w.doppelpunktOffen && ersteSichtbare({}, 0, danach) == '#') return true;
    }
    return false;
  }

  bool einsetzen(int32_t i) {
    const std::string& text = a_.DefTexte[size_t(i)];
    const std::string& name = a_.DefNamen[size_t(i)];
    // Macros that double each other grow a line exponentially within one pass:
    // the limit holds after every use put in, not only after the pass. Asked before
    // the text is learnt, which a line given up would not need; uses that overlap
    // are put in once, so only when the line may be too long they are counted so.
    const int64_t zuwachs = int64_t(text.size()) - int64_t(name.size());
    const auto zuLang = [&] {
      const int64_t anzahl = int64_t(p_.treffer.size());
      return int64_t(laenge_) + (zuwachs > 0 ? anzahl : 1) * zuwachs > int64_t(kMaxZeilenlaenge);
    };
    bool gestrichen = false;
    if (zuLang()) {
      if (nameSchlicht(name)) return false;  // no use begins inside another
      ueberlappendeStreichen();
      gestrichen = true;
      if (zuLang()) return false;
    }
    const TextWissen& w = wissen(i);
    if (!w.nameSchlicht && !gestrichen) ueberlappendeStreichen();
    const int64_t anzahl = int64_t(p_.treffer.size());
    laenge_ = size_t(int64_t(laenge_) + anzahl * zuwachs);
    const int textHochkommas = w.hochkommas;
    p_.fenster.clear();
    // Room for every text at once: they are linked on behind the chain, one after the other.
    const size_t noetig = p_.treffer.size() * text.size();
    if (p_.kette.size() < zellen_ + noetig) platzMachen(noetig);
    int32_t neueZellen = int32_t(zellen_);
    zellen_ += noetig;
    for (const auto& [c, letzte] : p_.treffer) {
      if (struktur_ && (w.nurKopf ? (p_.kette[size_t(c)].marken & (kDefKopf | kKopf)) != 0
                                  : aendertStruktur(c, letzte, w, text)))
        struktur_ = false;
      const int32_t vorher = p_.kette[size_t(c)].vor;
      const int32_t danach = p_.kette[size_t(letzte)].nach;
      const uint8_t erbe = struktur_ ? uint8_t(p_.kette[size_t(c)].marken & (kKlammer | kDefText)) : 0;
      const int32_t definition = p_.kette[size_t(c)].definition;
      // Taken off the line: a use found at any of its word starts is one no more.
      if (w.nameSchlicht) {
        p_.kette[size_t(c)].marken &= uint8_t(~kLebt);
      } else {
        for (int32_t x = c;; x = p_.kette[size_t(x)].nach) {
          p_.kette[size_t(x)].marken &= uint8_t(~kLebt);
          if (x == letzte) break;
        }
      }
      // The text, linked in where the name stood, its characters one after the other;
      // what its names are is known (-stempel_: searched as a text put in).
      bool zitiert = p_.kette[size_t(c)].marken & kZitiert;
      const int32_t basis = neueZellen;
      neueZellen += int32_t(text.size());
      const uint8_t trenner = struktur_ && !(erbe & kKlammer) ? kTrenner : 0;
      MakroZelle* zelle = p_.kette.data() + basis;
      if (!zitiert && w.koepfeSchlicht) {  // as the text reads by itself
        zellenSchreiben(zelle, text.data(), int32_t(text.size()), uint8_t(kZitiert | trenner), uint8_t(kLebt | erbe),
                        basis, definition);
      } else if (!zitiert) {
        zellenSchreiben(zelle, p_.zellKoepfe.data() + w.zellKopfAb, int32_t(text.size()), uint8_t(kZitiert | trenner),
                        uint8_t(kLebt | erbe), basis, definition);
      } else {
        for (size_t k = 0; k < text.size(); ++k) {
          const char t = text[k];
          zelle[k] = MakroZelle(t, t, uint8_t(kLebt | erbe | (zitiert ? kZitiert : 0) | (t == ':' && !zitiert ? trenner : 0)),
                                basis + int32_t(k) - 1, basis + int32_t(k) + 1, definition, -stempel_);
          zitiert ^= t == '\'';
        }
      }
      int32_t links = vorher, erste = -1;
      if (!text.empty()) {
        erste = basis;
        links = basis + int32_t(text.size()) - 1;
        p_.kette[size_t(erste)].vor = vorher;
        if (vorher >= 0) p_.kette[size_t(vorher)].nach = erste;
      }
      if (links >= 0) p_.kette[size_t(links)].nach = danach;
      else erster_ = danach;
      if (danach >= 0) p_.kette[size_t(danach)].vor = links;
      if (vorher < 0 && erste >= 0) erster_ = erste;
      // A name with an apostrophe left open turns the line after it over.
      if ((w.nameHochkommas - textHochkommas) % 2 != 0) {
        for (int32_t x = danach; x >= 0; x = p_.kette[size_t(x)].nach) p_.kette[size_t(x)].marken ^= kZitiert;
        struktur_ = false;
      }
      p_.fenster.emplace_back(erste >= 0 ? erste : danach, danach);
    }
    neueSuchen(i, w, text.size());
    return true;
  }

  // The n cells of a text from `zelle` on, the first at index basis, from their heads
  // as the text reads from an open line, its marks but `behalten` off and `dazu` on.
  // Made for every character a text brings: written as the three words a cell is.
  // A cell head from the pool, or a character that is its own head.
  static uint32_t kopfWert(MakroPuffer::Zellkopf kopf) { return kopf.wert; }
  static uint32_t kopfWert(char c) {
    static constexpr std::array<uint16_t, 256> kZweimal = [] {
      std::array<uint16_t, 256> t{};
      for (unsigned c = 0; c < 256; ++c) t[c] = uint16_t(c * 0x101u);
      return t;
    }();
    return kZweimal[static_cast<unsigned char>(c)];
  }
  template <class Kopf>
  void zellenSchreiben(MakroZelle* zelle, const Kopf* kopf, int32_t n, uint8_t behalten, uint8_t dazu, int32_t basis,
                       int32_t definition) const {
    static_assert(std::is_trivially_copyable_v<MakroZelle> && sizeof(MakroZelle) == 24);
    static_assert(offsetof(MakroZelle, u) == 0 && offsetof(MakroZelle, l) == 1 && offsetof(MakroZelle, marken) == 2 &&
                  offsetof(MakroZelle, vor) == 4 && offsetof(MakroZelle, nach) == 8 &&
                  offsetof(MakroZelle, definition) == 12 && offsetof(MakroZelle, gesehen) == 16 &&
                  offsetof(MakroZelle, gesucht) == 20);
    if constexpr (std::endian::native == std::endian::little) {
      const uint64_t maske = 0xFFFFu | uint64_t(behalten) << 16, oder = uint64_t(dazu) << 16;
      uint64_t vorn = uint64_t(uint32_t(basis - 1)) << 32 | oder;
      uint64_t mitte = uint64_t(uint32_t(definition)) << 32 | uint32_t(basis + 1);
      const uint64_t hinten = uint64_t(uint32_t(-stempel_)) << 32;  // never seen, searched as a text put in
      char* z = reinterpret_cast<char*>(zelle);
#pragma GCC unroll 2
      for (int32_t k = 0; k < n; ++k, z += sizeof(MakroZelle)) {
        // A character brings no marks to keep or drop.
        uint64_t erstes;
        if constexpr (std::is_same_v<Kopf, char>) erstes = kopfWert(kopf[k]) | vorn;
        else erstes = (kopf[k].wert & maske) | vorn;
        std::memcpy(z, &erstes, 8);
        std::memcpy(z + 8, &mitte, 8);
        std::memcpy(z + 16, &hinten, 8);
        vorn += uint64_t(1) << 32;
        ++mitte;
      }
    } else {
      for (int32_t k = 0; k < n; ++k) {
        const uint32_t wert = kopfWert(kopf[k]);
        const char c = char(wert & 0xFF);
        zelle[k] = MakroZelle(c, c, uint8_t(((wert >> 16) & behalten) | dazu), basis + k - 1, basis + k + 1,
                              definition, -stempel_);
      }
    }
  }

  // Macros after i whose names stand as whole words in or beside the texts put in:
  // only there can a name be new, the rest of the line was searched.
  void neueSuchen(int32_t i, const TextWissen& w, size_t textLaenge) {
    const size_t weit = a_.defMaxLaenge_;
    for (const auto& [anfang, ende] : p_.fenster) {
      // From as far before the text as a name reaches.
      int32_t s = anfang;
      int32_t zurueck = anfang >= 0 ? p_.kette[size_t(anfang)].vor : -1;
      if (anfang < 0) {  // the text ended the line and was empty: from its end back
        zurueck = -1;
        for (int32_t c = erster_; c >= 0; c = p_.kette[size_t(c)].nach) zurueck = c;
      }
      // A name that reaches the text over the nearest separator before it holds that
      // separator, followed by the character that follows it on the line or by its
      // end: only such names are looked for before it. One that reaches it over
      // another text put in was looked for from that text.
      int64_t grenze = int64_t(weit), d = 1;
      for (; d <= grenze && zurueck >= 0; ++d) {
        const MakroZelle& z = p_.kette[size_t(zurueck)];
        if (z.gesucht == -stempel_) {
          grenze = d - 1;
          break;
        }
        if (kTrenntVorher[static_cast<unsigned char>(z.u)]) {
          grenze = std::min(grenze, d - 1 + reichweite(z));
          break;
        }
        s = zurueck;
        zurueck = z.vor;
      }
      for (; d <= grenze && zurueck >= 0 && p_.kette[size_t(zurueck)].gesucht != -stempel_; ++d) {
        s = zurueck;
        zurueck = p_.kette[size_t(zurueck)].vor;
      }
      // Up to the text, or through the place where an empty one stood.
      const int32_t bis = textLaenge > 0 ? anfang : ende;
      for (int32_t c = s; c >= 0 && c != bis; c = p_.kette[size_t(c)].nach) suchenAb(c, i);
      if (textLaenge == 0) {
        if (ende >= 0) suchenAb(ende, i);
        continue;
      }
      // The text was searched once for all its uses: what it holds is asked only at
      // its ends. What follows it now may be the text of the next use.
      const MakroZelle& erste = p_.kette[size_t(anfang)];
      const int32_t folgt = p_.kette[size_t(anfang) + textLaenge - 1].nach;
      const bool vorn = erste.vor < 0 || trenntVorher(p_.kette[size_t(erste.vor)].u);
      const bool hinten = folgt < 0 || trenntNachher(p_.kette[size_t(folgt)].u);
      for (const auto& [j, k] : w.innen)
        if (k > 0 || vorn) vormerken(j, anfang + k);
      if (hinten)
        for (const auto& [j, k] : w.amEnde)
          if (k > 0 || vorn) vormerken(j, anfang + k);
      for (const auto& [k, knoten] : w.weiter)
        if (k > 0 || vorn) namenAb(anfang + k, i, folgt, knoten);
      if (folgt >= 0) suchenAb(folgt, i);
    }
  }

  // How far back from separator z a name holding it may begin, z counted.
  int64_t reichweite(const MakroZelle& z) const {
    if (a_.defTrennerBis_ == 0) return 0;  // no name holds a separator
    const uint32_t* weit = a_.defTrennerReichweite_.data() + kTrennerNr[static_cast<unsigned char>(z.u)] * 257u;
    const size_t folgt = z.nach >= 0 ? static_cast<unsigned char>(p_.kette[size_t(z.nach)].u) : 256;
    return int64_t(std::max(weit[folgt], weit[256]));
  }

  // Names from c on, where no search from it ran for this macro yet.
  void suchenAb(int32_t c, int32_t i) {
    MakroZelle& z = p_.kette[size_t(c)];
    if (z.gesucht == stempel_ || z.gesucht == -stempel_) return;
    z.gesucht = stempel_;
    // A name begins only behind a separator, or at the line's start.
    if (z.vor < 0 || trenntVorher(p_.kette[size_t(z.vor)].u)) namenAb(c, i);
  }

  // The names of macros after `nach` beginning at s, their characters from e on
  // following node `knoten` of the tree.
  void namenAb(int32_t s, int32_t nach) { namenAb(s, nach, s, 0); }
  void namenAb(int32_t s, int32_t nach, int32_t e, int32_t knoten) {
    // Held apart from the uses noted down on the way.
    const MakroZelle* const kette = p_.kette.data();
    const int32_t* const ende = a_.defEnde_.data();
    while (e >= 0) {
      knoten = a_.defKind(knoten, static_cast<unsigned char>(kette[e].u));
      if (knoten < 0) return;
      const int32_t j = ende[knoten];
      e = kette[e].nach;
      if (j > nach && a_.DefParameter[size_t(j)].empty() && (e < 0 || trenntNachher(kette[e].u))) vormerken(j, s);
    }
  }

  void ausgeben() {
    z_.u.resize(laenge_);
    if (z_.zwilling) z_.l.resize(laenge_);
    // Held apart from the characters written.
    const MakroZelle* const kette = p_.kette.data();
    char* const u = z_.u.data();
    size_t k = 0;
    if (!z_.zwilling) {
      for (int32_t c = erster_; c >= 0; c = kette[c].nach) u[k++] = kette[c].u;
      return;
    }
    char* const l = z_.l.data();
    for (int32_t c = erster_; c >= 0; c = kette[c].nach, ++k) {
      u[k] = kette[c].u;
      l[k] = kette[c].l;
    }
  }

  Assembler& a_;
  MakroPuffer& p_;
  Makrozeile& z_;
  int32_t erster_ = -1;
  size_t laenge_ = 0;
  bool struktur_ = false;
  bool koepfe_ = false;  // the structure holds a directive's head
  int32_t stempel_ = 0;
  size_t zellen_ = 0;  // cells of the chain in use; the room behind them is not written yet
  size_t vorne_ = 0;  // p_.offen before this index is taken
};

Assembler::~Assembler() = default;

void Assembler::DefinitionenErsetzen(std::string& line) {
  aufrufFehlerBei_.clear();
  defIndexAktualisieren();
  Makrozeile z;
  z.u = UCase(line);
  z.zwilling = defMitParametern_ > 0 || line.find('\'') != npos;
  if (z.zwilling) z.l = line;
  if (!namenErsetzen(z)) return zeileAufgeben(line);
  if (z.aufrufe && defMitParametern_ > 0 && aufrufeErsetzen(z.u, z.l)) {
    z.ersetzt = true;
    if (z.u.size() > kMaxZeilenlaenge) return zeileAufgeben(line);
  }
  // Nothing put in leaves the line as it was.
  bool geaendert = false;
  if (z.ersetzt) {
    std::string neu = zeileZusammensetzen(z);
    geaendert = neu != line;
    line = std::move(neu);
  }
  durchlaeufeZaehlen(line, geaendert);
}

bool Assembler::namenErsetzen(Makrozeile& z) { return Makrokette(*this, z).ersetzen(); }

std::string Assembler::zeileZusammensetzen(Makrozeile& z) {
  // A line in which anything was replaced is upper case from then on, but for its
  // texts in apostrophes and the macro texts put in during this pass.
  // A stretch without apostrophes is found at once and copied whole where quoted; where
  // apostrophes lie close, eight characters are read at a time: per character whether an
  // apostrophe before it is open, from those among the eight and the state before. So a
  // line of many short texts costs no more than one long one. An apostrophe is the same
  // in both.
  if (z.zwilling) {
    char* const u = z.u.data();
    const char* const l = z.l.data();
    const size_t n = z.u.size();
    uint64_t zitiert = 0;
    for (size_t k = 0; k < n;) {
      const void* p = std::memchr(u + k, '\'', n - k);
      const size_t bis = p ? size_t(static_cast<const char*>(p) - u) : n;
      if (zitiert) std::memcpy(u + k, l + k, bis - k);
      k = bis;
      // The bytes read in the order they stand, the first lowest.
      if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= n; k += 8) {
          uint64_t x, y;
          std::memcpy(&x, u + k, 8);
          const uint64_t hochkomma = bytesGleich(x, '\'') >> 7;
          if (!hochkomma) break;
          // Per byte the count of apostrophes up to it, odd or even.
          uint64_t gezaehlt = hochkomma ^ hochkomma << 8;
          gezaehlt ^= gezaehlt << 16;
          gezaehlt ^= gezaehlt << 32;
          const uint64_t offen = ((gezaehlt ^ hochkomma) ^ (zitiert * kEins)) * 0xFF;
          std::memcpy(&y, l + k, 8);
          x = (x & ~offen) | (y & offen);
          std::memcpy(u + k, &x, 8);
          zitiert ^= gezaehlt >> 56;
        }
        if (k + 8 <= n) continue;
      }
      if (k == n) break;
      if (zitiert) u[k] = l[k];
      zitiert ^= u[k] == '\'';
      ++k;
    }
  }
  return std::move(z.u);
}

void Assembler::durchlaeufeZaehlen(std::string& line, bool geaendert) {
  // The line processor repeats this pass until the line settles. A macro that
  // contains itself never lets it settle: count the passes that change one line
  // and give the line up, with its own message, before they run away.
  if (!geaendert) {
    makroDurchlaeufe_ = 0;
    return;
  }
  if (makroDurchlaeufe_ > 0 && makroZeile_ != ZeilenIndex) makroDurchlaeufe_ = 0;
  makroZeile_ = ZeilenIndex;
  if (++makroDurchlaeufe_ < kMaxDurchlaeufe && line.size() <= kMaxZeilenlaenge) return;
  zeileAufgeben(line);
}

void Assembler::zeileAufgeben(std::string& line) {
  makroDurchlaeufe_ = 0;
  aufrufFehlerBei_.clear();
  ensureRow(ZeilenIndex);
  Zeilentabelle[ZeilenIndex][1] = meldung::kErr70;
  Codezeile[ZeilenIndex] = "\t\t\t\t";
  ZeilenIndex = runtime::checkedCast<int32_t>(int64_t(ZeilenIndex) + 1);
  line.clear();  // changed, so one more pass finds nothing left to replace
}

bool Assembler::istDefinition(const std::string& direktive) {
  return direktive.size() > 4 && direktive[0] == '#' && runtime::UCaseChar(direktive[1]) == 'D' &&
         runtime::UCaseChar(direktive[2]) == 'E' && runtime::UCaseChar(direktive[3]) == 'F' && direktive[4] == ' ';
}

void Assembler::DefinitionAnlegen(std::string& text) {
  const Klammern klammern = textKlammern(text, 0, text.size());
  if (klammern.hochkommaOffen) {
    FehlerNr = 17;
    return;
  }
  if (klammern.auf == npos || klammern.zu == npos) return direktivMeldung(meldung::kErr65);
  // What follows the text would be lost: no part of a line goes unsaid.
  if (text.find_first_not_of(' ', klammern.zu + 1) != npos) {
    FehlerNr = 32;
    return;
  }
  const size_t auf = klammern.auf;

  std::string name, parameter;
  const Kopf kopf = kopfLesen(text, 5, auf);
  if (kopf.mitParametern) {
    // The list must close between its "(" and the text's "{": anything else is no
    // macro head the row could stand for.
    if (kopf.offen) {
      FehlerNr = 6;
      return;
    }
    name = text.substr(5, kopf.klammer - 5);
    parameter = kopf.parameter;
  } else {
    name = auf > 5 ? text.substr(5, auf - 5) : std::string();
  }
  const std::string alsGeschrieben = name;
  name = UCase(runtime::Trim(name));
  if (name.empty()) return direktivMeldung(meldung::kErr73);
  if (defSuchen(name) >= 0) return direktivMeldung(meldung::kErr64);

  const std::string koerper = text.substr(auf + 1, klammern.zu - auf - 1);
  const size_t n = static_cast<size_t>(DefAnzahl);
  int16_t neueAnzahl = runtime::checkedCast<int16_t>(int64_t(DefAnzahl) + 1);
  for (auto* liste : {&DefNamen, &DefTexte, &DefParameter})
    if (liste->size() <= n) liste->resize(n + 1);
  DefNamen[n] = name;
  DefParameter[n] = parameter;
  symbolEintragen(alsGeschrieben, "DEF", koerper);
  DefTexte[n] = textNormalisieren(koerper);
  DefAnzahl = neueAnzahl;
}

int16_t Assembler::IndexSuchen(const std::string& text, const std::vector<std::string>& liste) {
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i] == text) return runtime::checkedCast<int16_t>(int64_t(i));
  return -1;
}

}  // namespace tavrin::asm51
