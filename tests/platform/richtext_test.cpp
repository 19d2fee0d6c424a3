// Rich-text control: CR LF positions with pictures, find, events, caret moves,
// RTF round trips, files and printing.
#include "platform/richtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../fifo.h"
#include "../qtumgebung.h"
#include "../warten.h"
#include "platform/paragraphlayout.h"
#include "platform/rtf.h"
#include "runtime/error.h"
#include "runtime/textfile.h"

namespace tp = tavrin::platform;
namespace rt = tavrin::runtime;

namespace {

[[maybe_unused]] auto* const qtEnvironment =
    tavrin::testhilfe::umgebung("richtext_test", tavrin::testhilfe::QtUmgebung::Eigen);

struct Counter {
  int change = 0, selChange = 0;
  explicit Counter(tp::RichTextBox& b) {
    QObject::connect(&b, &tp::RichTextBox::Change, [this] { ++change; });
    QObject::connect(&b, &tp::RichTextBox::SelChange, [this] { ++selChange; });
  }
};

std::string hex(const QByteArray& b) { return b.toHex().toStdString(); }

// A picture group as the control writes it (PNG of w x h pixels in one colour).
std::string pngPict(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  QByteArray data;
  QBuffer buf(&data);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return "{\\pict\\pngblip\\picw" + std::to_string(w) + "\\pich" + std::to_string(h) + "\\picwgoal" +
         std::to_string(w * 15) + "\\pichgoal" + std::to_string(h * 15) + " " + hex(data) + "}";
}

// "ab" picture "cd" break "ef": positions 0 1 | 2 | 3 4 | CR 5 LF 6 | 7 8.
void loadWithPicture(tp::RichTextBox& b) {
  b.setTextRTF("{\\rtf1\\ansi ab" + pngPict(4, 3, Qt::red) + "cd\\par ef}");
}

void typeKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

int pictureCount(const QTextDocument* doc) {
  int n = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) n += it.fragment().length();
  return n;
}

class RichTextTest : public ::testing::Test {};

// ---------------------------------------------------------------- positions

TEST_F(RichTextTest, PositionsCountCrLfAsTwoAndPictureAsOne) {
  tp::RichTextBox b;
  loadWithPicture(b);
  EXPECT_EQ(b.Text(), std::string("ab\x01" "cd\r\nef"));
  EXPECT_EQ(b.TextLength(), 9);
  EXPECT_EQ(pictureCount(b.document()), 1);

  EXPECT_EQ(b.Find("ef"), 7);
  EXPECT_EQ(b.SelStart(), 7);
  EXPECT_EQ(b.SelLength(), 2);
  EXPECT_EQ(b.SelText(), "ef");
  EXPECT_EQ(b.Find("cd"), 3);

  b.select(2, 1);
  EXPECT_EQ(b.SelText(), "\x01");
  EXPECT_NE(b.SelRTF().find("{\\pict"), std::string::npos);
  b.select(4, 3);  // "d" CR LF
  EXPECT_EQ(b.SelText(), "d\r\n");
  b.select(5, 4);
  EXPECT_EQ(b.SelText(), "\r\nef");
  // The LF of a break has no caret position of its own: the caret stays in
  // front of the break, so that "two back from a line start" is the line above.
  b.setSelStart(6);
  EXPECT_EQ(b.SelStart(), 5);
  EXPECT_EQ(b.GetLineFromChar(6), 0);
  b.setSelStart(100);
  EXPECT_EQ(b.SelStart(), 9);
  b.select(3, 100);
  EXPECT_EQ(b.SelLength(), 6);
}

TEST_F(RichTextTest, SettingTextNormalisesLineBreaksAndDropsPictureMarks) {
  tp::RichTextBox b;
  b.setText("a\nb\rc\r\nd\x01");
  EXPECT_EQ(b.Text(), "a\r\nb\r\nc\r\nd");
  b.setTextQ(QStringLiteral("x\u00e4\uFFFCy"));
  EXPECT_EQ(b.Text(), "x\xe4y");
  EXPECT_EQ(b.TextQ(), QStringLiteral("x\u00e4y"));
  // A character outside Windows-1252 still takes one position.
  b.setTextQ(QStringLiteral("\u2192z"));
  EXPECT_EQ(b.Text(), "?z");
  EXPECT_EQ(b.Find("z"), 1);
}

TEST_F(RichTextTest, SelTextReplacesAndLeavesCaretBehindInsertion) {
  tp::RichTextBox b;
  b.setText("line1\r\nline2");
  b.select(5, 2);
  b.setSelText(";\r\n;");
  EXPECT_EQ(b.Text(), "line1;\r\n;line2");
  EXPECT_EQ(b.SelStart(), 9);
  EXPECT_EQ(b.SelLength(), 0);
}

// ---------------------------------------------------------------- find

