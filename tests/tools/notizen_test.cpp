// The notes window: its buttons follow the text and selection, cut, delete and paste
// can be undone (and redone) one step, printing and pinning.
#include <QFile>
#include <QTest>
#include <QTextEdit>

#include "platform/commondialog.h"
#include "platform/system.h"
#include "tools/notizen.h"
#include "tools/werkzeuge.h"
#include "../fifo.h"
#include "werkzeugtest.h"

using namespace tavrin;
using namespace tavrin::tools;
using test::flushDeletes;
using platform::DialogScript;

namespace {

// The tests open the notes window through its menu handler and work it through toolbar clicks,
// reading back the text, the selection and the enabled buttons. Cut, delete and paste each save
// the state before them in a single store, and undo exchanges that store with the present text.
// Hiding the window keeps text and pinning for the next opening, while unloading drops both. Print
// dialogs and messages are answered from DialogScript, so an answer must be queued before the
// click that needs it.
class Notizen : public test::WerkzeugTest {
 protected:
  // As the menu command opens it.
  NotizFrm& oeffnen() {
    mnuWNotiz_Click();
    return platform::instanceOf<NotizFrm>();
  }
  static bool an(NotizFrm& f, int knopf) { return f.Toolbar1->button(knopf).enabled(); }
  // One digit per button in the order 1, 2, 3, 4, 5, 7, 9, 10, with 1 for enabled. "00010111"
  // means that paste (4), print (7), pin (9) and hide (10) are on.
  static QString knoepfe(NotizFrm& f) {
    QString s;
    for (int i : {1, 2, 3, 4, 5, 7, 9, 10}) s += an(f, i) ? '1' : '0';
    return s;
  }
  static void klick(NotizFrm& f, int knopf) { f.Toolbar1->click(f.Toolbar1->button(knopf)); }
};

TEST_F(Notizen, ButtonsFollowTextAndSelection) {
  NotizFrm& f = oeffnen();
  EXPECT_EQ(f.caption(), "Notizen");
  EXPECT_EQ(f.Toolbar1->buttonCount(), 10);
  EXPECT_EQ(f.Toolbar1->button(10).description(), "Fenster schließen");
  EXPECT_EQ(knoepfe(f), "00010011");  // paste, pin and hide
  // Typed as key events into the editor, so the buttons have to follow the user's input and not
  // just a call of setTextQ.
  QTest::keyClicks(f.Nrtb->editor(), "abc");
  EXPECT_EQ(f.Nrtb->TextQ(), "abc");
  EXPECT_EQ(knoepfe(f), "00010111");  // printing too
  f.Nrtb->select(0, 2);
  EXPECT_EQ(knoepfe(f), "11110111");
  f.Nrtb->select(3, 0);
  EXPECT_EQ(knoepfe(f), "00010111");
  f.Nrtb->setTextQ(QString());
  EXPECT_FALSE(an(f, 7));
}

TEST_F(Notizen, TakesColourFontAndParagraphFromTheSettings) {
  // Set before the window opens, because it takes up these values on opening.
  shell::Einstellungen& e = shell::einstellungen();
  e.Farben[3] = 0x123456;
  e.EditorSchrift = {"Courier New", 12, true, false};
  e.OptHaengenderEinzug = true;
  e.OptKeinUmbruch = true;
  NotizFrm& f = oeffnen();
  EXPECT_EQ(f.Nrtb->BackColor(), 0x123456u);
  EXPECT_EQ(f.Nrtb->FontSize(), 12);
  EXPECT_TRUE(f.Nrtb->FontBold());
  EXPECT_EQ(f.Nrtb->SelTabCount(), 5);
  EXPECT_EQ(f.Nrtb->SelTabs(4), 1120);
  EXPECT_EQ(f.Nrtb->SelIndent(), 120);
  EXPECT_EQ(f.Nrtb->SelHangingIndent(), 600);
  EXPECT_EQ(f.Nrtb->RightMargin(), 8000);
  // The text fills the window below the toolbar.
  EXPECT_EQ(f.Nrtb->Width(), f.scaleWidth());
  // Only the lower edge is compared, so the toolbar may have any height.
  EXPECT_EQ(f.Nrtb->Top() + f.Nrtb->Height(), f.scaleHeight());
}

TEST_F(Notizen, CutUndoesAndRedoesWithItsFormatting) {
  NotizFrm& f = oeffnen();
  f.Nrtb->setTextQ("eins zwei drei");
  // Start 5 and length 4 select "zwei". Both blanks around it remain after the cut, hence the two
  // in "eins  drei".
  f.Nrtb->select(5, 4);
  f.Nrtb->setSelBold(true);
  klick(f, 1);
  EXPECT_EQ(f.Nrtb->TextQ(), "eins  drei");
  EXPECT_EQ(platform::clipboardText(), "zwei");
  EXPECT_TRUE(an(f, 5));
  klick(f, 5);
  EXPECT_EQ(f.Nrtb->TextQ(), "eins zwei drei");
  EXPECT_EQ(f.Nrtb->SelStart(), 5);
  EXPECT_EQ(f.Nrtb->SelLength(), 4);
  EXPECT_TRUE(f.Nrtb->SelBold());
  klick(f, 5);  // the second undo redoes the cut
  EXPECT_EQ(f.Nrtb->TextQ(), "eins  drei");
  EXPECT_TRUE(an(f, 5));
}

TEST_F(Notizen, OnlyTheLastStepIsUndoneAndCopyLeavesTheStoreAlone) {
  NotizFrm& f = oeffnen();
  f.Nrtb->setTextQ("abcdef");
  // Undo has to give "bcdef", the state before the delete. "abcdef" would mean that more than one
  // step is kept, "cdef" that the copy had overwritten the store.
  f.Nrtb->select(0, 1);
  klick(f, 1);  // "bcdef"
  f.Nrtb->select(0, 1);
  klick(f, 2);  // delete: "cdef"
  f.Nrtb->select(2, 2);
  klick(f, 3);  // copy "ef"
  EXPECT_EQ(platform::clipboardText(), "ef");
  klick(f, 5);
  EXPECT_EQ(f.Nrtb->TextQ(), "bcdef");
}

TEST_F(Notizen, PasteReplacesTheSelectionAndAnEmptyClipboardStillSavesTheState) {
  NotizFrm& f = oeffnen();
  f.Nrtb->setTextQ("Hallo Welt");
  platform::setClipboardText("Tavrin");
  f.Nrtb->select(6, 4);
  klick(f, 4);
  EXPECT_EQ(f.Nrtb->TextQ(), "Hallo Tavrin");
  klick(f, 5);
  EXPECT_EQ(f.Nrtb->TextQ(), "Hallo Welt");

  f.Nrtb->setTextQ("x");
  // Switched off by hand after the earlier undo, so that only the paste can have enabled it again
  // when it is checked below.
  f.Toolbar1->button(5).setEnabled(false);
  platform::clearClipboard();
  f.Nrtb->select(1, 0);
  klick(f, 4);
  EXPECT_EQ(f.Nrtb->TextQ(), "x");
  EXPECT_TRUE(an(f, 5));
  klick(f, 5);
  EXPECT_EQ(f.Nrtb->TextQ(), "x");
}

TEST_F(Notizen, PinningSurvivesHidingButNotClosing) {
  // A pointer, because the window opened after unload and flushDeletes is a new object, which a
  // reference could not be turned to.
  NotizFrm* f = &oeffnen();
  klick(*f, 9);
  EXPECT_TRUE(f->isTopmost());
  EXPECT_EQ(f->ImmerSichtbar(), 1);
  EXPECT_EQ(f->Toolbar1->button(9).image(), 7);
  // This text shows whether a later opening brings back the same window or a fresh one.
  f->Nrtb->setTextQ("bleibt");
  klick(*f, 10);
  EXPECT_FALSE(f->visible());
  f = &oeffnen();
  EXPECT_TRUE(f->visible());
  EXPECT_TRUE(f->isTopmost());
  EXPECT_EQ(f->Toolbar1->button(9).image(), 7);
  EXPECT_EQ(f->Nrtb->TextQ(), "bleibt");

  // Closed, not hidden: the next opening starts with no text, no pin and no undo step.
  f->unload(platform::UnloadCloseBox);
  flushDeletes();
  f = &oeffnen();
  EXPECT_EQ(f->Nrtb->TextQ(), "");
  EXPECT_FALSE(f->isTopmost());
  EXPECT_EQ(f->Toolbar1->button(9).image(), 9);
  EXPECT_FALSE(an(*f, 5));
  klick(*f, 9);
  EXPECT_TRUE(f->isTopmost());
  klick(*f, 9);
  EXPECT_FALSE(f->isTopmost());
  EXPECT_EQ(f->Toolbar1->button(9).image(), 9);
}

TEST_F(Notizen, PrintingPreselectsTheSelectionAndACancelIsSilent) {
  NotizFrm& f = oeffnen();
  f.Nrtb->setTextQ("Zeile eins\r\nZeile zwei");
  f.Nrtb->select(0, 5);
  DialogScript::pushPrintCancel();
  klick(f, 7);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log().back().kind, platform::DialogKind::Print);
  // The flags can still be read after the cancel. PrintSelection is added only while text is
  // selected, and the second print below, with an empty selection, goes without it.
  EXPECT_EQ(shell::hilfeDialog().flags, platform::PrintReturnDc + platform::PrintSelection);

