// Undo and redo in the document window, driven by keys as a user drives it: every
// kind of edit goes back to the exact text, the caret where it was, the comments in
// their colour, and comes again with Ctrl+Y. Also: a wizard's program, and an
// edited line that wraps.
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/colors.h"
#include "platform/system.h"
#include "shell/bearbeiten.h"
#include "shell/dateien.h"
#include "shell/einfuegedialog.h"
#include "shell/faerben.h"
#include "shell/suchdialog.h"
#include "shell/zeilenpraefix.h"
#include "shelltest.h"
#include "wizards/framework/assistent.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

// Colour of each character as the document holds it ('.' black, 'k' comment colour,
// '?' other), paragraphs separated by '|'. Reads the formats without moving the caret.
QString farben(RichTextBox& r) {
  const QColor kommentar = toQColor(static_cast<OleColor>(Farben()[10]));
  QString out;
  for (QTextBlock b = r.document()->begin(); b.isValid(); b = b.next()) {
    if (b != r.document()->begin()) out += '|';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QColor c = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
      out += QString(it.fragment().length(), c == QColor(Qt::black) ? '.' : c == kommentar ? 'k' : '?');
    }
  }
  return out;
}

// The colours loading gives a text: each line black up to its first ";", the comment
// from there on.
QString regelfarben(const QString& text) {
  QStringList zeilen;
  for (const QString& zeile : text.split("\r\n")) {
    const qsizetype s = zeile.indexOf(';');
    zeilen << (s < 0 ? QString(zeile.size(), '.') : QString(s, '.') + QString(zeile.size() - s, 'k'));
  }
  return zeilen.join('|');
}

void taste(RichTextBox& r, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int mal = 1) {
  for (int i = 0; i < mal; ++i) QTest::keyClick(r.editor(), key, mods);
  QApplication::processEvents();
}

void tippe(RichTextBox& r, const QString& text) {
  QTest::keyClicks(r.editor(), text);
  QApplication::processEvents();
}

// A drop of text from another program at a point of the text.
void fallenLassen(RichTextBox& r, const QString& text, QPoint wo) {
  QMimeData daten;
  daten.setText(text);
  QWidget* v = r.editor()->viewport();
  QDragEnterEvent rein(wo, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v, &rein);
  QDragMoveEvent ueber(wo, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v, &ueber);
  QDropEvent ab(wo, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v, &ab);
  QApplication::processEvents();
}

// The 80C51 wizard, opened from a document window's menu.
tavrin::wizards::AssistentBasis* assistent51(frmNotePad* dokument) {
  dokument->menuItem("MnAssist51")->click();
  tavrin::wizards::AssistentBasis* w = nullptr;
  for (Window* f : Window::loaded())
    if (f->className() == "Assistent51") w = dynamic_cast<tavrin::wizards::AssistentBasis*>(f);
  return w;
}

// A click in the margin of paragraph `absatz`: sets or clears its bookmark.
void randKlick(RichTextBox& r, int absatz) {
  QTextEdit* e = r.editor();
  const QRect zeile = e->cursorRect(QTextCursor(e->document()->findBlockByNumber(absatz)));
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(3, zeile.center().y()));
  QApplication::processEvents();
}

// "Ersetzen" or "Alle ersetzen" from the find dialog, its message answered.
void suchdialogErsetzen(const QString& suchen, const QString& ersetzen, bool alle) {
  mnuSReplace_Click();
  FrmFind* d = frmFindGeladen();
  ASSERT_TRUE(d);
  d->FindCombo->setText(suchen);
  d->ReplaceCombo->setText(ersetzen);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  (alle ? d->cmdReplaceAll : d->cmdReplace)->press();
  SuchDialogSchliessen();
  QApplication::processEvents();
}

void alleErsetzen(const QString& suchen, const QString& ersetzen) { suchdialogErsetzen(suchen, ersetzen, true); }

const QByteArray Quelle =
    "; Kopf\r\n"
    "start:\tmov\ta,#1\t; eins\r\n"
    "\t\tmov\tr7,#10\r\n"
    "m:\t\tdjnz\tr7,m\t; zwei\r\n"
    "\t\tnop\r\n"
    "\t\tret\t\t; drei\r\n";

}  // namespace

class Rueckgaengig : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
  }
  void laden(const QByteArray& inhalt) {
    const QString name = datei(QStringLiteral("u%1.a51").arg(++n_));
    schreibe(name, inhalt);
    DateiLaden(name);
    fokussieren();
    taste(box(), Qt::Key_Home, Qt::ControlModifier);
  }

 private:
  int n_ = 0;
};

