// Settings store on QSettings INI files.
#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace tavrin::platform {

namespace {

QString& customLocation() {
  static QString dir;
  return dir;
}

QString fileOf(const QString& app) { return QDir(SettingsStore::location()).filePath(app + ".conf"); }

}  // namespace

void SettingsStore::setLocation(const QString& dir) { customLocation() = dir; }

QString SettingsStore::location() {
  if (!customLocation().isEmpty()) return customLocation();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("Tavrin");
}

QString SettingsStore::getSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& def) {
  QSettings s(fileOf(app), QSettings::IniFormat);
  s.beginGroup(section);
  return s.contains(key) ? s.value(key).toString() : def;
}

void SettingsStore::saveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
  QDir().mkpath(location());
  QSettings s(fileOf(app), QSettings::IniFormat);
  s.beginGroup(section);
  s.setValue(key, value);
  s.endGroup();
  s.sync();
}

void SettingsStore::deleteSetting(const QString& app, const QString& section, const QString& key) {
  QSettings s(fileOf(app), QSettings::IniFormat);
  s.beginGroup(section);
  if (key.isEmpty()) s.remove("");
  else s.remove(key);
  s.endGroup();
  s.sync();
}

std::vector<std::pair<QString, QString>> SettingsStore::getAllSettings(const QString& app, const QString& section) {
  QSettings s(fileOf(app), QSettings::IniFormat);
  s.beginGroup(section);
  QStringList keys = s.childKeys();
  std::sort(keys.begin(), keys.end(), naturalKeyLess);
  std::vector<std::pair<QString, QString>> out;
  for (const QString& k : keys) out.emplace_back(k, s.value(k).toString());
  return out;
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