TEST_F(RichTextTest, FindOptionsAndRanges) {
  tp::RichTextBox b;
  //        0         1         2         3
  //        0123456789012345678901234567890123456
  b.setText("Label label LABEL labeled _label x.lab\xe4l");
  struct Case {
    const char* term;
    int start, end, options, expected;
  } cases[] = {
      {"label", 0, -1, 0, 0},
      {"label", 1, -1, 0, 6},
      {"label", 0, -1, 4, 6},
      {"LABEL", 0, -1, 4, 12},
      {"label", 7, -1, 2, 12},   // whole word skips "labeled" only after 12
      {"labeled", 0, -1, 2, 18},
      {"label", 13, -1, 2, -1},  // "labeled" and "_label" are not whole words
      {"_label", 0, -1, 2, 26},
      {"LAB\xc4L", 0, -1, 0, 35},  // case folding of umlauts
      {"lab\xe4l", 0, -1, 6, 35},
      {"LABEL", 0, 17, 4, 12},   // the match must lie wholly inside [start, end)
      {"LABEL", 0, 16, 4, -1},
      {"label", 5, 5, 0, -1},    // empty range
      {"label", 9, 3, 0, -1},    // inverted range
      {"label", 50, -1, 0, -1},  // start behind the text
      {"label", 40, 45, 0, -1},
      {"", 0, -1, 0, -1},
      {"label", -7, -1, 4, 6},   // a negative start searches from 0
      {"nothing", 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    b.select(1, 2);
    const int got = b.Find(c.term, c.start, c.end, c.options);
    EXPECT_EQ(got, c.expected) << c.term << " " << c.start << " " << c.end << " " << c.options;
    if (got < 0) {
      EXPECT_EQ(b.SelStart(), 1);
      EXPECT_EQ(b.SelLength(), 2);
    } else {
      EXPECT_EQ(b.SelStart(), got);
      EXPECT_EQ(b.SelLength(), int(std::string(c.term).size()));
    }
  }
}

TEST_F(RichTextTest, FindMatchesLineBreaksAndTabs) {
  tp::RichTextBox b;
  b.setText("a\tb\r\nc\t\r\nd");
  EXPECT_EQ(b.Find("\t"), 1);
  EXPECT_EQ(b.Find("\r\n"), 3);
  EXPECT_EQ(b.Find("b\r\nc"), 2);
  EXPECT_EQ(b.Find("\t\r\n"), 6);
  EXPECT_EQ(b.Find("\n"), 4);
  EXPECT_EQ(b.Find("\r\n", 4), 7);
}

TEST_F(RichTextTest, FindScansLongTextsInWindows) {
  tp::RichTextBox b;
  std::string t;
  for (int i = 0; i < 3000; ++i) t += "\tmov a,#" + std::to_string(i) + "\r\n";
  t += "ziel";
  b.setText(t);
  const int p = b.Find("ZIEL");
  EXPECT_EQ(p, int(t.size()) - 4);
  EXPECT_EQ(b.Find("#2999\r\nziel", 10), int(t.find("#2999")));
}

// ---------------------------------------------------------------- events

TEST_F(RichTextTest, FormatChangesNeverRaiseChange) {
  tp::RichTextBox b;
  b.setText("mov a,b ; kommentar\r\n; zeile\r\nnop");
  Counter n(b);
  b.select(8, 11);
  b.setSelColor(0x808000);
  b.setSelFontName("Arial");
  b.setSelFontSize(12);
  b.setSelBold(true);
  b.setSelItalic(true);
  b.setSelTabCount(2);
  b.setSelTabs(0, 320);
  b.setSelIndent(120);
  b.setSelHangingIndent(600);
  b.setBackColor(0xFFFFFF);
  b.setSelStart(0);
  QApplication::processEvents();
  EXPECT_EQ(n.change, 0);
  EXPECT_EQ(b.Text(), "mov a,b ; kommentar\r\n; zeile\r\nnop");
}

TEST_F(RichTextTest, ColouringEveryCommentKeepsTextAndRaisesNoChange) {
  tp::RichTextBox b;
  std::string t;
  for (int i = 0; i < 200; ++i) t += "\tmov a,#" + std::to_string(i) + "\t; k" + std::to_string(i) + "\r\n";
  b.setText(t);
  Counter n(b);
  const std::string s = b.Text();
  b.setLeft(-b.Width());
  for (size_t e = 0;;) {
    const size_t p = s.find(';', e);
    if (p == std::string::npos) break;
    e = s.find("\r\n", p);
    if (e == std::string::npos) e = s.size();
    b.setSelStart(int(p));
    b.setSelLength(int(e - p + 1));
    b.setSelColor(0x008000);
  }
  b.select(0, 0);
  b.setLeft(0);
  QApplication::processEvents();
  EXPECT_EQ(n.change, 0);
  EXPECT_EQ(b.Text(), t);
  const int c = int(t.find(';', 100));
  b.select(c, 1);
  EXPECT_EQ(b.SelColor(), 0x008000u);
  b.select(c - 2, 1);
  EXPECT_EQ(b.SelColor(), 0u);
}

// Texts too long to lay out at once are laid out as the view needs them: the
// caret still lands in view, and display lines still count the whole text.
TEST_F(RichTextTest, LongTextsScrollToTheCaretAndCountEveryLine) {
  tp::RichTextBox b;
  b.resize(600, 300);
  b.show();
  std::string t;
  for (int i = 0; i < 6000; ++i) t += "\tmov a,#" + std::to_string(i % 256) + "\t; k" + std::to_string(i) + "\r\n";
  b.beginUpdate();
  b.setText(t);
  const int ziel = int(t.find("; k5000"));
  for (int i = 0; i < 6000; i += 3) {
    const int p = int(t.find("; k" + std::to_string(i) + "\r"));
    b.select(p, 4);
    b.setSelColor(0x008000);
  }
  b.select(ziel, 0);
  b.endUpdate();
  QTextEdit* ed = b.editor();
  EXPECT_EQ(ed->textCursor().position(), ziel - 5000);  // one document position per line break
  EXPECT_GT(ed->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(ed->viewport()->rect().intersects(ed->cursorRect()));
  QApplication::processEvents();
  EXPECT_TRUE(ed->viewport()->rect().intersects(ed->cursorRect()));
  EXPECT_EQ(b.GetLineFromChar(b.TextLength()), 6000);
  EXPECT_EQ(b.GetLineFromChar(ziel), 5000);
  b.select(int(t.find("; k3000")), 1);
  EXPECT_EQ(b.SelColor(), 0x008000u);
  b.select(int(t.find("; k3001")), 1);
  EXPECT_EQ(b.SelColor(), 0u);
  // Back to the top: the view follows.
  b.select(0, 0);
  QApplication::processEvents();
  EXPECT_LT(ed->verticalScrollBar()->value(), 20);
  EXPECT_TRUE(ed->viewport()->rect().intersects(ed->cursorRect()));
}

// Colouring ranges at once gives what selecting each and setting its colour
// gives, line breaks inside a range included, and leaves the selection alone.
TEST_F(RichTextTest, ColouringRangesAtOnceMatchesSelectingEach) {
  const std::string t = "mov a,b ; eins\r\n; zwei\r\n\r\nnop\r\n  ; drei ; vier";
  const std::vector<std::pair<int, int>> ranges = {
      {int(t.find("; eins")), 7},                    // up to its CR
      {int(t.find("; zwei")), 8},                    // over the line break
      {int(t.find("op")), 1},
      {int(t.find("; drei")), int(t.size() - t.find("; drei")) + 5},  // past the end
  };
  tp::RichTextBox einzeln, zusammen;
  for (tp::RichTextBox* b : {&einzeln, &zusammen}) {
    b->setText(t);
    b->select(1, 2);
    b->setSelColor(0x0000FF);  // "ov" red first
    b->select(int(t.find("; zwei")), 6);
    b->setSelColor(0x008000);  // green already, but not its line break
  }
  for (const auto& [s, n] : ranges) {
    einzeln.select(s, n);
    einzeln.setSelColor(0x008000);
  }
  Counter n(zusammen);
  zusammen.select(3, 4);
  n.selChange = 0;
  zusammen.setColor(ranges, 0x008000);
  zusammen.setColor(ranges, 0x008000);  // nothing left to change
  QApplication::processEvents();
  EXPECT_EQ(zusammen.TextRTF(), einzeln.TextRTF());
  EXPECT_EQ(zusammen.SelStart(), 3);
  EXPECT_EQ(zusammen.SelLength(), 4);
  EXPECT_EQ(n.change, 0);
  EXPECT_EQ(n.selChange, 0);

  // Ranges out of text order land where they belong too.
  tp::RichTextBox rueckwaerts;
  rueckwaerts.setText(t);
  rueckwaerts.select(1, 2);
  rueckwaerts.setSelColor(0x0000FF);
  rueckwaerts.select(int(t.find("; zwei")), 6);
  rueckwaerts.setSelColor(0x008000);
  rueckwaerts.setColor({ranges.rbegin(), ranges.rend()}, 0x008000);
  QApplication::processEvents();
  EXPECT_EQ(rueckwaerts.TextRTF(), einzeln.TextRTF());
  zusammen.select(int(t.find("zwei")), 1);
  EXPECT_EQ(zusammen.SelColor(), 0x008000u);
  zusammen.select(int(t.find("ov")), 1);
  EXPECT_EQ(zusammen.SelColor(), 0x0000FFu);
  zusammen.select(int(t.find("nop")), 1);
  EXPECT_EQ(zusammen.SelColor(), 0u);
  // The empty line takes its format from the coloured line break before it.
  const int leer = int(t.find("\r\n\r\n")) + 2;
  einzeln.select(leer, 0);
  zusammen.select(leer, 0);
  EXPECT_EQ(einzeln.SelColor(), 0x008000u);
  EXPECT_EQ(zusammen.SelColor(), 0x008000u);
}

// Format changes from code, changing something or not, leave the user's history
// alone; undo and redo give back the exact text, pictures included.
TEST_F(RichTextTest, UndoOutlivesCodeFormatChangesAndBringsBackPictures) {
  tp::RichTextBox b;
  b.resize(300, 200);
  b.setText("ab ; c");
  b.select(3, 3);
  b.setSelColor(0x008000);
  b.setSelStart(2);
  typeKey(b.editor(), Qt::Key_X, QStringLiteral("x"));
  b.select(4, 3);
  b.setSelColor(0x008000);  // green already
  b.setColor({{4, 3}}, 0x0000FF);
  b.setSelStart(1);
  typeKey(b.editor(), Qt::Key_Delete, QString());
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), "abx ; c");
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), "ab ; c");
  EXPECT_EQ(b.SelStart(), 2) << "the caret where the typing started";
  typeKey(b.editor(), Qt::Key_Y, QString(), Qt::ControlModifier);
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(b.Text(), "ax ; c");

  loadWithPicture(b);
  b.setHideSelection(false);  // the editor holds the selection without the focus
  b.select(1, 6);  // "b", the picture, "cd" and the line break
  typeKey(b.editor(), Qt::Key_Backspace, QString());
  ASSERT_EQ(b.Text(), "aef");
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), std::string("ab\x01" "cd\r\nef"));
  EXPECT_EQ(pictureCount(b.document()), 1);
  EXPECT_EQ(b.SelStart(), 1);
  EXPECT_EQ(b.SelLength(), 6);
}

