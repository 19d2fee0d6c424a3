// IF structures, the forward patch of jumps and the pending-exit lists.
#include <string>

#include "assembler/assembler.h"
#include "runtime/checked.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::checkedCast;
using runtime::InStr;
using runtime::Left;
using runtime::Right;

namespace {

bool endetMit(const std::string& text, const char* ende) {
  std::string e(ende);
  return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// "level,row,length" split into its three numbers.
void exitLesen(const std::string& eintrag, int32_t& ebene, int32_t& zeile, int32_t& laenge) {
  size_t k1 = InStr(eintrag, ",");
  size_t k2 = InStr(k1 + 1, eintrag, ",");
  ebene = checkedCast<int32_t>(runtime::Val(Left(eintrag, k1 - 1)));
  zeile = checkedCast<int32_t>(runtime::Val(runtime::Mid(eintrag, k1 + 1, k2 - k1 - 1)));
  laenge = checkedCast<int32_t>(runtime::Val(runtime::Mid(eintrag, k2 + 1)));
}

const char* const kRelativFehler = ";>err62 relativer Adressbereich \374berschritten";

}  // namespace

void Assembler::VorwaertsSprungSetzen(int32_t zeile, int32_t start, int32_t laenge, int32_t ziel) {
  if (zeile < 0) return;
  ensureRow(zeile);
  int64_t abstand = int64_t(ziel) - (int64_t(start) + laenge);
  if (abstand > 127) {
    abstand = 0;
    Zeilentabelle[zeile][1] = kRelativFehler;
  }
  std::string feld = runtime::HexPad(abstand, 2);
  std::string& code = Codezeile[zeile];
  size_t pos = static_cast<size_t>(3 * laenge + 2);  // 0-based position of the last byte
  for (size_t i = 0; i < 2 && pos + i < code.size(); ++i) code[pos + i] = feld[i];
}

void Assembler::folgeZeile() {
  runtime::Erhoehe(ZeilenIndex);
  ensureRow(ZeilenIndex);
  if (ZeilenIndex > 0)
    Zeilentabelle[ZeilenIndex][2] = Zeilentabelle[static_cast<size_t>(ZeilenIndex) - 1][2];
}

void Assembler::CodezeileSchreiben() {
  ensureRow(ZeilenIndex);
  std::string code = runtime::HexPad(Programmzaehler, 4) + "\t";
  for (int i = 0; i < BefehlsLaenge && i < 3; ++i) code += runtime::HexPad(BefehlsBytes[i], 2) + "\t";
  for (int i = BefehlsLaenge; i < 3; ++i) code += "\t";
  Codezeile[ZeilenIndex] = code;
}

void Assembler::ExitEintragen(std::vector<std::string>& liste, int32_t ebene, int32_t zeile,
                              int32_t laenge) {
  std::string eintrag =
      std::to_string(ebene) + "," + std::to_string(zeile) + "," + std::to_string(laenge);
  for (auto& slot : liste)
    if (slot.empty()) {
      slot = eintrag;
      return;
    }
  liste.push_back(eintrag);
}

void Assembler::ExitsAufloesen(std::vector<std::string>& liste, int32_t ebene, int32_t ziel) {
  for (auto& slot : liste) {
    if (slot.empty()) continue;
    int32_t e, zeile, laenge;
    exitLesen(slot, e, zeile, laenge);
    if (e != ebene) continue;
    VorwaertsSprungSetzen(zeile, CodeAdresse(zeile), laenge, ziel);
    slot.clear();
  }
}

int16_t Assembler::ExitModus() const {
  return checkedCast<int16_t>(runtime::Val(Befehlsteile[3]));
}

void Assembler::IfBeginn() {
  BefehlsLaenge = 2;
  std::string bedingung = Befehlsteile[1];
  if (endetMit(bedingung, "THEN")) {
    bedingung = Left(bedingung, bedingung.size() - 4);
  } else if (endetMit(bedingung, "EXITIF")) {
    IfThenExitIf();
    return;
  } else if (endetMit(bedingung, "EXITFOR")) {
    IfThenExitFor();
    return;
  } else if (endetMit(bedingung, "EXITLOOP")) {
    IfThenExitLoop();
    return;
  } else if (endetMit(bedingung, "THENRET")) {
    IfThenRet();
    return;
  }
  BedingungSprung(bedingung);
  if (Pass2 != 0) return;
  if (IfStapel.size() <= static_cast<size_t>(IfTiefe)) IfStapel.resize(IfTiefe + 1);
  auto& ebene = IfStapel[IfTiefe];
  ebene[0] = ZeilenIndex;
  ebene[1] = Programmzaehler;
  ebene[2] = BefehlsLaenge;
  IfTiefe = checkedCast<int16_t>(int64_t(IfTiefe) + 1);
}

void Assembler::ElseIfZweig() {
  std::string bedingung = Befehlsteile[1];
  if (endetMit(bedingung, "THEN")) bedingung = Left(bedingung, bedingung.size() - 4);
  BefehlsLaenge = 2;
  if (Pass2 != 0) {
    BedingungSprung(bedingung);
    return;
  }
  if (IfTiefe == 0) {
    FehlerNr = 38;
    return;
  }
  if (IfStapel[IfTiefe - 1][3] == 1) {
    FehlerNr = 37;
    return;
  }
  // The branch that ends here leaves the block: SJMP on this row.
  Befehlsteile[0] = "EXIT";
  Befehlsteile[1] = "IF";
  Befehlsteile[3] = "1";
  BefehlUebersetzen();
  // The new condition goes into a second row.
  folgeZeile();
  ElseZweig();
  BedingungSprung(bedingung);
  auto& ebene = IfStapel[IfTiefe - 1];
  ebene[0] = ZeilenIndex;
  ebene[1] = Programmzaehler;
  ebene[2] = BefehlsLaenge;
}

void Assembler::ElseZweig() {
  if (Pass2 != 0) return;
  if (IfTiefe == 0) {
    FehlerNr = 22;
    BefehlsLaenge = 0;
    return;
  }
  auto& ebene = IfStapel[IfTiefe - 1];
  if (Befehlsteile[3] != "1") {
    if (ebene[3] == 1) FehlerNr = 35;
    ebene[3] = 1;
    BefehlsLaenge = 2;
  } else {
    BefehlsLaenge = 0;  // in the ELSEIF role the SJMP is already written
  }
  BefehlsBytes[0] = 0x80;
  VorwaertsSprungSetzen(ebene[0], ebene[1], ebene[2], Programmzaehler + BefehlsLaenge);
  ebene[0] = ZeilenIndex;
  ebene[1] = Programmzaehler;
  ebene[2] = 2;
}

void Assembler::EndIf() {
  if (Pass2 != 0) return;
  if (IfTiefe == 0) {
    FehlerNr = 22;
    return;
  }
  IfTiefe = checkedCast<int16_t>(int64_t(IfTiefe) - 1);
  auto& ebene = IfStapel[IfTiefe];
  VorwaertsSprungSetzen(ebene[0], ebene[1], ebene[2], Programmzaehler);
  ebene[3] = 0;
  ExitsAufloesen(IfExits, IfTiefe, Programmzaehler);
}

void Assembler::ExitIf(int16_t& laenge) {
  int16_t modus = ExitModus();
  int16_t ebenen = 1;
  // Mode 3 names a jump already built; an EXIT statement written with ",,3" has
  // none, so it leaves three levels with its own SJMP.
  if (modus != 3 || BefehlsLaenge < 2) {
    ebenen = modus;
    BefehlsBytes[0] = 0x80;  // SJMP
    BefehlsLaenge = 2;
  }
  if (Pass2 != 0) {
    // A retried exit only encodes its own jump again, with the displacement pass 1 patched.
    if (BefehlsLaenge >= 2) BefehlsBytes[BefehlsLaenge - 1] = GehaltenesByte(BefehlsLaenge);
    return;
  }
  if (IfTiefe < ebenen) {
    FehlerNr = 25;
    FehlerEintragen();
    return;
  }
  ExitEintragen(IfExits, IfTiefe - ebenen, ZeilenIndex, laenge);
}

void Assembler::IfThenExitIf() {
  std::string bedingung = Befehlsteile[1];
  bedingung = Left(bedingung, bedingung.size() - (endetMit(bedingung, "THENEXITIF") ? 10 : 6));
  uint8_t position = checkedCast<uint8_t>(static_cast<int64_t>(InStr(bedingung, "=")));
  BedingungSprungWahr(bedingung, position);
  ExitIf(BefehlsLaenge);
}

void Assembler::IfThenRet() {
  std::string bedingung = Left(Befehlsteile[1], Befehlsteile[1].size() - 7);
  BedingungSprung(bedingung);
  BefehlsBytes[BefehlsLaenge - 1] = 0x01;  // skips the RET that follows
  CodezeileSchreiben();
  Programmzaehler += BefehlsLaenge;
  folgeZeile();
  BefehlsLaenge = 1;
  BefehlsBytes[0] = 0x22;  // RET
}

}  // namespace tavrin::asm51
