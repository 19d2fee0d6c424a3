// A print whose copy in the private folder cannot be written whole, the private folder
// standing on a full disk: the user's old file stays. A test of its own, so that the
// program's private folder is first made in the small temporary folder it sets.
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>

#include "../fulldisk.h"
#include "platform/dialogs.h"
#include "platform/privatefiles.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "testapp.h"

using namespace tavrin;

// A print goes through a copy in the private folder. Where that folder's disk is
// full the copy comes out short or empty: the user's old print stays as it was and
// the message names it.
TEST(PrivateFiles, PrintWithAFullTempFolderLeavesTheOldFile) {
  // The private folder is made once a process, in the TMPDIR of its first use: the
  // folder and its disk last the process, so a repeated round finds them.
  static QTemporaryDir base;
  static testsupport::SmallDisk disk(platform::toFileName(base.path()));
  if (!disk.mounted()) GTEST_SKIP() << "needs a small tmpfs (mount)";
  const QByteArray vorher = qgetenv("TMPDIR");
  qputenv("TMPDIR", base.path().toLocal8Bit());
  const QString privat = platform::privateFolder();
  qputenv("TMPDIR", vorher);
  ASSERT_FALSE(privat.isEmpty());
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("print.pdf"));
  const std::string old(2725, 'a');
  auto paint = [](QPrinter& p) {
    QPainter painter(&p);
    for (int i = 0; i < 40; ++i) painter.drawText(100, 100 + 60 * i, QStringLiteral("mov a,#%1 ; Zeile").arg(i));
  };
  const QString full = QStringLiteral("Fehler Nummer 61 wurde ausgel\u00f6st von Tavrin\r\nDatentr\u00e4ger voll: ") + target;
  const std::pair<size_t, QString> cases[] = {{0, full}, {4096, full}, {200 * 1024, QString()}};
  for (const auto& [free, message] : cases) {
    ASSERT_TRUE(runtime::writeFileBytes(target.toStdString(), old));
    disk.leaveFree(free);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    EXPECT_EQ(platform::printTo(printer, paint), message) << free;
    EXPECT_EQ(printer.outputFileName(), target);
    std::string bytes;
    ASSERT_TRUE(runtime::readFileBytes(target.toStdString(), bytes));
    if (message.isEmpty()) {
      EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
      EXPECT_GT(bytes.size(), 4096u) << "the short case would not be short";
    } else {
      EXPECT_EQ(bytes, old) << free;
    }
  }
}

