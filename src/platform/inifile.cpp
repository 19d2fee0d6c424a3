// QSettings' INI format: how lines, keys and values are read and escaped.
#include "platform/inifile.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>
#include <QStringDecoder>
#include <QVariant>

namespace tavrin::platform {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }

int hexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char* kHex = "0123456789ABCDEF";

// '/' separates sub keys and is written as '\'; anything but letters, digits and
// "_-." as %XX or %UXXXX.
std::string escapedKey(const QString& key) {
  std::string out;
  for (QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.') {
      out += char(c);
    } else if (c <= 0xFF) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
    }
  }
  return out;
}

// '\' is '/', "%XX" and "%UXXXX" a character: the digits read as QString's own
// number parser reads them (a sign, blanks or "0x" included), as QSettings does.
QString unescapedKey(const QByteArray& raw) {
  const QString in = QString::fromUtf8(raw);
  QString out;
  qsizetype i = 0;
  while (i < in.size()) {
    const QChar c = in[i];
    if (c == u'\\') {
      out += u'/';
      ++i;
      continue;
    }
    if (c != u'%' || i == in.size() - 1) {
      out += c;
      ++i;
      continue;
    }
    qsizetype first = i + 1, digits = 2;
    if (in[i + 1] == u'U') {
      ++first;
      digits = 4;
    }
    bool ok = first + digits <= in.size();
    const ushort v = ok ? QStringView(in).mid(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      out += u'%';
      ++i;
      continue;
    }
    out += QChar(char16_t(v));
    i = first + digits;
  }
  return out;
}

void escapeInto(std::string& out, const QString& value) {
  const size_t start = out.size();
  bool quotes = false, escapeNextIfDigit = false;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value[i].unicode();
    if (c == ';' || c == ',' || c == '=') quotes = true;
    if (escapeNextIfDigit && hexValue(c) >= 0) {
      out += "\\x" + QByteArray::number(int(c), 16).toStdString();
      continue;
    }
    escapeNextIfDigit = false;
    switch (c) {
      case 0: out += "\\0"; escapeNextIfDigit = true; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"':
      case '\\':
        out += '\\';
        out += char(c);
        break;
      default: {
        // A surrogate pair is one character in UTF-8.
        const bool paar = value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate();
        // A lone surrogate (a file name's byte that is no UTF-8) has no UTF-8 of its
        // own: its escape reads back as that unit, here and in QSettings alike.
        if (c <= 0x1F || (value[i].isSurrogate() && !paar)) {
          out += "\\x" + QByteArray::number(int(c), 16).toStdString();
          escapeNextIfDigit = true;
        } else {
          out += value.mid(i, paar ? 2 : 1).toUtf8().toStdString();
          i += paar ? 1 : 0;
        }
      }
    }
  }
  if (quotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
    out.insert(start, 1, '"');
    out += '"';
  }
}

