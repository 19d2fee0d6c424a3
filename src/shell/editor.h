// Text functions of the editor: the word and the line around a position, the lines
// of a rich-text control found without copying its text, and the bookmark pictures.
#pragma once
#include <QString>
#include <string>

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
};
Zeile ZeileUm(platform::RichTextBox& box, int position);

// Builds the bookmark picture LesezeichenRtf (the same text every time).
void LesezeichenRtfErstellen();
std::string LesezeichenRtfText();
// Removes every picture group from the control's rich text.
void LesezeichenEntfernen(platform::RichTextBox& box);
// Whether the control's text holds a picture.
bool HatLesezeichen(platform::RichTextBox& box);

}  // namespace tavrin::shell
