// Text functions of the editor and the bookmark picture.
#include "shell/editor.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/paragraphlayout.h"
#include "platform/richtext.h"
#include "shell/globals.h"

namespace tavrin::shell {

namespace {

bool linkerTrenner(QChar c) {
  static const QString set = QStringLiteral(" .,;?!:=()\n\t");
  return set.contains(c);
}

bool rechterTrenner(QChar c) {
  static const QString set = QStringLiteral(" .,;?!:=()\r\t");
  return set.contains(c);
}

// The paragraph holding a position counted with CR LF breaks: paragraph b starts at
// its document position + b.
int absatzVon(QTextDocument* doc, int position) {
  int lo = 0, hi = doc->blockCount() - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (doc->findBlockByNumber(mid).position() + mid <= position) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

}  // namespace

void WortAnPosition(QString& text, int& position) {
  if (text.isEmpty()) return;
  const int n = int(text.size());
  // k is 1-based: the character just before the caret.
  int k = std::min(std::max(position, 0), n);
  while (k != 0 && !linkerTrenner(text[k - 1])) --k;
  int e = k + 1;
  while (e <= n && !rechterTrenner(text[e - 1])) ++e;
  text = text.mid(k, e - 1 - k);
}

void ZeileAnPosition(QString& text, int& start, int& ende) {
  if (text.isEmpty()) return;
  const int n = int(text.size());
  if (start != 0) {
    // The last CR LF lying wholly within the first `start` characters.
    const int p = int(text.left(std::min(start, n)).lastIndexOf(QLatin1String("\r\n")));
    start = p < 0 ? 0 : p + 2;
  }
  ende = start;
  if (start < n) {
    const int e = int(text.indexOf(QLatin1String("\r\n"), start));
    ende = e < 0 ? n : e;
  }
  text = text.mid(start, ende - start);
}

Zeile ZeileUm(platform::RichTextBox& box, int position) {
  QTextDocument* doc = box.document();
  const int lo = absatzVon(doc, position);
  const QTextBlock b = doc->findBlockByNumber(lo);
  Zeile z;
  z.text = b.text();
  z.start = b.position() + lo;
  z.ende = z.start + int(z.text.size());
  const int s = int(z.text.indexOf(QLatin1Char(';')));
  z.semikolon = s < 0 ? -1 : z.start + s;
  z.absatz = lo;
  return z;
}

// ---- display lines

namespace {

// Paragraph number of a position counted with CR LF breaks, and its document position.
std::pair<int, int> absatzUndStelle(QTextDocument* doc, int position) {
  const int lo = absatzVon(doc, position);
  const QTextBlock b = doc->findBlockByNumber(lo);
  const int innen = std::clamp(position - (b.position() + lo), 0, b.length() - 1);
  return {lo, b.position() + innen};
}

}  // namespace

Zeilenzaehler::Zeilenzaehler(platform::RichTextBox& box) : QObject(&box), box_(box) {
  connect(box.document(), &QTextDocument::contentsChange, this,
          [this](int von, int entfernt, int eingefuegt) { geaendert(von, entfernt, eingefuegt); });
}

void Zeilenzaehler::geaendert(int von, int, int eingefuegt) {
  if (alles_) return;
  QTextDocument* doc = box_.document();
  const int n = doc->blockCount();
  const int erster = doc->findBlock(von).blockNumber();
  const int letzter = doc->findBlock(von + eingefuegt).blockNumber();
  const int alterLetzter = letzter - (n - int(anzahl_.size()));
  if (erster < 0 || letzter < erster || alterLetzter < erster - 1 || alterLetzter >= int(anzahl_.size())) {
    alles_ = true;
    return;
  }
  // The changed paragraphs are counted again when asked; those before them keep theirs.
  if (alterLetzter == letzter) {
    std::fill(anzahl_.begin() + erster, anzahl_.begin() + letzter + 1, -1);
  } else {
    anzahl_.erase(anzahl_.begin() + erster, anzahl_.begin() + alterLetzter + 1);
    anzahl_.insert(anzahl_.begin() + erster, size_t(letzter - erster + 1), -1);
    anfang_.resize(anzahl_.size());
  }
  gueltigBis_ = std::min(gueltigBis_, erster);
}

int Zeilenzaehler::anzahl(int absatz) {
  int& a = anzahl_[size_t(absatz)];
  if (a < 0) a = box_.displayLines(box_.document()->findBlockByNumber(absatz));
  return a;
}

int Zeilenzaehler::zeile(int position, bool* genau) {
  QTextDocument* doc = box_.document();
  if (genau) *genau = true;
  // The paragraph layout counts the lines itself; it lays nothing out for the lines
  // above: those it has not reached yet count as estimated.
  // While code is still changing the text, the counts below answer as the control does.
  if (auto* p = dynamic_cast<platform::ParagraphLayout*>(doc->documentLayout()); p && p->current()) {
    const auto [absatz, stelle] = absatzUndStelle(doc, position);
    const QTextBlock b = doc->findBlockByNumber(absatz);
    int innen = 0;
    if (box_.displayLines(b) > 1)
      if (const QTextLine zeile = b.layout()->lineForTextPosition(stelle - b.position()); zeile.isValid())
        innen = zeile.lineNumber();
    if (genau) *genau = p->knownAbove(absatz);
    return p->linesAbove(absatz, false) + innen;
  }
  const int n = doc->blockCount();
  if (alles_ || int(anzahl_.size()) != n) {
    anzahl_.assign(size_t(n), -1);
    anfang_.assign(size_t(n), 0);
    gueltigBis_ = 0;
    alles_ = false;
  }
  const auto [absatz, stelle] = absatzUndStelle(doc, position);
  const QTextBlock b = doc->findBlockByNumber(absatz);
  // Lays out the text up to this paragraph, as far as it is not laid out yet.
  doc->documentLayout()->blockBoundingRect(b);
  for (int i = gueltigBis_ + 1; i <= absatz; ++i) anfang_[size_t(i)] = anfang_[size_t(i - 1)] + anzahl(i - 1);
  gueltigBis_ = std::max(gueltigBis_, absatz);
  int innen = 0;
  if (QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
    const QTextLine zeile = l->lineForTextPosition(stelle - b.position());
    if (zeile.isValid()) innen = zeile.lineNumber();
  }
  return anfang_[size_t(absatz)] + innen;
}

// ---- the bookmark picture

namespace {

// A black ring on yellow with a red band and a red centre, 20 x 12 pixels.
const char* const Bildzeilen[12] = {
    "........oooo........", "......ooo..ooo......", ".....oo......oo.....", "#####o...##...o#####",
    "#####o..####..o#####", "#####o..####..o#####", "#####o..####..o#####", "#####o..####..o#####",
    "#####o...##...o#####", ".....oo......oo.....", "......ooo..ooo......", "........oooo........",
};

void wort(std::vector<uint8_t>& b, int v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t((v >> 8) & 0xFF));
}

void doppelwort(std::vector<uint8_t>& b, uint32_t v) {
  wort(b, int(v & 0xFFFF));
  wort(b, int(v >> 16));
}

void satz(std::vector<uint8_t>& b, uint32_t worte, int funktion, std::initializer_list<int> parameter) {
  doppelwort(b, worte);
  wort(b, funktion);
  for (int p : parameter) wort(b, p);
}

// The metafile: window origin and extent, the bitmap stretched at full size, 1266 bytes.
std::vector<uint8_t> metadatei() {
  constexpr int Breite = 20, Hoehe = 12, Farben = 216;
  constexpr uint32_t DibBytes = 40 + Farben * 4 + Breite * Hoehe;
  constexpr uint32_t DibSatz = 14 + DibBytes / 2;  // words
  std::vector<uint8_t> b;
  // Header: memory metafile, 9 words, version 3.0, size and largest record in words.
  wort(b, 1);
  wort(b, 9);
  wort(b, 0x0300);
  doppelwort(b, (18 + 10 + 10 + 6 + 10 + 10 + 8 + DibSatz * 2 + 8 + 8 + 6) / 2);
  wort(b, 0);
  doppelwort(b, DibSatz);
  wort(b, 0);
  satz(b, 5, 0x020B, {0, 0});       // SetWindowOrg
  satz(b, 5, 0x020C, {317, 529});   // SetWindowExt
  satz(b, 3, 0x001E, {});           // SaveDC
  satz(b, 5, 0x020C, {Hoehe, Breite});
  satz(b, 5, 0x020B, {0, 0});
  satz(b, 4, 0x0107, {4});          // SetStretchBltMode
  // StretchDIBits: SRCCOPY, RGB colours, source and destination rectangles.
  doppelwort(b, DibSatz);
  wort(b, 0x0F43);
  doppelwort(b, 0x00CC0020);
  for (int p : {0, Hoehe, Breite, 0, 0, Hoehe, Breite, 0, 0}) wort(b, p);
  doppelwort(b, 40);
  doppelwort(b, Breite);
  doppelwort(b, Hoehe);
  wort(b, 1);
  wort(b, 8);
  doppelwort(b, 0);
  doppelwort(b, Breite * Hoehe);
  doppelwort(b, 0);
  doppelwort(b, 0);
  doppelwort(b, Farben);
  doppelwort(b, 0);
  // Palette: every combination of 00, 33, 66, 99, CC, FF (blue, green, red, 0).
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int bl = 0; bl < 6; ++bl) {
        b.push_back(uint8_t(bl * 0x33));
        b.push_back(uint8_t(g * 0x33));
        b.push_back(uint8_t(r * 0x33));
        b.push_back(0);
      }
  constexpr uint8_t Schwarz = 0, Rot = 5 * 36, Gelb = 5 * 36 + 5 * 6;
  for (int y = Hoehe - 1; y >= 0; --y)  // bottom-up
    for (int x = 0; x < Breite; ++x) {
      const char c = Bildzeilen[y][x];
      b.push_back(c == 'o' ? Schwarz : c == '#' ? Rot : Gelb);
    }
  satz(b, 4, 0x0107, {1});
  satz(b, 4, 0x0127, {0xFFFF});     // RestoreDC(-1)
  satz(b, 3, 0x0000, {});           // end
  return b;
}

}  // namespace