  const QString pdf = pfad() + "notizen.pdf";
  DialogScript::pushPrint(false, pdf);
  f.Nrtb->select(0, 0);
  klick(f, 7);
  EXPECT_EQ(shell::hilfeDialog().flags, platform::PrintReturnDc);
  EXPECT_GT(QFile(pdf).size(), 0);
  EXPECT_EQ(DialogScript::log().size(), 2u);  // no message after either
}

TEST_F(Notizen, PrintingToAFifoIsRefusedWithAMessage) {
  NotizFrm& f = oeffnen();
  f.Nrtb->setTextQ("geheime Notiz");
  const QString pipe = pfad() + "print.pdf";
  testsupport::FifoPartner leser(pipe.toStdString());
  ASSERT_TRUE(leser.ok());
  // Two answers are queued in the order they are used: the print dialog that names the pipe, then
  // the message refusing it.
  DialogScript::pushPrint(false, pipe);
  DialogScript::pushMessageBoxAnswer(platform::MsgOk);
  klick(f, 7);
  // The reader is stopped before its count is read, so the count can no longer change.
  leser.stop();
  EXPECT_EQ(leser.received(), 0u) << "the reader got the print";
  ASSERT_EQ(DialogScript::log().size(), 2u);
  // Only the end of the message is compared, which has to name the refused path.
  EXPECT_TRUE(DialogScript::log().back().prompt.endsWith("(Verzeichnis, Gerät oder Pipe): " + pipe))
      << DialogScript::log().back().prompt.toStdString();
}

}  // namespace
