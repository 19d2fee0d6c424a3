// The menu commands of the extra windows.
#include "tools/werkzeuge.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/menu.h"
#include "platform/twips.h"
#include "tools/befehle.h"
#include "tools/info.h"
#include "tools/kalender.h"
#include "tools/notizen.h"
#include "tools/puzzle.h"

namespace tavrin::tools {

using namespace platform;

// Sizes the extra windows by their client area and opens them from the menu. A command fetches its
// window with instanceOf and shows it first; the puzzle, calendar and about box are then sized
// again through innenAnpassen, since a child's frame margins count only from that point.
// werkzeugMenuesVerbinden ties the commands to menu entries by name.
void innengroesse(Window& w, int breite, int hoehe) {
  if (w.kind() == WindowKind::MdiChild) {
    // The child's frame holds the client area inside its margins (title bar included);
    // its layout places the client area at once.
    QWidget* rahmen = w.frameWidget();
    const QMargins m = rahmen->contentsMargins();
    rahmen->resize(toPixels(breite) + m.left() + m.right(), toPixels(hoehe) + m.top() + m.bottom());
    if (QLayout* l = rahmen->layout()) l->activate();
    return;
  }
  // Outer size minus scale size is what border and title take. With an outer width of 3000 and a
  // scale width of 2880, a client width of 7050 needs 7170.
  w.resize(breite + w.width() - w.scaleWidth(), hoehe + w.height() - w.scaleHeight());
}

bool passtInDenArbeitsbereich(const Window& w, int breite, int hoehe) {
  const MdiFrame* rahmen = MdiFrame::instance();
  if (w.kind() != WindowKind::MdiChild || !rahmen) return true;
  // The comparison is made in pixels and includes the frame's margins; a window that fills the
  // work area exactly still fits.
  const QMargins m = w.frameWidget()->contentsMargins();
  const QSize raum = rahmen->workRoom();
  return toPixels(breite) + m.left() + m.right() <= raum.width() &&
         toPixels(hoehe) + m.top() + m.bottom() <= raum.height();
}

void MnHelpBefehlssatz_Click() {
  FrmBefehle& f = instanceOf<FrmBefehle>();
  f.show();
  // Setting the state after show() brings back a minimised window and also undoes a maximised one.
  f.setWindowState(StateNormal);
}

void mnuWNotiz_Click() {
  NotizFrm& f = instanceOf<NotizFrm>();
  f.show();
  f.setWindowState(StateNormal);
  f.setFocus();
}

void MnSpiel_Click() {
  Puzzle& f = instanceOf<Puzzle>();
  f.show();
  f.innenAnpassen();
  f.setFocus();
}

void MnHelpKalender_Click() {
  FrmKalender& f = instanceOf<FrmKalender>();
  f.show();
  f.innenAnpassen();
  // Only the minimised state is changed, so a maximised calendar stays maximised.
  if (f.windowState() == StateMinimized) f.setWindowState(StateNormal);
  f.setFocus();
}

void MnHelpVersion_Click() {
  FrmAbout& f = instanceOf<FrmAbout>();
  f.show();
  // The size has to be final before the position is worked out from width() and height(). A box
  // larger than the main window would give a negative offset, which is raised to 0 to keep its top
  // left corner in view.
  f.innenAnpassen();
  // In the middle of the main window, where the eye is.
  if (MdiFrame* rahmen = MdiFrame::instance())
    f.frameWidget()->move(toPixels(std::max(0, (rahmen->scaleWidth() - f.width()) / 2)),
                          toPixels(std::max(0, (rahmen->scaleHeight() - f.height()) / 2)));
}

void werkzeugMenuesVerbinden(MenuItem& menueleiste) {
  const std::pair<const char*, void (*)()> befehle[] = {
      {"MnHelpBefehlssatz", MnHelpBefehlssatz_Click}, {"mnuWNotiz", mnuWNotiz_Click},
      {"MnSpiel", MnSpiel_Click},                     {"MnHelpKalender", MnHelpKalender_Click},
      {"MnHelpVersion", MnHelpVersion_Click},
  };
  for (const auto& [name, befehl] : befehle) {
    // A menu that lacks one of the names is passed over, so one table serves menus with different
    // entries.
    if (MenuItem* m = menueleiste.find(QString::fromLatin1(name))) {
      m->onClick = befehl;
      m->setEnabled(true);
    }
  }
}

}  // namespace tavrin::tools
