// Text macros: "#DEF" definitions and their substitution in source lines.
#include <algorithm>
#include <optional>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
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

bool trenntVorher(char c) {
  switch (c) {
    case ' ': case '\t': case ',': case '+': case '*': case '-': case '/': case ':': return true;
    default: return false;
  }
}
bool trenntNachher(char c) { return trenntVorher(c) || c == '('; }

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
  bool zitiert = false;
  for (size_t i = von; i < bis; ++i) {
    const char c = s[i];
    if (c == '\'') zitiert = !zitiert;
    else if (zitiert) continue;
    else if (c == '{' && k.auf == npos) k.auf = i;
    else if (c == '}' && k.auf != npos) {
      k.zu = i;
      return k;
    }
  }
  k.hochkommaOffen = zitiert;
  return k;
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

}  // namespace

// The macro definitions of a line, shared with the pass that replaces names.
namespace makrostellen {

// A definition in the upper-case line u: its head from the "#" up to the "{", its
// text up to the "}" (npos when it does not close), its own parameters.
struct Definition {
  size_t kopf, auf, zu;
  std::string parameter;  // upper case, separated by commas

  bool eigenerParameter(const std::string& name) const {
    for (size_t von = 0; von < parameter.size();) {
      size_t bis = parameter.find(',', von);
      if (bis == npos) bis = parameter.size();
      if (parameter.compare(von, bis - von, name) == 0) return true;
      von = bis + 1;
    }
    return false;
  }
};

// Where u has the head of a directive: from each "#" to the next "{" (or the end).
class Koepfe {
 public:
  explicit Koepfe(const std::string& u);
  bool drin(size_t q) const;

 private:
  std::vector<std::pair<size_t, size_t>> bereiche_;
};

// Every statement of u that the directive will read as a macro definition, at the
// line's start and behind other statements (a label's name among them).
std::vector<Definition> definitionen(const std::string& u) {
  std::vector<Definition> gefunden;
  if (u.find('#') == npos || u.find('{') == npos) return gefunden;
  std::vector<size_t> trenner;
  Assembler::anweisungsTrenner(u, trenner);
  for (size_t k = 0; k <= trenner.size(); ++k) {
    const size_t anfang = k == 0 ? 0 : trenner[k - 1] + 1;
    const size_t ende = k < trenner.size() ? trenner[k] : u.size();
    size_t s = anfang;
    while (s < ende && leer(u[s])) ++s;
    if (s == ende || u[s] != '#') continue;
    const Klammern klammern = textKlammern(u, s, ende);
    if (klammern.auf == npos) continue;
    // The head as the directive reads it.
    const std::string kopf = Assembler::direktivText(u.substr(s, klammern.auf - s));
    if (!Assembler::istDefinition(kopf)) continue;
    const Kopf liste = kopfLesen(kopf, 5, kopf.size());
    gefunden.push_back({s, klammern.auf, klammern.zu, liste.offen ? std::string() : liste.parameter});
  }
  return gefunden;
}

// Does a definition of the line keep the name at q as it stands: in its head, or
// as one of its own parameters in its text?
bool geschuetzt(const std::vector<Definition>& definitionen, size_t q, const std::string& name) {
  for (const Definition& d : definitionen) {
    if (q >= d.kopf && q < d.auf) return true;
    if (q > d.auf && q < d.zu && d.eigenerParameter(name)) return true;
  }
  return false;
}

Koepfe::Koepfe(const std::string& u) {
  size_t offen = npos;
  for (size_t i = u.find_first_of("#{"); i != npos; i = u.find_first_of("#{", i + 1)) {
    if (u[i] == '#' && offen == npos) offen = i;
    else if (u[i] == '{' && offen != npos) {
      bereiche_.emplace_back(offen, i);
      offen = npos;
    }
  }
  if (offen != npos) bereiche_.emplace_back(offen, u.size());
}

bool Koepfe::drin(size_t q) const {
  auto it = std::upper_bound(bereiche_.begin(), bereiche_.end(), q,
                             [](size_t p, const std::pair<size_t, size_t>& b) { return p < b.first; });
  return it != bereiche_.begin() && q < std::prev(it)->second;
}

// Can a text put in at q of u, for a name of `laenge`, change which statements of
// the line are definitions? Not when it holds no brace and no statement begins
// with "#" where it did not: the line's definitions then only move. (Its apostrophes
// pair up, or the text would not have ended.)
bool laesstDefinitionenStehen(const std::string& u, const Koepfe& koepfe, size_t q, size_t laenge,
                              const std::string& text) {
  if (text.find_first_of("{}") != npos) return false;
  // A name that holds a brace, a separator, a "#" or an apostrophe takes it away.
  for (size_t i = q; i < q + laenge; ++i)
    if (u[i] == '{' || u[i] == '}' || u[i] == '#' || u[i] == ':' || u[i] == '\'') return false;
  // In the head of a directive a text can make it a definition, or change its name
  // or parameters.
  if (koepfe.drin(q)) return false;
  size_t p = q;
  while (p > 0 && leer(u[p - 1])) --p;
  bool anfang = p == 0 || u[p - 1] == ':';  // a statement begins here
  for (char c : text) {
    if (c == ':') anfang = true;
    else if (leer(c)) continue;
    else if (anfang && c == '#') return false;
    else anfang = false;
  }
  if (!anfang) return true;
  size_t r = q + laenge;
  while (r < u.size() && leer(u[r])) ++r;
  return r == u.size() || u[r] != '#';
}

}  // namespace makrostellen

