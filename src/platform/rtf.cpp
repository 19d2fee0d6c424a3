// RTF reading and writing for the rich-text control.
#include "platform/rtf.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "runtime/codec.h"

namespace tavrin::platform::rtf {

// ---------------------------------------------------------------- colours

QColor colorFromVb(uint32_t vb) {
  // A set top bit marks a system colour whose index is the low byte, so 0x8000000F gives the
  // palette's Button colour. Indexes without a case of their own fall back to Window.
  if (vb & 0x80000000u) {
    const QPalette pal = QApplication::palette();
    switch (vb & 0xFFu) {
      case 0x01: return pal.color(QPalette::Dark);             // desktop
      case 0x04: return pal.color(QPalette::Window);           // menu
      case 0x05: return pal.color(QPalette::Base);             // window
      case 0x06: return pal.color(QPalette::Shadow);           // window frame
      case 0x07: return pal.color(QPalette::WindowText);       // menu text
      case 0x08: return pal.color(QPalette::Text);             // window text
      case 0x0C: return pal.color(QPalette::Mid);              // application workspace
      case 0x0D: return pal.color(QPalette::Highlight);
      case 0x0E: return pal.color(QPalette::HighlightedText);
      case 0x0F: return pal.color(QPalette::Button);           // button face
      case 0x10: return pal.color(QPalette::Dark);             // button shadow
      case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
      case 0x12: return pal.color(QPalette::ButtonText);
      case 0x14: return pal.color(QPalette::Light);            // 3D highlight
      case 0x15: return pal.color(QPalette::Shadow);           // 3D dark shadow
      case 0x16: return pal.color(QPalette::Midlight);         // 3D light
      case 0x17: return pal.color(QPalette::ToolTipText);      // info text
      case 0x18: return pal.color(QPalette::ToolTipBase);      // info background
      default: return pal.color(QPalette::Window);
    }
  }
  // Plain colours hold red in the lowest byte, then green, then blue: 0x0000FF is pure red and
  // 0xFF0000 is pure blue.
  return QColor(int(vb & 0xFF), int((vb >> 8) & 0xFF), int((vb >> 16) & 0xFF));
}

// The result is always a plain colour with the top byte zero. A system colour passed through
// colorFromVb and back therefore becomes the fixed RGB value it had under the current palette.
// Alpha is dropped.
uint32_t colorToVb(const QColor& c) {
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// Leading blanks and line ends are tolerated before the signature. The scan stops at the end of
// the input at the latest, so substr cannot throw, and input that is too short simply compares
// unequal.
bool looksLikeRtf(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t')) ++i;
  return bytes.substr(i, 5) == "{\\rtf";
}

// ---------------------------------------------------------------- pictures

namespace {

// Reads a little-endian value byte by byte, so neither host byte order nor alignment matters.
// Reading past the end gives 0, which the callers' minimum-size checks then reject: a header size
// of 0 is below 12, and a record size of 0 is below 3.
uint32_t le32(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 4 > b.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  return uint16_t(p[0] | (p[1] << 8));
}

// A device-independent bitmap (BITMAPINFO + bits) as an image.
QImage imageFromDib(const QByteArray& dib) {
  // A DIB lacks the 14-byte file header that the BMP loader needs, so one is built here. Its last
  // field must point at the pixel bits, which means the size of the colour table has to be worked
  // out first.
  const uint32_t headerSize = le32(dib, 0);
  if (headerSize < 12 || qsizetype(headerSize) > dib.size()) return {};
  uint32_t palette = 0;
  if (headerSize >= 40) {
    const uint16_t bits = le16(dib, 14);
    const uint32_t compression = le32(dib, 16);
    uint32_t used = le32(dib, 32);
    // Zero colours used means a full table for indexed images: 8 bits per pixel gives 256 entries
    // of 4 bytes, 1024 in all. With a 40-byte header the pixel offset is then 14 + 40 + 1024 =
    // 1078.
    if (used == 0 && bits <= 8) used = 1u << bits;
    palette = used * 4;
    // Only the 40-byte header is followed by three separate 4-byte masks; longer headers hold the
    // masks within their own size.
    if (headerSize == 40 && compression == 3) palette += 12;  // BI_BITFIELDS masks
  } else {
    // The old 12-byte core header keeps its bit count at offset 10 and uses 3-byte table entries,
    // so an 8-bit image has a 768-byte table and its pixels start at 14 + 12 + 768 = 794.
    const uint16_t bits = le16(dib, 10);
    if (bits <= 8) palette = (1u << bits) * 3;
  }
  QByteArray bmp("BM");
  const uint32_t fileSize = uint32_t(14 + dib.size());
  const uint32_t offset = 14 + headerSize + palette;
  // The BMP header is little-endian, so the low byte goes first whatever the host order.
  auto put32 = [&bmp](uint32_t v) {
    for (int k = 0; k < 4; ++k) bmp.append(char((v >> (8 * k)) & 0xFF));
  };
  put32(fileSize);
  put32(0);
  put32(offset);
  bmp.append(dib);
  QImage img;
  img.loadFromData(bmp, "BMP");
  return img;
}

// The first bitmap drawn by a Windows metafile.
QImage imageFromWmf(const QByteArray& wmf) {
  qsizetype at = 0;
  if (le32(wmf, 0) == 0x9AC6CDD7u) at = 22;  // placeable header
  // Metafile sizes count 16-bit words, so they are doubled wherever a byte offset is needed. The
  // standard header is 9 words long; a smaller value means this is not a metafile or the data is
  // cut short.
  const qsizetype headerWords = le16(wmf, at + 2);
  if (headerWords < 9) return {};
  at += headerWords * 2;
  while (at + 6 <= wmf.size()) {
    const qsizetype words = le32(wmf, at);
    const uint16_t function = le16(wmf, at + 4);
    // A record needs at least 3 words, 4 bytes of size and 2 of function number. Rejecting smaller
    // sizes also guarantees that the loop moves forward, and the second test keeps the record
    // inside the data.
    if (words < 3 || at + words * 2 > wmf.size()) break;
    // Each offset skips the 6-byte record head, the 4-byte raster operation and the coordinates
    // that the function takes. DIBBitBlt has six 2-byte values, so its bitmap starts at 6 + 4 + 12
    // = 22.
    qsizetype dibAt = -1;
    if (function == 0x0F43) dibAt = at + 28;       // StretchDIBits
    else if (function == 0x0B41) dibAt = at + 26;  // DIBStretchBlt
    else if (function == 0x0940) dibAt = at + 22;  // DIBBitBlt
    if (dibAt > 0 && dibAt < at + words * 2) {
      QImage img = imageFromDib(wmf.mid(dibAt, at + words * 2 - dibAt));
      // A bitmap that fails to decode does not end the search; a later record may hold a usable
      // one.
      if (!img.isNull()) return img;
    }
    // Function 0 is the end-of-file record.
    if (function == 0) break;
    at += words * 2;
  }
  return {};
}

QImage decodePicture(const QString& kind, const QByteArray& data) {
  QImage img;
  if (kind == QLatin1String("pngblip")) img.loadFromData(data, "PNG");
  else if (kind == QLatin1String("jpegblip")) img.loadFromData(data, "JPEG");
  else if (kind.startsWith(QLatin1String("dibitmap"))) img = imageFromDib(data);
  else if (kind.startsWith(QLatin1String("wmetafile"))) img = imageFromWmf(data);
  // When the named format fails, or the kind has no decoder above (such as emfblip), Qt is left to
  // detect the format from the data itself.
  if (img.isNull()) img.loadFromData(data);
  return img;
}

// One picture as the RTF describes it: the undecoded bytes with their format word, the source
// size, the goal size in twips and the scale in percent. The original bytes are kept so that
// appendPicture can write them out again unchanged.
struct Picture {
  QString kind;
  QByteArray data;
  int w = 0, h = 0, wgoal = 0, hgoal = 0, scalex = 100, scaley = 100;
};

// Adds the picture to the document's resources and gives its image format.
QTextImageFormat pictureFormat(QTextDocument* doc, const Picture& p) {
  QImage img = decodePicture(p.kind, p.data);
  // Display size: the goal size in twips, scaled; else the picture's own size.
  double wpx = 0, hpx = 0;
  // In double: sizes and scales from the file may be near the int range.
  if (p.wgoal > 0 && p.hgoal > 0) {
    // A goal of 3000 twips at 50 percent counts as 1500 twips before the conversion to pixels.
    wpx = double(p.wgoal) * p.scalex / 100.0 / kTwipsPerPixel;
    hpx = double(p.hgoal) * p.scaley / 100.0 / kTwipsPerPixel;
  } else if (!img.isNull()) {
    wpx = double(img.width()) * p.scalex / 100.0;
    hpx = double(img.height()) * p.scaley / 100.0;
  } else if (p.w > 0 && p.h > 0) {
    wpx = p.w;
    hpx = p.h;
  }
  // Sizes come from the file: keep them within reason.
  wpx = std::clamp(std::round(wpx), 1.0, 4000.0);
  // The lower bound matters too: with no goal, no decoded image and no source size, both values
  // are still 0 here and become 1.
  hpx = std::clamp(std::round(hpx), 1.0, 4000.0);
  if (img.isNull()) {
    // An undecodable picture is shown as a grey box of its display size. Its raw data still goes
    // into the format below, so saving the document does not lose it.
    img = QImage(int(wpx), int(hpx), QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
  }
  // The resource name is a hash of kind and data, so identical pictures share one resource, while
  // the same bytes under another kind get their own entry.
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(p.kind.toUtf8());
  hash.addData(p.data);
  const QString name = QStringLiteral("tavrin-pict:") + QString::fromLatin1(hash.result().toHex());
  doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
  QTextImageFormat f;
  f.setName(name);
  f.setWidth(wpx);
  f.setHeight(hpx);
  // These custom properties carry the whole picture description with the text format;
  // appendPicture reads them back when the document is written.
  f.setProperty(PictKind, p.kind);
  f.setProperty(PictData, p.data);
  f.setProperty(PictW, p.w);
  f.setProperty(PictH, p.h);
  f.setProperty(PictWGoal, p.wgoal);
  f.setProperty(PictHGoal, p.hgoal);
  f.setProperty(PictScaleX, p.scalex);
  f.setProperty(PictScaleY, p.scaley);
  return f;
}

}  // namespace

void insertPicture(QTextCursor& cursor, const QImage& image) {
  Picture p;
  p.kind = QStringLiteral("pngblip");
  QBuffer buf(&p.data);
  buf.open(QIODevice::WriteOnly);
  image.save(&buf, "PNG");
  p.w = image.width();
  p.h = image.height();
  // The goal size is the pixel size in twips, which pictureFormat divides back, so the picture
  // appears at its own pixel size up to the clamp there.
  p.wgoal = int(std::lround(image.width() * kTwipsPerPixel));
  p.hgoal = int(std::lround(image.height() * kTwipsPerPixel));
  cursor.insertImage(pictureFormat(cursor.document(), p));
}

// ---------------------------------------------------------------- reading

namespace {

// Character state set by control words. The defaults are what \plain restores; 24 half-points is
// 12 pt. The equality operator decides in unicodeChar whether a character can join the current
// run.
struct CharProps {
  int font = -1;  // -1: the default font
  int halfPoints = 24;
  bool bold = false, italic = false;
  int color = 0;
  bool operator==(const CharProps&) const = default;
};

// Paragraph state with all distances in twips. \pard replaces it with these defaults, which also
// clears the tab stops.
struct ParaProps {
  int li = 0, fi = 0, ri = 0, align = 0;  // align: 0 left, 1 centre, 2 right, 3 justify
  std::vector<int> tabs;
};

struct Run {
  QString text;
  CharProps cp;
  bool isPicture = false;
  Picture pict;
};

// A paragraph is terminated once paragraph() has closed it and opened the next. After parsing,
// only the last entry is therefore unterminated, and it may be empty.
struct Para {
  ParaProps pp;
  std::vector<Run> runs;
  bool terminated = false;
};

// Where incoming characters go. The value is part of Group, so the closing brace of a destination
// returns to the one outside it.
enum class Dest { Text, Skip, FontTable, ColorTable, Pict };

// Everything that an opening brace saves and the matching closing brace restores. A new group
// starts as a copy of its parent, so formatting and destination are inherited inwards.
struct Group {
  CharProps cp;
  ParaProps pp;
  Dest dest = Dest::Text;
  int uc = 1;
};

// Destinations whose content must not reach the text. The match is exact and case-sensitive. Both
// nonshppict and listtext duplicate content: the first a picture also given in shppict, the second
// the bullet or number of a list item.
bool isSkippedDestination(std::string_view w) {
  static const char* const kSkip[] = {
      "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
      "footerr", "footerf", "footnote", "annotation", "fldinst", "objdata", "objclass",
      "objname", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
      "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "pntext", "pntxta",
      "pntxtb", "pn", "nonshppict", "bkmkstart", "bkmkend", "comment", "docvar", "private",
      "userprops", "template", "filetbl", "mmathPr", "pgdsctbl", "wgrffmtfilter", "listtext",
      "atnid", "atnauthor", "atrfstart", "atrfend", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
      "aftnsepc", "aftncn", "shpinst", "sp", "picprop", "blipuid", "panose", "falt", "fname",
      "passwordhash", "protusertbl", "xe", "tc", "txe"};
  for (const char* s : kSkip)
    if (w == s) return true;
  return false;
}

// A single forward pass over the input. parse() is meant to run once and fills the public members,
// which insert() then reads. The reader keeps only a view, so the text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool parse() {
    if (!looksLikeRtf(s_)) return false;
    // The helpers use paras_.back() without checking, so one paragraph has to exist before
    // anything is read.
    paras_.emplace_back();
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '{') {
        // Only the saved copy is pushed; cur_ stays as it is, which is how the new group inherits
        // its parent's state.
        stack_.push_back(cur_);
        groupStart_ = true;
        ++i_;
        continue;
      }
      if (c == '}') {
        closeGroup();
        ++i_;
        // Whatever follows the brace that closes the outermost group is ignored. Input that ends
        // before that brace is still accepted with what has been read so far.
        if (stack_.empty()) break;  // end of the document group
        continue;
      }
      if (c == '\\') {
        control();
        continue;
      }
      groupStart_ = false;
      ++i_;
      // Raw line ends are only layout in RTF; paragraphs come from control words.
      if (c == '\r' || c == '\n') continue;
      byteChar(static_cast<unsigned char>(c));
    }
    return true;
  }