// Text put back by undo or redo has the format it had, whatever stands beside it:
// text typed after a picture comes back as text, deleted green text green.
TEST_F(RichTextTest, TextPutBackKeepsItsOwnFormat) {
  tp::RichTextBox b;
  b.resize(300, 200);
  loadWithPicture(b);  // "ab", picture, "cd", break, "ef"
  b.setSelStart(3);
  QTest::keyClicks(b.editor(), QStringLiteral("q#n} "));
  ASSERT_EQ(b.Text(), std::string("ab\x01q#n} cd\r\nef"));
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), std::string("ab\x01" "cd\r\nef"));
  typeKey(b.editor(), Qt::Key_Y, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), std::string("ab\x01q#n} cd\r\nef"));
  EXPECT_EQ(pictureCount(b.document()), 1);
  EXPECT_EQ(b.PlainText(), "abq#n} cd\r\nef");
  for (int i = 0; i < 5; ++i) typeKey(b.editor(), Qt::Key_Backspace, QString());
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), std::string("ab\x01q#n} cd\r\nef"));
  EXPECT_EQ(pictureCount(b.document()), 1);

  b.setText("ab ; cd ef");
  b.select(5, 2);
  b.setSelColor(0x008000);
  b.setSelBold(true);
  b.setHideSelection(false);
  b.select(4, 4);  // " cd "
  typeKey(b.editor(), Qt::Key_Delete, QString());
  ASSERT_EQ(b.Text(), "ab ;ef");
  typeKey(b.editor(), Qt::Key_Z, QString(), Qt::ControlModifier);
  ASSERT_EQ(b.Text(), "ab ; cd ef");
  const struct {
    int pos;
    uint32_t color;
    bool bold;
  } formats[] = {{4, 0, false}, {5, 0x008000, true}, {6, 0x008000, true}, {7, 0, false}};
  for (const auto& f : formats) {
    b.select(f.pos, 1);
    EXPECT_EQ(b.SelColor(), f.color) << f.pos;
    EXPECT_EQ(b.SelBold(), f.bold) << f.pos;
  }
}

// Past its limit in bytes the history lets its oldest steps go; the newest stays,
// however large.
TEST_F(RichTextTest, HistoryLetsItsOldestStepsGoPastItsLimit) {
  tp::RichTextBox b;
  EXPECT_EQ(b.undoLimit(), tp::RichTextBox::kUndoLimit);
  b.setSelText(std::string(1000, 'a'));
  const size_t schritt = b.undoBytes();
  ASSERT_GE(schritt, 2000u) << "a character takes two bytes";
  b.setUndoLimit(3 * schritt + schritt / 2);
  for (char c = 'b'; c <= 'j'; ++c) b.setSelText(std::string(1000, c));
  EXPECT_LE(b.undoBytes(), b.undoLimit());
  for (int i = 0; i < 10; ++i) b.undo();
  EXPECT_EQ(b.Text(), std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c') +
                          std::string(1000, 'd') + std::string(1000, 'e') + std::string(1000, 'f') +
                          std::string(1000, 'g'))
      << "the three newest steps undone, the older ones gone";
  for (int i = 0; i < 3; ++i) b.redo();
  EXPECT_EQ(b.TextLength(), 10000);

  b.setUndoLimit(100);
  EXPECT_LE(b.undoBytes(), schritt + schritt / 10) << "only the newest step left";
  b.setSelText(std::string(5000, 'x'));
  b.undo();
  EXPECT_EQ(b.TextLength(), 10000) << "the newest step undoes, whatever its size";
  b.undo();
  EXPECT_EQ(b.TextLength(), 10000);
}

TEST_F(RichTextTest, TextEditsRaiseChangeOnce) {
  tp::RichTextBox b;
  Counter n(b);
  b.setText("abc");
  EXPECT_EQ(n.change, 1);
  b.setText("abc");  // unchanged text
  EXPECT_EQ(n.change, 1);
  b.setSelStart(1);
  b.setSelText("X");
  EXPECT_EQ(n.change, 2);
  b.setSelText("");  // nothing selected, nothing inserted
  EXPECT_EQ(n.change, 2);
  b.setTextRTF("{\\rtf1 neu}");
  EXPECT_EQ(n.change, 3);
  b.select(0, 1);
  b.setSelRTF("{\\rtf1 {\\b N}}");
  EXPECT_EQ(n.change, 4);
  EXPECT_EQ(b.Text(), "Neu");
}