namespace {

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
    defKandidaten(u, s, s, -1, kandidaten);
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
  if (defIndexiert_ > DefAnzahl || defEnde_.empty()) {
    defKinder_.clear();
    defEnde_.assign(1, -1);
    defIndexiert_ = 0;
    defMaxLaenge_ = 0;
    defMitParametern_ = 0;
    defMitTrenner_ = 0;
  }
  for (; defIndexiert_ < DefAnzahl; ++defIndexiert_) {
    const std::string& name = DefNamen[static_cast<size_t>(defIndexiert_)];
    if (name.empty()) continue;
    defMaxLaenge_ = std::max(defMaxLaenge_, name.size());
    if (std::any_of(name.begin(), name.end(), trenntNachher)) ++defMitTrenner_;
    if (!DefParameter[size_t(defIndexiert_)].empty()) ++defMitParametern_;
    int32_t knoten = 0;
    for (unsigned char c : name) {
      auto [it, neu] = defKinder_.try_emplace(uint64_t(knoten) << 8 | c, int32_t(defEnde_.size()));
      if (neu) defEnde_.push_back(-1);
      knoten = it->second;
    }
    // A name defined twice keeps its first macro, as the search in order would.
    if (defEnde_[size_t(knoten)] < 0) defEnde_[size_t(knoten)] = defIndexiert_;
  }
}

int32_t Assembler::defSuchen(std::string_view name) {
  defIndexAktualisieren();
  int32_t knoten = 0;
  for (unsigned char c : name) {
    auto it = defKinder_.find(uint64_t(knoten) << 8 | c);
    if (it == defKinder_.end()) return -1;
    knoten = it->second;
  }
  return defEnde_[size_t(knoten)];
}

void Assembler::defKandidaten(const std::string& u, size_t von, size_t bis, int32_t nach,
                              std::vector<int32_t>& ziel, std::vector<size_t>* stellen) const {
  for (size_t s = von; s < u.size() && s <= bis; ++s) {
    if (s > 0 && !trenntVorher(u[s - 1])) continue;
    int32_t knoten = 0;
    for (size_t e = s; e < u.size(); ++e) {
      auto it = defKinder_.find(uint64_t(knoten) << 8 | static_cast<unsigned char>(u[e]));
      if (it == defKinder_.end()) break;
      knoten = it->second;
      const int32_t i = defEnde_[size_t(knoten)];
      if (i > nach && (e + 1 == u.size() || trenntNachher(u[e + 1]))) {
        ziel.push_back(i);
        if (stellen) stellen->push_back(s);
      }
    }
  }
}

