// What an MDI child's window menu offers, read as a click on its icon would open it.
#pragma once
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <optional>

#include "platform/window.h"

namespace tavrin::testing {

// Whether "Größe" is enabled in the child's window menu; none for a window that is no
// child or has no such entry.
inline std::optional<bool> groesseImFenstermenue(platform::Window& w) {
  auto* sub = qobject_cast<QMdiSubWindow*>(w.frameWidget());
  if (!sub || !sub->systemMenu()) return std::nullopt;
  QMenu* menu = sub->systemMenu();
  menu->popup(QPoint(0, 0));
  std::optional<bool> an;
  for (QAction* a : menu->actions())
    if (a->text() == QMdiSubWindow::tr("&Size")) an = a->isEnabled();
  menu->hide();
  return an;
}

}  // namespace tavrin::testing
