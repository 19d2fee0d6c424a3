// Setting controls by name for test drivers: "Window CONTROL(3)=1" style assignments
// go through the same events a user's action raises (Control::userSet).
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