TEST_F(RichTextTest, UserTypingAndPasteRaiseChangeAfterSelChange) {
  tp::RichTextBox b;
  b.resize(300, 200);
  b.setText("ab");
  b.setSelStart(2);
  std::vector<std::string> order;
  QObject::connect(&b, &tp::RichTextBox::Change, [&] { order.push_back("Change"); });
  QObject::connect(&b, &tp::RichTextBox::SelChange, [&] { order.push_back("SelChange"); });
  typeKey(b.editor(), Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(b.Text(), "abx");
  EXPECT_EQ(order, (std::vector<std::string>{"SelChange", "Change"}));

  order.clear();
  QApplication::clipboard()->setText(QStringLiteral("p\nq"));
  typeKey(b.editor(), Qt::Key_V, QString(), Qt::ControlModifier);
  EXPECT_EQ(b.Text(), "abxp\r\nq");
  EXPECT_EQ(std::count(order.begin(), order.end(), "Change"), 1);

  // Shift+Enter starts a paragraph like Enter: no soft line breaks.
  typeKey(b.editor(), Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
  EXPECT_EQ(b.Text(), "abxp\r\nq\r\n");
}

TEST_F(RichTextTest, KeyHandlersCanConsumeOrRewriteKeys) {
  tp::RichTextBox b;
  int lastDown = -1, lastShift = -1;
  QObject::connect(&b, &tp::RichTextBox::KeyDown, [&](int& code, int shift) {
    lastDown = code;
    lastShift = shift;
    if (code == 112) code = 0;  // F1 goes no further
  });
  QObject::connect(&b, &tp::RichTextBox::KeyPress, [&](int& ascii) {
    if (ascii >= 'a' && ascii <= 'f') ascii -= 32;
    if (ascii == '.') ascii = 0;
  });
  typeKey(b.editor(), Qt::Key_A, QStringLiteral("a"));
  typeKey(b.editor(), Qt::Key_Period, QStringLiteral("."));
  typeKey(b.editor(), Qt::Key_G, QStringLiteral("g"));
  typeKey(b.editor(), Qt::Key_F1, QString());
  EXPECT_EQ(b.Text(), "Ag");
  EXPECT_EQ(lastDown, 112);
  typeKey(b.editor(), Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
  EXPECT_EQ(lastDown, 83);
  EXPECT_EQ(lastShift, 4);
  EXPECT_EQ(b.Text(), "Ag");  // Alt+S types nothing
}

TEST_F(RichTextTest, ChangesMadeByAKeyHandlerReportAtOnce) {
  tp::RichTextBox b;
  b.setText("\tmov a,b");
  b.setSelStart(8);
  Counter n(b);
  int changesSeenInHandler = -1;
  QObject::connect(&b, &tp::RichTextBox::KeyPress, [&](int& ascii) {
    if (ascii != 13) return;
    b.setSelText("\r\n\t");  // Enter keeps the indentation
    changesSeenInHandler = n.change;
    ascii = 0;
  });
  typeKey(b.editor(), Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(b.Text(), "\tmov a,b\r\n\t");
  EXPECT_EQ(changesSeenInHandler, 1);
  EXPECT_EQ(n.change, 1);
  EXPECT_EQ(b.SelStart(), 11);
}

TEST_F(RichTextTest, HiddenSelectionIsNotShownWithoutFocus) {
  tp::RichTextBox b;
  b.setText("abc def");
  b.select(4, 3);
  EXPECT_FALSE(b.editor()->textCursor().hasSelection());
  EXPECT_EQ(b.SelText(), "def");
  b.setHideSelection(false);
  EXPECT_EQ(b.editor()->textCursor().selectedText(), QStringLiteral("def"));
  b.select(0, 3);
  EXPECT_EQ(b.editor()->textCursor().selectedText(), QStringLiteral("abc"));
}

TEST_F(RichTextTest, FailingHandlerOfAUserEventIsReportedAndStopsThere) {
  tp::RichTextBox b;
  int reported = 0;
  tp::RichTextBox::setErrorReporter([&] {
    try {
      throw;
    } catch (const rt::Error& e) {
      if (e.Number == 6) ++reported;
    }
  });
  QObject::connect(&b, &tp::RichTextBox::Change, [] { rt::raise(6); });
  typeKey(b.editor(), Qt::Key_A, QStringLiteral("a"));
  typeKey(b.editor(), Qt::Key_B, QStringLiteral("b"));
  EXPECT_EQ(reported, 2);
  EXPECT_EQ(b.Text(), "ab");
  EXPECT_THROW(b.setText("x"), rt::Error);  // code that changes the text sees the failure
  tp::RichTextBox::setErrorReporter(nullptr);
}

TEST_F(RichTextTest, MaxLengthLimitsTypingButNotCode) {
  tp::RichTextBox b;
  b.setMaxLength(2);
  typeKey(b.editor(), Qt::Key_A, QStringLiteral("a"));
  typeKey(b.editor(), Qt::Key_B, QStringLiteral("b"));
  typeKey(b.editor(), Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(b.Text(), "ab");
  b.setText("abcdef");
  EXPECT_EQ(b.Text(), "abcdef");
}

TEST_F(RichTextTest, SelChangeFollowsProgrammaticMovesOnly) {
  tp::RichTextBox b;
  b.setText("abc\r\ndef");
  Counter n(b);
  b.setSelStart(2);
  EXPECT_EQ(n.selChange, 1);
  b.setSelStart(2);
  EXPECT_EQ(n.selChange, 1);
  b.setSelLength(3);
  EXPECT_EQ(n.selChange, 2);
  b.select(2, 3);
  EXPECT_EQ(n.selChange, 2);
}

// ---------------------------------------------------------------- caret moves

TEST_F(RichTextTest, UpToAndSpan) {
  tp::RichTextBox b;
  const std::string crlf = "\r\n";
  b.setText("ab cd\r\nef gh.. ij\r\n\r\nx");
  // line start of a caret in the second line
  b.setSelStart(10);
  b.UpTo(crlf, false);
  EXPECT_EQ(b.SelStart(), 7);
  // already at a line start: no move
  b.UpTo(crlf, false);
  EXPECT_EQ(b.SelStart(), 7);
  // select the line, then two more for its break
  b.Span(crlf, true, true);
  EXPECT_EQ(b.SelText(), "ef gh.. ij");
  b.setSelLength(b.SelLength() + 2);
  EXPECT_EQ(b.SelText(), "ef gh.. ij\r\n");
  // forward up to the line end
  b.setSelStart(8);
  b.UpTo(crlf, true);
  EXPECT_EQ(b.SelStart(), 17);
  // word around the caret with delimiters
  const std::string delims = std::string(" .,;?!:=()") + "\r\n\t";
  b.setSelStart(11);  // inside "gh"
  b.UpTo(delims, false);
  EXPECT_EQ(b.SelStart(), 10);
  b.UpTo(delims, true);
  EXPECT_EQ(b.SelStart(), 12);
  // extend over blanks and sentence marks
  b.Span(" .?!:", true, false);
  EXPECT_EQ(b.SelText(), ".. ");
  // negate: up to the first character not in the set
  b.setSelStart(12);
  b.UpTo(". ", true, true);
  EXPECT_EQ(b.SelStart(), 15);
  // backwards span keeps the end
  b.select(13, 2);
  b.Span("h.", false, false);
  EXPECT_EQ(b.SelStart(), 11);
  EXPECT_EQ(b.SelText(), "h.. ");
  // no character of the set: to the ends of the text
  b.setSelStart(3);
  b.UpTo("#", true);
  EXPECT_EQ(b.SelStart(), b.TextLength());
  b.UpTo("#", false);
  EXPECT_EQ(b.SelStart(), 0);
  // an empty line
  b.setSelStart(19);
  b.UpTo(crlf, false);
  EXPECT_EQ(b.SelStart(), 19);
  b.Span(crlf, true, true);
  EXPECT_EQ(b.SelLength(), 0);
}

// The line-prefix walk: from the last selected line upwards, two back from a
// line's start is the line above.
TEST_F(RichTextTest, WalkingUpLineByLineWithCaretMoves) {
  tp::RichTextBox b;
  b.setText("l1\r\nl2\r\nl3\r\nl4");
  const int s0 = 4, l = 6;  // "l2" CR LF "l3"
  const int first = b.GetLineFromChar(s0);
  b.setSelStart(s0 + l - 1);
  int lines = 0;
  while (lines < 10) {
    b.UpTo("\r\n", false);
    b.setSelText(";");
    ++lines;
    const int q = b.SelStart() - 2;
    if (q < 2) break;
    b.setSelStart(q);
    if (b.GetLineFromChar(q) < first) break;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(b.Text(), "l1\r\n;l2\r\n;l3\r\nl4");
}

// ---------------------------------------------------------------- formats

TEST_F(RichTextTest, ColourValuesAreBlueGreenRed) {
  tp::RichTextBox b;
  b.setText("rot gruen");
  b.select(0, 3);
  b.setSelColor(0x0000FF);
  b.select(4, 5);
  b.setSelColor(0x00FF8000);  // blue FF, green 80, red 00
  QTextCursor c(b.document());
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  c.setPosition(6);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0x80, 0xFF));
  b.select(0, 1);
  EXPECT_EQ(b.SelColor(), 0x0000FFu);
  const std::string r = b.TextRTF();
  EXPECT_NE(r.find("\\red255\\green0\\blue0;"), std::string::npos);
  EXPECT_NE(r.find("\\red0\\green128\\blue255;"), std::string::npos);
  EXPECT_EQ(tp::rtf::colorFromVb(0x8000000F), QApplication::palette().color(QPalette::Button));
}

TEST_F(RichTextTest, ParagraphFormatInTwips) {
  tp::RichTextBox b;
  b.setText("a\r\nb\r\nc");
  b.select(0, b.TextLength());
  b.setSelTabCount(5);
  for (int i = 0; i < 5; ++i) b.setSelTabs(i, (200 * i + 320) * 12 / 10);
  b.setSelIndent(120);
  b.setSelHangingIndent(600);
  b.setSelStart(4);  // third paragraph
  EXPECT_EQ(b.SelTabCount(), 5);
  EXPECT_EQ(b.SelTabs(0), 384);
  EXPECT_EQ(b.SelTabs(4), 1344);
  EXPECT_EQ(b.SelIndent(), 120);
  EXPECT_EQ(b.SelHangingIndent(), 600);
  b.setSelIndent(60);  // keeps the hanging indent
  EXPECT_EQ(b.SelIndent(), 60);
  EXPECT_EQ(b.SelHangingIndent(), 600);
  b.setSelHangingIndent(0);
  EXPECT_EQ(b.SelIndent(), 60);
  EXPECT_EQ(b.SelHangingIndent(), 0);
  b.select(0, 0);
  EXPECT_NE(b.TextRTF().find("\\tx384\\tx624\\tx864\\tx1104\\tx1344\\li720\\fi-600"), std::string::npos);
}

TEST_F(RichTextTest, FormatsSetOnEmptyTextCarryOverToLoadedAndTypedText) {
  tp::RichTextBox b;
  b.setSelTabCount(2);
  b.setSelTabs(0, 300);
  b.setSelTabs(1, 600);
  b.setSelIndent(120);
  b.setSelFontName("Courier New");
  b.setSelFontSize(10);
  typeKey(b.editor(), Qt::Key_X, QStringLiteral("x"));
  b.select(0, 1);
  EXPECT_EQ(b.SelFontName(), "Courier New");
  EXPECT_DOUBLE_EQ(b.SelFontSize(), 10.0);
  // A whole new text keeps the paragraph format and takes the default character format.
  b.select(0, 1);
  b.setSelColor(0x0000FF);
  b.setText("l1\r\nl2\r\nl3");
  b.setSelStart(8);
  EXPECT_EQ(b.SelTabCount(), 2);
  EXPECT_EQ(b.SelTabs(1), 600);
  EXPECT_EQ(b.SelIndent(), 120);
  b.select(0, 1);
  EXPECT_EQ(b.SelColor(), 0u);
}

TEST_F(RichTextTest, DisplayLinesCountWrappedLines) {
  tp::RichTextBox b;
  b.resize(200, 300);
  b.show();
  std::string longLine;
  for (int i = 0; i < 40; ++i) longLine += "wort ";
  b.setText("kurz\r\n" + longLine + "\r\nende");
  QApplication::processEvents();
  EXPECT_EQ(b.GetLineFromChar(0), 0);
  EXPECT_EQ(b.GetLineFromChar(6), 1);
  const int endLine = b.GetLineFromChar(b.TextLength());
  EXPECT_GT(endLine, 3);
  EXPECT_EQ(b.GetLineFromChar(b.Find("ende")), endLine);
  EXPECT_EQ(b.GetLineFromChar(b.TextLength() - 6), endLine - 1);  // the long line's CR
  // With a wide right margin nothing wraps.
  b.setRightMargin(60000);
  QApplication::processEvents();
  EXPECT_EQ(b.GetLineFromChar(b.TextLength()), 2);
}

// ---------------------------------------------------------------- RTF

TEST_F(RichTextTest, RtfRoundTripKeepsTextColoursFontsAndPictures) {
  tp::RichTextBox a;
  loadWithPicture(a);
  a.select(0, 2);
  a.setSelColor(0x0000FF);
  a.setSelFontName("Arial");
  a.setSelBold(true);
  a.select(7, 2);
  a.setSelColor(0x00C000);
  a.setSelItalic(true);
  a.setSelFontSize(14);
  const std::string r1 = a.TextRTF();

  tp::RichTextBox c;
  c.setTextRTF(r1);
  EXPECT_EQ(c.Text(), a.Text());
  EXPECT_EQ(pictureCount(c.document()), 1);
  c.select(1, 1);
  EXPECT_EQ(c.SelColor(), 0x0000FFu);
  EXPECT_EQ(c.SelFontName(), "Arial");
  EXPECT_TRUE(c.SelBold());
  c.select(8, 1);
  EXPECT_EQ(c.SelColor(), 0x00C000u);
  EXPECT_TRUE(c.SelItalic());
  EXPECT_DOUBLE_EQ(c.SelFontSize(), 14.0);
  EXPECT_EQ(c.TextRTF(), r1);

  // Pictures are flat groups: cutting "{\pic" up to the first "}" removes one whole.
  std::string r = c.TextRTF();
  const size_t p = r.find("{\\pic");
  ASSERT_NE(p, std::string::npos);
  const size_t q = r.find('}', p);
  r = r.substr(0, p) + r.substr(q + 1);
  c.setTextRTF(r);
  EXPECT_EQ(c.Text(), "abcd\r\nef");
  c.select(0, 1);
  EXPECT_EQ(c.SelColor(), 0x0000FFu);
}

TEST_F(RichTextTest, SelRtfInsertsPictureAtCaret) {
  tp::RichTextBox b;
  b.setText("zeile1\r\nzeile2");
  b.setSelStart(8);
  const std::string pict = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\li720\\fi-600\\plain\\f0\\fs20 " +
                           pngPict(20, 12, Qt::yellow) + "\\plain\\f0\\fs20 }";
  for (int i = 0; i < 3; ++i) b.setSelRTF(pict);
  EXPECT_EQ(b.Text(), "zeile1\r\n\x01\x01\x01zeile2");
  EXPECT_EQ(b.SelStart(), 11);
  // the paragraph keeps its own format (the inserted paragraph was not ended)
  EXPECT_EQ(b.SelHangingIndent(), 0);
  b.select(8, 1);
  EXPECT_NE(b.SelRTF().find("{\\pict"), std::string::npos);
  b.select(11, 1);
  EXPECT_EQ(b.SelRTF().find("{\\pict"), std::string::npos);
}

// A Windows metafile that draws a 2 x 1 bitmap: red, then green.
QByteArray metafileWithBitmap() {
  QByteArray dib;
  auto put16 = [](QByteArray& a, int v) { a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto put32 = [](QByteArray& a, uint32_t v) {
    for (int k = 0; k < 4; ++k) a.append(char((v >> (8 * k)) & 0xFF));
  };
  put32(dib, 40);  // BITMAPINFOHEADER
  put32(dib, 2);
  put32(dib, 1);
  put16(dib, 1);
  put16(dib, 24);
  put32(dib, 0);
  put32(dib, 8);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  dib.append(QByteArray::fromHex("0000ff00ff000000"));  // BGR red, BGR green, padding
  QByteArray rec;
  put16(rec, 0x0F43);  // StretchDIBits
  put32(rec, 0x00CC0020);
  put16(rec, 0);
  for (int v : {1, 2, 0, 0, 1, 2, 0, 0}) put16(rec, v);
  rec.append(dib);
  QByteArray wmf;
  put16(wmf, 1);
  put16(wmf, 9);
  put16(wmf, 0x300);
  put32(wmf, 0);
  put16(wmf, 0);
  put32(wmf, 0);
  put16(wmf, 0);
  put32(wmf, uint32_t((rec.size() + 4) / 2));
  wmf.append(rec);
  put32(wmf, 3);  // end record
  put16(wmf, 0);
  return wmf;
}

TEST_F(RichTextTest, MetafilePictureShowsItsBitmapAndIsWrittenBackUnchanged) {
  const QByteArray wmf = metafileWithBitmap();
  const std::string group = "{\\pict\\wmetafile8\\picw529\\pich317\\picscaley99\\picwgoal299\\pichgoal180\r\n" +
                            hex(wmf) + "\r\n}";
  tp::RichTextBox b;
  b.setTextRTF("{\\rtf1\\ansi x" + group + "y}");
  EXPECT_EQ(b.Text(), "x\x01y");
  QTextCursor c(b.document());
  c.setPosition(2);
  const QTextImageFormat f = c.charFormat().toImageFormat();
  ASSERT_TRUE(f.isValid());
  EXPECT_DOUBLE_EQ(f.width(), 20.0);
  EXPECT_DOUBLE_EQ(f.height(), 12.0);
  const QImage img = b.document()->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
  ASSERT_EQ(img.size(), QSize(2, 1));
  EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::red));
  EXPECT_EQ(QColor(img.pixel(1, 0)), QColor(Qt::green));
  const std::string out = b.TextRTF();
  EXPECT_NE(out.find("{\\pict\\wmetafile8\\picw529\\pich317\\picscaley99\\picwgoal299\\pichgoal180"), std::string::npos);
  EXPECT_NE(out.find(hex(wmf).substr(0, 100)), std::string::npos);
}

TEST_F(RichTextTest, RtfReaderSkipsObjectsAndForeignDestinations) {
  tp::RichTextBox b;
  b.setTextRTF(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Courier New;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Writer;}{\\info{\\title T}}"
      "\\pard\\tx720\\li100 A\\tab B\\'e4\\u8364?{\\*\\unknown hidden}"
      "{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result C}}\\par "
      "{\\f1\\cf1 D\\{\\}\\\\}\\par}");
  EXPECT_EQ(b.TextQ(), QStringLiteral("A\tB\u00e4\u20acC\r\nD{}\\\r\n"));
  b.setSelStart(8);
  EXPECT_EQ(b.SelTabs(0), 720);
  EXPECT_EQ(b.SelIndent(), 100);
  b.select(8, 1);
  EXPECT_EQ(b.SelFontName(), "Courier New");
  EXPECT_EQ(b.SelColor(), 0x0000FFu);
  // Text that is not RTF is taken as plain text.
  b.setTextRTF("kein rtf");
  EXPECT_EQ(b.Text(), "kein rtf");
}

// ---------------------------------------------------------------- files

TEST_F(RichTextTest, SaveFileWritesWindows1252WithCrLfAndNoPictures) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("t.a51")).toStdString();
  tp::RichTextBox b;
  b.setTextRTF("{\\rtf1\\ansi \\'e4\\'df" + pngPict(2, 2, Qt::blue) + "x\\par\\par y}");
  b.SaveFile(path, tp::RichTextBox::rtfText);
  std::string bytes;
  ASSERT_TRUE(rt::readFileBytes(path, bytes));
  EXPECT_EQ(bytes, "\xe4\xdfx\r\n\r\ny");

  tp::RichTextBox c;
  c.LoadFile(path, tp::RichTextBox::rtfText);
  EXPECT_EQ(c.Text(), "\xe4\xdfx\r\n\r\ny");
  // RTF files load as RTF; the RTF save keeps the picture.
  b.SaveFile(path, tp::RichTextBox::rtfRTF);
  c.LoadFile(path, tp::RichTextBox::rtfRTF);
  EXPECT_EQ(c.Text(), "\xe4\xdf\x01x\r\n\r\ny");
}

