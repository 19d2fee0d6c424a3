// The menu commands that open the reference, notes, puzzle, calendar and about
// windows, as the main window and the document windows offer them.
#pragma once
#include "platform/window.h"

namespace tavrin::platform {
class MenuItem;
}

namespace tavrin::tools {

// "&Befehlssatz": the reference, in the normal window state.
void MnHelpBefehlssatz_Click();
// "&Notizfenster": the notes window, normal, with the focus.
void mnuWNotiz_Click();
// "&Zeitvertreib": the puzzle, with the focus.
void MnSpiel_Click();
// "Kalen&der": the calendar, restored when minimised, with the focus.
void MnHelpKalender_Click();
// "&Info": the about box.
void MnHelpVersion_Click();

// A child window of the main window; a window of its own where there is none.
inline platform::WindowKind kindDesHauptfensters() {
  return platform::MdiFrame::instance() ? platform::WindowKind::MdiChild : platform::WindowKind::TopLevel;
}

// Gives a window this client area (twips). The frame of a child window is known only
// once it is shown, so the windows do it again then.
void innengroesse(platform::Window& w, int breite, int hoehe);
// Whether a child window with this client area (twips) lies whole in the main window's
// work area; always for a window of its own.
bool passtInDenArbeitsbereich(const platform::Window& w, int breite, int hoehe);

// Connects (and enables) those entries wherever they stand in a window's menus.
void werkzeugMenuesVerbinden(platform::MenuItem& menueleiste);

}  // namespace tavrin::tools
