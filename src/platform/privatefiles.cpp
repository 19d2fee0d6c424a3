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

std::unique_ptr<QTemporaryDir> makePrivateFolder() {
  auto dir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QString::fromLatin1(kPrefix) + "XXXXXX"));
  if (dir->isValid()) {
    removeAtTermination(toFileName(dir->path()));
    runtime::markFolderInUse(toFileName(dir->path()));
  }
  return dir;
}

void removeLeftPrivateFolders() { runtime::removeLeftFolders(toFileName(QDir::tempPath()), kPrefix); }

QString privateFolder() {
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir) dir = makePrivateFolder();
  return dir->isValid() ? dir->path() : QString();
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
