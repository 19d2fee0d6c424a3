// Statements beyond the instruction set: tables, ORG, END, CPU, the structured
// statements, assignments and subroutine calls written as a bare name.
#include <string>

#include "assembler/assembler.h"
#include "assembler/isa51.h"

namespace tavrin::asm51 {

namespace {
const char* const kOhneAdresse = "\t\t\t\t";
}

void Assembler::anweisung() {
  const std::string m = Befehlsteile[0];
  std::string& o1 = Befehlsteile[1];
  std::string& o2 = Befehlsteile[2];

  if (m == "DB" || m == "DW") {
    TabelleAuswerten(Anweisungstext);
    if (FehlerNr != 0) FehlerEintragen();
    return;
  }
  if (m == "ORG") {
    int32_t adresse = 0;
    int16_t ok = 0;
    AusdruckBerechnen(o1, adresse, ok);
    if (!ok) {
      fehler(9);
      BefehlsLaenge = 0;
      endSchritt();
      return;
    }
    if (Programmzaehler > adresse) FehlerNr = 11;
    // Past the code space: the counter goes there all the same, so that the code
    // after it gets error 74 and nothing wraps round onto the low addresses.
    if (adresse < 0 || adresse > 0xFFFF) FehlerNr = 31;
    // Also a division by zero that the address left pending.
    if (FehlerNr != 0) FehlerEintragen();
    Programmzaehler = adresse;
    zaehlerGesetzt_.emplace_back(static_cast<size_t>(ZeilenIndex), adresse);
    ensureRow(ZeilenIndex);
    Codezeile[static_cast<size_t>(ZeilenIndex)] = kOhneAdresse;
    return;
  }
  if (m == "IF") {
    IfBeginn();
    endSchritt();
    return;
  }
  if (m == "ELSE") {
    if (!o1.empty()) fehler(1);
    else ElseZweig();
    endSchritt();
    return;
  }
  if (m == "ELSEIF") {
    ElseIfZweig();
    endSchritt();
    return;
  }
  if (m == "END" || m == "UNTIL") {
    if (o1 == "IF") {
      EndIf();
      ensureRow(ZeilenIndex);
      Codezeile[static_cast<size_t>(ZeilenIndex)] = kOhneAdresse;
      if (FehlerNr != 0) FehlerEintragen();
      return;
    }
    if (m == "UNTIL" || o1 == "LOOP") {
      LoopEnde();
    } else if (!o1.empty() || !o2.empty()) {
      fehler(32);
    } else if (Programmzaehler < 0 || Programmzaehler > 0xFFFF) {
      // Past the code space no program runs into the jump: END writes nothing there,
      // and the code before it has had its errors already.
      ensureRow(ZeilenIndex);
      Codezeile[static_cast<size_t>(ZeilenIndex)] = kOhneAdresse;
      return;
    } else {
      // END is a jump to itself; the source goes on after it.
      BefehlsLaenge = 2;
      setByte(0, isa51::findOpcode("SJMP", isa51::Operand::Rel));
      setByte(1, 0xFE);
    }
    endSchritt();
    return;
  }
  if (m == "LOOP") {
    LoopBeginn();
    if (BefehlsLaenge != 0) endSchritt();
    return;
  }
  if (m == "EXIT") {
    if (Befehlsteile[3].empty()) Befehlsteile[3] = "2";
    int16_t laenge = 2;
    if (o1 == "FOR") ExitFor(laenge);
    else if (o1 == "LOOP") ExitLoop(laenge);
    else if (o1 == "IF") ExitIf(laenge);
    else fehler(15);
    endSchritt();
    return;
  }
  if (m == "FOR") {
    if (Anweisungstext.find(',') != std::string::npos) {
      fehler(32);
      endSchritt();
    } else {
      ForBeginn();
    }
    return;
  }
  if (m == "NEXT") {
    NextSchritt();
    if (FehlerNr != 0) endSchritt();
    return;
  }
  if (m == "CPU" || m.compare(0, 4, "CPU=") == 0) {
    CpuDateiLesen(Befehlsteile[0], Befehlsteile[1]);
    ensureRow(ZeilenIndex);
    Codezeile[static_cast<size_t>(ZeilenIndex)] = kOhneAdresse;
    return;
  }
  if (m == "#") {
    fehler(29);
    endSchritt();
    return;
  }
  int16_t erledigt = 0;
  Zuweisung(erledigt);
  if (erledigt == 1) return;
  nameAlsAufruf();
}

// A statement that is nothing else calls the subroutine of that name.
void Assembler::nameAlsAufruf() {
  std::string name = Befehlsteile[0] + Befehlsteile[1] + Befehlsteile[2];
  int32_t ziel = 0;
  bool gefunden = sprungZiel(name, ziel);
  BefehlsLaenge = AufrufModus != 0 ? 3 : 2;
  if (!gefunden) {
    ensureRow(ZeilenIndex);
    Zeile& row = Zeilentabelle[static_cast<size_t>(ZeilenIndex)];
    row[0] = "?";
    fehler(28);
    // Pass 2 encodes the row again as an ordinary call.
    if (Pass2 == 0) row[3] = (AufrufModus != 0 ? "LCALL " : "ACALL ") + row[3];
  } else if (AufrufModus != 0) {
    setByte(0, isa51::findOpcode("LCALL", isa51::Operand::Addr16));
    setByte(1, ziel / 256);
    setByte(2, ziel % 256);
  } else if ((int64_t(Programmzaehler) + 2) / 2048 != ziel / 2048) {
    ensureRow(ZeilenIndex);
    Zeilentabelle[static_cast<size_t>(ZeilenIndex)][0] = "?";
    fehler(5);
  } else {
    int32_t a = ziel % 2048;
    setByte(0, (a / 256) * 32 + isa51::findOpcode("ACALL", isa51::Operand::Addr11));
    setByte(1, a % 256);
  }
  endSchritt();
}

}  // namespace tavrin::asm51
