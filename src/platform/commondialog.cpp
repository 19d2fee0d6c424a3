// The shared common dialog over the scriptable dialog functions.
#include "platform/commondialog.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin::platform {

namespace {
FileDialogRequest requestOf(const CommonDialog& d) {
  FileDialogRequest r;
  r.dialogTitle = d.dialogTitle;
  r.fileName = d.fileName;
  r.filter = d.filter;
  r.filterIndex = d.filterIndex;
  r.initDir = d.initDir;
  r.flags = d.flags;
  return r;
}
QString& aktuellesVerzeichnis() {
  static QString ordner;
  return ordner;
}
}  // namespace

QString currentDirectory() {
  const QString& ordner = aktuellesVerzeichnis();
  return ordner.isEmpty() ? QDir::currentPath() : ordner;
}

void setCurrentDirectory(const QString& folder) { aktuellesVerzeichnis() = folder; }

void followFile(const QString& path) {
  if (path.isEmpty()) return;
  setCurrentDirectory(QFileInfo(path).absolutePath());
}

bool CommonDialog::showOpen() {
  const FileDialogResult r = showOpenDialog(requestOf(*this));
  if (!r) return false;
  followFile(r.fileName);
  fileName = r.fileName;
  fileTitle = r.fileTitle;
  filterIndex = r.filterIndex;
  return true;
}

bool CommonDialog::showSave() {
  const FileDialogResult r = showSaveDialog(requestOf(*this));
  if (!r) return false;
  followFile(r.fileName);
  fileName = r.fileName;
  fileTitle = r.fileTitle;
  filterIndex = r.filterIndex;
  return true;
}

bool CommonDialog::showPrinter() {
  PrintRequest rq;
  rq.allowSelection = true;
  rq.selectionPreselected = (flags & PrintSelection) != 0;
  PrintResult r = showPrintDialog(rq);
  if (!r) return false;
  printer = r.printer;
  printSelection = r.selectionOnly;
  return true;
}

bool CommonDialog::showFont() {
  const FontResult r = showFontDialog(FontSpec{fontName, fontSize, fontBold, fontItalic});
  if (!r) return false;
  fontName = r.font.name;
  fontSize = r.font.size;
  fontBold = r.font.bold;
  fontItalic = r.font.italic;
  return true;
}

bool CommonDialog::showColor() {
  const ColorResult r = showColorDialog(color);
  if (!r) return false;
  color = r.color;
  return true;
}

void CommonDialog::showHelp() { HelpService::call(helpFile, helpCommand, helpContext, helpKey); }

}  // namespace tavrin::platform