TEST_F(RichTextTest, EveryByteOfAPlainFileComesBackOnSave) {
  // Control characters too: a byte 01 is text, not a picture.
  std::string all;
  for (int i = 0; i < 256; ++i)
    if (i != '\r' && i != '\n') all += char(i);
  all += "\r\nEnde\x01\r\n";
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("alle.a51")).toStdString();
  ASSERT_TRUE(rt::writeFileBytes(path, all));
  tp::RichTextBox b;
  b.LoadFile(path, tp::RichTextBox::rtfText);
  b.SaveFile(path, tp::RichTextBox::rtfText);
  std::string back;
  ASSERT_TRUE(rt::readFileBytes(path, back));
  EXPECT_EQ(back, all);
  // The same through the rich text a document with bookmarks is saved from.
  tp::RichTextBox c;
  c.setTextRTF(b.TextRTF());
  EXPECT_EQ(c.PlainText(), all);
}

TEST_F(RichTextTest, HostileRtfIsBounded) {
  std::string rtf = "{\\rtf1\\ansi\\pard";
  for (int i = 0; i < 20000; ++i) rtf += "\\tx" + std::to_string(100 + i);
  for (int i = 0; i < 200; ++i) rtf += " x\\par";
  rtf += "{\\pict\\pngblip\\picw1\\pich1\\picscalex999999999\\picwgoal240999999\\pichgoal240999999 00}}";
  tp::RichTextBox b;
  b.setTextRTF(rtf);
  b.select(0, 0);
  EXPECT_EQ(b.SelTabCount(), 32);
  EXPECT_EQ(b.SelTabs(31), 131);
  EXPECT_EQ(b.Text().back(), tp::RichTextBox::kPictureChar);
  const QTextBlock last = b.document()->lastBlock();
  const QTextImageFormat f = last.begin().fragment().charFormat().toImageFormat();
  EXPECT_EQ(f.width(), 4000);
  EXPECT_EQ(f.height(), 4000);
}

