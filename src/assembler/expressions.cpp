// The expression evaluator: numbers, names, HIER, LOW and HIGH, and + - * /.
//
// Operators of one level group from the left: a-b-c is (a-b)-c. The chain of
// one level is evaluated without recursion, so a long expression costs time in
// proportion to its length.
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "assembler/zahlen.h"
#include "runtime/checked.h"

namespace tavrin::asm51 {

namespace {
constexpr int32_t kSprungziel = 7;
constexpr int32_t kBitnummer = 8;

bool beginntMit(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

int32_t verknuepfe(char op, int32_t links, int32_t rechts) {
  int64_t a = links, b = rechts, r = 0;
  switch (op) {
    case '+': r = a + b; break;
    case '-':
      r = a - b;
      if (r < 0) r += 256;
      break;
    case '*': r = a * b; break;
    default:  // '/', divisor not 0: rounded down
      r = a / b;
      if (a % b != 0 && ((a < 0) != (b < 0))) --r;
      break;
  }
  return runtime::checkedCast<int32_t>(r);
}
}  // namespace

void Assembler::AusdruckBerechnen(std::string& text, int32_t& wert, int16_t& erfolg) {
  int32_t ergebnis = wert;
  bool ok = ausdruck(text, wert, ergebnis, &text);
  if (ok) wert = ergebnis;
  erfolg = ok ? -1 : 0;
}

bool Assembler::labelGanz(std::string_view text, int32_t& wert) {
  int r = LabelTabelle.find(text);
  if (r < 0) return false;
  wert = dezimalWert(LabelTabelle[static_cast<size_t>(r)][1]);
  if (LabelTabelle[static_cast<size_t>(r)][2] != "1") LabelTabelle.set(static_cast<size_t>(r), 2, "1");
  return true;
}

// One whole text. `wert` holds the caller's value on entry and is left alone on failure.
bool Assembler::ausdruck(std::string_view text, int32_t modus, int32_t& wert, std::string* kurz) {
  if (text.empty()) return false;
  if (modus == kSprungziel && labelGanz(text, wert)) return true;
  if (text.find_first_of("+-") != std::string_view::npos) return kette(text, 0, modus, wert);
  if (text.find_first_of("*/") != std::string_view::npos) return kette(text, 1, modus, wert);
  return einzelwert(text, modus, wert, kurz);
}

// A chain of operators of one level: level 0 "+" and "-", level 1 "*" and "/".
// The text splits at its rightmost operator; the left part is again such a chain.
bool Assembler::kette(std::string_view text, size_t ebene, int32_t modus, int32_t& wert) {
  const char* zeichen = ebene == 0 ? "+-" : "*/";
  std::vector<size_t> pos;
  for (size_t i = text.find_first_of(zeichen); i != std::string_view::npos; i = text.find_first_of(zeichen, i + 1))
    pos.push_back(i);
  const size_t n = pos.size();
  auto glied = [&](size_t k) {  // the operand after operator k (1..n), or before the first (k = 0)
    size_t a = k == 0 ? 0 : pos[k - 1] + 1;
    size_t e = k < n ? pos[k] : text.size();
    return text.substr(a, e - a);
  };
  auto praefix = [&](size_t j) { return text.substr(0, j < n ? pos[j] : text.size()); };

  // Down from the whole text to the part that decides first: a left part that is
  // a label, a missing operand, or the first operand.
  size_t stufe = 0;
  bool ok = false;
  int32_t v = modus;
  for (size_t j = n;; --j) {
    if (j == 0) {
      ok = ausdruck(glied(0), modus, v, nullptr);
      stufe = 0;
      break;
    }
    if (j < n && modus == kSprungziel) {
      std::string_view p = praefix(j);
      if (p.size() < labelLaengen_.size() && labelLaengen_[p.size()] && labelGanz(p, v)) {
        ok = true;
        stufe = j;
        break;
      }
    }
    bool linksLeer = j == 1 && glied(0).empty();
    if (ebene == 0 && linksLeer && !glied(1).empty()) {  // a leading sign: 0 on the left
      ok = ausdruck("0", modus, v, nullptr);
      stufe = 0;
      break;
    }
    if (linksLeer || glied(j).empty()) {
      FehlerNr = 39;
      ok = false;
      stufe = j;
      break;
    }
  }

  // Back up, each operator with the operand to its right.
  for (size_t k = stufe + 1; k <= n; ++k) {
    int32_t rechts = modus;
    bool okRechts = ausdruck(glied(k), modus, rechts, nullptr);
    if (!ok || !okRechts) {
      if (FehlerNr == 0) FehlerNr = 7;
      ok = false;
      continue;
    }
    char op = text[pos[k - 1]];
    if (op == '/' && rechts == 0) {
      FehlerNr = 40;
      v = modus;
    } else {
      v = verknuepfe(op, v, rechts);
    }
  }
  if (ok) wert = v;
  return ok;
}

// A text without operators: a selector, a register, a number, HIER or a symbol.
bool Assembler::einzelwert(std::string_view text, int32_t modus, int32_t& wert, std::string* kurz) {
  int selektor = 0;  // 1 LOW, 2 HIGH
  std::string innen;
  size_t klammer = text.find(')');
  if (klammer != std::string_view::npos && klammer + 1 == text.size()) {
    if (beginntMit(text, "LOW(")) selektor = 1;
    else if (beginntMit(text, "HIGH(")) selektor = 2;
    if (selektor) {
      size_t a = selektor == 1 ? 4 : 5;
      text = text.substr(a, text.size() - 1 - a);
      // The caller's text becomes the inner text whatever the outcome, so a
      // message about a failed value names the inner text alone.
      if (kurz) {
        innen.assign(text);
        text = innen;
        *kurz = innen;
      }
    }
  }
  auto fertig = [&](int32_t v, bool mitSelektor) {
    if (mitSelektor && selektor == 1) v = v % 256;
    else if (mitSelektor && selektor == 2) v = v >= 0 ? v / 256 : -((-(int64_t)v + 255) / 256);
    wert = v;
    return true;
  };

  if (text.empty()) return fertig(0, false);
  if (int r = SfrTabelle.find(text); r >= 0) return fertig(hexWert(SfrTabelle[static_cast<size_t>(r)][1]), false);

  // Decimal: digits, the last character may be "D".
  size_t ende = text.back() == 'D' ? text.size() - 1 : text.size();
  bool dezimal = true;
  for (size_t i = 0; i < ende && dezimal; ++i) dezimal = text[i] >= '0' && text[i] <= '9';
  if (dezimal) {
    int64_t v = 0;
    for (size_t i = 0; i < ende; ++i) {
      v = v * 10 + (text[i] - '0');
      if (v > INT32_MAX) runtime::raise(runtime::ErrOverflow);
    }
    return fertig(static_cast<int32_t>(v), true);
  }
  if (text.size() >= 2 && text.back() == 'H') {
    bool hex = true;
    for (size_t i = 0; i + 1 < text.size() && hex; ++i) {
      char c = text[i];
      hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    }
    if (hex) return fertig(hexWert(text.substr(0, text.size() - 1)), true);
  }
  if (text.size() >= 2 && text.size() <= 9 && text.back() == 'B') {
    bool binaer = true;
    int32_t v = 0;
    for (size_t i = 0; i + 1 < text.size() && binaer; ++i) {
      binaer = text[i] == '0' || text[i] == '1';
      v = v * 2 + (text[i] - '0');
    }
    if (binaer) return fertig(v, true);
  }
  if (text == "HIER") return fertig(Programmzaehler, true);
  if (modus == kBitnummer) return false;

  auto benutzt = [](auto& tabelle, int r) {
    if (tabelle[static_cast<size_t>(r)][2] != "1") tabelle.set(static_cast<size_t>(r), 2, "1");
    return dezimalWert(tabelle[static_cast<size_t>(r)][1]);
  };
  if (modus != kSprungziel) {
    if (int r = ByteTabelle.find(text); r >= 0) return fertig(benutzt(ByteTabelle, r), false);
    if (int r = WordTabelle.find(text); r >= 0) return fertig(benutzt(WordTabelle, r), true);
  }
  if (int r = LabelTabelle.find(text); r >= 0) return fertig(benutzt(LabelTabelle, r), true);
  if (int r = KonstantenTabelle.find(text); r >= 0)
    return fertig(dezimalWert(KonstantenTabelle[static_cast<size_t>(r)][1]), true);
  return false;
}

}  // namespace tavrin::asm51