std::string LesezeichenRtfText() {
  std::string rtf =
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 "
      "Symbol;}{\\f2\\froman\\fprq2 Palatino;}{\\f3\\fswiss Arial;}}\r\n"
      "{\\colortbl\\red0\\green0\\blue0;}\r\n"
      "\\deflang1031\\pard\\li720\\fi-600\\plain\\f3\\fs20 {\\pict\\wmetafile8\\picw529\\pich317"
      "\\picscaley99\\picwgoal299\\pichgoal180\r\n";
  static const char* const Ziffern = "0123456789ABCDEF";
  std::string zeile;
  for (uint8_t byte : metadatei()) {
    zeile += Ziffern[byte >> 4];
    zeile += Ziffern[byte & 15];
    if (zeile.size() == 78) {
      rtf += zeile + "\r\n";
      zeile.clear();
    }
  }
  if (!zeile.empty()) rtf += zeile + "\r\n";
  rtf += "}\\plain\\f3\\fs20 }\r\n";
  return rtf;
}

void LesezeichenRtfErstellen() { LesezeichenRtf = LesezeichenRtfText(); }

bool HatLesezeichen(platform::RichTextBox& box) {
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
    if (b.text().contains(QChar::ObjectReplacementCharacter)) return true;
  return false;
}

void LesezeichenEntfernen(platform::RichTextBox& box) {
  SelChangeAus = true;
  ChangeAus = true;
  if (HatLesezeichen(box)) {
    std::string rtf = box.TextRTF();
    bool geaendert = false;
    // Each picture group holds no braces of its own: it ends at the first "}".
    for (size_t p = rtf.find("{\\pic"); p != std::string::npos; p = rtf.find("{\\pic", p)) {
      const size_t q = rtf.find('}', p);
      if (q == std::string::npos) break;
      rtf.erase(p, q - p + 1);
      geaendert = true;
    }
    if (geaendert) box.setTextRTF(rtf);
  }
  SelChangeAus = false;
  ChangeAus = false;
}

}  // namespace tavrin::shell
