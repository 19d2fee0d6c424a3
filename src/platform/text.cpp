// Text conversions between the engines and the widgets.
#include "platform/text.h"

#include "runtime/codec.h"

namespace tavrin::platform {

QString fromAnsi(std::string_view cp1252) {
  return QString::fromStdString(runtime::cp1252ToUtf8(cp1252));
}

std::string toAnsi(const QString& text) { return runtime::utf8ToCp1252(text.toStdString()); }

int ansiCode(QChar c) { return runtime::unicodeToCp1252(c.unicode()); }

QChar ansiChar(int code) {
  return QChar(static_cast<char16_t>(runtime::cp1252ToUnicode(static_cast<unsigned char>(code))));
}

QString toLf(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (c == u'\r') {
      out += u'\n';
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

QString toCrLf(const QString& text) {
  QString lf = toLf(text);
  QString out;
  out.reserve(lf.size() + lf.size() / 16);
  for (QChar c : lf) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

QString stripAccessKey(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace tavrin::platform
