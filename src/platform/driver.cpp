// Assignments to controls by name, for test drivers.
#include "platform/driver.h"

#include "platform/window.h"

namespace tavrin::platform {

bool applyAssignment(Window& window, const QString& assignment, QString* error) {
  const qsizetype eq = assignment.indexOf(u'=');
  if (eq <= 0) {
    if (error) *error = "Zuweisung NAME=WERT erwartet: " + assignment;
    return false;
  }
  const QString path = assignment.left(eq).trimmed();
  Control* c = window.controlByPath(path);
  if (!c) {
    if (error) *error = "Kein Steuerelement " + path + " in " + window.className();
    return false;
  }
  return c->userSet(assignment.mid(eq + 1), error);
}

QStringList controlValues(const Window& window) {
  QStringList out;
  for (Control* c : window.controls()) {
    const QString v = c->valueText();
    if (!v.isNull()) out << c->path() + "=" + v;
  }
  return out;
}

Window* findLoadedWindow(const QString& className) {
  for (Window* w : Window::loaded())
    if (w->className().compare(className, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

}  // namespace tavrin::platform