// The line one pass of DefinitionenErsetzen works on.
struct Assembler::Makrozeile {
  std::string u;  // upper case
  // The same text with the case as written, edited in step with u: the arguments of
  // calls and text between apostrophes keep their case from here. Without either
  // (zwilling false) u serves.
  std::string l;
  bool zwilling = false;
  bool ersetzt = false;  // a macro's text was put in
  bool aufrufe = false;  // a macro with parameters may be called
  // The line's own definitions, while aktuell.
  std::vector<makrostellen::Definition> definitionen;
  bool definitionenAktuell = false;
};

void Assembler::DefinitionenErsetzen(std::string& line) {
  const std::string eingang = line;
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
  if (z.ersetzt) line = zeileZusammensetzen(z);
  durchlaeufeZaehlen(line, eingang);
}

bool Assembler::namenErsetzen(Makrozeile& z) {
  // Only a macro whose name stands as a whole word in u can change the line: the
  // tree finds those, and they are taken in order of definition, as a check of
  // every macro would.
  std::vector<int32_t>& gefunden = makroPuffer_.gefunden;
  std::vector<size_t>& stellen = makroPuffer_.stellen;
  gefunden.clear();
  stellen.clear();
  defKandidaten(z.u, 0, z.u.size(), -1, gefunden, &stellen);
  for (int32_t i : gefunden) z.aufrufe = z.aufrufe || !DefParameter[size_t(i)].empty();
  if (alleAufEinmalErsetzen(z, gefunden, stellen)) return true;
  std::priority_queue<int32_t, std::vector<int32_t>, std::greater<>> offen(std::greater<>{}, std::move(gefunden));
  std::vector<std::pair<size_t, size_t>> eingesetzt;
  for (int32_t zuletzt = -1; !offen.empty();) {
    const int32_t i = offen.top();
    offen.pop();
    if (i <= zuletzt) continue;  // found more than once
    zuletzt = i;
    // Calls are expanded later, where they stand.
    if (!DefParameter[size_t(i)].empty()) continue;
    if (!makroEinsetzen(z, i, eingesetzt)) return false;
    // A change of u finds the later macros anew.
    gefunden.clear();
    neueKandidaten(z.u, eingesetzt, i, gefunden);
    for (int32_t j : gefunden) offen.push(j);
  }
  return true;
}

bool Assembler::makroEinsetzen(Makrozeile& z, int32_t i, std::vector<std::pair<size_t, size_t>>& eingesetzt) {
  const std::string& name = DefNamen[size_t(i)];
  const std::string& text = DefTexte[size_t(i)];
  if (!z.definitionenAktuell) {
    z.definitionen = makrostellen::definitionen(z.u);
    z.definitionenAktuell = true;
  }
  std::string neu, neuL;
  std::optional<makrostellen::Koepfe> koepfe;  // of u as it was, found at the first use
  std::vector<size_t> alt;  // where the names replaced stood in u
  bool stehenBleiben = true;  // the line's definitions only move
  size_t von = 0;
  size_t gezaehlt = 0;  // apostrophes counted up to here
  bool zitiert = false;
  eingesetzt.clear();
  for (size_t q = z.u.find(name); q != npos; q = z.u.find(name, q + 1)) {
    for (; gezaehlt < q; ++gezaehlt)
      if (z.u[gezaehlt] == '\'') zitiert = !zitiert;
    if (q < von || zitiert || !ganzesWortBei(z.u, q, name.size()) ||
        makrostellen::geschuetzt(z.definitionen, q, name))
      continue;
    neu.append(z.u, von, q - von);
    if (z.zwilling) neuL.append(z.l, von, q - von);
    eingesetzt.emplace_back(neu.size(), neu.size() + text.size());
    alt.push_back(q);
    if (stehenBleiben && !koepfe) koepfe.emplace(z.u);
    stehenBleiben = stehenBleiben && makrostellen::laesstDefinitionenStehen(z.u, *koepfe, q, name.size(), text);
    neu += text;
    if (z.zwilling) neuL += text;
    von = q + name.size();
    // Macros that double each other grow a line exponentially within one
    // pass: the limit holds after every replacement, not only after the pass.
    if (neu.size() + (z.u.size() - von) > kMaxZeilenlaenge) return false;
  }
  if (eingesetzt.empty()) return true;
  neu.append(z.u, von);
  if (z.zwilling) neuL.append(z.l, von);
  z.u = std::move(neu);
  z.l = std::move(neuL);
  z.ersetzt = z.aufrufe = true;
  if (stehenBleiben) definitionenVerschieben(z, alt, name.size(), text.size());
  else z.definitionenAktuell = false;
  return true;
}