TEST_F(RichTextTest, LoadFileAcceptsEveryLineEndAndReportsMissingFiles) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("lf.txt")).toStdString();
  ASSERT_TRUE(rt::writeFileBytes(path, "a\nb\rc\r\n{\\rtf1 d}"));
  tp::RichTextBox b;
  Counter n(b);
  b.LoadFile(path, tp::RichTextBox::rtfRTF);  // no RTF at the start: plain text
  EXPECT_EQ(b.Text(), "a\r\nb\r\nc\r\n{\\rtf1 d}");
  EXPECT_EQ(n.change, 1);
  EXPECT_EQ(b.SelStart(), 0);

  try {
    b.LoadFile(dir.filePath(QStringLiteral("fehlt.a51")).toStdString(), tp::RichTextBox::rtfText);
    FAIL();
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number, 53);
  }
  try {
    b.LoadFile(dir.filePath(QStringLiteral("nix/fehlt.a51")).toStdString(), tp::RichTextBox::rtfText);
    FAIL();
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number, 76);
  }
  try {
    b.SaveFile(dir.filePath(QStringLiteral("nix/neu.a51")).toStdString(), tp::RichTextBox::rtfText);
    FAIL();
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number, 76);
  }
  EXPECT_EQ(b.Text(), "a\r\nb\r\nc\r\n{\\rtf1 d}");
}

// ---------------------------------------------------------------- printing

TEST_F(RichTextTest, SelPrintWritesTheSelectionOrEverything) {
  QTemporaryDir dir;
  tp::RichTextBox b;
  std::string t;
  for (int i = 0; i < 300; ++i) t += "zeile " + std::to_string(i) + "\r\n";
  b.setText(t);
  auto printTo = [&](const QString& name) {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(dir.filePath(name));
    EXPECT_EQ(b.SelPrint(pr), QString());
    std::string bytes;
    rt::readFileBytes(dir.filePath(name).toStdString(), bytes);
    return bytes;
  };
  const std::string all = printTo(QStringLiteral("all.pdf"));
  b.select(0, 7);
  const std::string sel = printTo(QStringLiteral("sel.pdf"));
  ASSERT_FALSE(all.empty());
  ASSERT_FALSE(sel.empty());
  EXPECT_GT(all.size(), sel.size());
  EXPECT_EQ(b.SelText(), "zeile 0");
}

