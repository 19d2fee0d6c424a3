// The search engine: the find state that outlives the find dialog, one search step
// (`SucheText`), find-next (`Weitersuchen`, F3) and the escapes "^t" and "^p".
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tavrin::platform {
class RichTextBox;
}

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

// The rich-text control's find (term in [start, end), end -1: to the end of the text),
// asked over growing spans from the start, so that a match near the start is cheap
// however long the text is. Selects the match; -1 when there is none.
int finde(platform::RichTextBox& box, const QString& term, int start, int end, int optionen);

// The places replace-all replaces at, in order, each a position in the text as it is
// at that moment (the earlier replacements made). The search goes on one character
// behind the last place where the term could still lie wholly inside the inserted
// text, never before the text's start. Whole text: s0 and e (the former selection)
// move and grow with the replacements before and inside them. Range (nurBereich):
// from s0 up to e, which moves with each replacement.
std::vector<int> ersetzungsstellen(const QString& text, const QString& begriff, const QString& ersatz,
                                   int optionen, bool nurBereich, int& s0, int& e);

// Texts of the engine's messages.
QString nichtGefundenText(const QString& begriff);
QString durchsuchtText();

}  // namespace tavrin::shell
