// The entry points of the settings, extensions, label, controller and insert dialogs,
// as the menus of the main window and the document windows call them.
#pragma once
#include "shell/controllerwahl.h"
#include "shell/einfuegedialog.h"
#include "shell/einstellungsdialog.h"
#include "shell/endungsdialog.h"
#include "shell/labelfinder.h"

namespace tavrin::shell {

// Gives the dialogs the main window's common dialog, document list and editor
// operations; the main window calls it once at start-up.
void DialogeAnbinden();

}  // namespace tavrin::shell
