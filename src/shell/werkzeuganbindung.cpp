// The extra windows' hooks into the settings and the help of the shell.
#include "shell/werkzeuganbindung.h"

#include "shell/config/konfiguration.h"
#include "shell/hilfe.h"
#include "tools/werkzeugumgebung.h"

namespace tavrin::shell {

void werkzeugeAnbinden() {
  tools::Werkzeugumgebung& u = tools::werkzeugumgebung();
  u.befehlsplatz = [] {
    const Einstellungen& e = einstellungen();
    return tools::Befehlsplatz{e.BefehleLinks, e.BefehleOben, e.BefehleTab};
  };
  u.befehlsplatzMerken = [](const tools::Befehlsplatz& p) {
    Einstellungen& e = einstellungen();
    e.BefehleLinks = p.links;
    e.BefehleOben = p.oben;
    e.BefehleTab = p.seite;
  };
  u.notizformat = [] {
    const Einstellungen& e = einstellungen();
    const Schrift& s = e.EditorSchrift;
    return tools::Notizformat{s.Name, s.Groesse, s.Fett, s.Kursiv, e.Farben[3], e.OptHaengenderEinzug, e.OptKeinUmbruch};
  };
  u.hilfe = [](int32_t kontext) { ZeigeHilfe(kontext); };
  u.dialog = []() -> platform::CommonDialog& { return hilfeDialog(); };
}

}  // namespace tavrin::shell
