// Statement splitting: mnemonic, operands and character constants.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "assembler/assembler.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

namespace {

// Replaces character constants by their decimal values. Each round takes the
// first quoted text and replaces every occurrence of it, quotes included, from
// left to right, then starts again at the first quote left. Done on the text
// literally that costs a pass over the line per round; here the texts between
// quotes are kept as linked pieces, indexed by a hash, so that a long line costs
// about as much time as it has characters.
constexpr size_t kWenigeHochkommas = 16;

class Konstanten {
 public:
  explicit Konstanten(const std::string& text) : text_(text) {}

  // Sets fehler to 12 for a constant of more than two characters and to 17 for a
  // quote that is not closed (and stops there). False when the text has no quote.
  bool ersetzen(int16_t& fehler);
  std::string ergebnis() const;

 private:
  static constexpr uint64_t kMod = (1ULL << 61) - 1;
  static constexpr uint64_t kBasis = 1000003;
  struct Stueck {
    size_t von, laenge;
    int wert;  // -1: a piece of the text, else an index into werte_
    int naechstes;
  };
  struct Luecke {
    int kopf = -1, ende = -1;
    size_t laenge = 0;
    uint64_t hash = 0;
  };
  struct Schluessel {
    uint64_t hash;
    size_t laenge;
    bool operator==(const Schluessel& o) const { return hash == o.hash && laenge == o.laenge; }
  };
  struct SchluesselHash {
    size_t operator()(const Schluessel& k) const { return static_cast<size_t>(k.hash ^ (k.laenge * 0x9E3779B97F4A7C15ULL)); }
  };

  static uint64_t mal(uint64_t a, uint64_t b) {
    unsigned __int128 c = static_cast<unsigned __int128>(a) * b;
    uint64_t r = static_cast<uint64_t>(c >> 61) + static_cast<uint64_t>(c & kMod);
    return r >= kMod ? r - kMod : r;
  }
  static uint64_t plus(uint64_t a, uint64_t b) {
    uint64_t r = a + b;
    return r >= kMod ? r - kMod : r;
  }
  static uint64_t potenz(size_t e) {
    uint64_t r = 1, b = kBasis;
    while (e) {
      if (e & 1) r = mal(r, b);
      b = mal(b, b);
      e >>= 1;
    }
    return r;
  }
  static uint64_t hashVon(std::string_view s) {
    uint64_t h = 0;
    for (unsigned char c : s) h = plus(mal(h, kBasis), c + 1u);
    return h;
  }
  Schluessel schluessel(const Luecke& l) const { return {l.hash, l.laenge}; }
  std::string_view stueckText(const Stueck& s) const {
    return s.wert < 0 ? std::string_view(text_).substr(s.von, s.laenge) : std::string_view(werte_[static_cast<size_t>(s.wert)]);
  }
  std::string text(const Luecke& l) const {
    std::string r;
    r.reserve(l.laenge);
    for (int i = l.kopf; i >= 0; i = stuecke_[static_cast<size_t>(i)].naechstes) r.append(stueckText(stuecke_[static_cast<size_t>(i)]));
    return r;
  }
  bool gleich(const Luecke& l, const std::string& s) const {
    if (l.laenge != s.size()) return false;
    size_t p = 0;
    for (int i = l.kopf; i >= 0; i = stuecke_[static_cast<size_t>(i)].naechstes) {
      std::string_view t = stueckText(stuecke_[static_cast<size_t>(i)]);
      if (s.compare(p, t.size(), t) != 0) return false;
      p += t.size();
    }
    return true;
  }
  Luecke ausText(size_t von, size_t bis) {
    Luecke l;
    if (bis <= von) return l;
    stuecke_.push_back({von, bis - von, -1, -1});
    l.kopf = l.ende = static_cast<int>(stuecke_.size() - 1);
    l.laenge = bis - von;
    l.hash = hashVon(std::string_view(text_).substr(von, bis - von));
    return l;
  }
  // a, then the value wert (its hash wertHash), then b.
  Luecke verbinden(const Luecke& a, int wert, uint64_t wertHash, const Luecke& b) {
    const std::string& w = werte_[static_cast<size_t>(wert)];
    stuecke_.push_back({0, w.size(), wert, b.kopf});
    int neu = static_cast<int>(stuecke_.size() - 1);
    Luecke l;
    l.kopf = a.kopf >= 0 ? a.kopf : neu;
    if (a.kopf >= 0) stuecke_[static_cast<size_t>(a.ende)].naechstes = neu;
    l.ende = b.kopf >= 0 ? b.ende : neu;
    l.laenge = a.laenge + w.size() + b.laenge;
    l.hash = plus(mal(plus(mal(a.hash, potenz(w.size())), wertHash), potenz(b.laenge)), b.hash);
    return l;
  }

