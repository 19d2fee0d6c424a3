// Diagnostics: the numbered error table and its recorder.
#include <string>

#include "assembler/assembler.h"
#include "assembler/messages.h"

namespace tavrin::asm51 {

namespace {
// Texts of the numbered errors 1 to 40 (Windows-1252).
const char* const kFehlerTexte[41] = {
    "",
    "ung\374ltige Operandenkombination",
    "nur R0 bis R7 m\366glich",
    "#data-Angabe fehlt",
    "ung\374ltige Direct-Adresse",
    "Block\374berschreitung",
    "unbekannter Befehl bzw. Sprungziel nicht gefunden",
    "Variable nicht erkannt",
    "Bit nicht erkannt",
    "Org-Adresse nicht erkannt",
    "nicht bitadressierbar",
    "Adresse liegt in eventuell beschriebenem Bereich",
    "String zu lang",
    "#data zu gro\337",
    "IF-Struktur nicht erkannt",
    "Ung\374ltige Exit-Anweisung",
    "Ung\374ltige End-Anweisung",
    "Hochkommafehler",
    "Tabellenwert > FFh",
    "Formatfehler in Tabelle",
    "Syntaxfehler in Loop",
    "relativer Adressbereich \374berschritten",
    "Else/End IF ohne IF-Beginn",
    "Next ohne For-Beginn",
    "End Loop ohne Loop-Beginn",
    "Exit If nicht m\366glich",
    "Exit For au\337erhalb einer For-Schleife",
    "Exit Loop au\337erhalb einer Loop-Schleife",
    "Befehl nicht erkannt",
    "Entfernen Sie das Leerzeichen nach #",
    "#data16 nicht erkannt",
    "Wert zu gro\337",
    "Syntaxfehler",
    "nur bitadressierbare SFR",
    "Bitadresse zu gro\337",
    "Else mehrfach vorhanden",
    "ung\374ltige Bitnummer",
    "ElseIf nach Else",
    "Else ohne If",
    "ung\374ltiger Rechenausdruck",
    "Division mit null",
};
}  // namespace

// The CPU file error has its own text outside the table. Any other number outside 1 to 40 gives an
// empty string, so the table is never read past its ends.
const char* Assembler::fehlerText(int number) {
  if (number == kCpuFehler) return meldung::kCpuNichtGelesen;
  return number >= 1 && number <= 40 ? kFehlerTexte[number] : "";
}

// Structural errors are not tried again in pass 2: nothing a later definition
// brings can mend them.
bool Assembler::setztWiederholung(int number) {
  switch (number) {
    case 11: case 14: case 29: case 32:
      return false;
    default:
      // The other numbers are retried, such as 7 and 8, an unknown variable or bit that may be
      // defined further down.
      return !(number >= 20 && number <= 27) && !(number >= 35 && number <= 40);
  }
}

// Number 8 gives ";>err8: Bit nicht erkannt".
std::string Assembler::fehlerMeldung(int number) {
  return ";>err" + std::to_string(number) + ": " + fehlerText(number);
}

// 67 lies beyond the numbered table, where fehlerText would return an empty text, so its complete
// message is a constant.
std::string Assembler::aufrufMeldung(int16_t fehler) {
  return fehler == 67 ? std::string(meldung::kErr67) : fehlerMeldung(fehler);
}

// Moves the pending error into the current row. The message replaces one already there, unlike
// meldungAnfuegen, which adds to it. The row must exist before the reference is taken.
void Assembler::FehlerEintragen() {
  ensureRow(ZeilenIndex);
  Zeile& row = Zeilentabelle[static_cast<size_t>(ZeilenIndex)];
  // For errors that are not retried, column 0 keeps what it held.
  if (setztWiederholung(FehlerNr)) row[0] = "?";
  row[1] = fehlerMeldung(FehlerNr);
  // Cleared last, because both lines above read it; left set, it would be reported again for a
  // following statement, as callers take any nonzero value for a new error.
  FehlerNr = 0;
}

}  // namespace tavrin::asm51
