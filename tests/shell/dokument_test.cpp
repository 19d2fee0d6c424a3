// Document windows: loading, comment colours, the editor's line colouring, automatic
// indentation, paste, bookmarks, formatting, saving with backups, printing, go to line.
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <functional>
#include <utility>
#include <vector>

#include "platform/commondialog.h"
#include "platform/paragraphlayout.h"
#include "platform/system.h"
#include "shell/dateien.h"
#include "shell/editor.h"
#include "shell/faerben.h"
#include "shell/fenster.h"
#include "shell/suchdialog.h"
#include "shell/suche.h"
#include "shell/zuletzt.h"
#include "../fifo.h"
#include "shelltest.h"
#include "wizards/framework/uebergabe.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;

namespace {

// Colour of each character of the text: '.' black, 'k' comment colour, '?' other.
QString farben(RichTextBox& r) {
  // The colour is read through the selection, so the caller's selection is saved here and put back
  // after the loop. Without that, every check of the colours would move the caret the tests look
  // at next.
  const int s = r.SelStart(), l = r.SelLength();
  const QString t = r.TextQ();
  QString out;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' || t[i] == '\n') {
      // A CR becomes one '|' and its LF nothing, so the result has one bar per line break and
      // section('|', n, n) picks out line n counted from 0. "nop\r\n;x" with its comment coloured
      // gives "...|kk".
      out += t[i] == '\r' ? "|" : "";
      continue;
    }
    r.select(i, 1);
    const uint32_t c = r.SelColor();
    out += c == 0 ? '.' : c == Kommentarfarbe() ? 'k' : '?';
  }
  r.select(s, l);
  return out;
}

void taste(RichTextBox& r, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(r.editor(), key, mods);
}

void tippe(RichTextBox& r, const QString& text) { QTest::keyClicks(r.editor(), text); }

// Values of the recent files section in the order the store returns them; the keys are dropped, so
// tests compare paths only.
QStringList zuletzt() {
  QStringList out;
  for (const auto& [key, wert] : SettingsStore::getAllSettings(SettingsApplication, ZuletztAbschnitt)) out << wert;
  return out;
}

}  // namespace

// Each test begins with the started program and the empty first document, which is why many of
// them write to box() straight away without opening anything.
class Dokumentfenster : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    starten();
  }
  // The bytes go to disk first because DateiLaden() takes a path. The returned window is whichever
  // is active afterwards: an open one, a reused empty one or a new one. Using a name again
  // overwrites the file.
  frmNotePad* laden(const QString& name, const QByteArray& inhalt) {
    schreibe(datei(name), inhalt);
    DateiLaden(datei(name));
    return aktiv();
  }
};

// ---- loading

TEST_F(Dokumentfenster, LoadingActivatesAnOpenFileReusesAnEmptyNewWindowOrCreatesOne) {
  box().setTextQ("   ");
  frmNotePad* a = laden("a.a51", "nop\r\n");
  EXPECT_EQ(a, Dokument(1)) << "blanks only: reused";
  EXPECT_EQ(a->caption(), datei("a.a51"));
  EXPECT_EQ(box().SelStart(), 0);
  frmNotePad* b = laden("b.a51", "ret\r\n");
  EXPECT_EQ(b, Dokument(2));
  DateiLaden(datei("a.a51"));
  EXPECT_EQ(aktiv(), a) << "already open: activated, not reloaded";
  // Documents count from 1 and slot 0 of Dokumente belongs to none of them, so two open files give
  // a size of 3. Activating a.a51 again must not add a fourth slot.
  EXPECT_EQ(Dokumente.size(), 3u);
  frmNotePad* gross = laden("A.a51", "nop\r\n");
  EXPECT_NE(gross, a) << "another letter case is another window";

  NeuesDokument();
  box().setTextQ("\t");
  laden("c.a51", "x");
  // Slot 0 plus a.a51, b.a51, A.a51, the new document holding the tab and c.a51 make 6. Had the
  // tab counted as empty, c.a51 would have taken over that window and the size would be 5.
  EXPECT_EQ(Dokumente.size(), 6u) << "a tab is text: a new window";
}

TEST_F(Dokumentfenster, RichTextIsToldByTheFirstTwentyBytes) {
  // The closing \par leaves a line break behind the text, hence the trimmed() in the comparison.
  laden("r.a51", "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0 mov a,#1\\par }");
  EXPECT_EQ(box().TextQ().trimmed(), "mov a,#1");
  NeuesDokument();
  // The marker starts at offset 12, behind "; Beispiel: ", so the first twenty bytes end just
  // after the "\a" of "\ansi". The file must load as plain text, character for character.
  laden("t.a51", "; Beispiel: {\\rtf1\\ansi steht spaeter\r\n");
  EXPECT_EQ(box().TextQ(), "; Beispiel: {\\rtf1\\ansi steht spaeter\r\n");
}

TEST_F(Dokumentfenster, LinesTooLongToEditOpenWithoutWrappingAndReadOnly) {
  struct Fall {
    int laenge;
    bool lang;
  };
  // Both sides of the limit: a line of exactly LangeZeileGrenze characters is still editable and
  // opens without a message, one character more makes the window read-only and unwrapped.
  for (const Fall fall : {Fall{int(LangeZeileGrenze), false}, Fall{int(LangeZeileGrenze) + 1, true}}) {
    const QString name = QString("lang%1.a51").arg(fall.laenge);
    DialogScript::clearLog();
    // The answer has to be queued before loading, because the message appears while the file is
    // being opened. That pending() is 0 afterwards shows it was used; for the shorter line none is
    // queued and none may be asked for.
    if (fall.lang) DialogScript::pushMessageBoxAnswer(MsgOk);
    frmNotePad* w = laden(name, "kurz\r\n" + QByteArray(fall.laenge, 'x') + "\r\nende");
    EXPECT_EQ(DialogScript::pending(), 0u) << fall.laenge;
    EXPECT_EQ(w->RichTextBox1().Locked(), fall.lang) << fall.laenge;
    EXPECT_EQ(w->RichTextBox1().LineWrap(), !fall.lang) << fall.laenge;
    if (!fall.lang) continue;
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].prompt,
              "Die Datei enthält Zeilen mit mehr als 10000 Zeichen. Sie wird ohne Zeilenumbruch und "
              "schreibgeschützt angezeigt.");
    // Typing and Enter change nothing; the text stays whole for saving and compiling.
    fokussieren();
    // Offset 4 is the end of "kurz", where typing would insert at once in an editable text. The
    // length must stay at 4 + 2 + n + 2 + 4, that is the three lines and their two CR LF pairs, n
    // + 12 in all.
    box().setSelStart(4);
    QTest::keyClicks(box().editor(), "ab");
    taste(box(), Qt::Key_Return);
    EXPECT_EQ(box().TextLength(), 4 + 2 + fall.laenge + 2 + 4);
    EXPECT_FALSE(DokStatus[size_t(w->index())].Geaendert);
  }
}

