// Source lines and labels: comments, label lines, macros and the statements of a line.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "assembler/zahlen.h"
#include "runtime/error.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

void Assembler::ZeileVerarbeiten(std::string& line) {
  if (ZeilenZaehler.size() <= static_cast<size_t>(DateiNr)) ZeilenZaehler.resize(static_cast<size_t>(DateiNr) + 1, 0);
  int16_t& zaehler = ZeilenZaehler[static_cast<size_t>(DateiNr)];
  if (zaehler == INT16_MAX) {
    // Name the limit and the file: the bare overflow says neither.
    const size_t nr = static_cast<size_t>(DateiNr);
    const std::string& datei = nr == 1 || nr > IncludeListe.size() ? Quelldatei : IncludeListe[nr - 1];
    throw runtime::Error(runtime::ErrOverflow, "Tavrin",
                         runtime::errorDescription(runtime::ErrOverflow) + ": mehr als 32767 Zeilen in " +
                             (datei.empty() ? std::string("der Quelldatei") : pfadText(datei)));
  }
  ++zaehler;

  runtime::TabTrim(line);
  ensureRow(ZeilenIndex);
  std::string position = positionsText();
  Zeilentabelle[static_cast<size_t>(ZeilenIndex)][2] = position;

  if (line.empty() || line[0] == ';') {
    Codezeile[static_cast<size_t>(ZeilenIndex)] = "\t\t\t\t";
    ++ZeilenIndex;
    return;
  }
  size_t semikolon = line.find(';');
  if (semikolon != std::string::npos) {
    line.erase(semikolon);
    runtime::TabTrim(line);
  }

  // A line whose first colon is its last character is a label line.
  size_t doppelpunkt = line.find(':');
  if (doppelpunkt != std::string::npos && doppelpunkt + 1 == line.size()) {
    LabelDefinieren(line, position);
    return;
  }

  // Text macros, until a pass leaves the line as it is. The substitution itself
  // gives up a line that never settles (it empties the line after its message).
  aufrufFehlerBei_.clear();
  while (DefAnzahl > 0) {
    std::string vorher = line;
    DefinitionenErsetzen(line);
    if (line == vorher) break;
  }

  std::vector<size_t> trenner;
  if (int16_t fehler = anweisungsTrenner(line, trenner)) FehlerNr = fehler;

  size_t anfang = 0;
  bool cpuFehlt = false;
  for (size_t k = 0; k <= trenner.size(); ++k) {
    size_t ende = k < trenner.size() ? trenner[k] : line.size();
    std::string anweisung = line.substr(anfang, ende - anfang);
    const size_t von = anfang;
    anfang = ende + 1;
    runtime::TabTrim(anweisung);
    if (anweisung.empty()) continue;
    const int32_t reihe = ZeilenIndex;
    if (cpuFehlt) {
      anweisungAbweisen(anweisung, kCpuFehler);
      continue;
    }
    if (anweisung[0] == '#') {
      if (DirektiveAuswerten(anweisung)) BefehlZerlegen(anweisung);
    } else {
      BefehlZerlegen(anweisung);
    }
    // A CPU file that could not be read refuses every further statement of its line.
    cpuFehlt = FehlerNr == kCpuFehler;
    if (ZeilenIndex > reihe)
      for (const auto& [p, fehler] : aufrufFehlerBei_)
        if (p >= von && p < ende) {
          aufrufFehlerZeilen_.emplace_back(reihe, fehler);
          break;
        }
  }
}

void Assembler::anweisungAbweisen(const std::string& anweisung, int16_t fehler) {
  ensureRow(ZeilenIndex);
  Zeile& row = Zeilentabelle[static_cast<size_t>(ZeilenIndex)];
  row[2] = positionsText();
  row[3] = anweisung;
  FehlerNr = fehler;
  FehlerEintragen();
  // No code and no address: pass 2 leaves the row with its message.
  Codezeile[static_cast<size_t>(ZeilenIndex)] = "\t\t\t\t";
  FehlerNr = fehler;  // for the statements after it
  ++ZeilenIndex;
}

