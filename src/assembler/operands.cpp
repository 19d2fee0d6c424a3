// Operand classes, bit addresses and relative offsets.
#include <string>

#include "assembler/assembler.h"
#include "assembler/zahlen.h"

namespace tavrin::asm51 {

void Assembler::OperandTyp(std::string& operand, int16_t& klasse, int32_t& wert) {
  if (operand.empty()) return;
  int16_t ok = 0;
  if (operand[0] == '#') {
    std::string rest = operand.substr(1);
    AusdruckBerechnen(rest, wert, ok);
    if (ok) klasse = 5;
    return;
  }
  if (operand.size() == 2 && operand[0] == 'R' && operand[1] >= '0' && operand[1] <= '7') {
    klasse = 1;
    wert = operand[1] - '0';
    return;
  }
  if (operand == "@R0" || operand == "@R1") {
    klasse = 3;
    wert = operand[2] - '0';
    return;
  }
  if (operand == "A") {
    klasse = 2;
    return;
  }
  if (operand == "DPTR") {
    klasse = 9;
    return;
  }
  AusdruckBerechnen(operand, wert, ok);
  if (ok) klasse = 4;
}

void Assembler::BitAdresse(std::string& operand, int16_t& klasse, int32_t& wert) {
  int16_t ok = 0;
  size_t punkt = operand.find('.');
  if (punkt == std::string::npos) {
    if (!operand.empty()) {
      if (int r = BitTabelle.find(operand); r >= 0) {
        if (BitTabelle[static_cast<size_t>(r)][2] != "1") BitTabelle.set(static_cast<size_t>(r), 2, "1");
        klasse = 8;
        wert = hexWert(BitTabelle[static_cast<size_t>(r)][1]);
        return;
      }
    }
    wert = 8;
    AusdruckBerechnen(operand, wert, ok);
    if (ok) klasse = 8;
    return;
  }

  std::string bytes = operand.substr(0, punkt);
  std::string nummer = operand.substr(punkt + 1);
  if (nummer.size() != 1 || nummer[0] < '0' || nummer[0] > '7') return;
  int bit = nummer[0] - '0';
  if (!bytes.empty()) {
    if (int r = SfrTabelle.find(bytes); r >= 0) {
      int32_t adresse = hexWert(SfrTabelle[static_cast<size_t>(r)][1]);
      if (adresse % 8 == 0) {
        klasse = 8;
        wert = adresse + bit;
        return;
      }
    }
  }
  AusdruckBerechnen(bytes, wert, ok);
  if (!ok) return;
  if (wert >= 0x20 && wert <= 0x2F) {
    klasse = 8;
    wert = (wert - 0x20) * 8 + bit;
  } else if (wert >= 0x80 && wert % 8 == 0 && wert <= INT32_MAX - 7) {
    klasse = 8;
    wert = wert + bit;
  }
}

int32_t Assembler::RelativeAdresse(int32_t ziel, int32_t laenge) {
  int64_t abstand = int64_t(ziel) - (int64_t(Programmzaehler) + laenge);
  if (abstand >= -128 && abstand <= 127) return static_cast<int32_t>((abstand + 256) % 256);
  FehlerNr = 21;
  return 0;
}

}  // namespace tavrin::asm51
