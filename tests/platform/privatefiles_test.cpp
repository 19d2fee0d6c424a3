// Private copies: the folder they live in, putting them in place, and a print whose
// copy could not be written whole.
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "../fulldisk.h"
#include "platform/dialogs.h"
#include "platform/privatefiles.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "testapp.h"

namespace {

std::atomic<int> umaskCalls{0};

mode_t setUmaskQuietly(mode_t mask) { return static_cast<mode_t>(::syscall(SYS_umask, mask)); }

unsigned modeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode) : 0u;
}

}  // namespace

// Every umask call of this program lands here. The umask is the whole process's: a
// moment of umask(0) gives whatever another thread creates in that moment every
// permission.
extern "C" mode_t umask(mode_t mask) noexcept {
  ++umaskCalls;
  return setUmaskQuietly(mask);
}

using namespace tavrin;

TEST(PrivateFiles, FilesGetTheirModeWithoutTouchingTheUmask) {
  const mode_t before = setUmaskQuietly(027);
  umaskCalls = 0;
  const QString folder = platform::privateFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(modeOf(platform::toFileName(folder)) & 0777, 0700u);

  QTemporaryDir dir;
  const std::string d = dir.path().toStdString() + "/";
  // New, in place of a link, and old (which keeps its bits).
  EXPECT_EQ(platform::putInPlace(QString::fromStdString(d + "neu.pdf"), "neu"), 0);
  ASSERT_EQ(::symlink((d + "fehlt").c_str(), (d + "link.pdf").c_str()), 0);
  EXPECT_EQ(platform::putInPlace(QString::fromStdString(d + "link.pdf"), "neu"), 0);
  ASSERT_TRUE(runtime::writeFileBytes(d + "alt.pdf", "alt"));
  ASSERT_EQ(::chmod((d + "alt.pdf").c_str(), 0604), 0);
  EXPECT_EQ(platform::putInPlace(QString::fromStdString(d + "alt.pdf"), "neu"), 0);
  EXPECT_EQ(runtime::replaceFile(d + "dokument.a51", "neu"), 0);
  const int calls = umaskCalls;
  setUmaskQuietly(before);

  EXPECT_EQ(calls, 0) << "the process umask was changed";
  for (const char* name : {"neu.pdf", "link.pdf", "dokument.a51"}) {
    EXPECT_TRUE(S_ISREG(modeOf(d + name))) << name;
    EXPECT_EQ(modeOf(d + name) & 07777, 0640u) << name;
  }
  EXPECT_EQ(modeOf(d + "alt.pdf") & 07777, 0604u);
  EXPECT_EQ(modeOf(d + "fehlt"), 0u) << "nothing is made at the link's target";
}

// A print goes through a copy in the private folder. Where that folder's disk is
// full the copy comes out short or empty: the user's old print stays as it was and
// the message names it.
TEST(PrivateFiles, PrintWithAFullTempFolderLeavesTheOldFile) {
  testsupport::SmallDisk disk(platform::toFileName(platform::privateFolder()));
  if (!disk.mounted()) GTEST_SKIP() << "needs a small tmpfs (mount)";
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
