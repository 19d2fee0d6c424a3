// Declarations of bytes, bits, words and constants, and RAM allocation.
#include <bitset>
#include <string>
#include <utility>

#include "assembler/assembler.h"
#include "assembler/messages.h"
#include "runtime/error.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::HexPad;
using runtime::InStr;
using runtime::Left;
using runtime::Mid;

namespace {

// VariablenDeklarieren maps the directive's word to these codes; a word other than BYTE, WORD or
// BIT ends up as kConst.
enum Art : int16_t { kByte = 0, kWord = 1, kBit = 2, kConst = 3 };

// A table cell holding a decimal (or, for bits, hexadecimal) number; false when it
// holds none, so an empty row never counts as address 0.
bool zahlLesen(const std::string& s, int64_t& v, int basis) {
  if (s.empty()) return false;
  v = 0;
  bool negativ = false;
  size_t i = 0;
  // A sign is taken only in first place, and a lone "-" is refused by the next test because no
  // digit follows it.
  if (s[0] == '-') negativ = true, i = 1;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i) {
    char c = runtime::UCaseChar(s[i]);
    int d = c >= '0' && c <= '9' ? c - '0' : (basis == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
    if (d < 0) return false;
    // In base 16 "7F" gives 7, then 7 * 16 + 15 = 127. On a false return v may hold a partial
    // number, so callers use it only after true.
    v = v * basis + d;
  }
  if (negativ) v = -v;
  return true;
}

// The row a new entry goes to: the last row while its name is empty, else a new one.
template <size_t N>
size_t neueZeile(NameTable<N>& t) {
  // The caller must fill the returned row with a name at once: while the name stays empty, the
  // next call hands out the same row again.
  if (!t.empty() && t.back()[0].empty()) return t.lastIndex();
  t.append({});
  return t.lastIndex();
}

// Text for the symbol list only. The tables store addresses differently: decimal for bytes and
// words, hexadecimal without the "h" for bits, and zahlLesen must be given the matching base.
std::string hexWert(int64_t v) { return HexPad(v, 2) + "h"; }

}  // namespace

void Assembler::symbolEintragen(const std::string& name, const std::string& art,
                                const std::string& wert) {
  SymbolListe.setRow(neueZeile(SymbolListe), {name, art, wert});
}

void Assembler::VariablenDeklarieren(std::string& liste, std::string& art) {
  // The added comma closes the last entry, so the loop below needs no special case for it: "a,b=5"
  // is cut as "a" and "b=5". The caller's string is changed by this.
  liste += ",";
  int16_t code = art == "BYTE" ? kByte : art == "WORD" ? kWord : art == "BIT" ? kBit : kConst;
  // A declaration behind another statement of its line has no row to clear.
  if (direktivHatZeile_) {
    ensureRow(ZeilenIndex);
    // Column 0 is where FehlerEintragen puts its "?" for another try, so a mark left on this row
    // is removed before the entries are made.
    if (!std::as_const(Zeilentabelle[ZeilenIndex])[0].empty()) Zeilentabelle[ZeilenIndex][0].clear();
  }
  try {
    size_t start = 0;
    for (size_t komma; (komma = liste.find(',', start)) != std::string::npos; start = komma + 1) {
      std::string eintrag = liste.substr(start, komma - start);
      std::string name = runtime::Trim(eintrag);
      // The key is the upper-case entry without blanks, used for lookups; the name keeps the
      // spelling of the source for the symbol list. "Zeit = 5" gives the key "ZEIT=5" and the name
      // "Zeit = 5".
      std::string key;
      for (char c : runtime::UCase(eintrag))
        if (c != ' ') key += c;
      if (key.empty()) continue;
      VariableAnlegen(key, name, code);
    }
  } catch (const runtime::Error& e) {
    // Entries of the list made before the error stay in their tables; those behind it are not
    // reached.
    host_.messageBox("Fehler Nummer " + std::to_string(e.Number) + " wurde ausgel\366st von " +
                         e.Source + "\r\n" + e.Description + "\r\nSub: Kolbex, Quelltext: " + liste,
                     "Fehler");
    return;
  }
  if (direktivHatZeile_) Codezeile[ZeilenIndex] = "\t\t\t\t";
}

