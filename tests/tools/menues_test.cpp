// The entries of the main window and the document windows that open the extra
// windows: each is enabled and opens its window; the calendar hides the document
// tools as the other tool windows do.
#include "../shell/shelltest.h"
#include "platform/menu.h"
#include "shell/einstellungsdialog.h"
#include "tools/kalender.h"
#include "tools/notizen.h"

using namespace tavrin;
using namespace tavrin::shell;
using platform::Window;
using shell::testing::flushDeletes;

namespace {

class Werkzeugmenues : public shell::testing::ShellTest {};

Window* geladen(const QString& klasse) {
  for (Window* w : Window::loaded())
    if (w->className() == klasse && w->visible()) return w;
  return nullptr;
}

TEST_F(Werkzeugmenues, EveryEntryOfBothWindowsOpensItsWindow) {
  starten();
  const std::pair<const char*, const char*> eintraege[] = {
      {"MnHelpBefehlssatz", "frmBefehle"}, {"mnuWNotiz", "NotizFrm"}, {"MnSpiel", "Puzzle"},
      {"MnHelpKalender", "frmKalender"},   {"MnHelpVersion", "frmAbout"},
  };
  for (Window* fenster : {static_cast<Window*>(mdi.data()), static_cast<Window*>(Dokument(1))}) {
    for (const auto& [name, klasse] : eintraege) {
      platform::MenuItem* m = fenster->menuItem(name);
      ASSERT_NE(m, nullptr) << name;
      EXPECT_TRUE(m->enabled()) << name;
      m->click();
      Window* w = geladen(klasse);
      ASSERT_NE(w, nullptr) << name;
      EXPECT_EQ(w->windowState(), platform::StateNormal);
      w->unload();
      flushDeletes();
    }
  }
}

TEST_F(Werkzeugmenues, TheCalendarHidesTheDocumentToolsUntilADocumentIsActiveAgain) {
  starten();
  mdi->menuItem("MnHelpKalender")->click();
  auto* kalender = platform::loadedInstanceOf<tools::FrmKalender>();
  ASSERT_NE(kalender, nullptr);
  kalender->onActivate();
  EXPECT_TRUE(mdi->Toolbar1->button(5).visible());
  for (int i = 6; i <= mdi->Toolbar1->buttonCount(); ++i) EXPECT_FALSE(mdi->Toolbar1->button(i).visible()) << i;
  EXPECT_FALSE(mdi->mnEdit->visible());
  // A minimised calendar comes back in the normal state.
  kalender->setWindowState(platform::StateMinimized);
  mdi->menuItem("MnHelpKalender")->click();
  EXPECT_EQ(kalender->windowState(), platform::StateNormal);
  Dokument(1)->setFocus();
  Dokument(1)->onActivate();
  EXPECT_TRUE(mdi->Toolbar1->button(6).visible());
}

TEST_F(Werkzeugmenues, TheNotesFollowAChangeOfTheirColourWhileOpen) {
  starten();
  mdi->menuItem("mnuWNotiz")->click();
  auto* notizen = platform::loadedInstanceOf<tools::NotizFrm>();
  ASSERT_NE(notizen, nullptr);
  EXPECT_EQ(notizen->Nrtb->BackColor(), static_cast<uint32_t>(Farben()[3]));
  FrmSetup::AendereFarbe(3, 0x445566);
  EXPECT_EQ(notizen->Nrtb->BackColor(), 0x445566u);
}

}  // namespace