void chopTrailingSpaces(QString& s, qsizetype limit) {
  qsizetype n = s.size();
  while (n > limit && (s[n - 1] == u' ' || s[n - 1] == u'\t')) --n;
  s.truncate(n);
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The value as QSettings reads it: escapes, quotes, and a comma outside quotes
// making a list. Blanks at the end go, but never past an escape; a value ending in a
// lone '\' or "\x" keeps them all. One UTF-8 decoder runs over the plain runs, so a
// character may span an escape, as it does for QSettings.
QString unescapedValue(const std::string& raw, bool& isList) {
  static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                  {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString result;
  isList = false;
  bool inQuotes = false, quoted = false;
  size_t i = 0;
  const size_t n = raw.size();
  auto skipSpaces = [&] {
    while (i < n && (raw[i] == ' ' || raw[i] == '\t')) ++i;
  };
  skipSpaces();
  qsizetype chopLimit = 0;
  // A numeric escape: its digits up to the first that is none, the value wrapping at 16 bits.
  auto number = [&](char16_t v, int shift, bool (*digit)(char)) {
    while (i < n && digit(raw[i])) v = char16_t((v << shift) + hexValue(char16_t(uchar(raw[i++]))));
    result += QChar(v);
  };
  while (i < n) {
    const char c = raw[i];
    if (c == '\\') {
      if (++i >= n) return result;
      const char e = raw[i++];
      bool named = false;
      for (const auto& code : codes)
        if (e == code[0]) {
          result += QLatin1Char(code[1]);
          named = true;
          break;
        }
      if (!named) {
        if (e == 'x') {
          if (i >= n) return result;
          if (hexValue(char16_t(uchar(raw[i]))) >= 0) number(0, 4, [](char d) { return hexValue(char16_t(uchar(d))) >= 0; });
        } else if (isOctal(e)) {
          number(char16_t(e - '0'), 3, isOctal);
        } else if ((e == '\n' || e == '\r') && i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) {
          ++i;
        }
        // Any other character after '\' is dropped.
      }
      chopLimit = result.size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipSpaces();
        chopLimit = result.size();
      }
    } else if (c == ',' && !inQuotes) {
      isList = true;
      result.clear();
      quoted = false;
      ++i;
      skipSpaces();
      chopLimit = 0;
    } else {
      size_t j = i + 1;
      while (j < n && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
      result += utf8(QByteArrayView(raw.data() + i, qsizetype(j - i)));
      i = j;
    }
  }
  if (!quoted) chopTrailingSpaces(result, chopLimit);
  return result;
}

// How many arguments "@Rect(1 2 3 4)" has, counted as QSettings counts them.
int argumentCount(const QString& s, qsizetype open) {
  int count = 0;
  for (qsizetype i = open + 1; i < s.size(); ++i)
    if (s[i] == u' ' || s[i] == u')') ++count;
  return count;
}

// A stored string as the caller sees it, through the same QVariant QSettings makes
// of it: "@@" keeps a leading '@', "@Variant(...)" is decoded, a rectangle or an
// invalid value reads empty, and a malformed "@Type(...)" stays as written.
QString stringOf(const QString& s) {
  if (!s.startsWith(u'@')) return s;
  if (s.endsWith(u')')) {
    if (s.startsWith(QLatin1String("@ByteArray("))) return QVariant(s.mid(11).chopped(1).toLatin1()).toString();
    if (s.startsWith(QLatin1String("@String("))) return s.mid(8).chopped(1);
    if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
      const bool dateTime = s[1] == u'D';
      QByteArray bytes = s.mid(dateTime ? 10 : 9).toLatin1();
      QDataStream stream(&bytes, QIODevice::ReadOnly);
      stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
      QVariant v;
      stream >> v;
      return v.toString();
    }
    if (s.startsWith(QLatin1String("@Rect("))) {
      if (argumentCount(s, 5) == 4) return QString();
    } else if (s.startsWith(QLatin1String("@Size("))) {
      if (argumentCount(s, 5) == 2) return QString();
    } else if (s.startsWith(QLatin1String("@Point("))) {
      if (argumentCount(s, 6) == 2) return QString();
    } else if (s == QLatin1String("@Invalid()")) {
      return QString();
    }
  }
  if (s.startsWith(QLatin1String("@@"))) return s.mid(1);
  return s;
}

}  // namespace

IniText::IniText(std::string bytes) { parse(bytes); }

QString IniText::normalizedKey(const QString& key) {
  QString out;
  for (QChar c : key) {
    if (c == u'\\') c = u'/';
    if (c == u'/' && (out.isEmpty() || out.endsWith(u'/'))) continue;
    out += c;
  }
  if (out.endsWith(u'/')) out.chop(1);
  return out;
}

