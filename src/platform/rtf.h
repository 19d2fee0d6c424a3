// RTF reading and writing for the rich-text control: text, colours, fonts,
// paragraph format and pictures (written as flat {\pict ...} groups).
#pragma once
#include <QColor>
#include <QTextFormat>
#include <cstdint>
#include <string>
#include <string_view>

class QTextCursor;
class QTextDocument;
class QImage;

namespace tavrin::platform::rtf {

// Twips per pixel: the one fixed geometry factor of the control layer.
inline constexpr double kTwipsPerPixel = 15.0;
// Tab stops one paragraph can hold.
inline constexpr size_t kMaxTabStops = 32;

// Properties a picture keeps in its QTextImageFormat so that it is written
// back exactly as it was read.
enum PictureProperty : int {
  PictKind = QTextFormat::UserProperty + 0x5100,  // QString: "pngblip", "wmetafile8", ...
  PictData,                                       // QByteArray: the raw picture bytes
  PictW, PictH, PictWGoal, PictHGoal, PictScaleX, PictScaleY,  // int
};

// Colour values as the program stores them: 0x00BBGGRR, or a system colour
// (high bit set, low byte the index of the system colour table).
QColor colorFromVb(uint32_t vb);
uint32_t colorToVb(const QColor& c);

// True when the bytes start an RTF document.
bool looksLikeRtf(std::string_view bytes);

// RTF text of the document positions [from, to). Formats of every paragraph
// touched are written; a paragraph ends with \par only when its break lies in
// the range. Pictures become flat groups: "{\pict" ... "}" with no braces inside.
std::string write(const QTextDocument& doc, int from, int to);

// Inserts RTF at the cursor, replacing its selection. With `whole` the caller
// has emptied the document, and the format of the last paragraph is applied
// to the final block too; otherwise an unterminated last paragraph keeps the
// format of the paragraph it lands in. Embedded objects are never run: only
// their stored result (text or picture) is read. Returns false when the text
// is not RTF (nothing is inserted then).
bool insert(QTextCursor& cursor, std::string_view rtf, bool whole);

// Inserts a picture at the cursor, kept as PNG data.
void insertPicture(QTextCursor& cursor, const QImage& image);

}  // namespace tavrin::platform::rtf
