// The compile report: diagnostics, open structures, name clashes, unused
// symbols, then a summary of rows, code end, symbols and include files.
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "assembler/assembler.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

namespace {

const char* const kCrLf = "\r\n";
const char* const kWarnungen = "Warnungen/Fehler:";
const char* const kZeile = "Zeile ";
const char* const kOffeneIf = " offene If-Schleife(n)";
const char* const kOffeneFor = " offene For-Schleife(n)";
const char* const kOffeneLoop = " offene Loop-Schleife(n)";
const char* const kByteWord = " ist Byte- und Word-Variable.";
const char* const kByteKonstante = " ist Byte-Variable und Konstante.";
const char* const kByteLabel = " ist Byte-Variable und Label.";
const char* const kKonstanteLabel = " ist Constante und Label.";
const char* const kUnbenutzteLabel = "Unbenutzte Label";
const char* const kUnbenutzteBits = "Unbenutzte Bits";
const char* const kUnbenutzteByte = "Unbenutzte Byte";
const char* const kAdresse = ",  Adresse ";
const char* const kZeilenUebersetzt = " Zeilen \374bersetzt. Code Ende bei ";
const char* const kWordVariable = " Word-Variable";
const char* const kIncludeDateien = "Include-Dateie(n):";

// A number stored as decimal text; an empty or malformed cell reads as 0. Plain
// digits, nearly every cell, are read here; anything else goes through Val.
int64_t zahl(const std::string& s) {
  if (s.empty()) return 0;
  if (s.size() <= 15) {
    int64_t v = 0;
    bool ziffern = true;
    for (char c : s) {
      if (c < '0' || c > '9') {
        ziffern = false;
        break;
      }
      v = v * 10 + (c - '0');
    }
    if (ziffern) return v;
  }
  return static_cast<int64_t>(runtime::Val(s));
}

// Appends the pieces to out.
template <class... T>
void anhaengen(std::string& out, const T&... teile) {
  (out.append(teile), ...);
}

bool nurLeerzeichen(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// "-> name text" for every pair of equal non-empty names, outer loop over `erste`.
template <size_t A, size_t B>
void namensGleichheit(const NameTable<A>& erste, const NameTable<B>& zweite, const char* text,
                      std::string& out) {
  for (size_t i = 0; i < erste.size(); ++i) {
    const std::string& name = erste[i][0];
    if (name.empty()) continue;
    for (size_t n = zweite.count(name); n > 0; --n) anhaengen(out, "-> ", name, text, kCrLf);
  }
}

struct Abschnitt {
  const char* art;      // kind in SymbolListe
  const char* wort;     // section word
  const char* mehrzahl; // plural ending
};

}  // namespace

void Assembler::BerichtErstellen(int32_t& codeEnde) {
  using runtime::Hex;
  std::string warnungen;

  for (auto& zeile : Zeilentabelle) {
    if (nurLeerzeichen(std::as_const(zeile)[1])) continue;
    if (zeile[4].empty()) zeile[4] = zeile[3];
    anhaengen(warnungen, kZeile, zeile[2], " ", zeile[4], " ", zeile[1], kCrLf);
  }

  if (IfTiefe != 0) warnungen += std::to_string(IfTiefe) + kOffeneIf + kCrLf;
  if (ForTiefe != 0) warnungen += std::to_string(ForTiefe) + kOffeneFor + kCrLf;
  if (LoopTiefe != 0) warnungen += std::to_string(LoopTiefe) + kOffeneLoop + kCrLf;

  namensGleichheit(ByteTabelle, WordTabelle, kByteWord, warnungen);
  namensGleichheit(ByteTabelle, KonstantenTabelle, kByteKonstante, warnungen);
  namensGleichheit(ByteTabelle, LabelTabelle, kByteLabel, warnungen);
  namensGleichheit(KonstantenTabelle, LabelTabelle, kKonstanteLabel, warnungen);

  // Rows never referenced that have a place of definition (vector and CPU-file
  // rows have none, reserved "#" rows neither).
  auto unbenutzt = [](const auto& tabelle, size_t i) {
    return zahl(tabelle[i][2]) == 0 && !tabelle[i][3].empty();
  };
  std::string liste;
  for (size_t i = 0; i < LabelTabelle.size(); ++i)
    if (unbenutzt(LabelTabelle, i))
      anhaengen(liste, "   ", LabelTabelle[i][3], kAdresse, Hex(zahl(LabelTabelle[i][1])), "h", kCrLf);
  if (!liste.empty()) anhaengen(warnungen, kUnbenutzteLabel, kCrLf, liste);
  liste.clear();
  for (size_t i = 0; i < BitTabelle.size(); ++i)
    if (unbenutzt(BitTabelle, i))
      anhaengen(liste, "   ", BitTabelle[i][3], ": ", BitTabelle[i][1], "h", kCrLf);
  if (!liste.empty()) anhaengen(warnungen, kUnbenutzteBits, kCrLf, liste);
  liste.clear();
  for (size_t i = 0; i < ByteTabelle.size(); ++i)
    if (unbenutzt(ByteTabelle, i))
      anhaengen(liste, "   ", ByteTabelle[i][3], ": ", Hex(zahl(ByteTabelle[i][1])), "h", kCrLf);
  if (!liste.empty()) anhaengen(warnungen, kUnbenutzteByte, kCrLf, liste);

  for (char& c : warnungen)
    if (c == '\t') c = ' ';

  std::string zusammenfassung = " " + std::to_string(Zeilentabelle.size()) + kZeilenUebersetzt +
                                runtime::HexPad(codeEnde, std::max<int>(4, static_cast<int>(runtime::Hex(codeEnde).size()))) +
                                "h." + kCrLf;

  if (!SymbolListe.empty() && !SymbolListe[0][0].empty()) {
    static const Abschnitt abschnitte[] = {{"BIT", " Bit-Variable", "n"},
                                           {"IRAM", " Byte-Variable", "n"},
                                           {"CONST", " Konstante", "n"},
                                           {"LABEL", " Label", "s"},
                                           {"DEF", " Definition", "en"}};
    // The section of each row, found once: every other kind counts as IRAM.
    constexpr size_t kIram = 1;
    std::vector<uint8_t> abschnittVon(SymbolListe.size(), kIram);
    for (size_t i = 0; i < SymbolListe.size(); ++i)
      for (size_t k = 0; k < std::size(abschnitte); ++k)
        if (k != kIram && SymbolListe[i][1] == abschnitte[k].art) abschnittVon[i] = static_cast<uint8_t>(k);
    std::string zeilen;
    for (size_t k = 0; k < std::size(abschnitte); ++k) {
      const Abschnitt& a = abschnitte[k];
      zeilen.clear();
      size_t anzahl = 0;
      for (size_t i = 0; i < SymbolListe.size(); ++i) {
        if (abschnittVon[i] != k) continue;
        ++anzahl;
        anhaengen(zeilen, "\t", SymbolListe[i][0], ": ", SymbolListe[i][2], kCrLf);
      }
      if (anzahl == 0) continue;
      anhaengen(zusammenfassung, " ", std::to_string(anzahl), a.wort, anzahl >= 2 ? a.mehrzahl : "", ":", kCrLf,
                zeilen);
    }
  }

  if (!WordTabelle.empty() && !WordTabelle[0][0].empty()) {
    size_t anzahl = WordTabelle.size();
    zusammenfassung += " " + std::to_string(anzahl) + kWordVariable + (anzahl >= 2 ? "n" : "") +
                       ":" + kCrLf;
    for (size_t i = 0; i < anzahl; ++i)
      anhaengen(zusammenfassung, "\t", WordTabelle[i][0], ": ", Hex(zahl(WordTabelle[i][1])), "h", kCrLf);
  }

  if (IncludeListe.size() > 1) {
    zusammenfassung += std::string(kCrLf) + kIncludeDateien + kCrLf;
    for (size_t i = 1; i < IncludeListe.size(); ++i)
      zusammenfassung += "  " + std::to_string(i) + ": " + pfadText(IncludeListe[i]) + kCrLf;
  }

  if (warnungen.empty()) {
    Statusbericht = std::move(zusammenfassung);
  } else {
    Statusbericht.clear();
    Statusbericht.reserve(warnungen.size() + zusammenfassung.size() + 32);
    anhaengen(Statusbericht, kWarnungen, kCrLf, warnungen, kCrLf, zusammenfassung);
  }
}

}  // namespace tavrin::asm51
