// The shell's side of the text commands: its quiet flags, document list and program
// directory as their environment, and the menu entries and toolbar keys that start them.
#include "shell/compileranbindung.h"

#include <QFile>
#include <functional>
#include <map>

#include "platform/text.h"
#include "platform/bars.h"
#include "platform/menu.h"
#include "shell/compiler.h"
#include "shell/compilerumgebung.h"
#include "shell/dateien.h"
#include "shell/faerben.h"
#include "shell/globals.h"
#include "shell/listing.h"
#include "shell/mdi.h"
#include "shell/notepad.h"
#include "shell/suchdialog.h"
#include "shell/suche.h"
#include "shell/zeilenpraefix.h"

namespace tavrin::shell {

namespace {

using Befehl = std::function<void()>;

// Menu entries by name, and the toolbar keys, with their commands.
const std::map<QString, Befehl>& menuebefehle() {
  static const std::map<QString, Befehl> m{
      {"mnuLOpen", [] { ListingOeffnen(); }},
      {"mnuSFind", [] { SuchenDialog(); }},
      {"mnuSFindNext", [] { Weitersuchen(); }},
      {"mnuSReplace", [] { mnuSReplace_Click(); }},
      {"mnuEInsertTab", [] { EinzugVergroessern(); }},
      {"mnuEDelTab", [] { EinzugVerkleinern(); }},
      {"mnuEKomment", [] { Kommentieren(); }},
      {"mnuEentKomment", [] { Entkommentieren(); }},
      {"MnCompComp", [] { Compilieren(); }},
      {"MnCompStatus", [] { MnCompStatus_Click(); }},
  };
  return m;
}

const std::map<QString, Befehl>& knopfbefehle() {
  static const std::map<QString, Befehl> m{
      {"TbrListingOpen", [] { ListingOeffnen(); }},
      {"TbrSuchen", [] { SuchenDialog(); }},
      {"TbrSucheWdh", [] { Weitersuchen(); }},
      {"TbrKomment", [] { Kommentieren(); }},
      {"TbrReKomment", [] { Entkommentieren(); }},
      {"TbrIdent", [] { EinzugVergroessern(); }},
      {"TbrReIdent", [] { EinzugVerkleinern(); }},
      {"TbrCompile", [] { Compilieren(); }},
  };
  return m;
}

}  // namespace

void compilerAnbinden() {
  Textumgebung& u = textumgebung();
  u.aktivesKind = []() -> platform::Window* {
    frmMDI* m = MDI();
    return m ? m->activeChild() : nullptr;
  };
  u.alsGeaendertMarkieren = [](platform::Window& w) {
    if (auto* d = dynamic_cast<frmNotePad*>(&w)) {
      const size_t i = size_t(d->index());
      if (i < DokStatus.size()) DokStatus[i].Geaendert = true;
    }
  };
  u.zeilenFaerben = [](platform::Window& w, int von, int bis) {
    if (auto* d = dynamic_cast<frmNotePad*>(&w)) ZeilenFaerben(d->RichTextBox1(), von, bis);
  };
  u.dokumentOffen = [] { return AktDokument != 0; };
  u.setzeChangeAus = [](bool an) { ChangeAus = an; };
  u.setzeSelChangeAus = [](bool an) { SelChangeAus = an; };
  u.appPfad = [] { return platform::toFileName(AppPfad); };
  u.verzeichnisMerken = [](const QString& pfad) { VerzeichnisMerken(pfad); };

  if (frmMDI* m = MDI()) {
    for (const auto& [key, befehl] : knopfbefehle())
      if (platform::ToolBarButton* b = m->Toolbar1->button(key)) b->setEnabled(true);
    // A run reads the documents between its lines: the program stays until it ends.
    m->onQueryUnload = [](int& cancel, int) {
      if (!schliessenErlaubt()) cancel = 1;
    };
  }
}

void compilerMenuesVerbinden(platform::MenuItem& menueleiste) {
  for (const auto& [name, befehl] : menuebefehle()) {
    if (platform::MenuItem* m = menueleiste.find(name)) {
      m->onClick = befehl;
      m->setEnabled(true);
    }
  }
}

bool compilerKnopf(const QString& key) {
  const auto& k = knopfbefehle();
  const auto it = k.find(key);
  if (it == k.end()) return false;
  it->second();
  return true;
}

}  // namespace tavrin::shell
