// Colouring of reports and listings, and the listing window with its edit menu,
// toolbar, F1 help and the find dialog it closes last.
#include <QTextEdit>

#include "fixture.h"
#include "platform/commondialog.h"
#include "shell/compiler.h"
#include "shell/hilfe.h"
#include "shell/listing.h"

namespace tavrin::shell::testing {
namespace {

using platform::MdiFrame;
using platform::RichTextBox;

class Listing : public TextFixture {
 protected:
  static uint32_t farbe(RichTextBox& b, int pos) {
    b.select(pos, 1);
    return b.SelColor();
  }
  static std::string schrift(RichTextBox& b, int pos) {
    b.select(pos, 1);
    return b.SelFontName();
  }
  static bool menueAn(const char* name) { return hauptfenster().menuItem(name)->enabled(); }
};

TEST_F(Listing, CommentsDiagnosticsAndTheHeadingAreColoured) {
  const uint32_t kommentar = uint32_t(einstellungen().Farben[10]);
  struct Fall {
    std::string text;
    std::vector<std::pair<int, uint32_t>> farben;  // position, colour
  } faelle[] = {
      {"mov a,#1 ; c\r\nx\r\n", {{0, 0}, {9, kommentar}, {11, kommentar}, {12, kommentar}, {14, 0}}},
      {";>err1: x\r\nnop", {{0, 255}, {8, 255}, {11, 0}}},
      {"a ; c ;>err2 y", {{2, kommentar}, {5, kommentar}, {6, 255}, {13, 255}}},
      {"db 'a;b'\r\n", {{5, kommentar}, {7, kommentar}}},
      {"Warnungen/Fehler:\r\nZeile", {{0, 255}, {16, 255}, {19, 0}}},
  };
  TestDokument& d = dokument("Unbenannt 1");
  RichTextBox& b = *d.RichTextBox1;
  for (const Fall& f : faelle) {
    b.setText("");
    b.setText(f.text);
    b.select(0, b.TextLength());
    b.setSelColor(0);
    ListingEinfaerben(b);
    EXPECT_EQ(b.Text(), f.text);
    EXPECT_EQ(b.SelStart(), 0);
    EXPECT_EQ(b.Left(), 0);
    for (auto [pos, c] : f.farben) EXPECT_EQ(farbe(b, pos), c) << f.text << " at " << pos;
  }
  b.setText("x ; y\r\n");
  ListingEinfaerben(b);
  EXPECT_EQ(schrift(b, 2), "Arial");
  EXPECT_NE(schrift(b, 0), "Arial");
}

// A field that fills its columns up to the next stop still has a blank after it.
TEST_F(Listing, FieldsKeepABlankBetweenThemAtTheListingFont) {
  schreiben("Tab.l51", "\t\t\t\t\tW1:\tdjnz\tr7,W1\r\n");
  platform::DialogScript::pushFileName(fromAnsiPfad(dir + "Tab.l51"));
  ListingOeffnen();
  auto* l = dynamic_cast<FrmListing*>(MdiFrame::instance()->activeChild());
  ASSERT_TRUE(l);
  QTextEdit* ed = l->RichTextBox1().editor();
  const QString text = ed->toPlainText();
  auto x = [&](int pos) {
    QTextCursor c(ed->document());
    c.setPosition(pos);
    return ed->cursorRect(c).x();
  };
  const int z = int(text.indexOf("djnz")) + 4;
  const int r = int(text.indexOf("r7"));
  EXPECT_GE(x(r) - x(z), QFontMetrics(ed->font()).horizontalAdvance(' ') - 1) << "djnz|r7 too close";
  l->unload();
}

TEST_F(Listing, OpenedListingShowsColouredWithItsLayoutAndMenus) {
  schreiben("Test.l51", "; Tavrin Assembler\r\n0000\t02 00 30\t\t1:1\tljmp start ; Sprung\r\n");
  // The source slot holds its folder as the file system spells it ("Läufe").
  einstellungen().LetzteVerzeichnisse[Quelltext] = dir + "L\xC3\xA4ufe/";
  platform::DialogScript::pushFileName(fromAnsiPfad(dir + "Test.l51"));
  ListingOeffnen();
  ASSERT_EQ(platform::DialogScript::log().back().title, "Listing \303\266ffnen");
  EXPECT_EQ(hilfeDialog().initDir, fromAnsiPfad(dir + "L\xC3\xA4ufe/"));
  platform::Window* w = MdiFrame::instance()->activeChild();
  auto* l = dynamic_cast<FrmListing*>(w);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->caption(), "Listing: Test.l51");
  RichTextBox& b = l->RichTextBox1();
  EXPECT_EQ(b.Text(), lesen(dir + "Test.l51"));
  EXPECT_EQ(b.SelStart(), 0);
  EXPECT_EQ(farbe(b, 0), uint32_t(einstellungen().Farben[10]));
  EXPECT_EQ(farbe(b, int(b.Text().find("; Sprung"))), uint32_t(einstellungen().Farben[10]));
  b.select(30, 0);
  EXPECT_EQ(b.SelTabCount(), 10);
  EXPECT_EQ(b.SelTabs(0), 720);
  EXPECT_EQ(b.SelTabs(9), 3600);
  EXPECT_EQ(b.BackColor(), uint32_t(einstellungen().Farben[4]));
  EXPECT_EQ(einstellungen().LetzteVerzeichnisse[DateiArt::Listing], dir);

