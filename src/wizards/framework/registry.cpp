// The registry of wizards.
#include "wizards/framework/registry.h"

#include <map>

#include "wizards/framework/assistent.h"

namespace tavrin::wizards {

namespace {
std::map<QString, Assistentfabrik>& fabriken() {
  static std::map<QString, Assistentfabrik> f;
  return f;
}
}  // namespace

void registriereAssistent(const QString& klasse, Assistentfabrik oeffnen) { fabriken()[klasse] = std::move(oeffnen); }

AssistentBasis* oeffneAssistent(const QString& klasse) {
  for (auto& [name, fabrik] : fabriken())
    if (name.compare(klasse, Qt::CaseInsensitive) == 0) return &fabrik();
  return nullptr;
}

QStringList assistentenklassen() {
  QStringList out;
  for (auto& entry : fabriken()) out << entry.first;
  return out;
}

}  // namespace tavrin::wizards