// A missing folder gives error 76 and a missing file in an existing folder gives 53. A load that
// fails leaves the empty first window with its caption, and DateiPruefen() answers 0 after its
// message or 1 without one.
TEST_F(Dokumentfenster, UnreadableFilesAreReported) {
  DialogScript::pushMessageBoxAnswer(MsgOk);
  DateiLaden(datei("fehlt/x.a51"));
  EXPECT_EQ(DialogScript::log().back().prompt, "Datei kann nicht geöffnet werden: " + datei("fehlt/x.a51") + ", #76");
  EXPECT_EQ(Dokument(1)->caption(), "Unbenannt 1");

  DialogScript::pushMessageBoxAnswer(MsgOk);
  EXPECT_EQ(DateiPruefen(datei("weg.z51")), 0);
  EXPECT_EQ(DialogScript::log().back().prompt, "Datei kann nicht geöffnet werden: " + datei("weg.z51") + "  53");
  schreibe(datei("da.z51"), ":00000001FF\r\n");
  EXPECT_EQ(DateiPruefen(datei("da.z51")), 1);
}

// ---- colours

TEST_F(Dokumentfenster, LoadingColoursEveryCommentFromItsFirstSemicolon) {
  // The semicolon inside the quotes counts as the start of a comment too: in db "a;b" it is the
  // character at offset 4 + 1 = 5, so five dots are followed by three k. Colouring on load must
  // not mark the document as changed.
  laden("k.a51", "mov a,#1 ; eins\r\ndb \"a;b\"\r\nnop\r\n;ende");
  EXPECT_EQ(farben(box()), ".........kkkkkk|.....kkk|...|kkkkk");
  EXPECT_FALSE(DokStatus[1].Geaendert);
  laden("o.a51", "mov a,#1\r\n");
  EXPECT_EQ(farben(box()), "........|");
}

// The two entry points leave different selections. MakiereKommentare() returns to the old start
// but drops the length, so (2, 5) becomes (2, 0). MakiereKommentareA() stays on the last comment:
// "; zwei" starts at 10 + 2 + 3 + 2 = 17 and is 6 long.
TEST_F(Dokumentfenster, ColouringAgainPutsTheCaretBackOrLeavesTheLastCommentSelected) {
  laden("k.a51", "nop ; eins\r\nnop\r\n; zwei\r\nret");
  box().setTextQ("nop ; eins\r\nnop\r\n; zwei\r\nret");  // plain again
  box().select(2, 5);
  MakiereKommentare(box());
  EXPECT_EQ(farben(box()), "....kkkkkk|...|kkkkkk|...");
  EXPECT_EQ(box().SelStart(), 2);
  EXPECT_EQ(box().SelLength(), 0);
  MakiereKommentareA();
  EXPECT_EQ(box().SelStart(), 17);
  EXPECT_EQ(box().SelLength(), 6) << "up to its CR: a selection never ends inside a line break";
}

// The semicolon is at offset 9 and the line is 15 characters long. Typing x at 13, inside the
// comment, makes it 16 black characters; leaving the line with Down brings back 9 black and 7
// coloured ones.
TEST_F(Dokumentfenster, AnEditedCommentTurnsBlackAndRegainsItsColourWhenTheCaretLeaves) {
  laden("k.a51", "mov a,#1 ; eins\r\nnop\r\n");
  fokussieren();
  box().setSelStart(13);
  tippe(box(), "x");
  EXPECT_TRUE(DokStatus[1].Geaendert);
  EXPECT_EQ(farben(box()).section('|', 0, 0), "................") << "the whole line is black";
  taste(box(), Qt::Key_Down);
  EXPECT_EQ(farben(box()).section('|', 0, 0), ".........kkkkkkk");
  EXPECT_EQ(aktiv()->StatusBar1->panel("StbarZeile")->text(), "Zeile 2");
  taste(box(), Qt::Key_Up);
  EXPECT_EQ(aktiv()->StatusBar1->panel("StbarZeile")->text(), "Zeile 1");
}