TEST_F(Rueckgaengig, EveryEditGoesBackToTheExactTextAndComesAgain) {
  // A click in the margin of line 3 sets a bookmark: its pictures go in, the caret
  // stands after them.
  auto lesezeichen = [](RichTextBox& r) {
    OptLesezeichen() = true;
    randKlick(r, 2);
    QApplication::processEvents();
    ASSERT_EQ(r.TextQ().count(QChar::ObjectReplacementCharacter), 3);
  };
  // The caret at the end of line 3, an "x" on the clipboard.
  auto xAmEndeVonZeile3 = [](RichTextBox& r) {
    taste(r, Qt::Key_Down, {}, 2);
    taste(r, Qt::Key_End);
    setClipboardText("x");
  };
  const struct {
    const char* was;
    std::function<void(RichTextBox&)> hin, edit;
    int zuege;  // Ctrl+Z back to the text before the edit
    std::function<void(RichTextBox&)> danach = {};  // keys after the edit that change no text
    const char* text = nullptr;                     // instead of Quelle
  } faelle[] = {
      {"abc typed at a line's end", [](RichTextBox& r) { taste(r, Qt::Key_Down); taste(r, Qt::Key_End); },
       [](RichTextBox& r) { tippe(r, "abc"); }, 1},
      {"words typed into a comment", [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 3); taste(r, Qt::Key_End); },
       [](RichTextBox& r) { tippe(r, " und drei worte"); }, 3},
      {"x typed over 4 lines", [](RichTextBox& r) { taste(r, Qt::Key_Down, Qt::ShiftModifier, 4); },
       [](RichTextBox& r) { tippe(r, "x"); }, 1},
      {"a word typed over a selection", [](RichTextBox& r) {
         taste(r, Qt::Key_Down, {}, 2);
         taste(r, Qt::Key_End);
         taste(r, Qt::Key_Left, Qt::ShiftModifier, 2);
       },
       [](RichTextBox& r) { tippe(r, "34h"); }, 1},
      {"Delete over 4 lines", [](RichTextBox& r) { taste(r, Qt::Key_Down); taste(r, Qt::Key_Down, Qt::ShiftModifier, 4); },
       [](RichTextBox& r) { taste(r, Qt::Key_Delete); }, 1},
      {"BackSpace over 4 lines", [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 5); taste(r, Qt::Key_Up, Qt::ShiftModifier, 4); },
       [](RichTextBox& r) { taste(r, Qt::Key_Backspace); }, 1},
      {"Ctrl+X over 4 lines", [](RichTextBox& r) { taste(r, Qt::Key_Down, Qt::ShiftModifier, 4); },
       [](RichTextBox& r) { taste(r, Qt::Key_X, Qt::ControlModifier); }, 1},
      {"Enter inside an indented line", [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 2); taste(r, Qt::Key_Right, {}, 5); },
       [](RichTextBox& r) { taste(r, Qt::Key_Return); }, 1},
      {"typing, then a move to another line", [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 4); taste(r, Qt::Key_End); },
       [](RichTextBox& r) { tippe(r, "\t; neu"); }, 2, [](RichTextBox& r) { taste(r, Qt::Key_Up, {}, 3); }},
      {"BackSpace five times", [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 2); taste(r, Qt::Key_Right, {}, 2); },
       [](RichTextBox& r) { taste(r, Qt::Key_Backspace, {}, 5); }, 1},
      {"Delete five times", [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 1); taste(r, Qt::Key_End); },
       [](RichTextBox& r) { taste(r, Qt::Key_Delete, {}, 5); }, 1},
      {"Ctrl+V of two lines", [](RichTextBox& r) {
         taste(r, Qt::Key_Down, {}, 3);
         setClipboardText("\tinc\ta\t; plus\r\n\tdec\tb\r\n");
       },
       [](RichTextBox& r) { taste(r, Qt::Key_V, Qt::ControlModifier); }, 1},
      {"Einfuegen from the menu over a selection", [](RichTextBox& r) {
         taste(r, Qt::Key_Down);
         taste(r, Qt::Key_End, Qt::ShiftModifier);
         setClipboardText("neu: ; ersetzt");
       },
       [](RichTextBox&) { Einfuegen(); }, 1},
      {"x typed over the whole text", [](RichTextBox& r) { taste(r, Qt::Key_A, Qt::ControlModifier); },
       [](RichTextBox& r) { tippe(r, "x"); }, 1},
      {"a drop from another program", [](RichTextBox&) {},
       [](RichTextBox& r) {
         QTextCursor c(r.document()->findBlockByNumber(2));
         fallenLassen(r, "\tclr\tc ; fallen\r\n", r.editor()->cursorRect(c).center());
       }, 1},
      // A paste or a drop of any length is a step of its own, before and after typing.
      {"Ctrl+V of one character, then typing", xAmEndeVonZeile3,
       [](RichTextBox& r) {
         taste(r, Qt::Key_V, Qt::ControlModifier);
         tippe(r, "ab ");
       }, 2},
      {"typing, then Ctrl+V of one character", xAmEndeVonZeile3,
       [](RichTextBox& r) {
         tippe(r, "ab");
         taste(r, Qt::Key_V, Qt::ControlModifier);
       }, 2},
      {"a drop of one character, then typing", [](RichTextBox&) {},
       [](RichTextBox& r) {
         QTextCursor c(r.document()->findBlockByNumber(2));
         c.movePosition(QTextCursor::EndOfBlock);
         fallenLassen(r, "x", r.editor()->cursorRect(c).center());
         tippe(r, "ab");
       }, 2},
      // Ctrl+Z of a replace-all gives back the caret where the user had it.
      {"Alle ersetzen with the caret in the text", [](RichTextBox& r) { taste(r, Qt::Key_Down); taste(r, Qt::Key_End); },
       [](RichTextBox&) { alleErsetzen("mov", "movx"); }, 1},
      // Edits that leave the text as it was record nothing: Ctrl+Z undoes the typing.
      {"typing, then Einfuegen of the selection over itself",
       [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 4); taste(r, Qt::Key_End); },
       [](RichTextBox& r) { tippe(r, "\t; neu"); }, 2,
       [](RichTextBox& r) {
         taste(r, Qt::Key_Home, Qt::ShiftModifier);
         Kopieren();
         Einfuegen();
       }},
      {"typing, then Alle ersetzen of nop by nop",
       [](RichTextBox& r) { taste(r, Qt::Key_Down, {}, 4); taste(r, Qt::Key_End); },
       [](RichTextBox& r) { tippe(r, "x"); }, 1, [](RichTextBox&) { alleErsetzen("nop", "nop"); }},
      {"typing after a bookmark", lesezeichen, [](RichTextBox& r) { tippe(r, "q#n} "); }, 1},
      {"BackSpace over what was typed after a bookmark",
       [&](RichTextBox& r) {
         lesezeichen(r);
         tippe(r, "q#n} ");
       },
       [](RichTextBox& r) { taste(r, Qt::Key_Backspace, {}, 5); }, 1},
      // A margin click is a step; its undo gives back the place the user had before
      // the click, nothing selected, and its redo the place the click left.
      {"a bookmark set by a margin click",
       [](RichTextBox& r) {
         OptLesezeichen() = true;
         taste(r, Qt::Key_Down, {}, 4);
         taste(r, Qt::Key_End);
       },
       [](RichTextBox& r) { randKlick(r, 2); }, 1},
      {"a bookmark taken away where the click that set it left the caret", lesezeichen,
       [](RichTextBox& r) { randKlick(r, 2); }, 1},
      {"a bookmark taken away with the caret elsewhere",
       [&](RichTextBox& r) {
         lesezeichen(r);
         taste(r, Qt::Key_Down);
         taste(r, Qt::Key_Right, {}, 3);
       },
       [](RichTextBox& r) { randKlick(r, 2); }, 1},
      // A key typed over a selection begins a run of typing, also where it repeats the
      // selection's end: one Ctrl+Z gives back the selection and its text.
      {"prog typed over loop", [](RichTextBox& r) { taste(r, Qt::Key_End); taste(r, Qt::Key_Left, Qt::ShiftModifier, 4); },
       [](RichTextBox& r) { tippe(r, "prog"); }, 1, {}, "\tdjnz\tR7, loop\r\n\tmov\tA, R6\r\n"},
      {"6x typed over R6",
       [](RichTextBox& r) {
         taste(r, Qt::Key_Down);
         taste(r, Qt::Key_End);
         taste(r, Qt::Key_Left, Qt::ShiftModifier, 2);
       },
       [](RichTextBox& r) { tippe(r, "6x"); }, 1, {}, "\tdjnz\tR7, loop\r\n\tmov\tA, R6\r\n"},
      {"prog x typed over loop: a word after a blank is a step of its own",
       [](RichTextBox& r) { taste(r, Qt::Key_End); taste(r, Qt::Key_Left, Qt::ShiftModifier, 4); },
       [](RichTextBox& r) { tippe(r, "prog x"); }, 2, {}, "\tdjnz\tR7, loop\r\n\tmov\tA, R6\r\n"},
      {"abc typed over a bookmark's pictures",
       [&](RichTextBox& r) {
         lesezeichen(r);
         taste(r, Qt::Key_Home);
         taste(r, Qt::Key_Right, Qt::ShiftModifier, 3);
       },
       [](RichTextBox& r) { tippe(r, "abc"); }, 1},
  };
  for (const auto& f : faelle) {
    OptLesezeichen() = false;
    laden(f.text ? QByteArray(f.text) : Quelle);
    const QString geladen = box().TextQ();
    ASSERT_EQ(farben(box()), regelfarben(geladen));
    f.hin(box());
    const QString vorher = box().TextQ();
    const QString farbenVorher = farben(box());
    const int selStart = box().SelStart(), selLength = box().SelLength();
    f.edit(box());
    const QString nachher = box().TextQ();
    const int selStartNachher = box().SelStart(), selLengthNachher = box().SelLength();
    ASSERT_NE(nachher, vorher) << f.was;
    if (f.danach) f.danach(box());
    for (int i = 1; i <= f.zuege; ++i) {
      taste(box(), Qt::Key_Z, Qt::ControlModifier);
      if (i < f.zuege) {
        EXPECT_NE(box().TextQ(), vorher) << f.was << ": back already after " << i << " Ctrl+Z";
      }
    }
    EXPECT_EQ(box().TextQ(), vorher) << f.was;
    EXPECT_EQ(farben(box()), farbenVorher) << f.was;
    EXPECT_EQ(box().SelStart(), selStart) << f.was;
    EXPECT_EQ(box().SelLength(), selLength) << f.was;
    EXPECT_TRUE(DokStatus[size_t(aktiv()->index())].Geaendert) << f.was;
    if (vorher == geladen) {  // else the way there made steps of its own
      taste(box(), Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(box().TextQ(), vorher) << f.was << ": nothing older than the loaded text";
    }
    for (int i = 0; i < f.zuege; ++i)
      taste(box(), i % 2 ? Qt::Key_Z : Qt::Key_Y, i % 2 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    EXPECT_EQ(box().TextQ(), nachher) << f.was << ": redone";
    EXPECT_EQ(farben(box()), regelfarben(nachher)) << f.was << ": redone";
    EXPECT_EQ(box().SelStart(), selStartNachher) << f.was << ": redone";
    EXPECT_EQ(box().SelLength(), selLengthNachher) << f.was << ": redone";
    taste(box(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box().TextQ(), nachher) << f.was << ": nothing more to redo";
    const QString gespeichert = datei("gespeichert.a51");
    ASSERT_TRUE(DateiSpeichern(gespeichert)) << f.was;
    EXPECT_EQ(lies(gespeichert), QString(nachher).remove(QChar::ObjectReplacementCharacter).toLatin1()) << f.was;
  }
}

// Typing goes back a word at a time; an edit after an undo ends the redo.
TEST_F(Rueckgaengig, TypingGoesBackInWordsAndANewEditEndsTheRedo) {
  laden("nop\r\n");
  taste(box(), Qt::Key_End);
  tippe(box(), " ; eins zwei");
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "nop ; eins \r\n");
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "nop ; \r\n");
  tippe(box(), "x");
  taste(box(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "nop ; x\r\n");
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "nop ; \r\n");
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "nop\r\n");

  NeuesDokument();
  fokussieren();
  tippe(box(), "ab");
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "") << "a new document empty again";
  taste(box(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "ab");
}

