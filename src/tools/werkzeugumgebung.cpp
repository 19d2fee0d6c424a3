// The defaults of the extra windows' environment.
#include "tools/werkzeugumgebung.h"

#include "platform/commondialog.h"

namespace tavrin::tools {

namespace {

// Supplies harmless stand-alone hooks and holds the one set in use. The place lives in a static,
// so the hook that stores it and the hook that reads it share the value without captures, and the
// dialog reference stays valid after the call.
Werkzeugumgebung standard() {
  static Befehlsplatz platz;
  static platform::CommonDialog eigenerDialog;
  Werkzeugumgebung u;
  u.befehlsplatz = [] { return platz; };
  u.befehlsplatzMerken = [](const Befehlsplatz& p) { platz = p; };
  u.notizformat = [] { return Notizformat{}; };
  u.hilfe = [](int32_t) {};
  u.dialog = []() -> platform::CommonDialog& { return eigenerDialog; };
  return u;
}

}  // namespace

Werkzeugumgebung& werkzeugumgebung() {
  static Werkzeugumgebung u = standard();
  return u;
}

void werkzeugumgebungZuruecksetzen() { werkzeugumgebung() = standard(); }

}  // namespace tavrin::tools