  std::vector<Para> paras_;
  std::map<int, QString> fonts_;
  // Indexed by the number in \cf. An entry without components, normally the first, is empty and
  // stands for the automatic colour.
  std::vector<std::optional<QColor>> colors_;
  int deff_ = 0;

 private:
  void closeGroup() {
    // The picture ends only at the depth where \pict was read. Groups nested inside inherit the
    // Pict destination, and closing one of them must not finish the picture early. This has to run
    // before cur_ is restored, because the destination is lost then.
    if (cur_.dest == Dest::Pict && int(stack_.size()) == pictDepth_) finishPicture();
    // Stores a font name that was not ended by a semicolon.
    if (cur_.dest == Dest::FontTable && !fontName_.isEmpty()) storeFont();
    if (!stack_.empty()) {
      cur_ = stack_.back();
      stack_.pop_back();
    }
    groupStart_ = false;
  }

  void control() {
    // The flag is taken before it is cleared, so it describes only the first control after an
    // opening brace.
    const bool atGroupStart = groupStart_;
    groupStart_ = false;
    if (i_ + 1 >= s_.size()) {
      ++i_;
      return;
    }
    const char d = s_[i_ + 1];
    if (std::isalpha(static_cast<unsigned char>(d))) {
      size_t j = i_ + 1;
      while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
      std::string_view word = s_.substr(i_ + 1, j - i_ - 1);
      bool hasParam = false;
      long param = 0;
      bool neg = false;
      if (j < s_.size() && s_[j] == '-' && j + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j + 1]))) {
        neg = true;
        ++j;
      }
      while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
        hasParam = true;
        // The limit stops growth before overflow: 99999999 may still take one digit and become
        // 999999999, and further digits are read but ignored. The result fits both a 32-bit long
        // and an int.
        if (param < 100000000) param = param * 10 + (s_[j] - '0');
        ++j;
      }
      if (neg) param = -param;
      // One space after a control word is its delimiter and not text; a second space would be
      // text.
      if (j < s_.size() && s_[j] == ' ') ++j;
      // The position must be moved before the word is handled, because \bin skips or copies bytes
      // starting from i_.
      i_ = j;
      const bool star = starPending_;
      starPending_ = false;
      word_(word, hasParam, param, star, atGroupStart || star);
      return;
    }
    i_ += 2;
    switch (d) {
      case '\'': {
        if (i_ + 2 <= s_.size()) {
          const int hi = hexValue(s_[i_]), lo = hexValue(s_[i_ + 1]);
          i_ += 2;
          // Invalid hex digits are consumed without producing a character.
          if (hi >= 0 && lo >= 0) byteChar(static_cast<unsigned char>(hi * 16 + lo));
        }
        break;
      }
      // The star only marks the word that follows, so the group-start state is put back for that
      // word.
      case '*': starPending_ = true; groupStart_ = atGroupStart; break;
      case '\\': case '{': case '}': byteChar(static_cast<unsigned char>(d)); break;
      case '~': unicodeChar(0x00A0); break;
      case '_': unicodeChar('-'); break;
      // A backslash before a line end means the same as \par.
      case '\r': case '\n': paragraph(); break;
      default: break;  // "\-" optional hyphen, "\:" index entries and the like
    }
  }

  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void word_(std::string_view w, bool hasParam, long param, bool star, bool destinationPosition) {
    if (cur_.dest == Dest::Skip) {
      // Even in skipped content the binary bytes must be jumped over as a block, since they may
      // contain braces that would upset the group depth.
      if (w == "bin" && hasParam && param > 0) i_ = std::min(s_.size(), i_ + size_t(param));
      return;
    }
    // Destinations.
    if (w == "fonttbl") { cur_.dest = Dest::FontTable; return; }
    if (w == "colortbl") { cur_.dest = Dest::ColorTable; return; }
    if (w == "pict") {
      cur_.dest = Dest::Pict;
      pict_ = Picture();
      pictCp_ = cur_.cp;
      pictHex_.clear();
      // Remembers the depth for closeGroup. For {\rtf1{\pict ...}} the stack holds 2 entries here.
      pictDepth_ = int(stack_.size());
      return;
    }
    // This test comes before the switch on the destination, so that groups such as falt in the
    // font table or blipuid in a picture are skipped there as well.
    if (destinationPosition && isSkippedDestination(w)) {
      cur_.dest = Dest::Skip;
      return;
    }
    // A starred destination may be ignored by readers that do not know it. The three words
    // excepted here wrap content that is wanted, so their groups are read on as usual.
    if (star && destinationPosition && w != "shppict" && w != "fldrslt" && w != "result") {
      cur_.dest = Dest::Skip;
      return;
    }
    switch (cur_.dest) {
      case Dest::FontTable:
        if (w == "f" && hasParam) {
          // Several fonts may share one group, so a pending name is stored under the old number
          // before the number changes.
          if (!fontName_.isEmpty()) storeFont();
          fontNum_ = int(param);
        }
        return;
      case Dest::ColorTable:
        if (w == "red") red_ = int(param), anyComponent_ = true;
        else if (w == "green") green_ = int(param), anyComponent_ = true;
        else if (w == "blue") blue_ = int(param), anyComponent_ = true;
        return;
      case Dest::Pict: pictureWord(w, hasParam, param); return;
      case Dest::Skip: return;
      case Dest::Text: break;
    }
    if (w == "bin" && hasParam && param > 0) {
      // Steps over the raw bytes, stopping at the end of the input if the stated length is too
      // large.
      i_ = std::min(s_.size(), i_ + size_t(param));
      return;
    }
    if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") { paragraph(); return; }
    if (w == "tab" || w == "cell") { unicodeChar('\t'); return; }
    if (w == "u" && hasParam) {
      unicodeChar(char16_t(param < 0 ? param + 65536 : param));
      // Set after the character is added; set earlier, it would make unicodeChar swallow the
      // character itself instead of the fallback that follows.
      skip_ = cur_.uc;
      return;
    }
    // The count is kept in the group, so a change ends at the closing brace. Negative values count
    // as 0, meaning no fallback.
    if (w == "uc") { cur_.uc = int(std::max(0L, param)); return; }
    if (w == "deff") { deff_ = int(param); return; }
    if (w == "emdash") { unicodeChar(0x2014); return; }
    if (w == "endash") { unicodeChar(0x2013); return; }
    if (w == "bullet") { unicodeChar(0x2022); return; }
    if (w == "lquote") { unicodeChar(0x2018); return; }
    if (w == "rquote") { unicodeChar(0x2019); return; }
    if (w == "ldblquote") { unicodeChar(0x201C); return; }
    if (w == "rdblquote") { unicodeChar(0x201D); return; }
    // Character format.
    if (w == "plain") { cur_.cp = CharProps(); return; }
    if (w == "f" && hasParam) { cur_.cp.font = int(param); return; }
    if (w == "fs" && hasParam) { cur_.cp.halfPoints = int(param); return; }
    // The bare word switches the style on and a parameter of 0 switches it off, so \b is bold and
    // \b0 is not.
    if (w == "b") { cur_.cp.bold = !hasParam || param != 0; return; }
    if (w == "i") { cur_.cp.italic = !hasParam || param != 0; return; }
    if (w == "cf") { cur_.cp.color = int(param); return; }
    // Paragraph format.
    bool para = true;
    if (w == "pard") cur_.pp = ParaProps();
    else if (w == "li") cur_.pp.li = int(param);
    else if (w == "fi") cur_.pp.fi = int(param);
    else if (w == "ri") cur_.pp.ri = int(param);
    else if (w == "tx" || w == "tb") {
      // The control keeps this many stops per paragraph; more are dropped.
      if (cur_.pp.tabs.size() < kMaxTabStops) cur_.pp.tabs.push_back(int(param));
    }
    else if (w == "ql") cur_.pp.align = 0;
    else if (w == "qc") cur_.pp.align = 1;
    else if (w == "qr") cur_.pp.align = 2;
    else if (w == "qj") cur_.pp.align = 3;
    else para = false;
    // Copied at once, not just when text arrives, so that a paragraph without characters also gets
    // its format.
    if (para) paras_.back().pp = cur_.pp;
  }

  void pictureWord(std::string_view w, bool hasParam, long param) {
    const int v = int(param);
    if (w == "pngblip" || w == "jpegblip" || w == "emfblip" || w == "macpict" ||
        w == "wmetafile" || w == "dibitmap" || w == "wbitmap" || w == "pmmetafile") {
      // The parameter is kept as part of the kind, for example wmetafile8. decodePicture therefore
      // compares only the beginning of such names, and appendPicture can write the kind back as a
      // complete control word.
      pict_.kind = QString::fromLatin1(w.data(), qsizetype(w.size()));
      if (hasParam) pict_.kind += QString::number(v);
    } else if (w == "picw") pict_.w = v;
    else if (w == "pich") pict_.h = v;
    else if (w == "picwgoal") pict_.wgoal = v;
    else if (w == "pichgoal") pict_.hgoal = v;
    else if (w == "picscalex") pict_.scalex = v > 0 ? v : 100;
    else if (w == "picscaley") pict_.scaley = v > 0 ? v : 100;
    else if (w == "bin" && hasParam && param > 0) {
      // The count is limited to the bytes that remain. Binary data is collected apart from the hex
      // digits and appended to them in finishPicture.
      const size_t n = std::min(s_.size() - i_, size_t(param));
      pictBinary_.append(s_.data() + i_, qsizetype(n));
      i_ += n;
    }
  }

  void finishPicture() {
    QByteArray data = QByteArray::fromHex(pictHex_);
    data.append(pictBinary_);
    pictBinary_.clear();
    pict_.data = data;
    Run r;
    r.isPicture = true;
    // Uses the character state from the moment \pict was read, so words inside the picture group
    // cannot alter it.
    r.cp = pictCp_;
    r.pict = pict_;
    paras_.back().runs.push_back(std::move(r));
    paras_.back().pp = cur_.pp;
  }

  void storeFont() {
    QString n = fontName_.trimmed();
    if (n.endsWith(QLatin1Char(';'))) n.chop(1);
    fonts_[fontNum_] = n.trimmed();
    fontName_.clear();
  }

  void byteChar(unsigned char b) {
    unicodeChar(char16_t(runtime::cp1252ToUnicode(b)));
  }

  // Every character ends up here, whether literal, escaped or from a control word, and the current
  // destination decides its use.
  void unicodeChar(char16_t ch) {
    switch (cur_.dest) {
      case Dest::Skip: return;
      case Dest::FontTable:
        if (ch == ';') storeFont();
        else fontName_ += QChar(ch);
        return;
      case Dest::ColorTable:
        if (ch == ';') {
          if (anyComponent_) colors_.emplace_back(QColor(red_, green_, blue_));
          else colors_.emplace_back(std::nullopt);
          red_ = green_ = blue_ = 0;
          anyComponent_ = false;
        }
        return;
      case Dest::Pict:
        // Anything but a hex digit is dropped, including blanks between digits. Values from 128 up
        // are replaced by 0 first, because isxdigit accepts only the range of an unsigned char and
        // ch can be larger.
        if (std::isxdigit(ch < 128 ? int(ch) : 0)) pictHex_.append(char(ch));
        return;
      case Dest::Text: break;
    }
    if (skip_ > 0) {
      --skip_;
      return;
    }
    // Characters that would split or disturb the flat text are dropped; other
    // control characters are part of the text (a plain file may hold them).
    if (ch == '\r' || ch == '\n' || ch == 0xFFFC || ch == 0x2028 || ch == 0x2029) return;
    Para& p = paras_.back();
    // A new run starts only when the properties change or the last run is a picture, so plain text
    // is gathered into long runs that insert() adds in one call each.
    if (p.runs.empty() || p.runs.back().isPicture || !(p.runs.back().cp == cur_.cp)) {
      Run r;
      r.cp = cur_.cp;
      p.runs.push_back(std::move(r));
    }
    p.runs.back().text += QChar(ch);
    p.pp = cur_.pp;
  }

  void paragraph() {
    if (cur_.dest != Dest::Text) return;
    if (skip_ > 0) {
      --skip_;
      return;
    }
    paras_.back().pp = cur_.pp;
    paras_.back().terminated = true;
    paras_.emplace_back();
    // The next paragraph starts with the same format, as RTF carries it on until \pard.
    paras_.back().pp = cur_.pp;
  }

  std::string_view s_;
  size_t i_ = 0;
  std::vector<Group> stack_;
  // The state in force now; stack_ holds the states of the enclosing groups.
  Group cur_;
  bool groupStart_ = false;
  bool starPending_ = false;
  int skip_ = 0;
  // font table
  int fontNum_ = 0;
  QString fontName_;
  // colour table
  int red_ = 0, green_ = 0, blue_ = 0;
  bool anyComponent_ = false;
  // picture
  Picture pict_;
  CharProps pictCp_;
  QByteArray pictHex_, pictBinary_;
  int pictDepth_ = -1;
};