void Assembler::definitionenVerschieben(Makrozeile& z, const std::vector<size_t>& alt, size_t laenge, size_t neu) {
  const auto verschoben = [&](size_t p) {
    if (p == npos) return p;
    const size_t davor = size_t(std::lower_bound(alt.begin(), alt.end(), p) - alt.begin());
    return p - davor * laenge + davor * neu;
  };
  for (makrostellen::Definition& d : z.definitionen) {
    d.kopf = verschoben(d.kopf);
    d.auf = verschoben(d.auf);
    d.zu = verschoben(d.zu);
  }
}

void Assembler::neueKandidaten(const std::string& u, const std::vector<std::pair<size_t, size_t>>& eingesetzt,
                               int32_t nach, std::vector<int32_t>& ziel) const {
  // A name that stands as a whole word now and did not before lies in a text put
  // in or touches one: only there is u searched again, the rest was searched.
  size_t fensterVon = 0, fensterBis = 0;
  for (size_t r = 0; r < eingesetzt.size(); ++r) {
    const auto [a, b] = eingesetzt[r];
    const size_t start = a > defMaxLaenge_ ? a - defMaxLaenge_ : 0;
    if (r > 0 && start <= fensterBis + 1) {
      fensterBis = std::max(fensterBis, b);
      continue;
    }
    if (r > 0) defKandidaten(u, fensterVon, fensterBis, nach, ziel);
    fensterVon = start;
    fensterBis = b;
  }
  if (!eingesetzt.empty()) defKandidaten(u, fensterVon, fensterBis, nach, ziel);
}