// Colouring by code between the keys (the line turning black, a comment coloured
// again) neither ends nor splits the history; a text set as a whole starts it afresh.
TEST_F(Rueckgaengig, ColouringLeavesTheHistoryAndANewTextStartsIt) {
  laden(Quelle);
  taste(box(), Qt::Key_Down);
  taste(box(), Qt::Key_End);
  tippe(box(), "ab");
  taste(box(), Qt::Key_Down);  // the comment of line 2 is coloured again
  taste(box(), Qt::Key_End);
  tippe(box(), "cd");
  MakiereKommentare(box());
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), QString::fromLatin1(Quelle));
  box().setTextQ("neu\r\n");
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "neu\r\n");
}

// A bookmark click is a step like any other edit; the click still leaves the
// document unchanged, and undoing the typing after it keeps the bookmark.
TEST_F(Rueckgaengig, BookmarksStayPicturesThroughUndoAndRedo) {
  OptLesezeichen() = true;
  laden("mov a,#1\r\nnop\r\n");
  randKlick(box(), 1);
  ASSERT_EQ(box().TextQ().count(QChar::ObjectReplacementCharacter), 3);
  EXPECT_FALSE(DokStatus[1].Geaendert);
  taste(box(), Qt::Key_End);
  tippe(box(), "x");
  taste(box(), Qt::Key_Home);
  taste(box(), Qt::Key_End, Qt::ShiftModifier);
  taste(box(), Qt::Key_Delete);
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), QString("mov a,#1\r\n") + QString(3, QChar::ObjectReplacementCharacter) + "nop\r\n");
  EXPECT_TRUE(HatLesezeichen(box()));
  int bilder = 0;
  for (QTextBlock b = box().document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) bilder += it.fragment().length();
  EXPECT_EQ(bilder, 3) << "the pictures come back as pictures";
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().TextQ(), "mov a,#1\r\nnop\r\n");
  taste(box(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(HatLesezeichen(box()));
}

// Text typed beside a bookmark's pictures takes the editor's font, not the pictures'
// (their RTF gives them Arial), and keeps it through undo and redo.
TEST_F(Rueckgaengig, TextTypedBesideABookmarkTakesTheEditorsFont) {
  OptLesezeichen() = true;
  laden("nop\r\n#def XX 12h\r\n");
  randKlick(box(), 1);
  ASSERT_EQ(box().TextQ(), "nop\r\n" + QString(3, QChar::ObjectReplacementCharacter) + "#def XX 12h\r\n");
  // The font each character of the second line shows ('B' for a picture), read
  // without moving the caret.
  auto schriften = [&] {
    QStringList out;
    const QTextBlock b = box().document()->findBlockByNumber(1);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QString name = f.isImageFormat() ? "B" : f.font().resolve(box().document()->defaultFont()).family();
      for (int i = 0; i < it.fragment().length(); ++i) out << name;
    }
    return out;
  };
  const QString editor = QString::fromStdString(EditorSchrift().Name);
  const QStringList bilder(3, "B");
  ASSERT_EQ(schriften(), bilder + QStringList(11, editor));

  tippe(box(), "ab");
  EXPECT_EQ(schriften(), bilder + QStringList(13, editor)) << "typed after the pictures";
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(box().TextQ().mid(5), QString(3, QChar::ObjectReplacementCharacter) + "#def XX 12h\r\n");
  taste(box(), Qt::Key_Y, Qt::ControlModifier);
  ASSERT_EQ(box().TextQ().mid(5), QString(3, QChar::ObjectReplacementCharacter) + "ab#def XX 12h\r\n");
  EXPECT_EQ(schriften(), bilder + QStringList(13, editor)) << "after undo and redo";

  taste(box(), Qt::Key_Home);
  tippe(box(), "c");
  EXPECT_EQ(schriften(), QStringList{editor} + bilder + QStringList(13, editor)) << "typed in front of them";
}

