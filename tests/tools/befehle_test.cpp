// The instruction reference: every button opens an existing help topic, and the
// window keeps its position and page.
#include <set>

#include "tools/befehle.h"
#include "tools/werkzeuge.h"
#include "werkzeugtest.h"

using namespace tavrin;
using namespace tavrin::tools;
using test::flushDeletes;
using platform::HelpService;

namespace {

// The tests open the instruction window through its menu handler, then press its buttons, move it
// or change its page as a user would. What a press asked for is read from the calls HelpService
// records, while place and page are read from the settings in shell::einstellungen(). Those
// settings link one opening to the next: the window writes them on a page change and on unloading,
// and takes them up when it opens. A test that opens the window more than once must therefore
// unload it and flush the deletion before the next opening.
class Befehle : public test::WerkzeugTest {
 protected:
  // As the menu command opens it.
  FrmBefehle& oeffnen() {
    MnHelpBefehlssatz_Click();
    return platform::instanceOf<FrmBefehle>();
  }
  // Pages count from 1, as the tab strip does. The result is 0 when no page shows and -1 when more
  // than one does: with pages 3 and 5 visible, seite goes to 3, then to -1.
  static int sichtbareSeite(const FrmBefehle& f) {
    int seite = 0;
    for (int i = 0; i < 6; ++i)
      if (f.PBox(i).visible()) seite = seite == 0 ? i + 1 : -1;
    return seite;
  }
};

TEST_F(Befehle, EveryButtonOpensAnExistingTopicOfZ51) {
  platform::HelpFile z51;
  QString fehler;
  ASSERT_TRUE(z51.load(QString(TAVRIN_PROGRAM_DIR) + "Z51.hlp", &fehler)) << fehler.toStdString();
  FrmBefehle& f = oeffnen();
  ASSERT_EQ(f.Command0.count(), 79);
  EXPECT_EQ(f.Command0.lbound(), 0);
  EXPECT_EQ(f.Command0.ubound(), 78);
  for (const Befehlsknopf& k : befehlsknoepfe()) {
    // Cleared for each button, so that a size of 1 means this press made exactly one call. The
    // ASSERT also guards front(), which must not be called on an empty list.
    HelpService::clearCalls();
    f.Command0(k.index).press();
    ASSERT_EQ(HelpService::calls().size(), 1u) << k.caption;
    const platform::HelpCall& c = HelpService::calls().front();
    EXPECT_EQ(c.command, platform::HelpContext);
    EXPECT_EQ(c.file, QString(TAVRIN_PROGRAM_DIR) + "Z51.hlp");
    EXPECT_EQ(c.context, k.kontext) << k.caption;
    EXPECT_NE(z51.topic(c.context), nullptr) << k.caption << " opens the missing topic " << c.context;
  }
}

TEST_F(Befehle, ButtonsThatShareATopicOpenTheSameOne) {
  FrmBefehle& f = oeffnen();
  // A press without a help call gives 0, which fails the comparison instead of reading back() of
  // an empty list.
  auto kontext = [&](int index) {
    HelpService::clearCalls();
    f.Command0(index).press();
    return HelpService::calls().empty() ? 0 : HelpService::calls().back().context;
  };
  EXPECT_EQ(kontext(70), 1540);  // Nop
  EXPECT_EQ(kontext(74), 1540);  // Jmp @a+dptr
  EXPECT_EQ(kontext(44), 1500);  // Ret
  EXPECT_EQ(kontext(64), 1500);  // Reti
  EXPECT_EQ(f.Command0(70).caption(), "Nop");
  EXPECT_EQ(f.Command0(4).toolTipText(), "Dekremeniert");
  EXPECT_EQ(f.Command0(33).toolTipText(), "");
}

TEST_F(Befehle, FirstOpeningStandsAtTheDesignPlaceOnTheFirstPage) {
  FrmBefehle& f = oeffnen();
  EXPECT_EQ(f.caption(), "Tavrin Befehle");
  EXPECT_TRUE(f.isTopmost());
  EXPECT_EQ(f.TabStrip1->selectedIndex(), 1);
  EXPECT_EQ(sichtbareSeite(f), 1);
  EXPECT_EQ(f.TabStrip1->tab(5).caption, "Sprünge");
  EXPECT_EQ(f.scaleWidth(), 6525);
  EXPECT_EQ(f.scaleHeight(), 3960);
  // Nothing is recorded before a page is chosen or the window closes.
  EXPECT_EQ(shell::einstellungen().BefehleTab, 0);
  f.move(3000, 1500);
  EXPECT_EQ(shell::einstellungen().BefehleLinks, 0);
  f.unload();
  EXPECT_EQ(shell::einstellungen().BefehleTab, 1);
  EXPECT_EQ(shell::einstellungen().BefehleLinks, 3000);
  EXPECT_EQ(shell::einstellungen().BefehleOben, 1500);
}

TEST_F(Befehle, SwitchingPagesShowsOnePageAndRecordsPlaceAndPage) {
  FrmBefehle& f = oeffnen();
  f.move(1200, 900);
  f.TabStrip1->setSelectedIndex(4);
  EXPECT_EQ(sichtbareSeite(f), 4);
  EXPECT_EQ(shell::einstellungen().BefehleTab, 4);
  EXPECT_EQ(shell::einstellungen().BefehleLinks, 1200);
  EXPECT_EQ(shell::einstellungen().BefehleOben, 900);
}

TEST_F(Befehle, ReopeningRestoresTheSavedPlaceAndPage) {
  // A page outside 1 to 6 (a damaged settings file) opens the first page.
  const struct {
    int16_t tab;
    int seite;
  } faelle[] = {{6, 6}, {2, 2}, {7, 1}, {-3, 1}, {300, 1}};
  // The stored page is corrected too: 7 opens page 1, and unloading writes 1 back.
  for (const auto& fall : faelle) {
    shell::einstellungen().BefehleTab = fall.tab;
    shell::einstellungen().BefehleLinks = 1800;
    shell::einstellungen().BefehleOben = 1350;
    FrmBefehle& f = oeffnen();
    EXPECT_EQ(f.left(), 1800) << fall.tab;
    EXPECT_EQ(f.top(), 1350) << fall.tab;
    EXPECT_EQ(f.TabStrip1->selectedIndex(), fall.seite) << fall.tab;
    EXPECT_EQ(sichtbareSeite(f), fall.seite) << fall.tab;
    f.unload();
    flushDeletes();
    EXPECT_EQ(shell::einstellungen().BefehleTab, fall.seite);
  }
}

}  // namespace
