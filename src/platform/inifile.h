// The settings store's INI files, read and changed in memory in the format QSettings
// writes (so that users' existing files read as before and QSettings reads ours).
// Keys are full paths, "Section/Key" or "Section/Sub/Key"; what a change does not
// touch stays byte for byte, comments and unknown lines included.
#pragma once
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace tavrin::platform {

class IniText {
 public:
  explicit IniText(std::string bytes = {});

  bool contains(const QString& key) const;
  // The value as a string (a list or another type reads as empty, as QSettings does).
  QString value(const QString& key) const;
  // The keys directly under a group, without the group's name.
  QStringList childKeys(const QString& group) const;
  void setValue(const QString& key, const QString& value);
  // Removes the key and everything under it.
  void remove(const QString& key);

  std::string bytes() const;

  // "a\\b//c/" -> "a/b/c", as QSettings names keys.
  static QString normalizedKey(const QString& key);

 private:
  enum class Kind { Gap, Section, Entry, Other };
  struct Item {
    Kind kind;
    std::string text;  // the line without its end (a gap: whitespace and comments as they were)
    std::string eol;
    QString key;       // Section: the prefix ("Sec/" or ""); Entry: the full key
    size_t keyLength;  // Entry: bytes of text before the '='
    qsizetype sectionLength;  // Entry: characters of its section's prefix
  };
  void parse(const std::string& bytes);
  int lastEntry(const QString& key) const;
  std::vector<Item> items_;
  std::string newline_ = "\n";
};

}  // namespace tavrin::platform
