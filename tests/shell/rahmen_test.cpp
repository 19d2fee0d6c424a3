// The frames the program's own windows really get, opened through the menus as a user
// would: a fixed-size dialog is a dialog to the window manager with neither minimise
// nor maximise button, and a child window of fixed size greys "Größe" in its window menu.
#include <QAction>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <map>
#include <optional>

#include "platform/application.h"
#include "platform/system.h"
#include "../fenstermenue.h"
#include "fensterrundgang.h"
#include "shelltest.h"

using namespace tavrin::shell;
using namespace tavrin::shell::testing;
using namespace tavrin::platform;
using tavrin::testing::groesseImFenstermenue;

namespace {

struct Rahmen {
  Qt::WindowFlags flags;
  std::optional<bool> groesse;  // "Größe" in a child's window menu: enabled
};

}  // namespace

using Fensterrahmen = ShellTest;

TEST_F(Fensterrahmen, FixedWindowsOfferNeitherSizeNorMinMax) {
  rundgangVorbereiten(pfad);
  starten();
  mdi->show();
  std::map<QString, Rahmen> gesehen;
  Fensterrundgang rundgang(mdi, pfad, [&](Window& w) {
    if (!gesehen.count(w.className())) gesehen[w.className()] = {w.frameWidget()->windowFlags(), groesseImFenstermenue(w)};
  });
  ASSERT_NO_FATAL_FAILURE(rundgang.menues());

  constexpr auto MinMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
  struct Erwartet {
    const char* klasse;
    Qt::WindowType art;
    Qt::WindowFlags knoepfe;       // of minimise and maximise
    std::optional<bool> groesse;  // children only
  };
  const Erwartet tabelle[] = {
      {"FrmSetup", Qt::Dialog, {}, std::nullopt},
      {"frmEndungen", Qt::Dialog, {}, std::nullopt},
      {"frmControllerwahl", Qt::Dialog, {}, std::nullopt},
      {"IncludeFrm", Qt::Dialog, {}, std::nullopt},
      {"Partoffrm", Qt::Dialog, {}, std::nullopt},
      {"frmDisassKonfig", Qt::Dialog, {}, std::nullopt},
      {"frmFind", Qt::Tool, {}, std::nullopt},
      {"Labelfinder", Qt::Tool, {}, std::nullopt},
      {"frmBefehle", Qt::Tool, Qt::WindowMinimizeButtonHint, std::nullopt},
      {"frmAbout", Qt::SubWindow, {}, false},
      {"frmDateivergleich", Qt::SubWindow, Qt::WindowMinimizeButtonHint, false},
      {"Assistent515", Qt::SubWindow, Qt::WindowMinimizeButtonHint, false},
      {"Puzzle", Qt::SubWindow, Qt::WindowMinimizeButtonHint, false},
      {"frmNotePad", Qt::SubWindow, MinMax, true},
  };
  for (const Erwartet& e : tabelle) {
    SCOPED_TRACE(e.klasse);
    const auto it = gesehen.find(QString::fromLatin1(e.klasse));
    if (it == gesehen.end()) {
      ADD_FAILURE() << "not opened by the menus";
      continue;
    }
    const Rahmen& r = it->second;
    EXPECT_EQ(r.flags & Qt::WindowType_Mask, e.art);
    EXPECT_EQ(r.flags & MinMax, e.knoepfe);
    EXPECT_TRUE(r.flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(r.groesse, e.groesse);
  }
}
