// Settings store: INI files in QSettings' format, read and changed in memory.
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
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

// Store files that could not be read this session: whatever they hold is never
// written over by a change that could not see it.
QSet<QString>& refused() {
  static QSet<QString> files;
  return files;
}

bool folderThere(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  struct stat st;
  return ::stat(file.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a store file straight from its name without ever waiting on it: a link is
// followed, anything but a regular file at its end refused. Only a file that is not
// there reads empty; for a change, its folder must be there too (a link into a
// folder that is gone). Any other failure (not allowed to read it, a link loop, an
// I/O error, a FIFO) is said once, naming the file, and the file is left alone for
// the rest of the session.
// `problem` receives the message, for the caller to say once it holds no lock.
bool readStore(const QString& path, std::string& bytes, bool forChange, QString& problem) {
  const std::string name = toFileName(path);
  int openError = 0;
  const auto status = runtime::readFileChecked(name, bytes, 4u * 1024 * 1024, nullptr, &openError);
  if (status == runtime::ReadStatus::Ok) return true;
  bytes.clear();
  if (status == runtime::ReadStatus::NotFound && openError == ENOENT &&
      (!forChange || folderThere(runtime::finalTarget(name))))
    return true;
  refused().insert(path);
  problem = status == runtime::ReadStatus::NotFound
                ? fileErrorText(openError, path)
                : fromAnsi(runtime::standardErrorText(runtime::readError(status, name))) + QStringLiteral(": ") + path;
  return false;
}

bool readStore(const QString& path, std::string& bytes) {
  QString problem;
  if (readStore(path, bytes, false, problem)) return true;
  sayOnce(path, problem);
  return false;
}

// How long one user action waits for the lock in all, however many changes it makes.
constexpr auto kLockWait = std::chrono::seconds(2);

std::atomic<int> lockWaits{0};

std::function<void(SettingsStore::ChangeStep)>& changeStepHook() {
  static std::function<void(SettingsStore::ChangeStep)> hook;
  return hook;
}

void changeStep(SettingsStore::ChangeStep step) {
  if (changeStepHook()) changeStepHook()(step);
}

// The waits of the action under way in the main thread: the action ends when the
// program is back in its event loop.
struct ActionWait {
  bool open = false;
  std::chrono::steady_clock::duration spent{};
};
ActionWait& actionWait() {
  static ActionWait w;
  return w;
}

bool inMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Another instance may change the store at the same time. A change holds this lock
// on the folder of the file it replaces while it reads the file anew and puts it
// back, so that neither loses the other's keys. A folder lock leaves no file
// behind. The wait is bounded, for a user action as a whole: a lock that cannot be
// had in time lets the change go ahead, and the action's later changes do not wait
// again.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) return;
    using Clock = std::chrono::steady_clock;
    Clock::duration allowed = kLockWait;
    const bool shared = inMainThread();
    if (shared) {
      ActionWait& action = actionWait();
      if (!action.open) {
        action = {true, {}};
        QTimer::singleShot(0, QCoreApplication::instance(), [] { actionWait().open = false; });
      }
      allowed = std::max<Clock::duration>(Clock::duration::zero(), kLockWait - action.spent);
      if (allowed == Clock::duration::zero()) return;
    }
    ++lockWaits;
    changeStep(SettingsStore::ChangeStep::LockTaken);
    const auto start = Clock::now();
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() - start >= allowed) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (shared) actionWait().spent += Clock::now() - start;
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// Makes a folder and those above it that are missing: 0, or the errno of the first
// that could not be made (a folder above that may not be written, say).
int ordnerAnlegen(const std::string& ordner) {
  struct stat st;
  if (ordner.empty() || ::stat(ordner.c_str(), &st) == 0) return ordner.empty() || S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const size_t slash = ordner.rfind('/');
  if (slash != std::string::npos && slash > 0)
    if (const int e = ordnerAnlegen(ordner.substr(0, slash))) return e;
  return ::mkdir(ordner.c_str(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// Changes a store file: under the lock, read anew, changed, and put in place as saves
// are (a link's target replaced in its own folder, with its bits). On any failure the
// file stays as it was and the message names it.
void changeStore(const QString& app, const std::function<void(IniText&)>& change) {
  const QString path = fileOf(app);
  if (refused().contains(path)) return;
  const std::string name = toFileName(path);
  const std::string target = runtime::finalTarget(name);
  // Only the store's own folder is made; a link's target folder is the user's. One that
  // cannot be made is named with what stood in the way, not as a path not found.
  if (target == name)
    if (const int e = ordnerAnlegen(toFileName(SettingsStore::location()))) {
      sayOnce(path, fileErrorText(e, path));
      return;
    }
  const size_t slash = target.rfind('/');
  // A message waits until the lock is given back: the user may take a while.
  QString shown, problem;
  {
    FolderLock lock(slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : target.substr(0, slash));
    std::string before;
    if (!readStore(path, before, true, problem)) {
      shown = path;
    } else {
      IniText ini(before);
      change(ini);
      const std::string after = ini.bytes();
      if (after == before) return;
      changeStep(SettingsStore::ChangeStep::PuttingBack);
      if (const int e = runtime::replaceFile(name, after)) {
        shown = fromFileName(target);
        problem = fileErrorText(e, shown);
      }
    }
  }
  if (!problem.isEmpty()) sayOnce(shown, problem);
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

QString SettingsEdit::get(const QString& section, const QString& key) const { return ini_.value(fullKey(section, key)); }

void SettingsEdit::save(const QString& section, const QString& key, const QString& value) {
  ini_.setValue(fullKey(section, key), value);
}

void SettingsEdit::remove(const QString& section, const QString& key) { ini_.remove(fullKey(section, key)); }

void SettingsStore::change(const QString& app, const std::function<void(SettingsEdit&)>& edit) {
  changeStore(app, [&](IniText& ini) {
    SettingsEdit e(ini);
    edit(e);
  });
}

int SettingsStore::lockWaitsForTests() { return lockWaits; }

void SettingsStore::setChangeStepHookForTests(std::function<void(ChangeStep)> hook) {
  changeStepHook() = std::move(hook);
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

// Qt's settings folder inside the private folder, as Qt is given it: the path stays
// for the session and leads to whichever folder is held; empty when none can be had.
QString ownQtFolder() {
  const QString folder = privateFolder();
  if (folder.isEmpty()) return {};
  const QString own = QDir(folder).filePath(QStringLiteral("qt"));
  return QDir().mkpath(own) ? own : QString();
}

}  // namespace

void guardQtSettings() {
  static bool elsewhere = false;
  // A folder someone took away is made anew, with Qt's folder in it.
  if (elsewhere) {
    ownQtFolder();
    return;
  }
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
  const QString own = ownQtFolder();
  if (own.isEmpty()) return;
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
