// The search engine: the find state that outlives the find dialog, one search step
// (`SucheText`), find-next (`Weitersuchen`, F3) and the escapes "^t" and "^p".
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tavrin::shell {

struct Suchzustand {
  QString Suchbegriff;    // escapes converted: a real Tab, a real CR LF
  QString Ersetzbegriff;
  int16_t SuchOptionen = 0;  // 2 whole words, 4 match case
  int16_t OptGrossKlein = 0;
  int16_t OptWortweise = 0;
  int16_t OptBereich = 0;    // 0 whole document, else the remembered range
  int32_t BereichStart = 0;
  int32_t BereichLaenge = 0;
  int32_t BereichEnde = 0;
  int16_t SucheUmlauf = 0;       // 0 or -1
  int16_t SucheUmlaufStufe = 0;  // 0 or 1
  QStringList SuchVerlauf{QString()};
  QStringList ErsetzVerlauf{QString()};
  bool SuchDialogOffen = false;
};

// The find state of the program run.
Suchzustand& suchzustand();

// One search step from `start` (the caret) in the active text window.
void SucheText(int start);
// F3: the next match of the last term; without a term, the find dialog.
void Weitersuchen();
// "^t" -> Tab, "^p" -> CR LF, and the fixed list entries, in place.
void SteuerzeichenUmwandeln(QString& text);

// Texts of the engine's messages.
QString nichtGefundenText(const QString& begriff);
QString durchsuchtText();

}  // namespace tavrin::shell
