// Settings store on QSettings INI files.
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <sys/stat.h>

#include "platform/dialogs.h"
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

// Each file is complained about once a session: the start alone reads it several times.
void sayOnce(const QString& path, const QString& message) {
  static QSet<QString> said;
  if (said.contains(path)) return;
  said.insert(path);
  msgBox(message, MsgOkOnly | MsgCritical);
}

// Reads a settings file without ever waiting on it; false (said once) when something
// other than a file stands there or it cannot be read. A missing file reads empty.
bool readSettingsFile(const QString& path, std::string& bytes) {
  const std::string name = toFileName(path);
  const auto status = runtime::readFileChecked(name, bytes, 4u * 1024 * 1024);
  struct stat st;
  if (status == runtime::ReadStatus::Ok || (status == runtime::ReadStatus::NotFound && ::lstat(name.c_str(), &st) != 0))
    return true;
  sayOnce(path, fromAnsi(runtime::standardErrorText(runtime::readError(status, name))) + QStringLiteral(": ") + path);
  return false;
}

// QSettings opens its file by name: it would wait on a FIFO there and write through a
// link. It works on a private copy of the store file instead; a change is put in place
// as saves are, a link at the name replaced. A store file that is refused leaves the
// defaults, and nothing is written over it.
class StoreCopy {
 public:
  explicit StoreCopy(const QString& app) : real_(fileOf(app)) {
    const QString folder = privateFolder();
    if (folder.isEmpty() || !readSettingsFile(real_, before_)) return;
    static int count = 0;
    // A new name each time: QSettings keeps what it read of a name.
    path_ = QDir(folder).filePath(QStringLiteral("einstellungen%1.conf").arg(++count));
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(before_.data(), qint64(before_.size())) != qint64(before_.size()))
      path_.clear();
  }
  ~StoreCopy() {
    if (path_.isEmpty()) return;
    QFile::remove(path_);
    QFile::remove(path_ + QStringLiteral(".lock"));
  }
  StoreCopy(const StoreCopy&) = delete;
  StoreCopy& operator=(const StoreCopy&) = delete;

  bool ok() const { return !path_.isEmpty(); }
  const QString& path() const { return path_; }

  // Puts the copy, once QSettings has written it, in place of the store file.
  void putBack() {
    std::string after;
    if (!ok() || runtime::readFileChecked(toFileName(path_), after) != runtime::ReadStatus::Ok || after == before_)
      return;
    QDir().mkpath(QFileInfo(real_).path());
    if (const int e = putInPlace(real_, after)) sayOnce(real_, fileErrorText(e, real_));
  }

 private:
  QString real_, path_;
  std::string before_;
};

}  // namespace

void SettingsStore::setLocation(const QString& dir) { customLocation() = dir; }

QString SettingsStore::location() {
  if (!customLocation().isEmpty()) return customLocation();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("Tavrin");
}

QString SettingsStore::getSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& def) {
  StoreCopy copy(app);
  if (!copy.ok()) return def;
  QSettings s(copy.path(), QSettings::IniFormat);
  s.beginGroup(section);
  return s.contains(key) ? s.value(key).toString() : def;
}

void SettingsStore::saveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
  StoreCopy copy(app);
  if (!copy.ok()) return;
  {
    QSettings s(copy.path(), QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
  }
  copy.putBack();
}

void SettingsStore::deleteSetting(const QString& app, const QString& section, const QString& key) {
  StoreCopy copy(app);
  if (!copy.ok()) return;
  {
    QSettings s(copy.path(), QSettings::IniFormat);
    s.beginGroup(section);
    if (key.isEmpty()) s.remove("");
    else s.remove(key);
    s.endGroup();
  }
  copy.putBack();
}

std::vector<std::pair<QString, QString>> SettingsStore::getAllSettings(const QString& app, const QString& section) {
  StoreCopy copy(app);
  if (!copy.ok()) return {};
  QSettings s(copy.path(), QSettings::IniFormat);
  s.beginGroup(section);
  QStringList keys = s.childKeys();
  std::sort(keys.begin(), keys.end(), naturalKeyLess);
  std::vector<std::pair<QString, QString>> out;
  for (const QString& k : keys) out.emplace_back(k, s.value(k).toString());
  return out;
}

void guardQtSettings() {
  static bool elsewhere = false;
  if (elsewhere) return;
  const QString real =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("QtProject.conf");
  const QString lock = real + QStringLiteral(".lock");
  auto isLink = [](const QString& p) {
    struct stat st;
    return ::lstat(toFileName(p).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  };
  const bool refused = notAFileAt(real) || notAFileAt(lock);
  if (!refused && !isLink(real) && !isLink(lock)) return;
  const QString folder = privateFolder();
  if (folder.isEmpty()) return;
  const QString own = QDir(folder).filePath(QStringLiteral("qt"));
  if (!QDir().mkpath(own)) return;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, own);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, own);
  elsewhere = true;
  if (refused) {
    const QString which = notAFileAt(real) ? real : lock;
    sayOnce(which, fileErrorText(runtime::kNotRegularFile, which));
    return;
  }
  // A link: what it leads to is read, never written.
  std::string bytes;
  if (readSettingsFile(real, bytes) && !bytes.empty()) {
    QFile f(QDir(own).filePath(QStringLiteral("QtProject.conf")));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), qint64(bytes.size()));
  }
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