// Changes only indents, tabs and alignment, turning twips into pixels. Other properties of the
// given format are kept.
QTextBlockFormat toBlockFormat(const ParaProps& pp, QTextBlockFormat f) {
  f.setLeftMargin(pp.li / kTwipsPerPixel);
  f.setTextIndent(pp.fi / kTwipsPerPixel);
  f.setRightMargin(pp.ri / kTwipsPerPixel);
  QList<QTextOption::Tab> tabs;
  for (int t : pp.tabs) tabs.append(QTextOption::Tab(t / kTwipsPerPixel, QTextOption::LeftTab));
  f.setTabPositions(tabs);
  switch (pp.align) {
    case 1: f.setAlignment(Qt::AlignHCenter); break;
    case 2: f.setAlignment(Qt::AlignRight); break;
    case 3: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft); break;
  }
  return f;
}

}  // namespace

bool insert(QTextCursor& cursor, std::string_view text, bool whole) {
  Reader r(text);
  // Parsing is finished before the document is touched, so a rejected text leaves both the
  // selection and the document as they were.
  if (!r.parse()) return false;
  QTextDocument* doc = cursor.document();

  auto charFormat = [&r](const CharProps& cp) {
    QTextCharFormat f;
    // Font -1 means that no \f was seen since the start or the last \plain, so the \deff number
    // applies. A number missing from the font table leaves the family unset.
    const int fontNum = cp.font < 0 ? r.deff_ : cp.font;
    auto it = r.fonts_.find(fontNum);
    if (it != r.fonts_.end() && !it->second.isEmpty()) f.setFontFamilies(QStringList{it->second});
    f.setFontPointSize(cp.halfPoints > 0 ? cp.halfPoints / 2.0 : 12.0);
    f.setFontWeight(cp.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(cp.italic);
    // The index comes from the text, so it is checked against the table. Colour 0 is normally the
    // empty first entry and so sets no foreground.
    if (cp.color >= 0 && size_t(cp.color) < r.colors_.size() && r.colors_[size_t(cp.color)])
      f.setForeground(*r.colors_[size_t(cp.color)]);
    else
      f.clearForeground();
    return f;
  };

  // The edit block makes the removal and all insertions a single undo step.
  cursor.beginEditBlock();
  if (cursor.hasSelection()) cursor.removeSelectedText();
  // Taken before anything is inserted, so each new block can start from the format of the block at
  // the insertion point and not from that of the RTF paragraph before it.
  const QTextBlockFormat original = cursor.blockFormat();
  for (size_t k = 0; k < r.paras_.size(); ++k) {
    const Para& p = r.paras_[k];
    for (const Run& run : p.runs) {
      if (run.isPicture) {
        QTextImageFormat f = pictureFormat(doc, run.pict);
        // The merge adds font and colour; the image name, size and picture properties stay, as
        // charFormat does not set them.
        f.merge(charFormat(run.cp));
        cursor.insertImage(f);
      } else if (!run.text.isEmpty()) {
        cursor.insertText(run.text, charFormat(run.cp));
      }
    }
    const bool last = k + 1 == r.paras_.size();
    if (p.terminated && !last) {
      // The finished paragraph must be formatted before insertBlock, which moves the cursor on to
      // the new block.
      cursor.setBlockFormat(toBlockFormat(p.pp, cursor.blockFormat()));
      cursor.insertBlock(original);
    } else if (whole) {
      // The last paragraph shares its block with text that may follow the cursor, so its format is
      // applied only when whole is set.
      cursor.setBlockFormat(toBlockFormat(p.pp, cursor.blockFormat()));
    }
  }
  cursor.endEditBlock();
  return true;
}

// ---------------------------------------------------------------- writing

namespace {

// Character format with the gaps filled in, reduced to what RTF output uses. No colour means
// automatic.
struct Resolved {
  QString family;
  int halfPoints = 24;
  bool bold = false, italic = false;
  std::optional<QColor> color;
};

Resolved resolve(const QTextCharFormat& f, const QFont& def) {
  Resolved r;
  const QStringList fams = f.fontFamilies().toStringList();
  r.family = !fams.isEmpty() ? fams.first() : def.family();
  const double pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF();
  // RTF counts half-points, so 10.5 pt becomes 21. A font sized in pixels has no positive point
  // size and falls back to 24, or 12 pt.
  r.halfPoints = pt > 0 ? int(std::lround(pt * 2)) : 24;
  // RTF knows only bold or not bold, so weights from DemiBold up count as bold.
  r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : def.bold();
  r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.italic();
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
    r.color = f.foreground().color();
  return r;
}

// Produces pure ASCII. The space after \tab is the delimiter that a reader consumes, so it does
// not turn into text.
void appendEscaped(std::string& out, QStringView text) {
  for (QChar qc : text) {
    const char16_t ch = qc.unicode();
    if (ch == '\\' || ch == '{' || ch == '}') {
      out += '\\';
      out += char(ch);
    } else if (ch == '\t') {
      out += "\\tab ";
    } else if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\'%02x", int(ch));
      out += buf;
    } else if (ch < 0x80) {
      out += char(ch);
    } else {
      const int b = runtime::unicodeToCp1252(ch);
      char buf[16];
      if (b >= 0) {
        std::snprintf(buf, sizeof buf, "\\'%02x", b);
      } else {
        std::snprintf(buf, sizeof buf, "\\u%d?", int(int16_t(ch)));
      }
      out += buf;
    }
  }
}

void appendPicture(std::string& out, const QTextImageFormat& f, const QTextDocument& doc) {
  QString kind = f.property(PictKind).toString();
  QByteArray data = f.property(PictData).toByteArray();
  int w = f.intProperty(PictW), h = f.intProperty(PictH);
  int wg = f.intProperty(PictWGoal), hg = f.intProperty(PictHGoal);
  int sx = f.hasProperty(PictScaleX) ? f.intProperty(PictScaleX) : 100;
  int sy = f.hasProperty(PictScaleY) ? f.intProperty(PictScaleY) : 100;
  if (kind.isEmpty() || data.isEmpty()) {
    // A picture that did not come from RTF: store its image as PNG.
    const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    kind = QStringLiteral("pngblip");
    data.clear();
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    w = img.width();
    h = img.height();
    // The display size set in the format wins over the image's own size. Scale is then 100 because
    // the goal already includes any resizing.
    wg = int(std::lround((f.width() > 0 ? f.width() : w) * kTwipsPerPixel));
    hg = int(std::lround((f.height() > 0 ? f.height() : h) * kTwipsPerPixel));
    sx = sy = 100;
  }
  out += "{\\pict\\";
  out += kind.toStdString();
  out += "\\picw" + std::to_string(w) + "\\pich" + std::to_string(h);
  if (sx != 100) out += "\\picscalex" + std::to_string(sx);
  if (sy != 100) out += "\\picscaley" + std::to_string(sy);
  out += "\\picwgoal" + std::to_string(wg) + "\\pichgoal" + std::to_string(hg) + "\r\n";
  const QByteArray hex = data.toHex();
  // Each line holds 128 hex digits, or 64 bytes. An even number keeps the two digits of a byte
  // together.
  for (qsizetype k = 0; k < hex.size(); k += 128) {
    out.append(hex.constData() + k, size_t(std::min<qsizetype>(128, hex.size() - k)));
    out += "\r\n";
  }
  out += "}";
}

}  // namespace