  // Active: save, the line prefix commands and compile are hidden; edit menu shown.
  platform::ToolBar& t = *hauptfenster().find<platform::ToolBar>("Toolbar1");
  for (int i = 1; i <= t.buttonCount(); ++i)
    EXPECT_EQ(t.button(i).visible(), i != 6 && i != 14 && i != 15 && i != 16 && i != 17 && i != 21) << i;
  EXPECT_TRUE(hauptfenster().menuItem("mnEdit")->visible());
  EXPECT_FALSE(menueAn("mnuECut"));
  EXPECT_TRUE(menueAn("mnuEPaste"));
  b.select(2, 3);
  EXPECT_TRUE(menueAn("mnuECut") && menueAn("mnuECopy") && menueAn("mnuEDelete"));
  EXPECT_TRUE(t.button("TbrCut")->enabled());
  EXPECT_EQ(b.HelpContextID(), 100);
  b.select(2, 0);
  EXPECT_FALSE(menueAn("mnuECopy") || t.button("TbrCopy")->enabled());

  // F1 on a word takes it without the delimiters around it.
  const int ljmp = int(b.Text().find("ljmp")) + 2;
  b.select(ljmp, 0);
  l->hilfeZumWort();
  ASSERT_FALSE(platform::HelpService::calls().empty());
  ASSERT_NE(schluesselwortKontext("ljmp"), 0);
  EXPECT_EQ(platform::HelpService::calls().back().context, schluesselwortKontext("ljmp"));
  EXPECT_EQ(b.SelStart(), ljmp + 2);

  // The right button opens the main window's edit menu.
  platform::DialogScript::pushPopupChoice("");
  emit b.MouseDown(2, 0, 10, 10);
  EXPECT_EQ(platform::DialogScript::log().back().prompt, "mnEdit");
}

TEST_F(Listing, ClosingTheLastTextWindowClosesTheFindDialog) {
  schreiben("a.l51", "x\r\n");
  FrmListing* a = ListingLaden(fromAnsiPfad(dir + "a.l51"), "a.l51");
  FrmListing* b = ListingLaden(fromAnsiPfad(dir + "a.l51"), "a.l51");
  b->RichTextBox1().select(0, 1);
  SuchenDialog();
  ASSERT_TRUE(frmFindGeladen());
  b->unload();
  EXPECT_TRUE(frmFindGeladen());  // another listing is open
  EXPECT_EQ(MdiFrame::instance()->activeChild(), a) << "the listing used before is active again";
  EXPECT_TRUE(hauptfenster().menuItem("mnEdit")->visible()) << "as an active listing shows it";
  a->unload();
  EXPECT_FALSE(frmFindGeladen());

  TestDokument& d = dokument("Unbenannt 1", "x");
  FrmListing* c = ListingLaden(fromAnsiPfad(dir + "a.l51"), "a.l51");
  c->RichTextBox1().select(0, 1);
  SuchenDialog();
  c->unload();
  EXPECT_TRUE(frmFindGeladen());  // a document window is open
  d.unload();
}

}  // namespace
}  // namespace tavrin::shell::testing