int16_t Assembler::anweisungsTrenner(const std::string& line, std::vector<size_t>& trenner) {
  trenner.clear();
  // A line without a colon is one statement and is not checked.
  if (line.find(':') == std::string::npos) return 0;
  bool hochkomma = false, klammer = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\'') hochkomma = !hochkomma;
    else if (hochkomma) continue;  // a brace between apostrophes is text
    else if (c == '{') klammer = true;
    else if (c == '}') klammer = false;
    else if (c == ':' && !hochkomma && !klammer) trenner.push_back(i);
  }
  // An apostrophe left open hides the brace that would close: it is the fault.
  return hochkomma ? 17 : klammer ? 32 : 0;
}

const std::string& Assembler::positionsText() const {
  const size_t datei = static_cast<size_t>(DateiNr);
  const int16_t zeile = datei < ZeilenZaehler.size() ? ZeilenZaehler[datei] : 0;
  // Each statement of a line asks again: the text is made once per line.
  if (DateiNr != positionDatei_ || zeile != positionZeile_) {
    char puffer[16];
    auto [ende, fehler] = std::to_chars(puffer, puffer + 6, DateiNr);
    *ende++ = ':';
    ende = std::to_chars(ende, puffer + sizeof puffer, zeile).ptr;
    positionText_.assign(puffer, ende);
    positionDatei_ = DateiNr;
    positionZeile_ = zeile;
  }
  return positionText_;
}

void Assembler::labelLaengeMerken(size_t laenge) {
  if (labelLaengen_.size() <= laenge) labelLaengen_.resize(laenge + 1, false);
  labelLaengen_[laenge] = true;
}

void Assembler::LabelDefinieren(std::string& name, std::string& position) {
  // The label as written (colons gone, blanks trimmed) and its key (blanks gone too,
  // upper case), each built in one go.
  std::string geschrieben;
  geschrieben.resize(name.size());
  size_t n = 0;
  for (char c : name)
    if (c != ':') geschrieben[n++] = c;
  size_t anfang = 0;
  while (anfang < n && geschrieben[anfang] == ' ') ++anfang;
  while (n > anfang && geschrieben[n - 1] == ' ') --n;
  geschrieben.resize(n);
  geschrieben.erase(0, anfang);
  n = 0;
  for (char c : geschrieben)
    if (c != ' ') name[n++] = runtime::UCaseChar(c);
  name.resize(n);
  if (name.empty()) return;

  int zeile = LabelTabelle.find(name);
  if (zeile < 0) {
    char adresse[12];
    const std::string wert = runtime::HexPad(Programmzaehler, 4);
    char* ende = std::to_chars(adresse, adresse + sizeof adresse, Programmzaehler).ptr;
    std::string ort;
    ort.reserve(geschrieben.size() + 8 + position.size());
    ort.append(geschrieben).append(": Zeile ").append(position);
    LabelTabelle.append({name, std::string(adresse, static_cast<size_t>(ende - adresse)), std::string(), std::move(ort)});
    labelLaengeMerken(name.size());
    if (SymbolListe.empty() || !SymbolListe.back()[0].empty())
      SymbolListe.append({std::move(geschrieben), "LABEL", wert + "h"});
    else
      SymbolListe.setRow(SymbolListe.lastIndex(), {std::move(geschrieben), "LABEL", wert + "h"});
    ensureRow(ZeilenIndex);
    Codezeile[static_cast<size_t>(ZeilenIndex)].assign(wert).append("\t\t\t\t");
    ++ZeilenIndex;
    return;
  } else if (zeile >= VektorAnzahl) {
    ensureRow(ZeilenIndex);
    Zeilentabelle[static_cast<size_t>(ZeilenIndex)][1] = ";>err68 Label bereits definiert";
    ++ZeilenIndex;
    return;
  } else {
    int32_t vektor = dezimalWert(LabelTabelle[static_cast<size_t>(zeile)][1]);
    if (vektor < Programmzaehler) {
      FehlerNr = 11;
      FehlerEintragen();
    }
    Programmzaehler = vektor;
    zaehlerGesetzt_.emplace_back(static_cast<size_t>(ZeilenIndex), vektor);
  }
  ensureRow(ZeilenIndex);
  Codezeile[static_cast<size_t>(ZeilenIndex)] = runtime::HexPad(Programmzaehler, 4) + "\t\t\t\t";
  ++ZeilenIndex;
}

}  // namespace tavrin::asm51