bool Assembler::alleAufEinmalErsetzen(Makrozeile& z, const std::vector<int32_t>& gefunden,
                                      const std::vector<size_t>& stellen) {
  // One macro after the other costs a pass over the line for each. Put all in at
  // once where that gives the same line: no name reaches across a separator (so
  // none can begin or end in a neighbour of a text put in), and no text brings a
  // later macro's name, a brace, or anything that changes the line's definitions.
  if (defMitTrenner_ > 0) return false;
  // Nothing to put in (a definition's own line, mostly): the line stays as it is,
  // and its definitions need not be found.
  if (std::all_of(gefunden.begin(), gefunden.end(), [this](int32_t i) { return !DefParameter[size_t(i)].empty(); }))
    return true;
  // Without a brace, which no text here brings, the line has no definition.
  const bool mitDefinitionen = z.u.find('{') != npos;
  const std::vector<makrostellen::Definition> definitionen =
      mitDefinitionen ? makrostellen::definitionen(z.u) : std::vector<makrostellen::Definition>();
  const makrostellen::Koepfe koepfe(mitDefinitionen ? z.u : std::string());
  std::vector<size_t>& genommen = makroPuffer_.genommen;  // indices into gefunden, by position
  std::vector<int32_t>& geprueft = makroPuffer_.geprueft;
  genommen.clear();
  geprueft.clear();
  size_t gezaehlt = 0;
  bool zitiert = false;
  for (size_t k = 0; k < gefunden.size(); ++k) {
    const int32_t i = gefunden[k];
    if (!DefParameter[size_t(i)].empty()) continue;
    const size_t q = stellen[k];
    for (; gezaehlt < q; ++gezaehlt)
      if (z.u[gezaehlt] == '\'') zitiert = !zitiert;
    if (zitiert || makrostellen::geschuetzt(definitionen, q, DefNamen[size_t(i)])) continue;
    genommen.push_back(k);
    if (mitDefinitionen &&
        !makrostellen::laesstDefinitionenStehen(z.u, koepfe, q, DefNamen[size_t(i)].size(), DefTexte[size_t(i)]))
      return false;
    geprueft.push_back(i);
  }
  if (genommen.empty()) return true;
  // Each macro's text once, however often it is used: no brace, no later macro's name.
  std::sort(geprueft.begin(), geprueft.end());
  geprueft.erase(std::unique(geprueft.begin(), geprueft.end()), geprueft.end());
  std::vector<int32_t>& spaeter = makroPuffer_.spaeter;
  for (const int32_t i : geprueft) {
    const std::string& text = DefTexte[size_t(i)];
    if (text.find_first_of("{}") != npos) return false;
    spaeter.clear();
    defKandidaten(text, 0, text.size(), i, spaeter);
    if (!spaeter.empty()) return false;
  }
  // The line as it grows macro by macro stays within its limit, as one at a time checks.
  std::vector<int64_t>& zuwachs = makroPuffer_.zuwachs;
  zuwachs.assign(geprueft.size(), 0);
  for (size_t k : genommen) {
    const int32_t i = gefunden[k];
    zuwachs[size_t(std::lower_bound(geprueft.begin(), geprueft.end(), i) - geprueft.begin())] +=
        int64_t(DefTexte[size_t(i)].size()) - int64_t(DefNamen[size_t(i)].size());
  }
  int64_t laenge = int64_t(z.u.size());
  for (int64_t d : zuwachs)
    if ((laenge += d) > int64_t(kMaxZeilenlaenge)) return false;

  std::string neu, neuL;
  neu.reserve(size_t(laenge));
  size_t von = 0;
  for (size_t k : genommen) {
    const int32_t i = gefunden[k];
    const size_t q = stellen[k];
    neu.append(z.u, von, q - von).append(DefTexte[size_t(i)]);
    if (z.zwilling) neuL.append(z.l, von, q - von).append(DefTexte[size_t(i)]);
    von = q + DefNamen[size_t(i)].size();
  }
  neu.append(z.u, von);
  if (z.zwilling) neuL.append(z.l, von);
  z.u = std::move(neu);
  z.l = std::move(neuL);
  z.ersetzt = z.aufrufe = true;
  return true;
}

std::string Assembler::zeileZusammensetzen(Makrozeile& z) {
  // A line in which anything was replaced is upper case from then on, but for its
  // texts in apostrophes and the macro texts put in during this pass.
  if (z.zwilling) {
    for (size_t auf = z.u.find('\''); auf != npos;) {
      const size_t zu = z.u.find('\'', auf + 1);
      const size_t bis = zu == npos ? z.u.size() : zu;
      std::copy(z.l.begin() + std::ptrdiff_t(auf + 1), z.l.begin() + std::ptrdiff_t(bis), z.u.begin() + std::ptrdiff_t(auf + 1));
      auf = zu == npos ? npos : z.u.find('\'', zu + 1);
    }
  }
  return std::move(z.u);
}

void Assembler::durchlaeufeZaehlen(std::string& line, const std::string& eingang) {
  // The line processor repeats this pass until the line settles. A macro that
  // contains itself never lets it settle: count the passes that change one line
  // and give the line up, with its own message, before they run away.
  if (line == eingang) {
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
