// Setting controls by name for test drivers: "Window CONTROL(3)=1" style assignments
// go through the same events a user's action raises (Control::userSet). Each first
// gives the control the focus (LostFocus of the previous one), then:
//   CheckBox 0|1              ticks or clears it (Click when it changes)
//   OptionButton 1            selects it (Click)
//   CommandButton, Label any  clicks it
//   ComboBox n | "text"       chooses entry n (Click, also for the current one), or
//                             types the text into the edit part (key filter, Change)
//   ListBox n                 selects entry n; in a multi-select list toggles it
//   TextBox "text"            replaces the text by typing it (key filter, Change)
//   Slider n                  moves the thumb (Scroll) and lets go (Change)
//   UpDown n | + | -          steps up or down (Change, UpClick/DownClick)
//   TabStrip n                selects tab n (Click)
//   Toolbar key               presses the button with that key
#pragma once
#include <QString>
#include <QStringList>

namespace tavrin::platform {

class Window;

// "NAME=VALUE" or "NAME(INDEX)=VALUE"; VALUE may be quoted ("text"). False with a
// message when the control is unknown or the value does not fit it.
bool applyAssignment(Window& window, const QString& assignment, QString* error);

// "path=value" per control that has a value, in creation order (for dumps).
QStringList controlValues(const Window& window);

// The loaded window of this class name (case-insensitive), or nullptr.
Window* findLoadedWindow(const QString& className);

}  // namespace tavrin::platform