// A print file is never written into a FIFO, device or folder at its name (refused at
// once, naming it) nor through a link: the link is replaced, its target stays. An old
// file keeps its permission bits.
TEST_F(RichTextTest, SelPrintRefusesSpecialFilesAndReplacesLinks) {
  QTemporaryDir dir;
  const std::string d = dir.path().toStdString() + "/";
  tp::RichTextBox b;
  b.setText("geheim\r\n");
  auto print = [&b](const std::string& name) {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(QString::fromStdString(name));
    return b.SelPrint(pr);
  };
  auto modeOf = [](const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? unsigned(st.st_mode) : 0u;
  };
  const QString refused = "Fehler Nummer 75 wurde ausgel\u00f6st von Tavrin\r\nKeine gew\u00f6hnliche Datei "
                          "(Verzeichnis, Ger\u00e4t oder Pipe): ";

  tavrin::testsupport::FifoPartner fifo(d + "fifo.pdf");
  ASSERT_TRUE(fifo.ok());
  ASSERT_EQ(::mkdir((d + "ordner.pdf").c_str(), 0700), 0);
  for (const std::string& name : {d + "fifo.pdf", d + "ordner.pdf", std::string("/dev/null")})
    EXPECT_EQ(print(name), refused + QString::fromStdString(name));
  fifo.stop();
  EXPECT_EQ(fifo.received(), 0u) << "the reader got the print";

  // Links: to a private file, to a device, and one whose target does not exist.
  std::string bytes;
  ASSERT_TRUE(rt::writeFileBytes(d + "opfer", "wichtig"));
  ASSERT_EQ(::chmod((d + "opfer").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((d + "opfer").c_str(), (d + "sym.pdf").c_str()), 0);
  ASSERT_EQ(::link((d + "opfer").c_str(), (d + "hart.pdf").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", (d + "null.pdf").c_str()), 0);
  ASSERT_EQ(::symlink((d + "fehlt").c_str(), (d + "lose.pdf").c_str()), 0);
  for (const char* name : {"sym.pdf", "hart.pdf", "null.pdf", "lose.pdf"}) {
    EXPECT_EQ(print(d + name), QString()) << name;
    EXPECT_TRUE(S_ISREG(modeOf(d + name))) << name << ": the link is replaced";
    ASSERT_TRUE(rt::readFileBytes(d + name, bytes)) << name;
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << name;
  }
  ASSERT_TRUE(rt::readFileBytes(d + "opfer", bytes));
  EXPECT_EQ(bytes, "wichtig");
  EXPECT_EQ(modeOf(d + "fehlt"), 0u) << "nothing is made at a link's target";

  // A private old print stays private.
  ASSERT_TRUE(rt::writeFileBytes(d + "alt.pdf", "alt"));
  ASSERT_EQ(::chmod((d + "alt.pdf").c_str(), 0600), 0);
  EXPECT_EQ(print(d + "alt.pdf"), QString());
  EXPECT_EQ(modeOf(d + "alt.pdf") & 0777, 0600u);
  ASSERT_TRUE(rt::readFileBytes(d + "alt.pdf", bytes));
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

}  // namespace

// ---------------------------------------------------------------- paragraph layout

namespace {

// Where the caret at each position of the text stands, in document coordinates.
std::vector<QRect> caretPlaces(tp::RichTextBox& b) {
  QTextEdit* ed = b.editor();
  const QPoint scroll(ed->horizontalScrollBar()->value(), ed->verticalScrollBar()->value());
  std::vector<QRect> out;
  for (int p = 0; p < b.document()->characterCount(); ++p) {
    QTextCursor c(b.document());
    c.setPosition(p);
    out.push_back(ed->cursorRect(c).translated(scroll));
  }
  return out;
}

// Whether a box's layout is done: the paragraph layout has laid out every paragraph
// and told the view; the full layout finishes at once when asked for its size.
bool laidOut(tp::RichTextBox& b) {
  QAbstractTextDocumentLayout* l = b.document()->documentLayout();
  if (auto* p = dynamic_cast<tp::ParagraphLayout*>(l)) return p->settled();
  l->documentSize();
  return true;
}

// Two boxes shown side by side: the full layout and the paragraph layout.
struct BothLayouts {
  tp::RichTextBox full, para;
  explicit BothLayouts(int width) {
    para.useParagraphLayout();
    for (tp::RichTextBox* b : {&full, &para}) {
      b->resize(width, 260);
      b->show();
    }
  }
  // Each step on both boxes, then both laid out in full, whatever the background
  // passes have reached.
  template <typename F>
  void both(F&& f) {
    f(full);
    f(para);
    ASSERT_TRUE(tavrin::testhilfe::einDurchlauf());
    ASSERT_TRUE(tavrin::testhilfe::warteBis([&] { return laidOut(full) && laidOut(para); }));
  }
};

std::string formattedText() {
  std::string words;
  for (int i = 0; i < 30; ++i) words += "wort" + std::to_string(i) + " ";
  return "{\\rtf1\\ansi\\pard\\li720\\fi-600\\tx320\\tx520\\tx1500 a\\tab b\\tab c " + pngPict(20, 12, Qt::red) +
         " d\\par\\pard\\li120 " + words + "\\par\\pard\\qc mitte\\par\\pard\\ri600 " + words +
         "\\par\\pard\\sb120\\sa60 {\\fs40 gross} klein\\par ende}";
}

}  // namespace

// Tab stops, indents, right margins, alignment, spacing, pictures, fonts of other
// sizes and wrapped lines: the paragraph layout places every caret position where
// the full layout does, and draws the same picture.
TEST_F(RichTextTest, ParagraphLayoutPlacesTextAsTheFullLayoutDoes) {
  BothLayouts b(300);
  b.both([](tp::RichTextBox& x) { x.setTextRTF(formattedText()); });
  const std::vector<QRect> full = caretPlaces(b.full), para = caretPlaces(b.para);
  ASSERT_EQ(full.size(), para.size());
  for (size_t p = 0; p < full.size(); ++p) ASSERT_EQ(para[p], full[p]) << "position " << p;
  for (int p = 0; p <= b.full.TextLength(); ++p) ASSERT_EQ(b.para.GetLineFromChar(p), b.full.GetLineFromChar(p)) << p;
  EXPECT_GT(b.para.GetLineFromChar(b.para.TextLength()), 8) << "the long paragraphs wrap";

  b.both([](tp::RichTextBox& x) {
    x.select(2, 5);
    x.setSelColor(0x0000C0);
    x.editor()->setCursorWidth(0);  // the caret blinks
    // A selection over a paragraph's end.
    x.setHideSelection(false);
    x.select(x.Find(" d"), 12);
  });
  const QImage a = b.full.editor()->viewport()->grab().toImage();
  const QImage c = b.para.editor()->viewport()->grab().toImage();
  EXPECT_EQ(a, c);
  int red = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) red += c.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GE(red, 20 * 11) << "the picture is drawn";
}

// Edits anywhere keep every later line where the full layout has it: the paragraph
// layout moves the paragraphs below an edit without laying them out again.
TEST_F(RichTextTest, ParagraphLayoutFollowsEditsAsTheFullLayoutDoes) {
  BothLayouts b(300);
  std::string t;
  for (int i = 0; i < 300; ++i)
    t += (i % 7 == 3 ? std::string(90, 'w') + " lang" : "\tzeile " + std::to_string(i)) + "\r\n";
  b.both([&](tp::RichTextBox& x) { x.setText(t); });
  auto key = [](int k, const QString& s = QString(), Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [=](tp::RichTextBox& x) { typeKey(x.editor(), k, s, m); };
  };
  auto at = [](int pos) { return [=](tp::RichTextBox& x) { x.setSelStart(pos); }; };
  const struct {
    const char* what;
    std::function<void(tp::RichTextBox&)> before, edit;
  } edits[] = {
      {"a character at the top", at(0), key(Qt::Key_X, "x")},
      {"Enter inside a line", at(3), key(Qt::Key_Return, "\r")},
      {"Backspace joining two lines", at(int(t.find("zeile 5"))), key(Qt::Key_Backspace)},
      {"lines pasted", at(40), [](tp::RichTextBox& x) { x.setSelText("eins\r\nzwei " + std::string(80, 'z') + "\r\n"); }},
      {"lines removed", at(100), [](tp::RichTextBox& x) { x.setSelLength(900); x.setSelText(""); }},
      {"a larger font over some lines", at(2000), [](tp::RichTextBox& x) { x.setSelLength(300); x.setSelFontSize(20); }},
      {"a wrapped line unwrapped", at(int(t.find(" lang")) - 60), [](tp::RichTextBox& x) { x.setSelLength(60); x.setSelText(""); }},
      {"undo", at(0), key(Qt::Key_Z, QString(), Qt::ControlModifier)},
      {"a new text", at(0), [&](tp::RichTextBox& x) { x.setText(t.substr(0, 3000)); }},
  };
  for (const auto& e : edits) {
    b.both(e.before);
    b.both(e.edit);
    ASSERT_EQ(b.para.Text(), b.full.Text()) << e.what;
    const std::vector<QRect> full = caretPlaces(b.full), para = caretPlaces(b.para);
    ASSERT_EQ(full.size(), para.size()) << e.what;
    for (size_t p = 0; p < full.size(); ++p)
      ASSERT_EQ(para[p], full[p]) << e.what << ", position " << p << " in paragraph "
                                  << b.full.document()->findBlock(int(p)).blockNumber() << ": "
                                  << b.full.document()->findBlock(int(p)).text().toStdString();
    EXPECT_EQ(b.para.document()->documentLayout()->documentSize(),
              b.full.document()->documentLayout()->documentSize())
        << e.what;
  }
}

// Line numbers asked for right after the text is set: the paragraph layout lays out
// only paragraphs that may wrap, and counts as the full layout does. Short lines,
// tabs, wide letters near the edge, bold and larger fonts, other scripts, a picture.
TEST_F(RichTextTest, ParagraphLayoutCountsLinesWithoutLayingOutShortOnes) {
  std::string rtf = "{\\rtf1\\ansi\\pard\\li120\\tx320\\tx520\\tx720 ";
  const std::string wide(24, 'W');
  for (int i = 0; i < 80; ++i) {
    rtf += "\\tab mov a,#" + std::to_string(i) + "\\tab ; kurz\\par ";
    rtf += "\\tab\\tab\\tab\\tab\\tab x\\tab y\\par ";
    for (int k = 0; k < 3 + i % 9; ++k) rtf += wide.substr(0, size_t(1 + (i + k) % 7)) + " ";
    rtf += "\\par ";
    if (i % 5 == 0) rtf += "{\\b fett " + wide.substr(0, 14) + "} {\\fs40 gross gross gross}\\par ";
    if (i % 7 == 0) rtf += "\\u1046? \\u1046? \\u1046? \\u1046?\\par " + pngPict(20, 12, Qt::red) + " bild\\par ";
  }
  rtf += "ende}";
  BothLayouts b(300);
  ASSERT_TRUE(tavrin::testhilfe::einDurchlauf());  // shown at its width
  b.full.setTextRTF(rtf);
  b.para.setTextRTF(rtf);
  b.full.editor();  // the text handed on as after an event
  b.para.editor();
  auto* layout = dynamic_cast<tp::ParagraphLayout*>(b.para.document()->documentLayout());
  ASSERT_NE(layout, nullptr);
  const QString text = b.para.TextQ();
  std::vector<int> starts{0};
  for (qsizetype p = text.indexOf("\r\n"); p >= 0; p = text.indexOf("\r\n", p + 2)) starts.push_back(int(p) + 2);
  std::vector<int> para;
  for (int p : starts) para.push_back(b.para.GetLineFromChar(p));
  EXPECT_FALSE(layout->complete()) << "short lines are counted as they are";
  for (size_t k = 0; k < starts.size(); ++k)
    ASSERT_EQ(para[k], b.full.GetLineFromChar(starts[k])) << "line " << k;
  EXPECT_GT(para.back(), int(starts.size()) + 20) << "some lines wrap";
}

// While a document's layout is off (a batch too wide to lay out at once), nothing is
// laid out, not even while idle: a long line would be shaped twice. Turned on, the
// text stands where the full layout puts it.
TEST_F(RichTextTest, ParagraphLayoutWaitsWhileLayoutIsOff) {
  QTextDocument full, para;
  para.setDocumentLayout(new tp::ParagraphLayout(&para));
  for (QTextDocument* d : {&full, &para}) {
    d->setTextWidth(200);
    d->setLayoutEnabled(false);
    QTextCursor c(d);  // edits in one block, as a batch makes them: no caret asks for a layout
    c.beginEditBlock();
    c.insertText(QStringLiteral("eins\nzwei ") + QString(80, QLatin1Char('z')) + QStringLiteral("\ndrei"));
    c.setPosition(2);
    c.insertText(QStringLiteral("x"));
    c.endEditBlock();
  }
  ASSERT_TRUE(tavrin::testhilfe::einDurchlauf());  // an idle pass had its chance
  for (QTextBlock b = para.begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.layout()->lineCount(), 0) << "paragraph " << b.blockNumber();
  for (QTextDocument* d : {&full, &para}) d->setLayoutEnabled(true);
  ASSERT_EQ(para.blockCount(), 3);
  for (QTextBlock p = para.begin(), f = full.begin(); p.isValid(); p = p.next(), f = f.next()) {
    const QRectF rp = para.documentLayout()->blockBoundingRect(p), rf = full.documentLayout()->blockBoundingRect(f);
    EXPECT_EQ(rp.top(), rf.top()) << "paragraph " << p.blockNumber();
    EXPECT_EQ(rp.height(), rf.height()) << "paragraph " << p.blockNumber();
    EXPECT_EQ(p.layout()->lineCount(), f.layout()->lineCount()) << "paragraph " << p.blockNumber();
  }
  EXPECT_EQ(para.documentLayout()->documentSize().height(), full.documentLayout()->documentSize().height());
}

// The view of a long text: a click finds the character under the mouse, the caret
// keys move by lines and pages, and the caret stays in view.
TEST_F(RichTextTest, ParagraphLayoutFindsTheClickedCharacterAndScrollsToTheCaret) {
  tp::RichTextBox b;
  b.useParagraphLayout();
  b.setHideSelection(false);
  b.resize(400, 200);
  b.show();
  std::string t;
  for (int i = 0; i < 3000; ++i) t += "zeile " + std::to_string(i) + "\r\n";
  b.setText(t);
  QTextEdit* ed = b.editor();
  ed->setFocus();
  typeKey(ed, Qt::Key_End, QString(), Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(b.SelStart(), b.TextLength());
  EXPECT_TRUE(ed->viewport()->rect().intersects(ed->cursorRect()))
      << ed->verticalScrollBar()->value() << " of " << ed->verticalScrollBar()->maximum() << ", caret at "
      << ed->cursorRect().y() << ", text " << b.document()->documentLayout()->documentSize().height();
  typeKey(ed, Qt::Key_Up, QString());
  typeKey(ed, Qt::Key_Up, QString());
  EXPECT_EQ(b.GetLineFromChar(b.SelStart()), 2998);
  typeKey(ed, Qt::Key_PageUp, QString());
  const int line = b.GetLineFromChar(b.SelStart());
  EXPECT_LT(line, 2998 - 5);
  EXPECT_GT(line, 2998 - 20);
  QApplication::processEvents();
  EXPECT_TRUE(ed->viewport()->rect().intersects(ed->cursorRect()))
      << ed->verticalScrollBar()->value() << " of " << ed->verticalScrollBar()->maximum() << ", caret at "
      << ed->cursorRect().y() << ", text " << b.document()->documentLayout()->documentSize().height();
  // A click on the second visible line, behind its text.
  const QRect r = ed->cursorRect();
  QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, QPoint(300, r.center().y() + r.height()));
  const int clicked = b.SelStart();
  EXPECT_EQ(b.GetLineFromChar(clicked), line + 1);
  EXPECT_EQ(b.Text().substr(size_t(clicked), 2), "\r\n") << "at the end of the line";
}

// The caret as the full layout draws it, in each state the view can be in: focused,
// overwriting, composing a character with an input method, read-only.
TEST_F(RichTextTest, ParagraphLayoutDrawsTheCaretAsTheFullLayoutDoes) {
  BothLayouts b(300);
  std::string t;
  for (int i = 0; i < 20; ++i) t += (i % 5 == 2 ? std::string(70, 'w') + " lang" : "\tzeile " + std::to_string(i)) + "\r\n";
  b.both([&](tp::RichTextBox& x) {
    x.setText(t);
    x.setSelStart(30);
  });
  // The caret shows from focus-in until the first blink.
  auto focused = [](tp::RichTextBox& x) {
    x.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(x.window(), tavrin::testhilfe::kGeduldMs));
    x.editor()->setFocus();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(x.editor(), &in);
    QApplication::processEvents();
    return x.editor()->viewport()->grab().toImage();
  };
  auto compose = [](const QString& text) {
    return [=](tp::RichTextBox& x) {
      QInputMethodEvent e(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(text.size()), 1)});
      QApplication::sendEvent(x.editor(), &e);
    };
  };
  const struct {
    const char* what;
    std::function<void(tp::RichTextBox&)> step;
  } states[] = {
      {"typing", [](tp::RichTextBox&) {}},
      {"overwriting", [](tp::RichTextBox& x) { x.editor()->setOverwriteMode(true); }},
      {"composing", compose(QStringLiteral("^"))},
      {"composing at a paragraph's end", [&](tp::RichTextBox& x) { compose({})(x); x.setSelStart(int(t.find("\r\n"))); compose(QStringLiteral("`e"))(x); }},
      {"read-only", [&](tp::RichTextBox& x) { compose({})(x); x.setLocked(true); x.setSelStart(60); }},
  };
  for (const auto& s : states) {
    b.both(s.step);
    const QImage full = focused(b.full), para = focused(b.para);
    if (full != para) {
      full.save("/tmp/ed_caret_full.png");
      para.save("/tmp/ed_caret_para.png");
    }
    EXPECT_EQ(full, para) << s.what;
  }
}