// Lines as QSettings splits them: quotes and a backslash may carry a line on, and a
// ';' outside quotes starts a comment.
void IniText::parse(const std::string& data) {
  const size_t n = data.size();
  size_t pos = 0;
  QString section;
  // A UTF-8 byte-order mark is no part of the first line, and stays.
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    items_.push_back({Kind::Gap, data.substr(0, 3), {}, {}, 0, 0});
    pos = 3;
  }
  // New lines take the file's own line end, its first wherever it stands (a blank
  // line or a comment included); a file without any gets QSettings' own.
  if (const size_t end = data.find_first_of("\r\n", pos); end != std::string::npos)
    newline_ = data[end] == '\r' && end + 1 < n && data[end + 1] == '\n' ? "\r\n" : data.substr(end, 1);
  while (pos < n) {
    const size_t gapStart = pos;
    size_t lineStart = pos;
    while (lineStart < n && isSpace(data[lineStart])) ++lineStart;
    size_t i = lineStart;
    bool inQuotes = false;
    size_t equals = std::string::npos;
    while (i < n) {
      char c = data[i];
      if (!isSpecial(c)) {
        ++i;
        continue;
      }
      ++i;
      if (c == '=') {
        if (!inQuotes && equals == std::string::npos) equals = i - 1;
      } else if (c == '\n' || c == '\r') {
        if (i == lineStart + 1) {
          ++lineStart;
        } else if (!inQuotes) {
          --i;
          break;
        }
      } else if (c == '\\') {
        if (i < n) {
          c = data[i++];
          if (i < n && ((c == '\n' && data[i] == '\r') || (c == '\r' && data[i] == '\n'))) ++i;
        }
      } else if (c == '"') {
        inQuotes = !inQuotes;
      } else if (i == lineStart + 1) {  // ';' opening a line
        while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < n && isSpace(data[i])) ++i;
        lineStart = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
    if (lineStart > gapStart) items_.push_back({Kind::Gap, data.substr(gapStart, lineStart - gapStart), {}, {}, 0, 0});
    if (i == lineStart) break;
    Item item{Kind::Other, data.substr(lineStart, i - lineStart), {}, {}, 0, 0};
    if (i < n && (data[i] == '\n' || data[i] == '\r')) {
      item.eol = data.substr(i, data[i] == '\r' && i + 1 < n && data[i + 1] == '\n' ? 2 : 1);
      i += item.eol.size();
    }
    const std::string& line = item.text;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      QByteArray name = QByteArray::fromStdString(close == std::string::npos ? line.substr(1) : line.substr(1, close - 1))
                            .trimmed();
      if (name.compare("general", Qt::CaseInsensitive) == 0) {
        section.clear();
      } else {
        section = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.mid(1))
                                                                       : unescapedKey(name);
        section += u'/';
      }
      item.kind = Kind::Section;
      item.key = section;
    } else if (equals != std::string::npos) {
      item.kind = Kind::Entry;
      item.key = section + unescapedKey(QByteArray(line.data(), qsizetype(equals - lineStart)).trimmed());
      item.keyLength = equals - lineStart;
      item.sectionLength = section.size();
    }
    items_.push_back(std::move(item));
    pos = i;
  }
}

// QSettings reads every section and lets a later entry of a key replace an earlier
// one, taking the sections in the order of their names: "S/k" in [S] beats "S\k" in
// [General], whichever stands last. All sections holding a key name a start of it,
// so the longest section wins, and the last entry within it. A key that is empty or
// ends in '/' no caller can name.
int IniText::lastEntry(const QString& key) const {
  if (key.isEmpty()) return -1;
  int found = -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].kind == Kind::Entry && items_[i].key == key &&
        (found < 0 || items_[i].sectionLength >= items_[size_t(found)].sectionLength))
      found = int(i);
  return found;
}

bool IniText::contains(const QString& key) const { return lastEntry(normalizedKey(key)) >= 0; }

QString IniText::value(const QString& key) const {
  const int i = lastEntry(normalizedKey(key));
  if (i < 0) return QString();
  const Item& item = items_[size_t(i)];
  bool isList = false;
  const QString s = unescapedValue(item.text.substr(item.keyLength + 1), isList);
  return isList ? QString() : stringOf(s);
}

QStringList IniText::childKeys(const QString& group) const {
  const QString g = normalizedKey(group);
  const QString prefix = g.isEmpty() ? g : g + u'/';
  QStringList out;
  QSet<QString> seen;
  for (const Item& item : items_) {
    if (item.kind != Kind::Entry || !item.key.startsWith(prefix)) continue;
    const QString rest = item.key.mid(prefix.size());
    if (rest.isEmpty() || rest.contains(u'/') || seen.contains(rest)) continue;
    seen.insert(rest);
    out << rest;
  }
  return out;
}

