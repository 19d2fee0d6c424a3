// DB and DW tables.
#include <string>

#include "assembler/assembler.h"
#include "assembler/messages.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::HexPad;

void Assembler::TabelleAuswerten(std::string& text) {
  std::string liste = runtime::Mid(runtime::LTrim(text), 3);
  runtime::TabTrim(liste);
  if (liste.empty()) return;

  ensureRow(ZeilenIndex);
  std::string& code = Codezeile[ZeilenIndex];
  code = HexPad(Programmzaehler, 4) + "\t";
  int16_t quote = 0;
  int16_t stringFlag = 0;
  std::string item;
  for (char c : liste) {
    if (c == '\'') {
      quote = quote ? 0 : -1;
      stringFlag = -1;
    } else if (c == ',' && !quote) {
      TabellenWert(item, quote, stringFlag);
      item.clear();
    } else if (c == ' ') {
      if (quote) item += c;
    } else if (!quote && stringFlag) {
      // Text between a closing quote and the next comma: the statement ends here.
      FehlerNr = 19;
      return;
    } else {
      item += c;
    }
  }
  if (!item.empty()) TabellenWert(item, quote, stringFlag);
  if (quote) FehlerNr = 19;
  std::string& fertig = Codezeile[ZeilenIndex];
  while (!fertig.empty() && fertig.back() == ' ') fertig.pop_back();
  fertig += "\t";
}

void Assembler::TabellenWert(std::string& item, int16_t& quote, int16_t& stringFlag) {
  (void)quote;
  const bool dw = runtime::UCase(Befehlsteile[0]) == "DW";
  std::string& code = Codezeile[ZeilenIndex];
  auto byte = [&](int64_t b) {
    code += HexPad(b & 0xFF, 2) + " ";
    ++Programmzaehler;
  };

  if (stringFlag) {
    stringFlag = 0;
    for (unsigned char c : item) {
      byte(c);
      if (dw) byte(0);
    }
    return;
  }

  std::string ausdruck = runtime::UCase(item);
  int32_t wert = 0;
  int16_t erfolg = 0;
  AusdruckBerechnen(ausdruck, wert, erfolg);
  Zeile& zeile = Zeilentabelle[ZeilenIndex];
  if (erfolg == 0) {
    // Keep the full length so later addresses stay right; pass 2 tries again.
    zeile[1] += meldung::kItemNichtErkannt + item + meldung::kItemNichtErkanntEnde;
    zeile[0].assign(1, '?');
    wert = 0;
  }
  if (dw) {
    if (wert > 65535) zeile[1] += meldung::kDwZuGross + item + meldung::kDwZuGrossEnde;
    byte(wert);
    byte(int64_t(wert) >> 8);
  } else {
    if (wert > 255) zeile[1] += meldung::kDbZuGross + item + meldung::kDbZuGrossEnde;
    byte(wert);
  }
}

}  // namespace tavrin::asm51