// A comment line that wraps while the user types at its end stays black for every
// further key, as a line that does not wrap does.
TEST_F(Rueckgaengig, AnEditedLineStaysBlackWhenItWraps) {
  laden("mov a,#1 ; kurz\r\nnop\r\n");
  taste(box(), Qt::Key_End);
  const QTextBlock zeile = box().document()->firstBlock();
  int n = 0;
  while (zeile.layout()->lineCount() < 2 && n < 400) {
    tippe(box(), "w");
    ++n;
  }
  ASSERT_EQ(zeile.layout()->lineCount(), 2) << "the line wraps";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(farben(box()).section('|', 0, 0), QString(zeile.length() - 1, '.')) << "after " << i << " more keys";
    tippe(box(), "w");
  }
  taste(box(), Qt::Key_Down);
  taste(box(), Qt::Key_Down);
  EXPECT_EQ(farben(box()).section('|', 0, 0), QString(9, '.') + QString(zeile.length() - 10, 'k'))
      << "coloured again once the caret leaves it";
}

// A wizard's "Übernehmen" puts its program in front of the text as one edit: the
// history before it stays, one Ctrl+Z takes it back, and the bookmarks and the
// paragraph indent of the old text stay as they were.
TEST_F(Rueckgaengig, AWizardsProgramIsOneEditInFrontOfTheText) {
  OptLesezeichen() = true;
  laden(Quelle);
  randKlick(box(), 0);
  taste(box(), Qt::Key_Down, {}, 4);
  taste(box(), Qt::Key_End);
  tippe(box(), "x");
  const std::string alt = box().Text();
  ASSERT_EQ(std::count(alt.begin(), alt.end(), RichTextBox::kPictureChar), 3);
  const QString farbenAlt = farben(box());
  auto einzuege = [&] {
    std::vector<std::pair<double, double>> out;
    for (QTextBlock b = box().document()->begin(); b.isValid(); b = b.next())
      out.emplace_back(b.blockFormat().leftMargin(), b.blockFormat().textIndent());
    return out;
  };
  const auto einzug = einzuege().front();
  ASSERT_GT(einzug.first, 0);

  tavrin::wizards::AssistentBasis* w = assistent51(aktiv());
  ASSERT_NE(w, nullptr);
  const std::string programm = w->Text1->Text();
  ASSERT_FALSE(programm.empty());
  w->Command2->press();
  EXPECT_FALSE(w->visible());
  EXPECT_EQ(box().Text(), programm + alt);
  EXPECT_EQ(box().SelStart(), 0);
  for (const auto& z : einzuege()) EXPECT_EQ(z, einzug) << "every line keeps the indent";
  EXPECT_TRUE(HatLesezeichen(box()));
  auto schrift = [&](int stelle) {
    QTextCursor c(box().document());
    c.setPosition(stelle + 1);
    return std::make_pair(c.charFormat().font().family(), c.charFormat().font().pointSizeF());
  };
  EXPECT_EQ(schrift(0), schrift(int(programm.size() - std::count(programm.begin(), programm.end(), '\r')) + 3))
      << "the program in the text's font, not the bookmark's";

  fokussieren();
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().Text(), alt);
  EXPECT_EQ(farben(box()), farbenAlt);
  taste(box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box().Text(), std::string(alt).erase(alt.find("nopx") + 3, 1)) << "the typing before it";
  taste(box(), Qt::Key_Y, Qt::ControlModifier, 2);
  EXPECT_EQ(box().Text(), programm + alt);
}