std::string write(const QTextDocument& doc, int from, int to) {
  const QFont def = doc.defaultFont();
  from = std::max(0, from);
  // The character count includes the separator of the last block, which is not a real paragraph
  // break, so it is left out of the range.
  to = std::min(to, doc.characterCount() - 1);
  if (to < from) to = from;

  // First pass: the fonts and colours used.
  std::vector<QString> fonts;
  std::vector<QColor> colors;
  auto fontIndex = [&fonts](const QString& fam) {
    auto it = std::find(fonts.begin(), fonts.end(), fam);
    if (it != fonts.end()) return int(it - fonts.begin());
    fonts.push_back(fam);
    return int(fonts.size() - 1);
  };
  auto colorIndex = [&colors](const QColor& c) {
    for (size_t k = 0; k < colors.size(); ++k)
      if (colors[k].rgb() == c.rgb()) return int(k + 1);
    colors.push_back(c);
    return int(colors.size());
  };
  // Registered first so that the document's default font has index 0, as \deff0 in the header
  // states.
  fontIndex(def.family());
  const QTextBlock first = doc.findBlock(from);
  const QTextBlock last = doc.findBlock(to);
  auto forEachFragment = [&](auto&& fn) {
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        // Clips the fragment to the range from (included) to to (excluded); fragments wholly
        // outside are passed over.
        const int a = std::max(from, frag.position());
        const int e = std::min(to, frag.position() + frag.length());
        if (a < e) fn(frag, a, e);
      }
      if (b == last) break;
    }
  };
  // The tables stand before the text in the output, so every font and colour has to be known now.
  // The second pass resolves the same fragments and finds them all already listed.
  forEachFragment([&](const QTextFragment& frag, int, int) {
    Resolved r = resolve(frag.charFormat(), def);
    fontIndex(r.family);
    if (r.color) colorIndex(*r.color);
  });

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl";
  for (size_t k = 0; k < fonts.size(); ++k) {
    out += "{\\f" + std::to_string(k) + "\\fnil\\fcharset0 ";
    appendEscaped(out, fonts[k]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (const QColor& c : colors)
    out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
           std::to_string(c.blue()) + ";";
  out += "}\r\n\\uc1";

  // Kept across paragraphs, because \pard resets only the paragraph format and the character
  // format runs on.
  std::optional<Resolved> lastProps;
  auto sameProps = [](const Resolved& a, const Resolved& b) {
    return a.family == b.family && a.halfPoints == b.halfPoints && a.bold == b.bold &&
           a.italic == b.italic && a.color.has_value() == b.color.has_value() &&
           (!a.color || a.color->rgb() == b.color->rgb());
  };
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    // Starts from the defaults each time, so only values that differ from them have to be written.
    out += "\\pard";
    for (const QTextOption::Tab& t : bf.tabPositions())
      out += "\\tx" + std::to_string(std::lround(t.position * kTwipsPerPixel));
    const long li = std::lround(bf.leftMargin() * kTwipsPerPixel);
    const long fi = std::lround(bf.textIndent() * kTwipsPerPixel);
    const long ri = std::lround(bf.rightMargin() * kTwipsPerPixel);
    if (li) out += "\\li" + std::to_string(li);
    if (fi) out += "\\fi" + std::to_string(fi);
    if (ri) out += "\\ri" + std::to_string(ri);
    const Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (al & Qt::AlignHCenter) out += "\\qc";
    else if (al & Qt::AlignRight) out += "\\qr";
    else if (al & Qt::AlignJustify) out += "\\qj";
    // Ends the last control word; without it, text starting with a letter or digit would be read
    // as part of that word.
    out += ' ';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const int a = std::max(from, frag.position());
      const int e = std::min(to, frag.position() + frag.length());
      if (a >= e) continue;
      const QTextCharFormat cf = frag.charFormat();
      const Resolved r = resolve(cf, def);
      if (!lastProps || !sameProps(*lastProps, r)) {
        // \plain clears the earlier format first, which is why bold and italic never need an
        // explicit switch-off.
        out += "\\plain\\f" + std::to_string(fontIndex(r.family)) + "\\fs" + std::to_string(r.halfPoints);
        if (r.color) out += "\\cf" + std::to_string(colorIndex(*r.color));
        if (r.bold) out += "\\b";
        if (r.italic) out += "\\i";
        out += ' ';
        lastProps = r;
      }
      const QString t = frag.text().mid(a - frag.position(), e - a);
      if (cf.isImageFormat()) {
        // Equal adjacent images share one fragment with one placeholder character each, so a
        // picture is written for every character.
        for (qsizetype k = 0; k < t.size(); ++k) appendPicture(out, cf.toImageFormat(), doc);
      } else {
        appendEscaped(out, t);
      }
    }
    // The block length includes its separator: a block at 0 holding "abc" has length 4 and its
    // separator at 3. The range 0 to 4 writes \par, while 0 to 3 does not.
    const int sep = b.position() + b.length() - 1;
    if (sep >= from && sep < to) out += "\\par\r\n";
    if (b == last) break;
  }
  out += "}\r\n";
  return out;
}

}  // namespace tavrin::platform::rtf
