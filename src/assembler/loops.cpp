// FOR and LOOP structures, their exits, and assignments.
#include <cstring>
#include <string>

#include "assembler/assembler.h"
#include "runtime/checked.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::checkedCast;
using runtime::InStr;
using runtime::Left;
using runtime::Mid;

namespace {

bool endetMit(const std::string& text, const char* ende) {
  std::string e(ende);
  return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

const char* const kOperandFehler = ";>err63 ung\374ltige Operandenkombination";

}  // namespace

void Assembler::ForBeginn() {
  size_t p = InStr(Befehlsteile[1], "=");
  if (p != 0) {
    std::string quelle = Mid(Befehlsteile[1], p + 1);
    Befehlsteile[1] = Left(Befehlsteile[1], p - 1);
    Befehlsteile[0] = "MOV";
    Befehlsteile[2] = quelle;
    BefehlUebersetzen();
  } else {
    ensureRow(ZeilenIndex);
    Codezeile[ZeilenIndex] = "\t\t\t\t";
  }
  // The counter was classified by the MOV already; an evaluator error here
  // would only leak into the next statement of the line.
  int16_t fehlerVorher = FehlerNr;
  int16_t klasse = 0;
  int32_t wert = 0;
  std::string zaehler = Befehlsteile[1];
  OperandTyp(zaehler, klasse, wert);
  FehlerNr = fehlerVorher;
  if (klasse != 1 && klasse != 4) {
    Zeilentabelle[ZeilenIndex][1] += kOperandFehler;
    return;
  }
  if (klasse == 4 && wert > 255) {
    wert %= 256;
    FehlerNr = 4;
    FehlerEintragen();
  }
  // A retried FOR only encodes its MOV again: the level was opened in pass 1.
  if (Pass2 != 0) return;
  if (ForStapel.size() <= static_cast<size_t>(ForTiefe)) ForStapel.resize(ForTiefe + 1);
  auto& ebene = ForStapel[ForTiefe];
  ebene[0] = wert;
  ebene[1] = klasse == 1 ? 0 : 1;
  ebene[2] = Programmzaehler;
  ForTiefe = checkedCast<int16_t>(int64_t(ForTiefe) + 1);
}

void Assembler::NextSchritt() {
  // NEXT is never retried; in pass 2 the row keeps what pass 1 wrote.
  if (Pass2 != 0) return;
  if (ForTiefe == 0) {
    FehlerNr = 23;
    BefehlsLaenge = 3;
    return;
  }
  ForTiefe = checkedCast<int16_t>(int64_t(ForTiefe) - 1);
  const auto& ebene = ForStapel[ForTiefe];
  Befehlsteile[0] = "DJNZ";
  Befehlsteile[1] = ebene[1] == 0 ? "R" + std::to_string(ebene[0]) : std::to_string(ebene[0]);
  Befehlsteile[2] = std::to_string(ebene[2]);
  BefehlUebersetzen();
  ForExitsAufloesen();
}

void Assembler::ForExitsAufloesen() { ExitsAufloesen(ForExits, ForTiefe, Programmzaehler); }

// EXIT FOR and EXIT LOOP: leave the innermost level of their kind.
void Assembler::SchleifeVerlassen(std::vector<std::string>& exits, int16_t tiefe, int16_t fehler, int16_t& laenge) {
  // A mode of 3 or more names a jump already built; without one the exit gets its SJMP.
  if (ExitModus() < 3 || BefehlsLaenge < 2) {
    BefehlsBytes[0] = 0x80;  // SJMP
    BefehlsLaenge = 2;
  }
  if (Pass2 != 0) {
    if (BefehlsLaenge >= 2) BefehlsBytes[BefehlsLaenge - 1] = GehaltenesByte(BefehlsLaenge);
    return;
  }
  if (tiefe < 1) {
    FehlerNr = fehler;
    FehlerEintragen();
    return;
  }
  ExitEintragen(exits, tiefe - 1, ZeilenIndex, laenge);
}

// IF ... THEN EXIT FOR / EXIT LOOP: the condition's jump-if-true is the exit.
void Assembler::BedingtVerlassen(const char* suffix, const char* kurz) {
  std::string bedingung = Befehlsteile[1];
  bedingung = Left(bedingung, bedingung.size() - (endetMit(bedingung, suffix) ? strlen(suffix) : strlen(kurz)));
  uint8_t position = checkedCast<uint8_t>(static_cast<int64_t>(InStr(bedingung, "=")));
  BedingungSprungWahr(bedingung, position);
}

void Assembler::ExitFor(int16_t& laenge) { SchleifeVerlassen(ForExits, ForTiefe, 26, laenge); }

void Assembler::IfThenExitFor() {
  BedingtVerlassen("THENEXITFOR", "EXITFOR");
  ExitFor(BefehlsLaenge);
}

void Assembler::LoopBeginn() {
  std::string operand = Befehlsteile[1];
  if (Pass2 != 0) {
    // A retried LOOP WHILE only rebuilds its jump; the level stays as pass 1 left it.
    if (Left(operand, 5) == "WHILE" && operand.size() > 5) {
      BefehlsLaenge = 2;
      std::string bedingung = Mid(operand, 6);
      BedingungSprung(bedingung);
    } else if (operand.empty()) {
      Codezeile[ZeilenIndex] = "\t\t\t\t";
      BefehlsLaenge = 0;
    }
    return;
  }
  if (LoopStapel.size() <= static_cast<size_t>(LoopTiefe)) LoopStapel.resize(LoopTiefe + 1);
  LoopStapel[LoopTiefe][1] = Programmzaehler;
  if (Left(operand, 5) == "WHILE") {
    std::string bedingung = Mid(operand, 6);
    if (bedingung.empty()) {
      FehlerNr = 20;
      return;
    }
    BefehlsLaenge = 2;
    BedingungSprung(bedingung);
    LoopStapel[LoopTiefe][0] = ZeilenIndex;
    LoopStapel[LoopTiefe][2] = BefehlsLaenge;
  } else {
    if (!operand.empty()) {
      FehlerNr = 20;
      return;
    }
    ensureRow(ZeilenIndex);
    Codezeile[ZeilenIndex] = "\t\t\t\t";
    BefehlsLaenge = 0;
    LoopStapel[LoopTiefe][2] = 0;
  }
  LoopTiefe = checkedCast<int16_t>(int64_t(LoopTiefe) + 1);
}

void Assembler::LoopEnde() {
  BefehlsLaenge = 2;
  bool until = Befehlsteile[1] != "LOOP";
  if (Pass2 != 0) {
    // A retried UNTIL only rebuilds its jump, keeping the displacement pass 1 wrote.
    if (until && !Befehlsteile[1].empty()) {
      std::string bedingung = Befehlsteile[1];
      BedingungSprung(bedingung);
    } else if (!until) {
      BefehlsBytes[0] = 0x80;
    }
    BefehlsBytes[BefehlsLaenge - 1] = GehaltenesByte(BefehlsLaenge);
    return;
  }
  if (LoopTiefe == 0) {
    FehlerNr = 24;
    FehlerEintragen();
    return;
  }
  LoopTiefe = checkedCast<int16_t>(int64_t(LoopTiefe) - 1);
  const auto ebene = LoopStapel[LoopTiefe];
  if (until) {
    if (Befehlsteile[1].empty()) {
      FehlerNr = 20;
      return;
    }
    std::string bedingung = Befehlsteile[1];
    BedingungSprung(bedingung);
  } else {
    BefehlsBytes[0] = 0x80;  // SJMP
  }
  int64_t abstand = (int64_t(ebene[1]) + 256) - (int64_t(Programmzaehler) + BefehlsLaenge);
  if (abstand < 128) {
    FehlerNr = 21;
    abstand = 0;
  }
  BefehlsBytes[BefehlsLaenge - 1] = checkedCast<uint8_t>(int64_t(abstand));
  LoopExitsAufloesen();
  if (ebene[2] != 0) {
    int32_t ziel = Programmzaehler + BefehlsLaenge;
    int64_t vor = int64_t(ziel) - (int64_t(CodeAdresse(ebene[0])) + ebene[2]);
    if (vor > 127) FehlerNr = 21;
    std::string feld = runtime::HexPad(vor, 2);
    std::string& code = Codezeile[ebene[0]];
    size_t pos = static_cast<size_t>(3 * ebene[2] + 2);
    for (size_t i = 0; i < 2 && pos + i < code.size(); ++i) code[pos + i] = feld[i];
  }
}

void Assembler::LoopExitsAufloesen() {
  ExitsAufloesen(LoopExits, LoopTiefe, Programmzaehler + BefehlsLaenge);
}

void Assembler::ExitLoop(int16_t& laenge) { SchleifeVerlassen(LoopExits, LoopTiefe, 27, laenge); }

void Assembler::IfThenExitLoop() {
  BedingtVerlassen("THENEXITLOOP", "EXITLOOP");
  ExitLoop(BefehlsLaenge);
}

void Assembler::Zuweisung(int16_t& erledigt) {
  std::string text = Befehlsteile[0] + Befehlsteile[1] + Befehlsteile[2];
  size_t p = InStr(text, "=");
  if (p == 0) return;
  Befehlsteile[0] = "MOV";
  Befehlsteile[1] = Left(text, p - 1);
  Befehlsteile[2] = Mid(text, p + 1);
  BefehlUebersetzen();
  erledigt = 1;
}

}  // namespace tavrin::asm51