  const std::string& text_;
  std::vector<std::string> werte_;
  std::vector<Stueck> stuecke_;
  Luecke vorne_;               // the text before the first quote left
  std::vector<Luecke> nach_;   // the text after each quote, up to the next one left
  std::vector<int> vor_, weiter_;
  int erstes_ = -1;
};

bool Konstanten::ersetzen(int16_t& fehler) {
  std::vector<size_t> pos;
  for (size_t i = text_.find('\''); i != std::string::npos; i = text_.find('\'', i + 1)) pos.push_back(i);
  if (pos.empty()) return false;
  const int m = static_cast<int>(pos.size());
  vorne_ = ausText(0, pos[0]);
  nach_.resize(pos.size());
  vor_.resize(pos.size());
  weiter_.resize(pos.size());
  std::unordered_map<Schluessel, std::set<int>, SchluesselHash> index;
  for (int q = 0; q < m; ++q) {
    nach_[static_cast<size_t>(q)] = ausText(pos[static_cast<size_t>(q)] + 1, q + 1 < m ? pos[static_cast<size_t>(q) + 1] : text_.size());
    vor_[static_cast<size_t>(q)] = q - 1;
    weiter_[static_cast<size_t>(q)] = q + 1 < m ? q + 1 : -1;
    if (q + 1 < m) index[schluessel(nach_[static_cast<size_t>(q)])].insert(q);
  }
  erstes_ = 0;

  while (erstes_ >= 0) {
    int h = erstes_;
    if (weiter_[static_cast<size_t>(h)] < 0) {
      fehler = 17;
      break;
    }
    std::string gesucht = text(nach_[static_cast<size_t>(h)]);
    if (gesucht.size() > 2) fehler = 12;
    unsigned wert = gesucht.empty() ? 0u
                    : gesucht.size() == 1 ? static_cast<unsigned char>(gesucht[0])
                                          : static_cast<unsigned char>(gesucht[0]) * 256u + static_cast<unsigned char>(gesucht[1]);
    werte_.push_back(std::to_string(wert));
    int wertIndex = static_cast<int>(werte_.size() - 1);
    uint64_t wertHash = hashVon(werte_.back());
    std::set<int>& treffer = index[schluessel(nach_[static_cast<size_t>(h)])];

    for (int q = h; q >= 0;) {
      int r = weiter_[static_cast<size_t>(q)];
      int p = vor_[static_cast<size_t>(q)];
      int n = weiter_[static_cast<size_t>(r)];
      treffer.erase(q);
      if (n >= 0) index[schluessel(nach_[static_cast<size_t>(r)])].erase(r);
      if (p >= 0) index[schluessel(nach_[static_cast<size_t>(p)])].erase(p);
      Luecke& links = p >= 0 ? nach_[static_cast<size_t>(p)] : vorne_;
      links = verbinden(links, wertIndex, wertHash, nach_[static_cast<size_t>(r)]);
      if (p >= 0) weiter_[static_cast<size_t>(p)] = n;
      else erstes_ = n;
      if (n >= 0) vor_[static_cast<size_t>(n)] = p;
      if (p >= 0 && n >= 0) index[schluessel(links)].insert(p);
      // The next occurrence starts after the closing quote of this one.
      q = -1;
      for (auto it = treffer.upper_bound(r); it != treffer.end(); ++it)
        if (gleich(nach_[static_cast<size_t>(*it)], gesucht)) {
          q = *it;
          break;
        }
    }
  }
  return true;
}

std::string Konstanten::ergebnis() const {
  std::string r = text(vorne_);
  for (int q = erstes_; q >= 0; q = weiter_[static_cast<size_t>(q)]) {
    r += '\'';
    r += text(nach_[static_cast<size_t>(q)]);
  }
  return r;
}

// The same replacement done round by round on the text: quicker for the few
// constants of an ordinary statement.
bool konstantenWoertlich(std::string& s, int16_t& fehler) {
  bool geaendert = false;
  for (;;) {
    size_t p = s.find('\'');
    if (p == std::string::npos) break;
    size_t q = s.find('\'', p + 1);
    if (q == std::string::npos) {
      fehler = 17;
      break;
    }
    if (q - p - 1 > 2) fehler = 12;
    unsigned wert = q == p + 1 ? 0u
                    : q == p + 2 ? static_cast<unsigned char>(s[p + 1])
                                 : static_cast<unsigned char>(s[p + 1]) * 256u + static_cast<unsigned char>(s[p + 2]);
    s = runtime::Replace(s, s.substr(p, q - p + 1), std::to_string(wert));
    geaendert = true;
  }
  return geaendert;
}

}  // namespace

