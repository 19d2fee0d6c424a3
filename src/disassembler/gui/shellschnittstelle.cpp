// The installed shell and the save proposal for disassembly windows.
#include "disassembler/gui/shellschnittstelle.h"

#include "disassembler/texts.h"
#include "runtime/error.h"

namespace tavrin::disasm::gui {

namespace {
DisasmShell* installiert = nullptr;
}

void setShell(DisasmShell* s) { installiert = s; }

bool hasShell() { return installiert != nullptr; }

DisasmShell& shell() {
  if (!installiert) throw runtime::Error(51, "Tavrin", "Interner Fehler: keine Shell f\374r den Disassembler");
  return *installiert;
}

QString erstesSpeichernVorschlag(const QString& caption, const QString& bildVerzeichnis) {
  const QString prefix = QString::fromLatin1(texts::kDisassembling);
  if (!caption.startsWith(prefix)) return QString();
  const QString name = caption.mid(prefix.size());
  if (name.isEmpty() || name.contains('/')) return QString();
  QString dir = bildVerzeichnis;
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  return dir + name;
}

}  // namespace tavrin::disasm::gui
