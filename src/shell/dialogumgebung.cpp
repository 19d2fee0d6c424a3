// The installed dialog environment and the lookup of loaded windows by class name.
#include "shell/dialogumgebung.h"

#include "platform/richtext.h"
#include "platform/window.h"
#include "runtime/error.h"
#include "shell/dialogtexte.h"

namespace tavrin::shell {

namespace {
DialogUmgebung* installiert = nullptr;
}

void setDialogUmgebung(DialogUmgebung* umgebung) { installiert = umgebung; }

DialogUmgebung& dialogUmgebung() {
  if (!installiert) throw runtime::Error(51, "Tavrin", "Interner Fehler: keine Umgebung f\374r die Dialoge");
  return *installiert;
}

std::vector<platform::Window*> geladeneFenster(const QString& klasse) {
  std::vector<platform::Window*> out;
  for (platform::Window* w : platform::Window::loaded())
    if (w->className() == klasse) out.push_back(w);
  return out;
}

bool fensterGeladen(const QString& klasse) { return !geladeneFenster(klasse).empty(); }

platform::RichTextBox* richTextVon(platform::Window& w, const QString& name) {
  return w.surface() ? w.surface()->findChild<platform::RichTextBox*>(name) : nullptr;
}

bool istDisassembling(const platform::Window& w) {
  return w.caption().left(14) == QString::fromUtf8(dialogtexte::Disassembling);
}

StilleAenderung::StilleAenderung() {
  dialogUmgebung().setChangeAus(true);
  dialogUmgebung().setSelChangeAus(true);
}

StilleAenderung::~StilleAenderung() {
  dialogUmgebung().setChangeAus(false);
  dialogUmgebung().setSelChangeAus(false);
}

}  // namespace tavrin::shell
