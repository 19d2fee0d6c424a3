// Settings as a user makes them, for the test driver and the tests: "NAME=VALUE" or
// "NAME(INDEX)=VALUE" applied through the events a user's action raises.
//   check box 0|1, option button 1, button any (a click)
//   text box: the text is typed (the key filter applies)
//   list: "#n" chooses entry n (0-based), a text chooses the entry with that text or,
//   in an editable list, is typed; tab strip: "#n" chooses tab n (1-based)
#pragma once
#include <QString>

namespace tavrin::platform {
class Window;
class Control;
}  // namespace tavrin::platform

namespace tavrin::wizards {

// False with a reason when the setting names no control, a control the user cannot
// reach (itself or a frame around it disabled or hidden) or a value it refuses (also
// a text whose keys the box did not all take). A text whose keys all arrived but that
// a handler rewrote (a value folded into its range) is set: `rewritten` says so.
bool einstellen(platform::Window& window, const QString& setting, QString* error,
                QString* rewritten = nullptr);

// The control and every frame or picture box around it enabled and visible.
bool erreichbar(const platform::Control& control);

}  // namespace tavrin::wizards
