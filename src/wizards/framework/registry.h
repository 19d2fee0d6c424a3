// The wizards by window class name, so that menus and drivers open any of them alike.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tavrin::wizards {

class AssistentBasis;

// Opens the wizard as its menu entry does and returns the window.
using Assistentfabrik = std::function<AssistentBasis&()>;

// One wizard: its window class, the name and caption of its entry in the
// "Assistenten" menu, and how it opens.
struct Assistenteintrag {
  QString klasse;
  QString menuName;
  QString menuText;
  Assistentfabrik oeffnen;
};

// Registers a wizard; a class registered before keeps its place and takes the new entry.
void registriereAssistent(Assistenteintrag eintrag);
// The wizards in the order the menu lists them.
const std::vector<Assistenteintrag>& assistenten();
// The opened wizard, or nullptr when no wizard has this class name (case-insensitive).
AssistentBasis* oeffneAssistent(const QString& klasse);
// The class names, sorted.
QStringList assistentenklassen();

}  // namespace tavrin::wizards