void IniText::setValue(const QString& key, const QString& value) {
  const QString k = normalizedKey(key);
  std::string escaped;
  escapeInto(escaped, value.startsWith(u'@') ? u'@' + value : value);
  const int found = lastEntry(k);
  if (found >= 0) {
    Item& item = items_[size_t(found)];
    // Spaces before the '=' go, as QSettings writes the line.
    size_t keyEnd = item.keyLength;
    while (keyEnd > 0 && (item.text[keyEnd - 1] == ' ' || item.text[keyEnd - 1] == '\t')) --keyEnd;
    item.text = item.text.substr(0, keyEnd) + "=" + escaped;
    item.keyLength = keyEnd;
    // The key's other entries, which no reader sees, go.
    for (int i = int(items_.size()) - 1; i >= 0; --i)
      if (i != found && items_[size_t(i)].kind == Kind::Entry && items_[size_t(i)].key == k)
        items_.erase(items_.begin() + i);
    return;
  }
  const qsizetype slash = k.indexOf(u'/');
  const QString section = slash < 0 ? QString() : k.left(slash);
  const QString prefix = slash < 0 ? QString() : section + u'/';
  const std::string keyText = escapedKey(slash < 0 ? k : k.mid(slash + 1));
  Item entry{Kind::Entry, keyText + "=" + escaped, newline_, k, keyText.size(), prefix.size()};

  // After the last line of the section's last block.
  int at = -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].kind == Kind::Section && items_[i].key == prefix) at = int(i);
  if (at >= 0) {
    size_t last = size_t(at);
    for (size_t i = last + 1; i < items_.size() && items_[i].kind != Kind::Section; ++i)
      if (items_[i].kind != Kind::Gap) last = i;
    if (items_[last].eol.empty()) items_[last].eol = newline_;
    items_.insert(items_.begin() + long(last) + 1, std::move(entry));
    return;
  }
  std::string before = bytes();
  if (before.compare(0, 3, "\xEF\xBB\xBF") == 0) before.erase(0, 3);
  if (!before.empty()) {
    if (before.back() != '\n' && before.back() != '\r') items_.push_back({Kind::Gap, newline_, {}, {}, 0, 0});
    items_.push_back({Kind::Gap, newline_, {}, {}, 0, 0});
  }
  std::string header = escapedKey(section);
  if (header.empty()) header = "General";
  else if (QByteArray::fromStdString(header).compare("general", Qt::CaseInsensitive) == 0) header = "%General";
  items_.push_back({Kind::Section, "[" + header + "]", newline_, prefix, 0, 0});
  items_.push_back(std::move(entry));
}

void IniText::remove(const QString& key) {
  const QString k = normalizedKey(key);
  const QString under = k + u'/';
  QSet<QString> emptied;
  for (size_t i = items_.size(); i-- > 0;) {
    const Item& item = items_[i];
    if (item.kind != Kind::Entry || !(k.isEmpty() || item.key == k || item.key.startsWith(under))) continue;
    for (size_t j = i; j-- > 0;)
      if (items_[j].kind == Kind::Section) {
        emptied.insert(items_[j].key);
        break;
      }
    items_.erase(items_.begin() + long(i));
  }
  // A section left without lines goes, with the blank line after it (or, at the
  // end, before it).
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].kind != Kind::Section || !emptied.contains(items_[i].key)) continue;
    size_t end = i + 1;
    bool empty = true;
    for (; end < items_.size() && items_[end].kind != Kind::Section; ++end)
      empty = empty && items_[end].kind == Kind::Gap && items_[end].text.find(';') == std::string::npos;
    if (!empty) continue;
    size_t begin = i;
    if (end == items_.size() && begin > 0 && items_[begin - 1].kind == Kind::Gap &&
        items_[begin - 1].text.find(';') == std::string::npos)
      --begin;
    items_.erase(items_.begin() + long(begin), items_.begin() + long(end));
  }
}

std::string IniText::bytes() const {
  std::string out;
  for (const Item& item : items_) out += item.text + item.eol;
  return out;
}

}  // namespace tavrin::platform
