// Settings store: INI files in QSettings' format, read and changed in memory.
#include "platform/settings.h"

#include <QDir>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/privatefiles.h"
#include "platform/text.h"
#include "runtime/error.h"
#include "runtime/textfile.h"

namespace tavrin::platform {

namespace {

QString& customLocation() {
  static QString dir;
  return dir;
}

QString fileOf(const QString& app) { return QDir(SettingsStore::location()).filePath(app + ".conf"); }

QString fullKey(const QString& section, const QString& key) { return section + u'/' + key; }

// Each file is complained about once a session: the start alone reads it several times.
void sayOnce(const QString& path, const QString& message) {
  static QSet<QString> said;
  if (said.contains(path)) return;
  said.insert(path);
  msgBox(message, MsgOkOnly | MsgCritical);
}

// Reads a store file straight from its name without ever waiting on it: a link is
// followed, anything but a regular file at its end refused (said once). A missing
// file reads empty.
bool readStore(const QString& path, std::string& bytes) {
  const std::string name = toFileName(path);
  const auto status = runtime::readFileChecked(name, bytes, 4u * 1024 * 1024);
  if (status == runtime::ReadStatus::Ok) return true;
  bytes.clear();
  if (status == runtime::ReadStatus::NotFound) return true;
  sayOnce(path, fromAnsi(runtime::standardErrorText(runtime::readError(status, name))) + QStringLiteral(": ") + path);
  return false;
}

// Another instance may change the store at the same time. A change holds this lock
// on the folder of the file it replaces while it reads the file anew and puts it
// back, so that neither loses the other's keys. A folder lock leaves no file
// behind. The wait is bounded: a lock that cannot be had lets the change go ahead.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// Changes one key of a store file: under the lock, read anew, changed, and put in
// place as saves are (a link's target replaced in its own folder, with its bits).
// On any failure the file stays as it was and the message names it.
template <class Change>
void changeStore(const QString& app, Change change) {
  const QString path = fileOf(app);
  const std::string name = toFileName(path);
  const std::string target = runtime::finalTarget(name);
  // Only the store's own folder is made; a link's target folder is the user's.
  if (target == name) QDir().mkpath(SettingsStore::location());
  const size_t slash = target.rfind('/');
  FolderLock lock(slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash));
  std::string before;
  if (!readStore(path, before)) return;
  IniText ini(before);
  change(ini);
  const std::string after = ini.bytes();
  if (after == before) return;
  if (const int e = runtime::replaceFile(name, after)) {
    const QString shown = fromFileName(target);
    sayOnce(shown, fileErrorText(e, shown));
  }
}

}  // namespace

void SettingsStore::setLocation(const QString& dir) { customLocation() = dir; }

QString SettingsStore::location() {
  if (!customLocation().isEmpty()) return customLocation();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("Tavrin");
}

QString SettingsStore::getSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& def) {
  std::string bytes;
  if (!readStore(fileOf(app), bytes)) return def;
  const IniText ini(std::move(bytes));
  const QString k = fullKey(section, key);
  return ini.contains(k) ? ini.value(k) : def;
}

void SettingsStore::saveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
  changeStore(app, [&](IniText& ini) { ini.setValue(fullKey(section, key), value); });
}

void SettingsStore::deleteSetting(const QString& app, const QString& section, const QString& key) {
  changeStore(app, [&](IniText& ini) { ini.remove(key.isEmpty() ? section : fullKey(section, key)); });
}

std::vector<std::pair<QString, QString>> SettingsStore::getAllSettings(const QString& app, const QString& section) {
  std::string bytes;
  if (!readStore(fileOf(app), bytes)) return {};
  const IniText ini(std::move(bytes));
  QStringList keys = ini.childKeys(section);
  std::sort(keys.begin(), keys.end(), naturalKeyLess);
  std::vector<std::pair<QString, QString>> out;
  for (const QString& k : keys) out.emplace_back(k, ini.value(fullKey(section, k)));
  return out;
}

namespace {

// Whether a lock file at Qt's settings is one Qt would wait out: that of another host
// (or one it cannot read). A lock of this host is another Qt program's while it writes
// (gone in moments) or a dead one's, which Qt clears at once.
bool foreignLock(const QString& lock) {
  std::string bytes;
  if (runtime::readFileChecked(toFileName(lock), bytes, 4096) != runtime::ReadStatus::Ok) return true;
  // Empty: its owner is writing it this moment.
  if (bytes.empty()) return false;
  const QStringList lines = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).split(u'\n');
  return lines.size() < 3 || lines[2] != QSysInfo::machineHostName();
}

}  // namespace

void guardQtSettings() {
  static bool elsewhere = false;
  if (elsewhere) return;
  const QString real =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("QtProject.conf");
  const QString lock = real + QStringLiteral(".lock");
  // Qt follows a link to its target itself: only what is no file at the end is
  // refused. Another host's lock, or no file at the lock's name, Qt would wait out for
  // half a minute; it is left alone.
  struct stat st;
  QString refused;
  int error = 0;
  if (::stat(toFileName(real).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    refused = real;
    error = runtime::kNotRegularFile;
  } else if (::lstat(toFileName(lock).c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || foreignLock(lock))) {
    refused = lock;
    error = S_ISREG(st.st_mode) ? EBUSY : runtime::kNotRegularFile;
  }
  if (refused.isEmpty()) return;
  const QString folder = privateFolder();
  if (folder.isEmpty()) return;
  const QString own = QDir(folder).filePath(QStringLiteral("qt"));
  if (!QDir().mkpath(own)) return;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, own);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, own);
  elsewhere = true;
  sayOnce(refused, fileErrorText(error, refused));
}

bool naturalKeyLess(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype ie = i, je = j;
      while (ie < a.size() && a[ie].isDigit()) ++ie;
      while (je < b.size() && b[je].isDigit()) ++je;
      QString da = a.mid(i, ie - i), db = b.mid(j, je - j);
      while (da.size() > 1 && da[0] == u'0') da.remove(0, 1);
      while (db.size() > 1 && db[0] == u'0') db.remove(0, 1);
      if (da.size() != db.size()) return da.size() < db.size();
      if (da != db) return da < db;
      i = ie;
      j = je;
      continue;
    }
    const QChar ca = a[i].toLower(), cb = b[j].toLower();
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  return (a.size() - i) < (b.size() - j);
}

}  // namespace tavrin::platform
