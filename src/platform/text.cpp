// Text conversions between the engines and the widgets.
#include "platform/text.h"

#include "runtime/codec.h"

namespace tavrin::platform {

// Converts between Windows-1252 bytes, file name bytes and QString, and rewrites line ends and
// access key marks, with no state kept between calls. The code page tables stay in the runtime
// codec. fromFileName and toFileName form a pair: utf8Length decides which bytes are valid UTF-8,
// the rest travel as lone low surrogates, and toFileName turns those back into single bytes.
// shownName replaces the same surrogates with letters, so its result is for display and no longer
// leads to the file.
QString fromAnsi(std::string_view cp1252) {
  return QString::fromStdString(runtime::cp1252ToUtf8(cp1252));
}

std::string toAnsi(const QString& text) { return runtime::utf8ToCp1252(text.toStdString()); }

namespace {

// Length of the valid UTF-8 sequence at p (1 to 4), or 0.
int utf8Length(const unsigned char* p, size_t left, char32_t& cp) {
  const unsigned char b = p[0];
  int n;
  char32_t min;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  // min is the smallest code point that needs n bytes; the check at the end uses it to refuse
  // overlong forms.
  if ((b & 0xE0) == 0xC0) n = 2, cp = b & 0x1F, min = 0x80;
  else if ((b & 0xF0) == 0xE0) n = 3, cp = b & 0x0F, min = 0x800;
  else if ((b & 0xF8) == 0xF0) n = 4, cp = b & 0x07, min = 0x10000;
  else return 0;
  if (left < size_t(n)) return 0;
  for (int k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  // C0 AF decodes to 0x2F, below 0x80, and is refused. Encoded surrogates must fail too: ED B2 80
  // would give U+DC80, which toFileName writes as the single byte 80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

QString fromFileName(std::string_view bytes) {
  QString out;
  out.reserve(qsizetype(bytes.size()));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const int n = utf8Length(p + i, bytes.size() - i, cp);
    if (n == 0) {
      // Bytes below 0x80 were accepted above, so this gives U+DC80 to U+DCFF: E4 becomes U+DCE4.
      // Only one byte is consumed, and decoding resumes at the next.
      out += QChar(char16_t(0xDC00 + p[i]));
      ++i;
      continue;
    }
    if (cp > 0xFFFF) {
      // U+1F600 leaves v = 0xF600, giving the pair D83D DE00.
      const char32_t v = cp - 0x10000;
      out += QChar(char16_t(0xD800 + (v >> 10)));
      out += QChar(char16_t(0xDC00 + (v & 0x3FF)));
    } else {
      out += QChar(char16_t(cp));
    }
    i += size_t(n);
  }
  return out;
}

std::string toFileName(const QString& name) {
  std::string out;
  out.reserve(size_t(name.size()));
  for (qsizetype i = 0; i < name.size(); ++i) {
    char32_t cp = name[i].unicode();
    // Pairs are joined before the raw byte test, since the low half of a real pair can also lie in
    // DC80 to DCFF.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (name[i + 1].unicode() - 0xDC00);
      ++i;
    } else if (cp >= 0xDC80 && cp <= 0xDCFF) {
      out += char(cp - 0xDC00);
      continue;
    }
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

QString shownName(const QString& name) {
  QString out = name;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = out[i].unicode();
    // The second half of a pair is a character's, not a byte's.
    if (c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !out[i - 1].isHighSurrogate())) {
      const unsigned char b = static_cast<unsigned char>(c - 0xDC00);
      // One character replaces one, so the length and the index stay valid.
      out[i] = runtime::cp1252Undefined(b) ? QChar('?') : ansiChar(b);
    }
  }
  return out;
}

int ansiCode(QChar c) { return runtime::unicodeToCp1252(c.unicode()); }

QChar ansiChar(int code) {
  // The cast keeps the low eight bits: the -1 of ansiCode would come out as character 255, so test
  // for it first.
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
  // Reduced to LF first, so that an existing CR LF does not become CR CR LF.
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
      // Both marks are consumed together, so "&&&Ab" gives "&Ab". A single mark at the end is
      // dropped.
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
