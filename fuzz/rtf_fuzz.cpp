// Fuzz target of the rich-text reader: the input is an RTF document. It is read
// into a text document, written back as RTF and read again; the second reading
// must give the same text as the first.
#include <QApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rtf.h"

namespace {

QString lesen(QTextDocument& doc, std::string_view rtf) {
  QTextCursor c(&doc);
  tavrin::platform::rtf::insert(c, rtf, true);
  return doc.toPlainText();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Damaged pictures and colours are expected here: their warnings would only flood the log.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static QApplication app(*argc, *argv);
  // Caches filled once (fonts, image readers) are not taken for leaks of an input.
  QTextDocument doc;
  lesen(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 x{\\pict\\pngblip 89504e47}}");
  QImage(4, 4, QImage::Format_RGB32).save(QStringLiteral("/dev/null"), "PNG");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  QTextDocument erstes;
  const QString text = lesen(erstes, input);
  const std::string rtf = tavrin::platform::rtf::write(erstes, 0, erstes.characterCount());
  QTextDocument zweites;
  if (tavrin::platform::rtf::looksLikeRtf(input) && lesen(zweites, rtf) != text) std::abort();
  return 0;
}