// Paragraphs above the view laid out after it was shown, in the background or to count
// lines, change their height from the estimate: the view stays on the text it showed.
TEST_F(RichTextTest, ParagraphLayoutKeepsTheViewOnItsTextWhileLayingOutAboveIt) {
  std::string t;
  // Wide and narrow letters: estimates of the wrapped heights are off both ways.
  for (int i = 0; i < 6000; ++i)
    t += "\tdb\t" + std::string(size_t(10 + (i * 37) % 150), i % 3 ? 'i' : 'W') + "\t; z" + std::to_string(i) + "\r\n";
  const struct {
    const char* what;
    std::function<void(tp::RichTextBox&)> layOutAbove;
  } cases[] = {
      {"in the background", [](tp::RichTextBox& b) {
         auto* l = dynamic_cast<tp::ParagraphLayout*>(b.document()->documentLayout());
         EXPECT_TRUE(tavrin::testhilfe::warteBis([l] { return l->complete(); }));
       }},
      {"counting the lines above", [](tp::RichTextBox& b) { b.GetLineFromChar(b.TextLength()); }},
  };
  for (const auto& c : cases) {
    tp::RichTextBox b;
    b.useParagraphLayout();
    b.resize(400, 300);
    b.show();
    b.setText(t);
    QTextEdit* ed = b.editor();
    QApplication::processEvents();
    ed->verticalScrollBar()->setValue(ed->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    auto shown = [&] { return ed->cursorForPosition(QPoint(5, 5)).position(); };
    const int before = shown();
    c.layOutAbove(b);
    QApplication::processEvents();
    EXPECT_EQ(b.document()->findBlock(shown()).blockNumber(), b.document()->findBlock(before).blockNumber()) << c.what;
    EXPECT_EQ(shown(), before) << c.what;
  }
}
