// The registry of wizards.
#include "wizards/framework/registry.h"

#include <algorithm>

#include "wizards/framework/assistent.h"

namespace tavrin::wizards {

namespace {
std::vector<Assistenteintrag>& eintraege() {
  static std::vector<Assistenteintrag> e;
  return e;
}
}  // namespace

void registriereAssistent(Assistenteintrag eintrag) {
  for (Assistenteintrag& e : eintraege())
    if (e.klasse == eintrag.klasse) {
      e = std::move(eintrag);
      return;
    }
  eintraege().push_back(std::move(eintrag));
}

const std::vector<Assistenteintrag>& assistenten() { return eintraege(); }

AssistentBasis* oeffneAssistent(const QString& klasse) {
  for (Assistenteintrag& e : eintraege())
    if (e.klasse.compare(klasse, Qt::CaseInsensitive) == 0) return &e.oeffnen();
  return nullptr;
}

QStringList assistentenklassen() {
  QStringList out;
  for (const Assistenteintrag& e : eintraege()) out << e.klasse;
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tavrin::wizards
