// Reading a file that a window's user chose: regular files only, size checked first.
#pragma once
#include <QFile>
#include <QString>
#include <string>

#include "disassembler/run.h"
#include "runtime/textfile.h"

namespace tavrin::disasm::gui {

inline std::string dateisystemPfad(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A directory, FIFO, device or socket: refused before anything opens it.
inline bool keineGewoehnlicheDatei(const QString& path) { return isSpecialFile(dateisystemPfad(path)); }

inline runtime::ReadStatus dateiLesen(const QString& path, std::string& bytes, size_t maxBytes) {
  return runtime::readFileChecked(dateisystemPfad(path), bytes, maxBytes);
}

}  // namespace tavrin::disasm::gui
