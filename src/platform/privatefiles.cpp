// Private copies for files Qt opens by name.
#include "platform/privatefiles.h"

#include <QDir>
#include <sys/stat.h>

#include "platform/application.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "runtime/privatefolder.h"
#include "runtime/textfile.h"

namespace tavrin::platform {

namespace {
constexpr char kPrefix[] = "tavrin-";
}

PrivateFolder::PrivateFolder() : folder_(toFileName(QDir::tempPath()), kPrefix) {}

QString PrivateFolder::path() const { return fromFileName(folder_.path()); }

std::unique_ptr<PrivateFolder> makePrivateFolder() {
  // The signals are caught before the folder is made: one that comes meanwhile
  // removes it too.
  catchTerminationSignals();
  return std::make_unique<PrivateFolder>();
}

void removeLeftPrivateFolders() { runtime::removeLeftFolders(toFileName(QDir::tempPath()), kPrefix); }

PrivateFolder* ownPrivateFolder(bool renew) {
  static std::unique_ptr<PrivateFolder> dir;
  if (!dir) dir = makePrivateFolder();
  if (!renew) return dir->folder().made() ? dir.get() : nullptr;
  return dir->isValid() ? dir.get() : nullptr;
}

QString privateFolder() {
  PrivateFolder* dir = ownPrivateFolder();
  return dir ? fromFileName(dir->folder().heldPath()) : QString();
}

bool notAFileAt(const QString& path) {
  struct stat st;
  return ::lstat(toFileName(path).c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
}

int putInPlace(const QString& path, std::string_view bytes) {
  return runtime::replaceBeside(toFileName(path), bytes);
}

QString fileErrorText(int errnum, const QString& path) {
  return fromAnsi(runtime::standardErrorText(runtime::fileError(errnum))) + QStringLiteral(": ") + path;
}

}  // namespace tavrin::platform