void Assembler::BefehlZerlegen(std::string& statement) {
  if (Pass2 == 0) ensureRow(ZeilenIndex);
  Zeile& row = Zeilentabelle[static_cast<size_t>(ZeilenIndex)];
  row[3] = statement;

  for (char& c : statement)
    if (c == '\t') c = ' ';
  {
    size_t b = 0, e = statement.size();
    while (b < e && statement[b] == ' ') ++b;
    while (e > b && statement[e - 1] == ' ') --e;
    statement.erase(e);
    statement.erase(0, b);
  }
  if (statement.empty()) return;

  const bool datenAnweisung = statement.size() >= 2 && runtime::UCaseChar(statement[0]) == 'D' &&
                              (runtime::UCaseChar(statement[1]) == 'B' || runtime::UCaseChar(statement[1]) == 'W');
  if (!datenAnweisung && statement.find('\'') != std::string::npos) {
    size_t hochkommas = 0;
    for (size_t p = statement.find('\''); p != std::string::npos && hochkommas <= kWenigeHochkommas;
         p = statement.find('\'', p + 1))
      ++hochkommas;
    if (hochkommas <= kWenigeHochkommas) {
      konstantenWoertlich(statement, FehlerNr);
    } else {
      Konstanten k(statement);
      if (k.ersetzen(FehlerNr)) statement = k.ergebnis();
    }
  }
  Anweisungstext = statement;

  // Mnemonic up to the first blank, operands between the commas. The parts keep
  // their room from statement to statement.
  const size_t npos = std::string::npos;
  const size_t b = statement.find(' ');
  const size_t c1 = statement.find(',');
  const size_t c2 = c1 == npos ? npos : statement.find(',', c1 + 1);
  size_t teile = 0;
  auto teil = [&](size_t von, size_t bis) { Befehlsteile[teile++].assign(statement, von, bis == npos ? npos : bis - von); };
  if (c1 != npos && b != npos && b > c1) {
    FehlerNr = 32;
  } else if (b == npos) {
    teil(0, npos);
  } else {
    teil(0, b);
    teil(b + 1, c1);
    if (c1 != npos) {
      teil(c1 + 1, c2);
      if (c2 != npos) teil(c2 + 1, npos);
    }
  }
  for (; teile < Befehlsteile.size(); ++teile) Befehlsteile[teile].clear();

  if (Pass2 == 0)
    Zeilentabelle[static_cast<size_t>(ZeilenIndex)][2] = positionsText();
  if (FehlerNr == 0) BefehlUebersetzen();
  else FehlerEintragen();
  ++ZeilenIndex;
}

}  // namespace tavrin::asm51
