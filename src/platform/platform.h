// The platform layer in one include: a small toolkit on Qt Widgets with the window,
// control and dialog semantics the program's windows are written against.
//
//   twips.h         15 twips per pixel
//   colors.h        0x00BBGGRR colours, system colours by the high bit
//   text.h          Windows-1252 <-> QString, CR LF <-> LF, "&" captions
//   keys.h          key codes, character codes and shift masks of key events
//   errorboundary.h guarded()/raiseEvent(): failures in handlers are reported, never fatal
//   control.h       Control (own Enabled/Visible, twips, key/mouse/focus events, drag),
//                   Container, ControlArray, EditableText
//   controls.h      check/option/command buttons, combo and list boxes, text boxes,
//                   labels, frames, picture and image boxes, sliders, up-down,
//                   progress bars, lines, shapes
//   bars.h          tab strip, toolbar, status bar, image list
//   monthview.h     month calendar of up to twelve months
//   window.h        Window, MdiFrame, instanceOf<T>(), WaitCursor, doEvents
//   menu.h          MenuItem: menus, shortcuts, arrays, help contexts, pop-ups
//   dialogs.h       msgBox, inputBox, file/print/font/colour dialogs, DialogScript
//   commondialog.h  the shared common dialog with its sticky properties
//   settings.h      per-user settings store
//   help.h          help file format, HelpService (recorded calls), help viewer
//   system.h        clipboard text, calculator and program start
//   driver.h        "CONTROL(3)=1" assignments for test drivers
//   uitexts.h       the layer's own German texts
//   application.h   UI font, German locale and Qt's German translations at start
#pragma once

#include "platform/application.h"
#include "platform/bars.h"
#include "platform/colors.h"
#include "platform/commondialog.h"
#include "platform/control.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/driver.h"
#include "platform/errorboundary.h"
#include "platform/help.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/monthview.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/uitexts.h"
#include "platform/window.h"
