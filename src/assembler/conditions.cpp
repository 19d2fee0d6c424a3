// Conditions of structured statements: the conditional jump that tests them.
#include <string>

#include "assembler/assembler.h"
#include "runtime/checked.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::checkedCast;
using runtime::Left;
using runtime::Mid;

namespace {

// Leading hexadecimal digits of a text as an unsigned number; 0 when there are none.
int32_t hexWert(const std::string& text) {
  int32_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else break;
    v = v * 16 + d;
  }
  return v;
}

bool beginntMit(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

int32_t Assembler::CodeAdresse(int32_t zeile) const {
  if (zeile < 0 || static_cast<size_t>(zeile) >= Codezeile.size()) return 0;
  return hexWert(Left(Codezeile[zeile], 4));
}

uint8_t Assembler::GehaltenesByte(int32_t laenge) const {
  if (laenge < 2 || ZeilenIndex < 0 || static_cast<size_t>(ZeilenIndex) >= Codezeile.size())
    return 0;
  return static_cast<uint8_t>(hexWert(Mid(Codezeile[ZeilenIndex], 3 * laenge + 3, 2)));
}

// The conditions on A, C and a bit: one conditional jump, built here for either
// sense (the jump-if-true opcode is the jump-if-false one with bit 4 flipped:
// JZ/JNZ, JC/JNC, JB/JNB). False when the condition is a comparison.
bool Assembler::einfacheBedingung(const std::string& bedingung, bool sprungWennWahr) {
  uint8_t wennFalsch;
  if (bedingung == "A=#0") {
    wennFalsch = 0x70;  // JNZ
  } else if (bedingung == "A>#0") {
    wennFalsch = 0x60;  // JZ
  } else if (bedingung == "BITC") {
    wennFalsch = 0x50;  // JNC
  } else if (bedingung == "NOTBITC") {
    wennFalsch = 0x40;  // JC
  } else if (beginntMit(bedingung, "BIT") || beginntMit(bedingung, "NOTBIT")) {
    bool nicht = beginntMit(bedingung, "NOTBIT");
    wennFalsch = nicht ? 0x20 : 0x30;  // JB / JNB
    std::string bit = Mid(bedingung, nicht ? 7 : 4);
    int16_t art = 0;
    int32_t adresse = 0;
    BitAdresse(bit, art, adresse);
    BefehlsBytes[1] = checkedCast<uint8_t>(int64_t(adresse % 256));
    BefehlsLaenge = 3;
    if (art != 8) FehlerNr = 8;
  } else {
    return false;
  }
  BefehlsBytes[0] = sprungWennWahr ? wennFalsch ^ 0x10 : wennFalsch;
  return true;
}

// Builds the jump taken when the condition is false; its displacement is set later.
void Assembler::BedingungSprung(std::string& bedingung) {
  BefehlsLaenge = 2;
  if (!einfacheBedingung(bedingung, false)) {
    size_t p = runtime::InStr(bedingung, "=");
    if (p == 0) {
      FehlerNr = 32;
      return;
    }
    BefehlsLaenge = 3;
    Befehlsteile[2] = Mid(bedingung, p + 1);
    bedingung = Left(bedingung, p - 1);
    int16_t klasse1 = 0, klasse2 = 0;
    int32_t wert1 = 0, wert2 = 0;
    std::string rechts = Befehlsteile[2];
    OperandTyp(bedingung, klasse1, wert1);
    OperandTyp(rechts, klasse2, wert2);
    if (wert2 > 255) {
      wert2 %= 256;
      FehlerNr = klasse2 == 5 ? 13 : 4;
    }
    BefehlsBytes[1] = checkedCast<uint8_t>(int64_t(wert2));
    uint8_t opcode = 0;
    if (bedingung == "A" && klasse2 == 4) opcode = 0xB5;
    else if (bedingung == "A" && klasse2 == 5) opcode = 0xB4;
    else if (klasse1 == 1 && klasse2 == 5) opcode = static_cast<uint8_t>(0xB8 + wert1);
    else if (klasse1 == 3 && klasse2 == 5) opcode = static_cast<uint8_t>(0xB6 + wert1);
    else FehlerNr = 1;
    BefehlsBytes[0] = opcode;
  }
  // A retried row keeps the displacement that pass 1 patched into its code string.
  if (Pass2 != 0 && BefehlsLaenge == 3) BefehlsBytes[2] = GehaltenesByte(3);
}

// Builds the jump taken when the condition is true, for the one-line exits.
// Befehlsteile(3) becomes the exit mode: "3" the jump built is the exit jump,
// "1" a CJNE row was written and an SJMP must follow on the next row.
void Assembler::BedingungSprungWahr(std::string& bedingung, uint8_t position) {
  Befehlsteile[3] = "3";
  if (!einfacheBedingung(bedingung, true)) {
    if (position == 0) {
      FehlerNr = 32;
      return;
    }
    std::string links = Left(bedingung, position - 1);
    std::string rechts = Mid(bedingung, position + 1);
    // Classified on copies: the CJNE below gets the operands as written.
    std::string l = links, r = rechts;
    int16_t klasse1 = 0, klasse2 = 0;
    int32_t wert1 = 0, wert2 = 0;
    OperandTyp(l, klasse1, wert1);
    OperandTyp(r, klasse2, wert2);
    if (wert2 > 255) FehlerNr = klasse2 == 5 ? 13 : 4;
    bool linksGueltig = links == "A" || klasse1 == 1 || klasse1 == 3;
    bool paarGueltig = (links == "A" && (klasse2 == 4 || klasse2 == 5)) ||
                       ((klasse1 == 1 || klasse1 == 3) && klasse2 == 5);
    // A right operand not known yet (defined further down) still gets the CJNE
    // and SJMP rows, so pass 2 finds the room it needs.
    bool cjneZeile = paarGueltig || (linksGueltig && klasse2 == 0);
    if (Pass2 != 0) {
      // Pass 2 keeps the layout pass 1 chose: a CJNE row has a third byte.
      std::string drittes = static_cast<size_t>(ZeilenIndex) < Codezeile.size()
                                ? Mid(Codezeile[ZeilenIndex], 12, 1)
                                : std::string();
      cjneZeile = !drittes.empty() && drittes != "\t";
    }
    if (!cjneZeile) {
      FehlerNr = 1;
      return;
    }
    Befehlsteile[0] = "CJNE";
    Befehlsteile[1] = links;
    Befehlsteile[2] = rechts;
    Befehlsteile[3] = "HIER+5";
    BefehlUebersetzen();
    if (Pass2 != 0) {
      // Only the CJNE row is encoded again: let the end step write it once more.
      Programmzaehler -= 3;
      BefehlsLaenge = 3;
      Befehlsteile[3] = "3";
      return;
    }
    folgeZeile();
    Befehlsteile[3] = "1";
    BefehlsLaenge = 2;
  }
}

}  // namespace tavrin::asm51
