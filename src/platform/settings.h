// The per-user settings store: values by application, section and key, kept in one
// INI file per application ("<location>/<app>.conf"). A section may name sub
// sections with '/'. Each change reads the file anew and changes only its key.
#pragma once
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace tavrin::platform {

inline constexpr const char* SettingsApplication = "Tavrin";

class IniText;

// The values of one store file while a change holds it (SettingsStore::change).
class SettingsEdit {
 public:
  explicit SettingsEdit(IniText& ini) : ini_(ini) {}
  QString get(const QString& section, const QString& key) const;
  void save(const QString& section, const QString& key, const QString& value);
  void remove(const QString& section, const QString& key);

 private:
  IniText& ini_;
};

class SettingsStore {
 public:
  // The directory of the store files; tests point it at a temporary one. Empty
  // restores the default (the user's configuration directory, subfolder "Tavrin").
  static void setLocation(const QString& dir);
  static QString location();

  static QString getSetting(const QString& app, const QString& section, const QString& key,
                            const QString& defaultValue = QString());
  static void saveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
  // An empty key deletes the whole section.
  static void deleteSetting(const QString& app, const QString& section, const QString& key = QString());
  // All keys of a section with their values, in key order, numbers inside keys compared
  // as numbers ("RecentFile2" before "RecentFile10").
  static std::vector<std::pair<QString, QString>> getAllSettings(const QString& app, const QString& section);
  // Several keys read and changed as one: the file is held, read anew, changed by
  // `edit` and put back once, so that a value kept in several keys (the recent list)
  // never mixes with another program's change. Nothing is written when nothing changed.
  static void change(const QString& app, const std::function<void(SettingsEdit&)>& edit);

  // Tests: how many changes so far found the lock taken and waited for it.
  static int lockWaitsForTests();

  // Tests: called in the changing thread when a change finds the lock taken and is
  // about to wait for it, and when it has read and changed the file and is about to
  // put it back, the lock still held. A test holds a change there to run another
  // beside it. Set it only while no change is under way.
  enum class ChangeStep { LockTaken, PuttingBack };
  static void setChangeStepHookForTests(std::function<void(ChangeStep)> hook);
};

// Qt's own settings file (the stock dialogs' folders, history and colours) is read by
// Qt by name. Call before every stock dialog: while a folder, FIFO or device stands
// at that file (or at the end of its link), or anything at its lock's name, Qt's
// settings go to a private folder for the rest of the session (said once, naming
// it), so that Qt never waits on it. A link to a file Qt follows itself.
void guardQtSettings();

// Key order of the store: case-insensitive, digit runs compared by value.
bool naturalKeyLess(const QString& a, const QString& b);

}  // namespace tavrin::platform
