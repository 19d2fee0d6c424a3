// The search engine's cycles and the find dialog: prefill, histories, replace,
// replace all and its undo, in documents and listings.
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <random>

#include "fixture.h"
#include "shell/listing.h"
#include "../warten.h"

namespace tavrin::shell::testing {
namespace {

using platform::RichTextBox;

class Suche : public TextFixture {
 protected:
  Suchzustand& z() { return suchzustand(); }
  static std::string auswahl(RichTextBox& b) { return std::to_string(b.SelStart()) + "+" + std::to_string(b.SelLength()); }
  FrmFind& dialog() { return *frmFindGeladen(); }
  // Opens the dialog on the selection and types a term (and a replacement).
  void begriffe(const QString& suchen, const QString& ersetzen = QString()) {
    SuchenDialog();
    dialog().FindCombo->setText(suchen);
    if (!ersetzen.isNull()) {
      dialog().FindCheckErsetzen->setValue(1);
      dialog().ReplaceCombo->setText(ersetzen);
    }
  }
};

TEST_F(Suche, EscapesOfATypedTerm) {
  const std::pair<QString, QString> faelle[] = {
      {"^t (Tabulator)", "\t"},
      {" ^p (Absatzmarke) ", "\r\n"},
      {"^t (Tabulator)^p (Absatzmarke)", "\t\r\n"},
      {"^p (Absatzmarke)^t (Tabulator)", "\r\n\t"},
      {"a^tb^pc", "a\tb\r\nc"},
      {"^T^P", "^T^P"},
  };
  for (const auto& [ein, aus] : faelle) {
    QString t = ein;
    SteuerzeichenUmwandeln(t);
    EXPECT_EQ(t, aus) << ein.toStdString();
  }
}

TEST_F(Suche, WholeDocumentWrapsOnceAndEndsAtItsStart) {
  RichTextBox& b = *dokument("Unbenannt 1", "ab x ab y ab").RichTextBox1;
  z().Suchbegriff = "ab";
  b.select(6, 0);
  Weitersuchen();
  EXPECT_EQ(auswahl(b), "10+2");
  Weitersuchen();
  EXPECT_EQ(auswahl(b), "0+2");  // wrapped to the beginning
  Weitersuchen();
  EXPECT_EQ(auswahl(b), "5+2");
  ok();
  Weitersuchen();  // at the starting point again
  EXPECT_EQ(meldungen(), "Der angegebene Bereich wurde durchsucht.|");
  EXPECT_EQ(auswahl(b), "6+0");
  EXPECT_EQ(platform::DialogScript::log().back().style, platform::MsgOkOnly | platform::MsgExclamation);

  // A new cycle starts where the caret is now.
  Weitersuchen();
  EXPECT_EQ(auswahl(b), "10+2");

  z() = Suchzustand{};
  z().Suchbegriff = "abc";
  b.select(3, 1);
  ok();
  Weitersuchen();
  EXPECT_EQ(meldungen(), "Der angegebene Bereich wurde durchsucht.|\"abc\" wurde nicht gefunden.|");
  EXPECT_EQ(auswahl(b), "3+1");
  EXPECT_EQ(z().SucheUmlauf, 0);
}

TEST_F(Suche, RangeSearchFindsOnlyInsideTheRange) {
  RichTextBox& b = *dokument("Unbenannt 1", "ab ab ab ab").RichTextBox1;
  auto& s = z();
  s.Suchbegriff = "ab";
  s.OptBereich = 1;
  s.BereichStart = 3;
  s.BereichLaenge = 5;
  s.BereichEnde = 8;
  b.select(3, 5);
  SucheText(b.SelStart());
  EXPECT_EQ(auswahl(b), "3+2");
  SucheText(b.SelStart());
  EXPECT_EQ(auswahl(b), "6+2");
  ok();
  SucheText(b.SelStart());  // 9 lies outside
  EXPECT_EQ(meldungen(), "Der angegebene Bereich wurde durchsucht.|");
  EXPECT_EQ(auswahl(b), "3+5");

  // A caret moved behind the text after a match finds nothing and ends the cycle.
  s.SucheUmlaufStufe = 1;
  b.select(b.TextLength(), 0);
  ok();
  SucheText(b.SelStart());
  EXPECT_EQ(s.SucheUmlaufStufe, 0);

  s.Suchbegriff = "zz";
  ok();
  SucheText(3);
  EXPECT_EQ(meldungen(), "Der angegebene Bereich wurde durchsucht.|Der angegebene Bereich wurde durchsucht.|"
                         "\"zz\" wurde nicht gefunden.|");
}

TEST_F(Suche, DialogOpensPrefilledFromTheSelection) {
  RichTextBox& b = *dokument("Unbenannt 1", "a\tb\r\nzwei\r\ndrei").RichTextBox1;
  Weitersuchen();  // no term yet: the dialog instead
  ASSERT_TRUE(frmFindGeladen());
  EXPECT_FALSE(dialog().chkSelect->enabled());
  EXPECT_FALSE(dialog().cmdFind->enabled());
  SuchDialogSchliessen();

  b.select(1, 1);
  SuchenDialog();
  EXPECT_EQ(dialog().FindCombo->text(), "^t (Tabulator)");
  EXPECT_TRUE(dialog().chkSelect->enabled());
  EXPECT_EQ(dialog().chkSelect->value(), 0);
  SuchDialogSchliessen();
  EXPECT_EQ(z().Suchbegriff, "\t");

  b.select(0, 9);  // two lines
  SuchenDialog();
  EXPECT_EQ(dialog().FindCombo->text(), "a\tb");  // the first line as it stands
  EXPECT_EQ(dialog().chkSelect->value(), 1);
  EXPECT_EQ(z().BereichEnde, 9);
  EXPECT_TRUE(dialog().cmdFind->enabled());
  EXPECT_NEAR(dialog().height(), 2600, 15);
  dialog().FindCheckErsetzen->setValue(1);
  EXPECT_NEAR(dialog().height(), 3735, 15);
  EXPECT_TRUE(dialog().cmdReplaceAll->enabled());
}

TEST_F(Suche, HistoriesKeepTheTermsAcrossOpenings) {
  RichTextBox& b = *dokument("Unbenannt 1", "A B A B").RichTextBox1;
  b.select(0, 0);
  SuchenDialog();
  dialog().FindCombo->setText("A");
  dialog().cmdFind->press();
  EXPECT_EQ(auswahl(b), "0+1");
  dialog().FindCombo->setText("B");
  dialog().cmdFind->press();
  EXPECT_EQ(auswahl(b), "2+1");
  auto liste = [this] {
    QStringList l;
    for (int i = 0; i < dialog().FindCombo->listCount(); ++i) l << dialog().FindCombo->list(i);
    return l.join("|").toStdString();
  };
  EXPECT_EQ(liste(), "B|A|^t (Tabulator)|^p (Absatzmarke)");
  SuchDialogSchliessen();
  SuchenDialog();
  EXPECT_EQ(liste(), "A|B|^t (Tabulator)|^p (Absatzmarke)");
  EXPECT_EQ(dialog().FindCombo->text(), "B");
}

TEST_F(Suche, ReplaceAllAndItsUndo) {
  TestDokument& d = dokument("Unbenannt 1", "aaaa");
  RichTextBox& b = *d.RichTextBox1;
  b.select(0, 0);
  begriffe("aa", "a");
  ok();
  dialog().cmdReplaceAll->press();
  EXPECT_EQ(b.Text(), "a");
  EXPECT_EQ(meldungen(), "Der angegebene Bereich wurde durchsucht. Es wurden 3 Begriffe ersetzt.|");
  EXPECT_TRUE(d.geaendert);
  EXPECT_TRUE(b.Visible());
  ASSERT_TRUE(dialog().cmdUndo->visible());
  dialog().cmdUndo->press();
  EXPECT_EQ(b.Text(), "aaaa");
  EXPECT_FALSE(dialog().cmdUndo->visible());

  // A replacement much shorter than the term at the very start: the next search
  // starts at the text's start, not before it.
  b.setText("abcabcx");
  b.select(0, 0);
  dialog().FindCombo->setText("abc");
  dialog().ReplaceCombo->setText("");
  ok();
  dialog().cmdReplaceAll->press();
  EXPECT_EQ(b.Text(), "x");

  b.setText("foo");
  ok();
  dialog().cmdReplaceAll->press();
  const std::string keine = "Der angegebene Bereich wurde durchsucht. Der Suchbegriff wurde nicht gefunden.|";
  EXPECT_EQ(meldungen().substr(meldungen().size() - keine.size()), keine);
  EXPECT_FALSE(dialog().cmdUndo->visible());
}

// Replace-all finds its places on the plain text; they are the places the control's
// own find gives when the loop runs on the control, for every option and range.
TEST_F(Suche, ReplaceAllPlacesMatchTheControlsFind) {
  RichTextBox& b = *dokument("Unbenannt 1").RichTextBox1;
  std::mt19937 zufall(51);
  const QString zeichen[] = {"a", "A", "b", "_", " ", "\r\n", "ab"};
  auto wort = [&](int max) {
    QString t;
    for (int k = int(zufall() % unsigned(max)); k >= 0; --k) t += zeichen[zufall() % 7];
    return t;
  };
  for (int fall = 0; fall < 400; ++fall) {
    const QString text = wort(14), begriff = wort(2), ersatz = fall % 5 == 0 ? QString() : wort(3);
    const int optionen = int(zufall() % 4) * 2;
    const bool bereich = fall % 2;
    b.setTextQ(text);
    const int len = b.TextLength();
    int s0 = int(zufall() % unsigned(len + 1)), e = s0 + int(zufall() % unsigned(len - s0 + 1));
    if (b.select(s0, e - s0), b.SelStart() != s0 || b.SelLength() != e - s0) continue;  // inside a CR LF

    // The loop as the control runs it.
    const int d = int(ersatz.size()) - int(begriff.size());
    int rs0 = s0, re = e, pos = bereich ? s0 : 0;
    std::vector<int> erwartet;
    while (true) {
      const int p = b.FindQ(begriff, pos, bereich ? std::max(re, 0) : -1, optionen);
      if (p < 0) break;
      erwartet.push_back(p);
      b.setSelTextQ(ersatz);
      if (bereich) re += d;
      else if (p < rs0) rs0 += d, re += d;
      else if (p < re) re += d;
      pos = std::max(0, p + d + 1);
    }
    int gs0 = s0, ge = e;
    EXPECT_EQ(ersetzungsstellen(text, begriff, ersatz, optionen, bereich, gs0, ge), erwartet)
        << fall << " [" << text.toStdString() << "] " << begriff.toStdString() << " -> " << ersatz.toStdString();
    EXPECT_EQ(std::make_pair(gs0, ge), std::make_pair(rs0, re)) << fall;
  }
}

TEST_F(Suche, ReplaceAllInsideTheSelectedRangeOnly) {
  RichTextBox& b = *dokument("Unbenannt 1", "x1 x2 x3 x4").RichTextBox1;
  b.select(3, 5);  // "x2 x3"
  begriffe("x", "yy");
  dialog().chkSelect->setValue(1);
  ok();
  dialog().cmdReplaceAll->press();
  EXPECT_EQ(b.Text(), "x1 yy2 yy3 x4");
  EXPECT_EQ(auswahl(b), "3+7");
  EXPECT_EQ(meldungen(), "Der angegebene Bereich wurde durchsucht. Es wurden 2 Begriffe ersetzt.|");

  // Outside a range: the former selection moves and grows with the replacements.
  b.select(3, 3);  // "yy2"
  dialog().chkSelect->setValue(0);
  dialog().FindCombo->setText("yy");
  dialog().ReplaceCombo->setText("z");
  ok();
  dialog().cmdReplaceAll->press();
  EXPECT_EQ(b.Text(), "x1 z2 z3 x4");
  EXPECT_EQ(auswahl(b), "3+2");
}

TEST_F(Suche, ReplaceTakesOnlyAnExactMatchThenFindsTheNext) {
  RichTextBox& b = *dokument("Unbenannt 1", "ABC abc").RichTextBox1;
  b.select(0, 3);
  begriffe("abc", "x");
  dialog().cmdReplace->press();
  EXPECT_EQ(b.Text(), "ABC abc");  // case differs: only the search moves on
  EXPECT_EQ(auswahl(b), "4+3");
  ok();  // no further match: the cycle ends at its start
  dialog().cmdReplace->press();
  EXPECT_EQ(b.Text(), "ABC x");
}

// The undo copy belongs to the window it was made in.
TEST_F(Suche, UndoNeverWritesIntoAnotherWindow) {
  TestDokument& eins = dokument("Unbenannt 1", "a a a");
  eins.RichTextBox1->select(0, 0);
  begriffe("a", "b");
  ok();
  dialog().cmdReplaceAll->press();
  ASSERT_EQ(eins.RichTextBox1->Text(), "b b b");
  ASSERT_TRUE(dialog().cmdUndo->visible());

  TestDokument& zwei = dokument("Unbenannt 2", "anderer Text");
  EXPECT_FALSE(dialog().cmdUndo->visible());
  dialog().cmdUndo_Click();
  EXPECT_EQ(zwei.RichTextBox1->Text(), "anderer Text");
  eins.show();
  dialog().cmdUndo_Click();
  EXPECT_EQ(eins.RichTextBox1->Text(), "b b b");

  // A listing window activated after the replace-all: the same.
  eins.RichTextBox1->setText("a a");
  eins.RichTextBox1->select(0, 0);
  ok();
  dialog().cmdReplaceAll->press();
  ASSERT_TRUE(dialog().cmdUndo->visible());
  schreiben("l.l51", "Listing\r\n");
  FrmListing* l = ListingLaden(fromAnsiPfad(dir + "l.l51"), "l.l51");
  EXPECT_FALSE(dialog().cmdUndo->visible());
  dialog().cmdUndo_Click();
  EXPECT_EQ(l->RichTextBox1().Text(), "Listing\r\n");
  EXPECT_EQ(eins.RichTextBox1->Text(), "b b");
}

// After a message of the open find dialog the keyboard is back in the dialog: the next
// word the user types goes into the find box, the selected text stays. Also where the
// window system delivers a late activation of the dialog while the message is up.
TEST_F(Suche, AMessageGivesTheKeyboardBackToTheOpenFindDialog) {
  const std::pair<const char*, std::function<void(FrmFind&)>> wege[] = {
      {"nicht gefunden", [](FrmFind& d) { d.cmdFind->press(); }},
      {"alle ersetzen", [](FrmFind& d) {
         d.FindCheckErsetzen->setValue(1);
         d.ReplaceCombo->setText("x");
         d.cmdReplaceAll->press();
       }},
  };
  for (const bool spaeteAktivierung : {false, true}) {
    for (const auto& [name, ausloesen] : wege) {
      SCOPED_TRACE(std::string(name) + (spaeteAktivierung ? ", late activation" : ""));
      TestDokument& dok = dokument("Unbenannt 1", "erste Zeile\r\nzweite Zeile\r\n");
      RichTextBox& b = *dok.RichTextBox1;
      b.select(0, 11);
      b.editor()->setFocus();
      begriffe("fehlt");
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog().frameWidget(), tavrin::testhilfe::kGeduldMs));
      // The request is answered only once events run, that is inside the message's loop.
      if (spaeteAktivierung) dialog().frameWidget()->window()->activateWindow();
      // A real message box, answered with Enter.
      platform::DialogScript::uninstall();
      QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
      ausloesen(dialog());
      platform::DialogScript::install();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog().frameWidget(), tavrin::testhilfe::kGeduldMs));
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->window(), dialog().frameWidget()->window());
      QTest::keyClicks(QApplication::focusWidget(), "wort");
      EXPECT_EQ(b.TextQ(), "erste Zeile\r\nzweite Zeile\r\n");
      if (std::string(name) == "nicht gefunden") {
        EXPECT_EQ(dialog().FindCombo->text(), "wort") << "the new word replaces the term";
      }
      SuchDialogSchliessen();
      dok.unload();
    }
  }
}

TEST_F(Suche, FindWorksInAListing) {
  schreiben("l.l51", "0000\t00\t1:1\tnop\r\n0001\t00\t1:2\tnop\r\n");
  FrmListing* l = ListingLaden(fromAnsiPfad(dir + "l.l51"), "l.l51");
  RichTextBox& b = l->RichTextBox1();
  b.select(0, 0);
  begriffe("NOP");
  dialog().cmdFind->press();
  EXPECT_EQ(b.SelTextQ(), "nop");
  const int erste = b.SelStart();
  dialog().cmdFind->press();
  EXPECT_GT(b.SelStart(), erste);
  EXPECT_FALSE(b.HideSelection());
}

}  // namespace
}  // namespace tavrin::shell::testing