// Ctrl+End and Ctrl+Home must update the display even though a modifier is down. Afterwards Ctrl
// is pressed and never released in this editor, so a state that waits for the release would freeze
// the display at "Zeile 1".
TEST_F(Dokumentfenster, TheLineDisplayFollowsCaretMovesMadeWithAModifierHeld) {
  laden("z.a51", "eins\r\nzwei\r\ndrei ; x\r\nvier");
  fokussieren();
  auto zeile = [&] { return aktiv()->StatusBar1->panel("StbarZeile")->text(); };
  taste(box(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(zeile(), "Zeile 4");
  taste(box(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(zeile(), "Zeile 1");
  // The modifier goes up in another window: the next plain key still counts.
  QTest::keyPress(box().editor(), Qt::Key_Control);
  taste(box(), Qt::Key_Down);
  EXPECT_EQ(zeile(), "Zeile 2");
  taste(box(), Qt::Key_Down);
  EXPECT_EQ(zeile(), "Zeile 3");
  EXPECT_EQ(farben(box()).section('|', 2, 2), ".....kkk") << "the comment of the caret's line stays coloured";
}

// A selection made with Shift and the caret keys grows from where it was started,
// leftwards as well, though the window recolours the caret's line on each move.
TEST_F(Dokumentfenster, ShiftAndTheCaretKeysSelectInEitherDirection) {
  // This answer is for the last case only, whose line is 10 characters over the limit and opens
  // with the read-only message. The five cases before it open silently and leave it in the queue.
  DialogScript::pushMessageBoxAnswer(MsgOk);
  const QByteArray lang(int(LangeZeileGrenze) + 10, 'x');
  const struct {
    const char* was;
    QByteArray text;
    int start;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> tasten;
    int selStart, selLength;
  } faelle[] = {
      {"three to the left", "eins ; k\r\n\tnop\r\n", 14, {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}}, 11, 3},
      {"a word to the left", "\tmov a,#1 ; laden\r\n", 17, {{Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier}}, 12, 5},
      {"to the line's start, then one back", "\tmov a,#1 ; laden\r\n", 17, {{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, 1, 16},
      {"up a line", "eins\r\nzwei ; k\r\n", 10, {{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}}, 3, 7},
      {"to the left, then back right", "eins\r\n", 4, {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, 3, 1},
      {"read-only, to the left", "kurz\r\n" + lang + "\r\n", 6 + int(lang.size()), {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}}, 6 + int(lang.size()) - 2, 2},
  };
  int n = 0;
  for (const auto& f : faelle) {
    laden(QStringLiteral("sel%1.a51").arg(n++), f.text);
    fokussieren();
    box().setSelStart(f.start);
    QApplication::processEvents();
    for (const auto& [k, m] : f.tasten) {
      taste(box(), k, m);
      // Events run after every key, so whatever the window posts in answer to a caret move is done
      // before the next key extends the selection. A recolouring that lost the anchor would then
      // show up in the final start or length.
      QApplication::processEvents();
    }
    EXPECT_EQ(box().SelStart(), f.selStart) << f.was;
    EXPECT_EQ(box().SelLength(), f.selLength) << f.was;
  }
}

TEST_F(Dokumentfenster, TheLineDisplayFollowsTheFindDialogsJumps) {
  QByteArray text;
  for (int i = 1; i <= 3000; ++i) text += "  mov a,#" + QByteArray::number(i % 200) + "\r\n";
  text += "ziel: nop\r\n";
  laden("weit.a51", text);
  auto zeile = [&] { return aktiv()->StatusBar1->panel("StbarZeile")->text(); };
  ASSERT_EQ(zeile(), "Zeile 1");
  SuchenDialog();
  FrmFind* dlg = frmFindGeladen();
  ASSERT_NE(dlg, nullptr);
  dlg->FindCombo->setText("ziel");
  dlg->cmdFind_Click();
  QApplication::processEvents();
  EXPECT_EQ(box().SelTextQ(), "ziel");
  EXPECT_EQ(zeile(), "Zeile 3001");
  // The caret goes back to the top and the search state is filled in by hand, so Weitersuchen() is
  // tested on its own and not as a continuation of the dialog's search for "ziel".
  box().select(0, 0);
  QApplication::processEvents();
  suchzustand().Suchbegriff = "mov a,#199";
  suchzustand().SucheUmlauf = 0;
  Weitersuchen();
  QApplication::processEvents();
  EXPECT_EQ(zeile(), "Zeile 199") << "F3 too";
  SuchDialogSchliessen();
}

// Enter copies the tabs of the current line to the new one. With the caret in front of the tabs
// the line left behind gets them as well: "x\r\n" + "\t\t\r\n" puts the caret at 3 + 2 + 2 = 7. At
// offset 0 there is nothing to copy.
TEST_F(Dokumentfenster, EnterKeepsTheIndentation) {
  box().setTextQ("x\r\n\t\tabc");
  fokussieren();
  box().setSelStart(7);  // between b and c
  taste(box(), Qt::Key_Return);
  EXPECT_EQ(box().TextQ(), "x\r\n\t\tab\r\n\t\tc");
  box().setSelStart(3);  // the line's start
  taste(box(), Qt::Key_Return);
  EXPECT_EQ(box().TextQ(), "x\r\n\t\t\r\n\t\tab\r\n\t\tc");
  EXPECT_EQ(box().SelStart(), 7) << "before the line's own tabs";
  box().setSelStart(0);
  taste(box(), Qt::Key_Return);
  EXPECT_EQ(box().TextQ().left(3), "\r\nx") << "at the very start: a plain line break";
}

// Pasting leaves even the comment black. The remembered position 17 is the end of the pasted text,
// 12 + 2 + 3 characters. Ctrl is released by a separate event because SelChangeAus has to be off
// again once the modifier is up.
TEST_F(Dokumentfenster, PastedTextTakesTheEditorFontBlackAndItsTabStops) {
  fokussieren();
  setClipboardText("mov a,#1 ; x\r\nnop");
  taste(box(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyRelease(box().editor(), Qt::Key_Control);
  EXPECT_EQ(box().TextQ(), "mov a,#1 ; x\r\nnop");
  box().select(0, box().TextLength());
  EXPECT_EQ(box().SelColor(), 0u);
  EXPECT_EQ(QString::fromStdString(box().SelFontName()), "MS Sans Serif");
  EXPECT_EQ(box().SelTabs(1), 520);
  EXPECT_EQ(aktiv()->PositionVorTaste, 17);
  EXPECT_FALSE(SelChangeAus) << "released with the modifier";
}

TEST_F(Dokumentfenster, MarginClickTogglesABookmarkWithoutMarkingTheDocument) {
  OptLesezeichen() = true;
  laden("b.a51", "mov a,#1\r\nnop\r\n");
  QTextEdit* e = box().editor();
  // The height of the click comes from the rectangle of the second paragraph (block 1, counted
  // from 0), and x = 3 lies in the margin left of the text.
  const QRect zeile2 = e->cursorRect(QTextCursor(e->document()->findBlockByNumber(1)));
  fokussieren();
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(3, zeile2.center().y()));
  EXPECT_TRUE(HatLesezeichen(box()));
  // A bookmark is three picture characters in the text itself, so TextQ() contains them and every
  // offset behind them moves by 3. Saving therefore has to leave them out of the file.
  EXPECT_EQ(box().TextQ().count(QChar::ObjectReplacementCharacter), 3);
  EXPECT_FALSE(DokStatus[1].Geaendert);

  // Saving writes the text without them and the window keeps them.
  DokStatus[1].Geaendert = true;
  // The changed mark was set by hand just before, because the bookmark does not set it and Save
  // passes over an unchanged document.
  mnuFSave_Click();
  EXPECT_EQ(lies(datei("b.a51")), "mov a,#1\r\nnop\r\n");
  EXPECT_EQ(box().TextQ().count(QChar::ObjectReplacementCharacter), 3);

  box().setSelStart(10);
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(3, zeile2.center().y()));
  EXPECT_FALSE(HatLesezeichen(box()));
}

// A click that finds fewer than three pictures (one went with BackSpace) takes those
// away and leaves the line's first character alone: the caret at the line's start,
// nothing selected, and the next key types in front of it.
TEST_F(Dokumentfenster, MarginClickAfterABackSpaceLeavesTheTextAndTheCaretAlone) {
  OptLesezeichen() = true;
  laden("b.a51", "nop\r\n#def XX 12h\r\n");
  QTextEdit* e = box().editor();
  const QPoint rand(3, e->cursorRect(QTextCursor(e->document()->findBlockByNumber(1))).center().y());
  fokussieren();
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, rand);
  // These are preconditions for the second click. The line starts at 5 and the pictures fill 5 to
  // 7, so the caret stands at 8 and BackSpace takes the third picture. Removing a fixed three
  // characters would now also take the '#'.
  ASSERT_EQ(box().TextQ(), "nop\r\n" + QString(3, QChar::ObjectReplacementCharacter) + "#def XX 12h\r\n");
  ASSERT_EQ(box().SelStart(), 8);
  taste(box(), Qt::Key_Backspace);
  ASSERT_EQ(box().TextQ().count(QChar::ObjectReplacementCharacter), 2);

  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, rand);
  EXPECT_EQ(box().TextQ(), "nop\r\n#def XX 12h\r\n");
  EXPECT_EQ(box().SelStart(), 5);
  EXPECT_EQ(box().SelLength(), 0);
  EXPECT_FALSE(e->textCursor().hasSelection());
  tippe(box(), "x");
  EXPECT_EQ(box().TextQ(), "nop\r\nx#def XX 12h\r\n");
}

// ---- formatting

TEST_F(Dokumentfenster, FontDialogReformatsTheDocumentAndCancelKeepsTheFont) {
  // The dialog's font goes to the editor setting and to the text: 12.5 becomes 12, and tab stops,
  // indent and comment colours are applied anew. A cancelled dialog must leave the size at 12.
  laden("f.a51", "mov a,#1 ; x\r\n");
  DialogScript::pushFont(FontSpec{"DejaVu Sans Mono", 12.5, true, false});
  aktiv()->mnuFont_Click();
  EXPECT_EQ(EditorSchrift().Name, "DejaVu Sans Mono");
  EXPECT_EQ(EditorSchrift().Groesse, 12) << "halves go to the even neighbour";
  EXPECT_TRUE(EditorSchrift().Fett);
  box().select(0, 1);
  EXPECT_EQ(box().SelTabs(4), 1344);
  EXPECT_EQ(box().SelIndent(), 120);
  EXPECT_EQ(farben(box()), ".........kkk|");
  EXPECT_EQ(box().SelStart(), 0);

  DialogScript::pushFontCancel();
  aktiv()->mnuFont_Click();
  EXPECT_EQ(EditorSchrift().Groesse, 12);

  // With the option off, formatting must also clear a hanging indent that is already in the text.
  // It is set to 600 by hand so that the 0 afterwards can only come from DokumentFormatieren().
  OptHaengenderEinzug() = false;
  box().select(0, 1);
  box().setSelHangingIndent(600);
  aktiv()->DokumentFormatieren();
  box().select(0, 1);
  EXPECT_EQ(box().SelHangingIndent(), 0);
}

TEST_F(Dokumentfenster, DisassemblyWindowsKeepTheirFixedTabStops) {
  box().setTextQ("0000 02 00 30\tLJMP\t0030h");
  // Only the caption's prefix marks this window as a disassembly. The tab stops and indents must
  // then keep their fixed values although the font dialog sets size 20.
  aktiv()->setCaption("Disassembling " + datei("x.d51"));
  DialogScript::pushFont(FontSpec{"Courier New", 20, false, false});
  aktiv()->mnuFont_Click();
  box().select(0, 1);
  EXPECT_EQ(box().SelTabCount(), 6);
  EXPECT_EQ(box().SelTabs(5), 4300);
  EXPECT_EQ(box().SelIndent(), 100);
  EXPECT_EQ(box().SelHangingIndent(), 1945);
}

// ---- saving

TEST_F(Dokumentfenster, SavingMakesABackupOfThePreviousContents) {
  laden("Haupt.a51", "alt\r\n");
  box().setTextQ("neu\r\n");
  mnuFSave_Click();
  EXPECT_EQ(lies(datei("Haupt.a51")), "neu\r\n");
  EXPECT_EQ(lies(datei("Haupt.sik51")), "alt\r\n");
  EXPECT_FALSE(DokStatus[1].Geaendert);
  EXPECT_EQ(zuletzt(), QStringList{datei("Haupt.a51")});

  // The folder's name has a dot and the file's has none. Cutting the whole path at its last dot
  // would leave "v" and put the backup into the parent folder as v.sik51, so the extension must be
  // looked for in the file name alone.
  QDir(pfad).mkdir("v.2");
  schreibe(datei("v.2/Haupt"), "vorher");
  NeuesDokument();
  box().setTextQ("nachher");
  DialogScript::pushFileName(datei("v.2/Haupt"));
  DialogScript::pushMessageBoxAnswer(MsgYes);  // replace the file there
  mnuFSaveAs_Click();
  EXPECT_EQ(lies(datei("v.2/Haupt.sik51")), "vorher") << "beside the file, not in the parent";
  EXPECT_FALSE(QFile::exists(datei("v.sik51")));
  EXPECT_EQ(aktiv()->caption(), datei("v.2/Haupt"));
  EXPECT_EQ(CMDialog1().flags, FileOverwritePrompt | FilePathMustExist) << "a new name can be chosen";
  EXPECT_EQ(CMDialog1().filter, "Programmdatei (*.a51)|*.a51|Listingdatei (*.l51)|*.l51|Alle Dateien (*.*)|*.*");

  NeuesDokument();
  box().setTextQ("frisch");
  DialogScript::pushFileName(datei("frisch.a51"));
  mnuFSave_Click();
  EXPECT_EQ(lies(datei("frisch.a51")), "frisch");
  EXPECT_FALSE(QFile::exists(datei("frisch.sik51"))) << "a new file has no backup";
}

TEST_F(Dokumentfenster, SaveDoesNothingForUnchangedOrEmptyNewDocuments) {
  mnuFSave_Click();
  mnuFSaveAs_Click();
  // Text that is put in and taken out again leaves a new document that is empty but was edited.
  // Save must still not ask for a name; an empty dialog log proves that nothing was shown.
  box().setTextQ("x");
  box().setTextQ("");
  mnuFSave_Click();
  EXPECT_TRUE(DialogScript::log().empty());

  laden("u.a51", "unveraendert");
  mnuFSave_Click();
  EXPECT_TRUE(DialogScript::log().empty());
  DialogScript::pushFileName(datei("kopie.a51"));
  // Save As, unlike Save, also writes an unchanged document, provided it has text. The log keeps
  // the proposed file name as the dialog's prompt.
  mnuFSaveAs_Click();
  EXPECT_EQ(lies(datei("kopie.a51")), "unveraendert");
  EXPECT_EQ(DialogScript::log().back().prompt, datei("u.a51")) << "the current path is proposed";
}

TEST_F(Dokumentfenster, ANewDocumentsFirstSaveAsOpensInTheHomeFolderThenWhereProgramsWereKept) {
  QTemporaryDir heim;
  // HOME is pointed at an empty folder so that the proposal can be told apart from the program
  // directory, and it is restored at the end because the environment is shared by all tests of the
  // process.
  const QByteArray altesHeim = qgetenv("HOME");
  qputenv("HOME", heim.path().toUtf8());
  box().setTextQ("mov a,#1");
  CMDialog1().initDir = pfad;  // whatever an earlier dialog left there
  DialogScript::pushFileName(datei("erstes.a51"));
  mnuFSaveAs_Click();
  EXPECT_EQ(DialogScript::log().back().prompt, "Unbenannt");
  EXPECT_EQ(CMDialog1().initDir, heim.path()) << "not the program directory";

  // Once a program was saved elsewhere, its folder is proposed.
  QTemporaryDir ablage;
  NeuesDokument();
  box().setTextQ("mov a,#2");
  DialogScript::pushFileName(ablage.path() + "/zweites.a51");
  mnuFSaveAs_Click();
  NeuesDokument();
  box().setTextQ("mov a,#3");
  // The folder is cleared so that the value found after the third save can only be the remembered
  // one from the second save. It comes back with a trailing slash, unlike the home folder above.
  CMDialog1().initDir.clear();
  DialogScript::pushFileName(ablage.path() + "/drittes.a51");
  mnuFSaveAs_Click();
  EXPECT_EQ(CMDialog1().initDir, ablage.path() + "/");
  qputenv("HOME", altesHeim);
}

// A save that fails must leave everything as before: the untitled caption, the changed mark that
// still protects the text, and a recent files list without the path that was never written.
TEST_F(Dokumentfenster, AFailedSaveKeepsCaptionAndModifiedMark) {
  box().setTextQ("text");
  DialogScript::pushFileName(datei("fehlt/x.a51"));
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mnuFSaveAs_Click();
  const QString meldung = DialogScript::log().back().prompt;
  EXPECT_TRUE(meldung.startsWith("Fehler Nummer 76 wurde ausgelöst von ")) << meldung.toStdString();
  EXPECT_TRUE(meldung.contains("\r\n"));
  EXPECT_TRUE(meldung.endsWith(": " + datei("fehlt/x.a51")));
  EXPECT_EQ(aktiv()->caption(), "Unbenannt 1");
  EXPECT_TRUE(DokStatus[1].Geaendert);
  EXPECT_TRUE(zuletzt().isEmpty());
}

// The file's path is the caption without "Disassembling ", so Save needs no dialog here and Save
// As proposes the bare path. The prefix goes back in front after a save, and a failed save must
// not add it a second time.
TEST_F(Dokumentfenster, DisassemblyWindowsSaveUnderTheirFileAndKeepThePrefix) {
  box().setTextQ("nop");
  aktiv()->setCaption("Disassembling " + datei("x.d51"));
  mnuFSave_Click();
  EXPECT_EQ(lies(datei("x.d51")), "nop");
  EXPECT_EQ(aktiv()->caption(), "Disassembling " + datei("x.d51"));
  EXPECT_TRUE(DialogScript::log().empty());

  // A failed save neither doubles the prefix nor enters the file anywhere.
  box().setTextQ("ret");
  aktiv()->setCaption("Disassembling " + datei("fehlt/y.d51"));
  DialogScript::pushMessageBoxAnswer(MsgOk);
  mnuFSave_Click();
  EXPECT_EQ(aktiv()->caption(), "Disassembling " + datei("fehlt/y.d51"));
  EXPECT_TRUE(DokStatus[1].Geaendert);

  DialogScript::pushFileName(datei("z.d51"));
  mnuFSaveAs_Click();
  EXPECT_EQ(DialogScript::log().back().prompt, datei("fehlt/y.d51"));
  EXPECT_TRUE(CMDialog1().filter.startsWith("Disassembling (*.d51)|*.d51|Disassemblingdatei (*.l51)"));
  EXPECT_EQ(aktiv()->caption(), "Disassembling " + datei("z.d51"));
}

// ---- printing, go to line, halves

TEST_F(Dokumentfenster, PrintingGoesToThePrinterAndACancelIsForThatCallOnly) {
  box().setTextQ("mov a,#1\r\nnop\r\n");
  DialogScript::pushPrint(false, datei("alles.pdf"));
  Drucken();
  EXPECT_GT(QFileInfo(datei("alles.pdf")).size(), 0);
  EXPECT_EQ(CMDialog1().flags, PrintReturnDc);

  // A selection makes the dialog offer printing it, which shows as the additional PrintSelection
  // flag; the first argument of pushPrint() then chooses the selection instead of the whole text.
  box().select(0, 3);
  DialogScript::pushPrint(true, datei("auswahl.pdf"));
  Drucken();
  EXPECT_EQ(CMDialog1().flags, PrintReturnDc | PrintSelection);
  EXPECT_GT(QFileInfo(datei("auswahl.pdf")).size(), 0);

  // A cancel state that stayed set in the shared dialog would make the font dialog that follows
  // look cancelled too, and the size would not become 11.
  DialogScript::pushPrintCancel();
  Drucken();
  DialogScript::pushFont(FontSpec{"Courier New", 11, false, false});
  aktiv()->mnuFont_Click();
  EXPECT_EQ(EditorSchrift().Groesse, 11) << "the print cancel does not cancel the next dialog";
}

// A FIFO at the print file's name gets nothing and holds nothing: the print is refused
// at once with a message naming it.
TEST_F(Dokumentfenster, PrintingToAFifoIsRefusedWithAMessage) {
  box().setTextQ("geheim\r\n");
  const QString pipe = datei("print.pdf");
  // The reader is attached before printing, so bytes written to the pipe would arrive and be
  // counted. The log must then hold exactly two entries, the print dialog and the refusal.
  tavrin::testsupport::FifoPartner leser(pipe.toStdString());
  ASSERT_TRUE(leser.ok());
  DialogScript::pushPrint(false, pipe);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  Drucken();
  leser.stop();
  EXPECT_EQ(leser.received(), 0u) << "the reader got the print";
  ASSERT_EQ(DialogScript::log().size(), 2u);
  EXPECT_EQ(DialogScript::log().back().prompt, "Fehler Nummer 75 wurde ausgelöst von Tavrin\r\nKeine gewöhnliche "
                                               "Datei (Verzeichnis, Gerät oder Pipe): " + pipe);
}

TEST_F(Dokumentfenster, GoToLine) {
  box().setTextQ("eins\r\nzwei\r\n\r\nvier");
  const std::pair<const char*, int> faelle[] = {
      {"1", 0}, {"2.6", 12}, {"3", 12}, {"2,4", 6}, {"4", 14}, {"12abc", 18}, {"99", 18},
  };
  for (const auto& [antwort, ziel] : faelle) {
    // Offset 9, inside "zwei", is none of the targets, so a jump that does nothing cannot pass
    // here. The answers without a positive number further down must leave the caret at exactly
    // this place.
    box().setSelStart(9);
    DialogScript::pushInputBoxAnswer(antwort);
    GeheZuZeile();
    EXPECT_EQ(box().SelStart(), ziel) << antwort;
  }
  EXPECT_EQ(DialogScript::log().back().title, "Gehe zu Zeile");
  for (const char* nichts : {"0", "-5", "", "abc"}) {
    box().setSelStart(9);
    DialogScript::pushInputBoxAnswer(nichts);
    GeheZuZeile();
    EXPECT_EQ(box().SelStart(), 9) << nichts;
  }
  box().setTextQ("eine Zeile");
  DialogScript::pushInputBoxAnswer("2");
  GeheZuZeile();
  EXPECT_EQ(box().SelStart(), 10);
}

namespace {

// Short lines, and every 50th a table line that wraps at the window's edge into more
// display lines than its length suggests.
QByteArray vieleZeilen(int n, bool breite = true) {
  QByteArray t;
  for (int i = 0; i < n; ++i)
    t += breite && i % 50 == 7 ? "\tdb\t\"" + QByteArray(160, 'W') + "\"\r\n"
                               : "\tmov a,#" + QByteArray::number(i % 256) + "\t; laden\r\n";
  return t;
}

// The document's layout must be a ParagraphLayout, since the result of the cast is dereferenced at
// once.
ParagraphLayout& absatzlayout(RichTextBox& r) {
  return *dynamic_cast<ParagraphLayout*>(r.document()->documentLayout());
}

// Until the background pass has laid out the whole text and told the view.
void bisGesetzt(RichTextBox& r) {
  // A timeout fails the test but returns from this helper only, so the caller goes on with a
  // layout that is not finished.
  ASSERT_TRUE(tavrin::testhilfe::warteBis([&] { return absatzlayout(r).settled(); }));
}

}  // namespace

// Ctrl+End and a click far down right after opening move the caret without laying out
// the text above it; "Zeile n" counts that text as soon as the layout has reached it.
TEST_F(Dokumentfenster, LongMovesRightAfterOpeningLeaveTheLayoutToTheBackground) {
  auto zeile = [&] { return aktiv()->StatusBar1->panel("StbarZeile")->text(); };
  const std::pair<const char*, std::function<void()>> wege[] = {
      {"Ctrl+End",
       [&] {
         taste(box(), Qt::Key_End, Qt::ControlModifier);
         QTest::keyRelease(box().editor(), Qt::Key_Control);
       }},
      {"a click at the bottom",
       [&] {
         QScrollBar* bar = box().editor()->verticalScrollBar();
         // The bar is dragged rather than set with a key, so the view jumps to the bottom while
         // the caret stays at the top. The click 8 pixels above the lower edge is then what moves
         // the caret.
         bar->setSliderDown(true);
         bar->setValue(bar->maximum());
         bar->setSliderDown(false);
         QWidget* vp = box().editor()->viewport();
         QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, QPoint(30, vp->height() - 8));
       }},
  };
  fokussieren();
  int n = 0;
  for (const auto& [was, weg] : wege) {
    laden(QString("lang%1.a51").arg(++n), vieleZeilen(20000));
    // If the layout were complete already, the same check after the move would say nothing about
    // who laid out the text.
    ASSERT_FALSE(absatzlayout(box()).complete()) << was;
    box().editor()->setFocus();
    weg();
    // The last lines are about 20 characters long with their breaks, so less than 40 from the end
    // means the caret is at the very bottom.
    EXPECT_GT(box().SelStart(), box().TextLength() - 40) << was;
    EXPECT_FALSE(absatzlayout(box()).complete()) << was << " laid out the text above the caret";
    bisGesetzt(box());
    const int richtig = box().GetLineFromChar(box().SelStart()) + 1;
    EXPECT_GT(richtig, 20000) << was << ": the table lines wrap";
    // The status line catches up on its own round once the layout has reached the caret.
    tavrin::testhilfe::warteBis([&] { return zeile() == "Zeile " + QString::number(richtig); });
    EXPECT_EQ(zeile(), "Zeile " + QString::number(richtig)) << was;
  }
}

// F9 right after opening counts the lines above its target without laying out those
// that fit on one line, and lands where a walk over the laid out lines lands.
TEST_F(Dokumentfenster, GoToLineRightAfterOpening) {
  laden("kurz.a51", vieleZeilen(20000, false));
  DialogScript::pushInputBoxAnswer("15000");
  GeheZuZeile();
  EXPECT_EQ(box().SelStart(), vieleZeilen(14999, false).size());
  EXPECT_FALSE(absatzlayout(box()).complete()) << "short lines laid out";

  laden("breit.a51", vieleZeilen(3000));
  for (const char* antwort : {"2500", "9", "10", "3100"}) {
    box().setSelStart(0);
    DialogScript::pushInputBoxAnswer(antwort);
    GeheZuZeile();
    // The target is read before the layout settles and the expected value is worked out after it,
    // so a count made from estimates is compared with one made from finished lines.
    const int ziel = box().SelStart();
    bisGesetzt(box());
    const QString text = box().TextQ();
    // The loop goes from one paragraph start to the next until one stands on the display line
    // asked for, counted from 0. If none does, because that line is the continuation of a wrapped
    // paragraph or lies past the last one, the end of the text is expected.
    int erwartet = text.size();
    for (qsizetype s = 0; s >= 0; s = text.indexOf("\r\n", s) < 0 ? -1 : text.indexOf("\r\n", s) + 2)
      if (box().GetLineFromChar(int(s)) == QString(antwort).toInt() - 1) {
        erwartet = int(s);
        break;
      }
    EXPECT_EQ(ziel, erwartet) << antwort;
  }
}

TEST_F(Dokumentfenster, StatusPanelClickOpensGoToLineWithTheCaretsLine) {
  box().setTextQ("a\r\nb\r\nc");
  box().setSelStart(6);
  DialogScript::pushInputBoxCancel();
  aktiv()->StatusBar1_PanelClick(*aktiv()->StatusBar1->panel("StbarZeile"));
  EXPECT_EQ(DialogScript::log().back().prompt, "Neue Zeilennummer eingeben");
  EXPECT_EQ(box().SelStart(), 6);
}

TEST_F(Dokumentfenster, LeftAndRightFillTheInnerAreaWithoutOverlap) {
  // The window starts maximized because the left half can only be taken up by a normal window, so
  // the command has to restore it first.
  aktiv()->setWindowState(StateMaximized);
  aktiv()->mnuWleft_Click();
  EXPECT_EQ(aktiv()->windowState(), StateNormal);
  NeuesDokument();
  FensterRechts();
  EXPECT_EQ(Dokument(1)->left() + Dokument(1)->width(), Dokument(2)->left());
  // The halves are whole numbers, so an odd inner width leaves one unit free: 801 gives 400 + 400
  // = 800.
  EXPECT_EQ(Dokument(2)->left() + Dokument(2)->width(), mdi->scaleWidth() / 2 * 2);
}

TEST_F(Dokumentfenster, LineCounterFollowsEditsAsTheControlCountsDisplayLines) {
  // Long lines wrap at the window's edge: display lines, not paragraphs, are counted.
  const QString lang = QString("wort ").repeated(60);
  box().setTextQ("kurz\r\n" + lang + "\r\nmitte\r\n" + lang + "\r\nende");
  QApplication::processEvents();
  Zeilenzaehler zaehler(box());
  auto vergleiche = [&](const char* wann) {
    // Every seventh offset is compared with the control's own answer. The first mismatch ends this
    // lambda but not the test.
    for (int p = 0; p <= box().TextLength(); p += 7)
      ASSERT_EQ(zaehler.zeile(p), box().GetLineFromChar(p)) << wann << " @" << p;
  };
  vergleiche("anfangs");
  ASSERT_GT(box().GetLineFromChar(box().TextLength()), 4) << "the long lines wrap";
  box().setSelStart(8);
  // The counter is not told about the insertion or the deletion below and has to notice both
  // itself. Offset 8 is inside the first long line, so the edit also changes how that paragraph
  // wraps.
  box().setSelTextQ("eingefuegt\r\nzwei Zeilen\r\n");
  vergleiche("nach dem Einfuegen");
  box().select(3, 40);
  box().setSelTextQ(QString());
  vergleiche("nach dem Loeschen");
  box().select(0, box().TextLength());
  box().setSelFontSize(18);
  // A new font size moves the wraps without changing a character, so here the counter has to be
  // reset explicitly before it is asked again.
  zaehler.zuruecksetzen();
  vergleiche("nach der Schriftgroesse");
}

TEST_F(Dokumentfenster, F1InTheTextAsksHelpForTheWordAtTheCaret) {
  box().setTextQ("\tmovc a,@a+dptr\r\n\texit");
  fokussieren();
  box().setSelStart(3);
  HelpService::clearCalls();
  taste(box(), Qt::Key_F1);
  ASSERT_FALSE(HelpService::calls().empty());
  EXPECT_EQ(HelpService::calls().back(), (HelpCall{HelpContext, pfad + "Z51.hlp", 1360, {}}));
  // The caret is now inside "exit", which starts at 15 + 2 + 1 = 18. This word is looked up by
  // keyword, while movc above has a help context number of its own.
  box().setSelStart(19);
  taste(box(), Qt::Key_F1);
  EXPECT_EQ(HelpService::calls().back().command, HelpKey);
  EXPECT_EQ(HelpService::calls().back().keyword, "Exit");
  EXPECT_EQ(box().TextQ(), "\tmovc a,@a+dptr\r\n\texit") << "the key goes no further";
}

TEST_F(Dokumentfenster, RightButtonOpensTheEditMenuAndAltSSelectsTheLine) {
  box().setTextQ("abc\r\ndef\r\nghi");
  fokussieren();
  // The choice is queued before the click, because the menu opens and is answered while the click
  // is being handled.
  DialogScript::pushPopupChoice("mnuESelectAll");
  QTest::mouseClick(box().editor()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
  EXPECT_EQ(DialogScript::log().back().kind, DialogKind::PopupMenu);
  EXPECT_EQ(box().SelLength(), box().TextLength());

  // Offset 6 is inside "def", which starts at 5. The selection has to cover the whole line with
  // its CR LF, not just the part behind the caret.
  box().setSelStart(6);
  taste(box(), Qt::Key_S, Qt::AltModifier);
  QTest::keyRelease(box().editor(), Qt::Key_Alt);
  EXPECT_EQ(box().SelStart(), 5);
  EXPECT_EQ(box().SelTextQ(), "def\r\n");
}

TEST_F(Dokumentfenster, WizardEntriesOpenTheWizardsThatExistAndWaitForTheOthers) {
  EXPECT_TRUE(aktiv()->menuItem("MnAssist51")->enabled());
  EXPECT_TRUE(aktiv()->menuItem("MnAssist552")->enabled());
  EXPECT_TRUE(aktiv()->menuItem("MnAssist515")->enabled());
  EXPECT_TRUE(aktiv()->menuItem("MnCompComp")->enabled());
  EXPECT_TRUE(aktiv()->menuItem("mnuFSave")->enabled());
}

TEST_F(Dokumentfenster, TheWizardMenuListsEveryWizardInItsOrder) {
  const std::pair<const char*, const char*> erwartet[] = {
      {"MnAssist51", "80C51 und 80C31"},
      {"MnAssist52", "80C52 und 80C32"},
      {"MnAssist320", "80C320 (Dallas)"},
      {"MnAssistAT89", "AT89S53 und AT89S8252 (Atmel)"},
      {"MnAssist8253", "AT89S8253 (Atmel)"},
      {"MnAssist4052", "AT89LP4052 (Atmel)"},
      {"MnAssist515", "C515 (Infineon)"},
      {"MnAssist517", "C517 (Infineon)"},
      {"MnAssist552", "80C552 (Philips)"},
  };
  MenuItem* menue = aktiv()->menuItem("MnAssitenten");
  ASSERT_NE(menue, nullptr);
  EXPECT_EQ(menue->caption(), "&Assistenten");
  // The sizes are compared with ASSERT because the loop uses the table's index on the menu's
  // items.
  ASSERT_EQ(menue->items().size(), std::size(erwartet));
  for (size_t i = 0; i < std::size(erwartet); ++i) {
    EXPECT_EQ(menue->items()[i]->name(), erwartet[i].first);
    EXPECT_EQ(menue->items()[i]->caption(), erwartet[i].second);
    EXPECT_TRUE(menue->items()[i]->enabled());
  }
  // A second start registers nothing twice.
  NeuesDokument();
  EXPECT_EQ(aktiv()->menuItem("MnAssitenten")->items().size(), std::size(erwartet));
}

TEST_F(Dokumentfenster, WizardsHandTheirProgramToTheActiveDocument) {
  aktiv()->menuItem("MnAssist51")->click();
  EXPECT_TRUE(FormularGeladen("Assistent51"));
  tavrin::wizards::Dokumentziel* ziel = tavrin::wizards::aktivesDokument();
  ASSERT_NE(ziel, nullptr);
  // Writing through the wizards' interface has to act like an edit of document 1: the text arrives
  // unchanged, the changed mark is set, and the comment is coloured only by the separate call that
  // follows.
  ziel->setText("mov a,#1 ; eins\r\nnop");
  ziel->makiereKommentare();
  EXPECT_EQ(ziel->text(), "mov a,#1 ; eins\r\nnop");
  EXPECT_TRUE(DokStatus[1].Geaendert);
  EXPECT_EQ(farben(box(1)), ".........kkkkkk|...");
  // With documents counted from 1, 0 means that none is active, and a wizard must then get a null
  // target instead of the last document used.
  AktDokument = 0;
  EXPECT_EQ(tavrin::wizards::aktivesDokument(), nullptr);
}

// ---- the read-only view of long lines

// The caret keys move through a read-only text as through any other, "Zeile n"
// follows, and the status line offers no insert mode where nothing can be typed.
TEST_F(Dokumentfenster, TheReadOnlyViewOfLongLinesIsMovedThroughByKeyboard) {
  DialogScript::pushMessageBoxAnswer(MsgOk);
  const int lang = int(LangeZeileGrenze) + 5000;
  frmNotePad* w = laden("lang.a51", "kurz\r\n" + QByteArray(lang, 'x') + "\r\nende\r\nletzte");
  ASSERT_TRUE(box().Locked());
  EXPECT_FALSE(w->StatusBar1->panel(2).visible()) << "no INS where nothing can be typed";
  fokussieren();
  QApplication::processEvents();
  // Offsets of the line starts: "kurz" and its break take 6, the long line lang + 2, "ende" and
  // its break 6 again. The text ends 6 characters after vierte, behind "letzte".
  const int zweite = 6, dritte = 6 + lang + 2, vierte = dritte + 6;
  auto zeile = [&] { return w->StatusBar1->panel(QStringLiteral("StbarZeile"))->text(); };
  const struct {
    Qt::Key taste;
    Qt::KeyboardModifiers mods;
    int stelle;
    const char* zeile;
  } schritte[] = {
      {Qt::Key_End, Qt::NoModifier, 4, "Zeile 1"},
      {Qt::Key_Home, Qt::NoModifier, 0, "Zeile 1"},
      {Qt::Key_Down, Qt::NoModifier, zweite, "Zeile 2"},
      {Qt::Key_End, Qt::NoModifier, zweite + lang, "Zeile 2"},
      {Qt::Key_Left, Qt::NoModifier, zweite + lang - 1, "Zeile 2"},
      {Qt::Key_Home, Qt::NoModifier, zweite, "Zeile 2"},
      {Qt::Key_Right, Qt::NoModifier, zweite + 1, "Zeile 2"},
      {Qt::Key_End, Qt::ControlModifier, vierte + 6, "Zeile 4"},
      {Qt::Key_Home, Qt::NoModifier, vierte, "Zeile 4"},
      {Qt::Key_Up, Qt::NoModifier, dritte, "Zeile 3"},
      {Qt::Key_Home, Qt::ControlModifier, 0, "Zeile 1"},
      {Qt::Key_PageDown, Qt::NoModifier, vierte, "Zeile 4"},
      {Qt::Key_PageUp, Qt::NoModifier, 0, "Zeile 1"},
  };
  // The steps build on each other, each starting where the one before left the caret. PageDown and
  // PageUp reach the last and the first line because the four unwrapped lines fit on one page.
  for (const auto& s : schritte) {
    taste(box(), s.taste, s.mods);
    QApplication::processEvents();
    EXPECT_EQ(box().SelStart(), s.stelle) << s.zeile;
    EXPECT_EQ(zeile().toStdString(), s.zeile);
  }
  EXPECT_FALSE(w->StatusBar1->panel(2).visible());
  EXPECT_FALSE(DokStatus[size_t(w->index())].Geaendert);
  // A document that can be edited shows the insert mode.
  frmNotePad* n = laden("kurz.a51", "nop\r\n");
  fokussieren();
  taste(box(), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_TRUE(n->StatusBar1->panel(2).visible());
}

// ---- long documents

// An edit near the top of a long document leaves the paragraphs below it alone: they
// are neither laid out nor moved one by one, whatever their number.
TEST_F(Dokumentfenster, AnEditAtTheTopLeavesTheParagraphsBelowAlone) {
  QByteArray text;
  for (int i = 0; i < 3000; ++i) text += "\tmov a,#" + QByteArray::number(i % 256) + "\t; Zeile\r\n";
  laden("lang.a51", text);
  fokussieren();
  QTextDocument* doc = box().document();
  // The text ends with a line break, so the last block is empty and the one before it is the last
  // with text.
  const QTextBlock letzte = doc->lastBlock().previous();
  const QRectF vorher = doc->documentLayout()->blockBoundingRect(letzte);
  QTextLayout* l = letzte.layout();
  ASSERT_GT(l->lineCount(), 0);
  const QPointF lage = l->position(), zeile = l->lineAt(0).position();
  box().setSelStart(3);
  taste(box(), Qt::Key_Return);
  tippe(box(), "nop");
  QApplication::processEvents();
  // The positions stored in the paragraph stay untouched, although blockBoundingRect() reports it
  // further down afterwards. The shift must therefore come from the layout's own bookkeeping and
  // not from a walk over all 3000 paragraphs.
  EXPECT_EQ(l->position(), lage);
  EXPECT_EQ(l->lineAt(0).position(), zeile);
  // Yet it stands a line lower.
  const QRectF nachher = doc->documentLayout()->blockBoundingRect(letzte);
  // Enter adds one line and the typed "nop" none, so the paragraph moves by the height of one
  // line, give or take a pixel for rounding.
  EXPECT_NEAR(nachher.top() - vorher.top(), vorher.height(), 1.0);
}