// A wizard's program put in front of a text whose first line is a comment is
// coloured as typed lines end up: code black, each comment from its ";", and the
// old comment stays in its colour; undo and redo keep it so. With a bookmark on
// that line too.
TEST_F(Rueckgaengig, AWizardsProgramInFrontOfACommentTakesTheColoursOfTypedText) {
  for (const bool lesezeichen : {false, true}) {
    SCOPED_TRACE(lesezeichen ? "bookmark on the comment line" : "plain comment line");
    OptLesezeichen() = lesezeichen;
    laden(Quelle);
    if (lesezeichen) {
      randKlick(box(), 0);
      ASSERT_EQ(box().TextQ().count(QChar::ObjectReplacementCharacter), 3);
    }
    const std::string alt = box().Text();
    ASSERT_EQ(farben(box()), regelfarben(box().TextQ()));

    tavrin::wizards::AssistentBasis* w = assistent51(aktiv());
    ASSERT_NE(w, nullptr);
    const std::string programm = w->Text1->Text();
    ASSERT_TRUE(programm.find("#cpu") != std::string::npos && programm.find(';') != std::string::npos);
    w->Command2->press();
    ASSERT_EQ(box().Text(), programm + alt);
    EXPECT_EQ(farben(box()), regelfarben(box().TextQ()));

    fokussieren();
    taste(box(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box().Text(), alt);
    EXPECT_EQ(farben(box()), regelfarben(box().TextQ())) << "after Ctrl+Z";
    taste(box(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(box().Text(), programm + alt);
    EXPECT_EQ(farben(box()), regelfarben(box().TextQ())) << "after Ctrl+Y";
  }
}

// Ctrl+X of one character, Ctrl+V of it elsewhere, typing: three steps, undone and
// redone in their order, each with its text and caret.
TEST_F(Rueckgaengig, CutPasteAndTypingComeBackStepByStepInTheirOrder) {
  laden("nop\r\nret\r\n");
  taste(box(), Qt::Key_Right, Qt::ShiftModifier);
  taste(box(), Qt::Key_X, Qt::ControlModifier);
  taste(box(), Qt::Key_Down);
  taste(box(), Qt::Key_End);
  taste(box(), Qt::Key_V, Qt::ControlModifier);
  tippe(box(), "ab ");
  // Undo leaves the caret where it stood before the step it took back, redo where
  // the step left it.
  struct Stand {
    QString text;
    int zurueckStart, zurueckLaenge, wiederStart;
  };
  const Stand staende[] = {
      {"nop\r\nret\r\n", 0, 1, -1},
      {"op\r\nret\r\n", 7, 0, 0},
      {"op\r\nretn\r\n", 8, 0, 8},
      {"op\r\nretnab \r\n", -1, 0, 11},
  };
  auto pruefe = [&](const char* wann, const QString& text, int start, int laenge) {
    EXPECT_EQ(box().TextQ(), text) << wann;
    EXPECT_EQ(box().SelStart(), start) << wann << ": " << text.toStdString();
    EXPECT_EQ(box().SelLength(), laenge) << wann << ": " << text.toStdString();
  };
  pruefe("typed", staende[3].text, staende[3].wiederStart, 0);
  for (int i = 2; i >= 0; --i) {
    taste(box(), Qt::Key_Z, Qt::ControlModifier);
    pruefe("undone", staende[i].text, staende[i].zurueckStart, staende[i].zurueckLaenge);
  }
  for (int i = 1; i <= 3; ++i) {
    taste(box(), Qt::Key_Y, Qt::ControlModifier);
    pruefe("redone", staende[i].text, staende[i].wiederStart, 0);
  }
}

// Text that code or the clipboard puts into the document is coloured as typed text
// ends up: code black, each comment from its ";", in the editor's font, never in the
// colour or the font of what stood beside it; the line holding the caret may still
// be black as a line being edited. Ctrl+Z and Ctrl+Y, one step each, keep it so.
TEST_F(Rueckgaengig, InsertedTextTakesTheColoursAndFontOfTypedText) {
  const QByteArray text =
      "; Kopf\r\n"
      "\t\tmov\tr7,#10\r\n"
      "m:\tdjnz\tr7,m\t; zwei\r\n"
      "\t\tnop\r\n";
  // The editor's paragraph format: indent, hanging indent and tab stops in twips.
  auto absatzformat = [](const QTextBlockFormat& f) {
    constexpr double twips = 15;  // a pixel
    QStringList tabs;
    for (const QTextOption::Tab& t : f.tabPositions()) tabs << QString::number(std::lround(t.position * twips));
    return QStringLiteral("%1/%2/%3")
        .arg(std::lround((f.leftMargin() + f.textIndent()) * twips))
        .arg(std::lround(-f.textIndent() * twips))
        .arg(tabs.join(','));
  };
  QStringList stopps;
  for (int i = 0; i < 5; ++i) stopps << QString::number(Tabstopp(i, EditorSchrift().Groesse));
  const QString editorAbsatz = QStringLiteral("120/0/") + stopps.join(',');
  // The colours with 'f' for a character not in the editor's font, and after a
  // paragraph not in the editor's paragraph format the format it has.
  auto aussehen = [&] {
    QStringList zeilen = farben(box()).split('|');
    const QFont standard = box().document()->defaultFont();
    const QString name = QString::fromStdString(EditorSchrift().Name);
    const double groesse = EditorSchrift().Groesse;
    int z = 0;
    for (QTextBlock b = box().document()->begin(); b.isValid(); b = b.next(), ++z) {
      int i = 0;
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const QFont f = fr.charFormat().font().resolve(standard);
        const bool anders = f.family() != name || f.pointSizeF() != groesse || f.bold() != EditorSchrift().Fett ||
                            f.italic() != EditorSchrift().Kursiv;
        for (int k = 0; k < fr.length(); ++k, ++i)
          if (fr.text()[k] != QChar::ObjectReplacementCharacter && anders) zeilen[z][i] = 'f';
      }
      // An empty line: the font that typing there takes.
      if (b.length() == 1 && b.charFormat().font().resolve(standard).family() != name) zeilen[z] += 'f';
      if (const QString a = absatzformat(b.blockFormat()); a != editorAbsatz) zeilen[z] += " " + a;
    }
    return zeilen.join('|');
  };
  // The rule's colours; the caret's line may be black all through.
  auto erwartet = [&](bool zeileInArbeit) {
    QStringList zeilen = regelfarben(box().TextQ()).split('|');
    const QStringList ist = aussehen().split('|');
    const int z = box().document()->findBlock(box().editor()->textCursor().position()).blockNumber();
    if (zeileInArbeit && ist[z] == QString(ist[z].size(), '.')) zeilen[z] = ist[z];
    return zeilen.join('|');
  };
  auto klick = [](RichTextBox& r, int absatz) {
    randKlick(r, absatz);
    QApplication::processEvents();
  };
  auto einfuegeDialog = [] {
    IncludeDialogZeigen();
    for (Window* f : Window::loaded())
      if (auto* d = dynamic_cast<IncludeFrm*>(f)) d->Command3->press();
    QApplication::processEvents();
  };
  auto ersetzen = [](const QString& suchen, const QString& ersatz) { suchdialogErsetzen(suchen, ersatz, false); };
  using Schritt = std::function<void(RichTextBox&)>;
  auto zeilenende = [](RichTextBox& r) { taste(r, Qt::Key_End); };
  auto zeile2 = [](RichTextBox& r) { taste(r, Qt::Key_Down); };
  auto ablage = [](const char* t, Schritt vorher = {}) {
    return [=](RichTextBox& r) {
      if (vorher) vorher(r);
      setClipboardText(t);
    };
  };
  auto strgV = [](RichTextBox& r) { taste(r, Qt::Key_V, Qt::ControlModifier); };
  // Ctrl+V with Ctrl let go before V, as often as not.
  auto strgVStrgZuerst = [](RichTextBox& r) {
    QTest::keyPress(r.editor(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(r.editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyRelease(r.editor(), Qt::Key_Control);
    QTest::keyRelease(r.editor(), Qt::Key_V);
    QApplication::processEvents();
  };
  // A line of another program's rich text: Arial 12, no indent.
  auto rtfAblage = [](Schritt vorher) {
    return [=](RichTextBox& r) {
      vorher(r);
      auto* m = new QMimeData;
      m->setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\li0\\f0\\fs24 xy ;z\\par}");
      m->setText("xy ;z\r\n");
      QApplication::clipboard()->setMimeData(m);
    };
  };
  // The pictures of the bookmark on the second line selected, or the caret after them.
  auto bilderWaehlen = [](RichTextBox& r) {
    taste(r, Qt::Key_Down);
    taste(r, Qt::Key_Home);
    taste(r, Qt::Key_Right, Qt::ShiftModifier, 3);
  };
  auto hinterBildern = [](RichTextBox& r) {
    taste(r, Qt::Key_Down);
    taste(r, Qt::Key_Home);
    taste(r, Qt::Key_Right, {}, 3);
  };
  auto menue = [](RichTextBox&) { Einfuegen(); };
  const struct {
    const char* was;
    Schritt hin, edit;
    int lesezeichen = -1;  // paragraph with a bookmark
  } faelle[] = {
      {"Ctrl+V of two lines at the start of a comment line", ablage("mov a, b\r\nnop\r\n"), strgV},
      {"Einfuegen of two lines at the start of a comment line", ablage("mov a, b\r\nnop\r\n"), menue},
      {"Ctrl+V of a new line at the end of a comment line", ablage("\r\nnop", zeilenende), strgV},
      {"Einfuegen of a new line at the end of a comment line", ablage("\r\nnop", zeilenende), menue},
      {"Ctrl+V of lines with comments", ablage("\tinc\ta\t; plus\r\n\tdec\ta ; minus\r\n", zeile2), strgV},
      {"Einfuegen of lines with comments", ablage("\tinc\ta\t; plus\r\n\tdec\ta ; minus\r\n", zeile2), menue},
      {"Einfuegen beside a bookmark on a comment line", ablage("mov a, b\r\nnop\r\n"), menue, 0},
      {"the include dialog at the start of a comment line", {}, [&](RichTextBox&) { einfuegeDialog(); }},
      {"a drop at the start of a comment line", {},
       [](RichTextBox& r) { fallenLassen(r, "nop\r\nmov a, b\r\n", r.editor()->cursorRect(QTextCursor(r.document())).center()); }},
      {"Alle ersetzen at the start of a comment line", {}, [](RichTextBox&) { alleErsetzen("; K", "nop ; K"); }},
      {"Alle ersetzen by text with a ;", {}, [](RichTextBox&) { alleErsetzen("#10", "#10 ; zehn"); }},
      {"Alle ersetzen of a comment by code", {}, [](RichTextBox&) { alleErsetzen("; zwei", "inc a"); }},
      {"Ersetzen at the start of a comment line", [](RichTextBox& r) { r.select(0, 3); },
       [&](RichTextBox&) { ersetzen("; K", "nop ; K"); }},
      {"Ersetzen by text with a ;", [](RichTextBox& r) { r.select(17, 3); },
       [&](RichTextBox&) { ersetzen("#10", "#10 ; zehn"); }},
      {"Kommentieren of a line with a bookmark", zeile2, [](RichTextBox&) { Kommentieren(); }, 1},
      {"Einzug vergroessern of a comment line", {}, [](RichTextBox&) { EinzugVergroessern(); }},
      {"Einzug vergroessern of a comment line with a bookmark", {}, [](RichTextBox&) { EinzugVergroessern(); }, 0},
      {"typing over a selection that ends at a bookmark",
       [](RichTextBox& r) { taste(r, Qt::Key_Down, Qt::ShiftModifier); }, [](RichTextBox& r) { tippe(r, "x"); }, 1},
      {"typing over a line break that ends at a bookmark",
       [](RichTextBox& r) { taste(r, Qt::Key_End); taste(r, Qt::Key_Right, Qt::ShiftModifier); },
       [](RichTextBox& r) { tippe(r, "x"); }, 1},
      // What is put over a bookmark's pictures or beside them is text in the editor's
      // format, never in the pictures' font (Arial) or another program's paragraph.
      {"Ctrl+V over a bookmark's pictures", ablage("xy ;z", bilderWaehlen), strgV, 1},
      {"Ctrl+V over a bookmark's pictures, Ctrl let go first", ablage("xy ;z", bilderWaehlen), strgVStrgZuerst, 1},
      {"Ctrl+V of a line of rich text over a bookmark's pictures, Ctrl let go first", rtfAblage(bilderWaehlen),
       strgVStrgZuerst, 1},
      {"Einfuegen over a bookmark's pictures", ablage("xy ;z", bilderWaehlen), menue, 1},
      {"Tab typed over a bookmark's pictures", bilderWaehlen, [](RichTextBox& r) { taste(r, Qt::Key_Tab); }, 1},
      {"Enter typed over a bookmark's pictures", bilderWaehlen, [](RichTextBox& r) { taste(r, Qt::Key_Return); }, 1},
      {"Enter after a bookmark on an empty line", [](RichTextBox& r) { taste(r, Qt::Key_End, Qt::ControlModifier); },
       [](RichTextBox& r) { taste(r, Qt::Key_Return); }, 4},
      {"Tab typed over a bookmark's pictures selected leftwards",
       [&](RichTextBox& r) {
         hinterBildern(r);
         taste(r, Qt::Key_Left, Qt::ShiftModifier, 3);
       },
       [](RichTextBox& r) { taste(r, Qt::Key_Tab); }, 1},
      {"a drop after a bookmark's pictures", {},
       [](RichTextBox& r) {
         QTextCursor c(r.document()->findBlockByNumber(1));
         c.setPosition(c.position() + 3);
         fallenLassen(r, "xy ;z", r.editor()->cursorRect(c).center());
       }, 1},
      {"the include dialog after a bookmark's pictures", hinterBildern, [&](RichTextBox&) { einfuegeDialog(); }, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    OptLesezeichen() = f.lesezeichen >= 0;
    laden(text);
    if (f.lesezeichen >= 0) {
      klick(box(), f.lesezeichen);
      ASSERT_EQ(box().TextQ().count(QChar::ObjectReplacementCharacter), 3);
      taste(box(), Qt::Key_Home, Qt::ControlModifier);
    }
    if (f.hin) f.hin(box());
    const QString vorher = box().TextQ();
    ASSERT_EQ(aussehen(), regelfarben(vorher));
    f.edit(box());
    const QString nachher = box().TextQ();
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(aussehen(), erwartet(true)) << "after the edit: " << nachher.toStdString();
    fokussieren();
    taste(box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().TextQ(), vorher) << "one Ctrl+Z";
    EXPECT_EQ(aussehen(), regelfarben(vorher)) << "after Ctrl+Z";
    taste(box(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box().TextQ(), nachher) << "one Ctrl+Y";
    EXPECT_EQ(aussehen(), erwartet(false)) << "after Ctrl+Y";
  }
}
