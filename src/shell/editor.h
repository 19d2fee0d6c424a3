// Text functions of the editor: the word and the line around a position, the lines
// of a rich-text control found without copying its text, and the bookmark pictures.
#pragma once
#include <QObject>
#include <QString>
#include <string>
#include <vector>

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::shell {

// The word around a 0-based position (delimiters: blank . , ; ? ! : = ( ) and tab,
// LF on the left and CR on the right). An empty text stays empty.
void WortAnPosition(QString& text, int& position);
// The line around a 0-based position: start and end (0-based, end just after its last
// character) and the line itself in text. An empty text leaves all three unchanged.
void ZeileAnPosition(QString& text, int& start, int& ende);

// A line of a rich-text control, found through its paragraphs.
struct Zeile {
  int start = 0;       // position of its first character
  int ende = 0;        // position just after its last character
  QString text;
  int semikolon = -1;  // position of its first ";", -1 when it has none
  int absatz = 0;      // its paragraph's number
};
Zeile ZeileUm(platform::RichTextBox& box, int position);

// Display line numbers of a rich-text control's positions (wrapped lines counted, as
// the control's line-from-position gives them), kept up to date edit by edit so that
// the caret's line costs no pass over the whole text.
class Zeilenzaehler : public QObject {
 public:
  explicit Zeilenzaehler(platform::RichTextBox& box);
  // 0-based display line of a position. genau is cleared while the count rests on
  // paragraphs above that the layout has not reached yet.
  int zeile(int position, bool* genau = nullptr);
  // Forgets every count (the wrap width or the font changed).
  void zuruecksetzen() { alles_ = true; }

 private:
  void geaendert(int von, int entfernt, int eingefuegt);
  int anzahl(int absatz);

  platform::RichTextBox& box_;
  std::vector<int> anzahl_;  // display lines per paragraph, -1 while unknown
  std::vector<int> anfang_;  // first display line per paragraph, valid up to gueltigBis_
  int gueltigBis_ = 0;
  bool alles_ = true;
};

// Builds the bookmark picture LesezeichenRtf (the same text every time).
void LesezeichenRtfErstellen();
std::string LesezeichenRtfText();
// Removes every picture group from the control's rich text.
void LesezeichenEntfernen(platform::RichTextBox& box);
// Whether the control's text holds a picture.
bool HatLesezeichen(platform::RichTextBox& box);

}  // namespace tavrin::shell
