// The wizards by window class name, so that menus and drivers open any of them alike.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tavrin::wizards {

class AssistentBasis;

// Opens the wizard as its menu entry does and returns the window.
using Assistentfabrik = std::function<AssistentBasis&()>;

void registriereAssistent(const QString& klasse, Assistentfabrik oeffnen);
// The opened wizard, or nullptr when no wizard has this class name (case-insensitive).
AssistentBasis* oeffneAssistent(const QString& klasse);
QStringList assistentenklassen();

}  // namespace tavrin::wizards
