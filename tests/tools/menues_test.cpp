// The entries of the main window and the document windows that open the extra
// windows: each is enabled and opens its window; the calendar hides the document
// tools as the other tool windows do.
#include "../shell/shelltest.h"
#include "platform/menu.h"
#include "shell/einstellungsdialog.h"
#include "shell/hilfe.h"
#include "shell/pinfenster.h"
#include "tools/kalender.h"
#include "tools/notizen.h"

using namespace tavrin;
using namespace tavrin::shell;
using platform::Window;
using shell::testing::flushDeletes;

namespace {

// The tests start the whole shell and click menu entries by name, then look for the resulting
// window among the loaded ones. They cover three effects: which window an entry opens, how an open
// tool window changes the main window's toolbar and menus, and how window states act on each
// other. Windows stay loaded until they are unloaded, so a test that opens the same class again
// first unloads the window and calls flushDeletes.
class Werkzeugmenues : public shell::testing::ShellTest {};

// Gives the first loaded window of the class that is also visible, or null. A window that is
// loaded but hidden does not count as opened.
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
  // Each entry is clicked once from the main window and once from the document, ten openings in
  // all. The unload at the end of each step keeps the second round from finding a window left by
  // the first.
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
  // The activation is called directly, so the test does not depend on the window system giving the
  // calendar the focus. The same is done for the document below.
  kalender->onActivate();
  EXPECT_TRUE(mdi->Toolbar1->button(5).visible());
  // Buttons up to 5 are shared and stay, those from 6 on belong to the documents.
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
  // The notes are not reopened, so the new colour has to reach the window that is already loaded.
  FrmSetup::AendereFarbe(3, 0x445566);
  EXPECT_EQ(notizen->Nrtb->BackColor(), 0x445566u);
}

}  // namespace

namespace {

// A fixed dialog opened over a maximised child keeps its own size inside the area, and
// the maximised window stays maximised behind it.
TEST_F(Werkzeugmenues, TheAboutBoxKeepsItsSizeOverAMaximisedWindow) {
  starten();
  // The area must be larger than the about box, 5730 by 3555 inside, or the containment check
  // below could not hold.
  mdi->setBounds(0, 0, 15000, 11000);
  mdi->show();
  QImage bild(300, 200, QImage::Format_RGB32);
  bild.fill(Qt::white);
  ASSERT_TRUE(bild.save(pfad + "pins.png", "PNG"));
  // Each case opens or fetches the window that is maximised beneath the box. The calendar's
  // function needs this because mdi belongs to the fixture.
  const std::pair<const char*, std::function<Window*()>> faelle[] = {
      {"Anschlussbelegung",
       [] {
         BildLaden("pins.png");
         return static_cast<Window*>(platform::loadedInstanceOf<FrmPins>());
       }},
      {"Dokument", [] { return static_cast<Window*>(Dokument(1)); }},
      {"Kalender",
       [this] {
         mdi->menuItem("MnHelpKalender")->click();
         return static_cast<Window*>(platform::loadedInstanceOf<tools::FrmKalender>());
       }},
  };
  for (const auto& [name, oeffnen] : faelle) {
    Window* unten = oeffnen();
    ASSERT_NE(unten, nullptr) << name;
    unten->setFocus();
    unten->setWindowState(platform::StateMaximized);
    // The queued events are handled before the box opens and again after it, so the sizes are read
    // once the layout has settled.
    QCoreApplication::processEvents();
    mdi->menuItem("MnHelpVersion")->click();
    QCoreApplication::processEvents();
    Window* info = geladen("frmAbout");
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->windowState(), platform::StateNormal) << name;
    EXPECT_EQ(info->scaleWidth(), 5730) << name;
    EXPECT_EQ(info->scaleHeight(), 3555) << name;
    // geometry() is given in the parent's coordinates, so it is compared with the parent's rect(),
    // which starts at 0,0.
    const QRect feld = info->frameWidget()->parentWidget()->rect();
    EXPECT_TRUE(feld.contains(info->frameWidget()->geometry()))
        << name << ": " << info->frameWidget()->geometry().width() << "x" << info->frameWidget()->geometry().height()
        << " in " << feld.width() << "x" << feld.height();
    // Checked while the box is open and again after it has gone, since either change of the active
    // window could end the maximised state.
    EXPECT_EQ(unten->windowState(), platform::StateMaximized) << name;
    info->unload();
    flushDeletes();
    EXPECT_EQ(unten->windowState(), platform::StateMaximized) << name;
    // Back to normal, so that the next case does not start with a maximised window left from this
    // one.
    unten->setWindowState(platform::StateNormal);
  }
  // A window that can be maximised still takes the state over from the maximised one.
  Window* pins = platform::loadedInstanceOf<FrmPins>();
  // The picture window is still loaded from the first case. Focusing the document moves the
  // maximised state over to it and leaves the picture window normal.
  pins->setFocus();
  pins->setWindowState(platform::StateMaximized);
  Dokument(1)->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Dokument(1)->windowState(), platform::StateMaximized);
  EXPECT_EQ(pins->windowState(), platform::StateNormal);
}

}  // namespace