// Splits off a value, evaluates it, then enters the name by kind. With a value the variable lies
// at that address; without one, bits, bytes and words get the highest free address below 80h. Both
// key and name are cut in place to the part before the "=".
void Assembler::VariableAnlegen(std::string& key, std::string& name, int16_t& art) {
  std::string wertText;
  const bool mitWert = InStr(key, "=") > 0;
  if (mitWert) {
    // Positions count from 1: in "ZEIT=5" the sign is at 5, so the value starts at 6 and the key
    // is the first 4 characters.
    size_t gleich = InStr(key, "=");
    wertText = Mid(key, gleich + 1);
    key = Left(key, gleich - 1);
    size_t gleichName = InStr(name, "=");
    if (gleichName > 0) name = runtime::Trim(Left(name, gleichName - 1));
  }

  int32_t wert = 0;
  if (mitWert) {
    if (art == kBit) {
      int16_t klasse = 0;
      int32_t bit = 0;
      BitAdresse(wertText, klasse, bit);
      if (klasse == 8) {
        wert = bit;
      } else {
        // The declaration goes on with address 0 after this message, whereas an expression that
        // fails below ends it without an entry.
        direktivMeldung(meldung::kErr50 + wertText);
        wert = 0;
      }
    } else {
      int16_t erfolg = 0;
      AusdruckBerechnen(wertText, wert, erfolg);
      if (erfolg == 0) {
        // A single character in apostrophes counts as its code, '5' as 53. The cast to unsigned
        // char keeps codes above 127 positive.
        if (wertText.size() == 3 && wertText[0] == '\'' && wertText[2] == '\'') {
          wert = static_cast<unsigned char>(wertText[1]);
        } else {
          direktivMeldung(meldung::kErr51 + wertText);
          return;
        }
      }
    }
  }

  switch (art) {
    case kConst: {
      if (!mitWert) return direktivMeldung(meldung::kErr53);
      if (KonstantenTabelle.find(key) >= 0)
        return direktivMeldung(meldung::kErr52 + key + meldung::kBereitsDefiniert);
      KonstantenTabelle.setRow(neueZeile(KonstantenTabelle), {key, std::to_string(wert)});
      symbolEintragen(name, "CONST", hexWert(wert));
      return;
    }
    case kBit: {
      if (wertText.empty()) {
        if (BitTabelle.find(key) >= 0)
          return direktivMeldung(meldung::kErr54 + key + meldung::kBereitsDefiniert);
        std::bitset<128> belegt;
        // CpuDateiLesen sets CpuBitEnde to the index of the last row it read, so the search for
        // used bits starts there and passes over the controller's earlier rows.
        size_t ab = CpuBitEnde > 0 ? static_cast<size_t>(CpuBitEnde) : 0;
        for (size_t i = ab; i < BitTabelle.size(); ++i) {
          int64_t a;
          if (zahlLesen(BitTabelle[i][1], a, 16) && a >= 0 && a < 128) belegt.set(a);
        }
        // The bound is tested before the bit, since test() throws outside 0 to 127. With 7Fh and
        // 7Eh taken, the result is 7Dh.
        int a = 0x7F;
        while (a >= 0 && belegt.test(a)) --a;
        if (a < 0) return direktivMeldung(meldung::kErr55);
        BitTabelle.setRow(neueZeile(BitTabelle), {key, runtime::Hex(a), "", name});
        symbolEintragen(name, "BIT", hexWert(a));
        return;
      }
      if (BitTabelle.find(key) >= 0)
        return direktivMeldung(meldung::kErr56 + key + meldung::kBereitsDefiniert);
      BitTabelle.append({key, runtime::Hex(wert), "", name});
      symbolEintragen(name, "BIT", hexWert(wert));
      return;
    }
    case kByte: {
      if (mitWert) {
        // Only the byte table is searched for the name here; SFR names are compared just for bytes
        // that need an address allocated.
        if (ByteTabelle.find(key) >= 0)
          return direktivMeldung(meldung::kErr59 + key + "'");
        ByteTabelle.setRow(neueZeile(ByteTabelle), {key, std::to_string(wert), "", name});
        symbolEintragen(name, "IRAM", hexWert(wert));
        return;
      }
      if (SfrTabelle.find(key) >= 0) return direktivMeldung(meldung::kErr57 + key + meldung::kErr57Ende);
      if (ByteTabelle.find(key) >= 0) return direktivMeldung(meldung::kErr58 + key + "'");
      // Bytes and words are allocated from the same RAM, so both tables are counted.
      std::bitset<128> belegt = belegteBytes();
      int a = 0x7F;
      while (a >= 0 && belegt.test(a)) --a;
      if (a < 0) return;  // RAM full: nothing defined, no message
      ByteTabelle.setRow(neueZeile(ByteTabelle), {key, std::to_string(a), "", name});
      symbolEintragen(name, "IRAM", hexWert(a));
      return;
    }
    default: {  // kWord
      if (mitWert) {
        WordTabelle.setRow(neueZeile(WordTabelle), {key, std::to_string(wert), "", name});
        symbolEintragen(name, "IRAM", hexWert(wert));
        return;
      }
      if (SfrTabelle.find(key) >= 0) return direktivMeldung(meldung::kErr60 + key + meldung::kErr60Ende);
      if (WordTabelle.find(key) >= 0)
        return direktivMeldung(meldung::kErr61 + key + meldung::kBereitsDefiniert);
      std::bitset<128> belegt = belegteBytes();
      // A word needs a and a + 1, so 7Eh is the highest start; from 7Fh the test of a + 1 would
      // leave the bitset. With a byte at 7Fh, 7Eh fails and the word takes 7Dh and 7Eh.
      int a = 0x7E;
      while (a >= 0 && (belegt.test(a) || belegt.test(a + 1))) --a;
      if (a < 0) return;
      WordTabelle.setRow(neueZeile(WordTabelle), {key, std::to_string(a), "", name});
      symbolEintragen(name, "IRAM", hexWert(a));
      return;
    }
  }
}

// Rebuilt from the tables on every call, so no separate map has to be kept in step. The "#" rows
// written by BereichReservieren count like variables, which keeps allocation out of excluded
// ranges.
std::bitset<128> Assembler::belegteBytes() const {
  std::bitset<128> belegt;
  auto belege = [&](int64_t a) {
    // Addresses outside the 128 bytes are dropped: a word at 7Fh marks only 7Fh.
    if (a >= 0 && a < 128) belegt.set(static_cast<size_t>(a));
  };
  int64_t a;
  for (size_t i = 0; i < ByteTabelle.size(); ++i)
    if (zahlLesen(ByteTabelle[i][1], a, 10)) belege(a);
  for (size_t i = 0; i < WordTabelle.size(); ++i)
    if (zahlLesen(WordTabelle[i][1], a, 10)) belege(a), belege(a + 1);
  return belegt;
}

}  // namespace tavrin::asm51
