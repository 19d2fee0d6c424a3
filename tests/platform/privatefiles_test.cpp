// Private copies: the folder they live in, putting them in place, and a print whose
// copy could not be written whole.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
  struct stat st;
  ASSERT_EQ(::stat(platform::toFileName(folder).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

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

// A print goes through a copy in the private folder, which Qt writes by name: that
// name leads through the folder held, so a link put at the folder's name while Qt
// writes is never followed, and the copy read back is the one Qt wrote.
TEST(PrivateFiles, APrintNeverWritesThroughALinkAtTheFoldersName) {
  const QString folder = platform::privateFolder();
  ASSERT_FALSE(folder.isEmpty());
  const std::string name = platform::toFileName(QFileInfo(folder).canonicalFilePath());
  ASSERT_FALSE(name.empty());
  QTemporaryDir fremd, ziel;
  const std::string weg = name + ".weg";
  const QString target = ziel.filePath(QStringLiteral("print.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(target);
  // Anything made in the link's target, even if taken away again, is seen.
  const int beobachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(beobachter, 0);
  ASSERT_GE(::inotify_add_watch(beobachter, fremd.path().toLocal8Bit().constData(), IN_CREATE | IN_MOVED_TO), 0);
  bool getauscht = false;
  const QString message = platform::printTo(printer, [&](QPrinter& p) {
    // Between the choice of the copy's name and Qt's open of it.
    getauscht = ::rename(name.c_str(), weg.c_str()) == 0 && ::symlink(fremd.path().toLocal8Bit().constData(), name.c_str()) == 0;
    QPainter painter(&p);
    painter.drawText(100, 100, QStringLiteral("mov a,#1"));
  });
  ::unlink(name.c_str());
  ::rename(weg.c_str(), name.c_str());
  ASSERT_TRUE(getauscht);
  EXPECT_EQ(message, QString());
  std::string bytes;
  ASSERT_TRUE(runtime::readFileBytes(target.toStdString(), bytes));
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  char ereignisse[4096];
  EXPECT_LT(::read(beobachter, ereignisse, sizeof ereignisse), 0) << "the copy went through the link";
  ::close(beobachter);
}

// A start removes the private folders that this user's killed runs left, and nothing
// else: not a running program's (its folder's lock held, or an older version's mark's
// lock, here by another process), not one still under its first name while its
// process lives, not another user's, not what a link of that name leads to, and
// nothing outside a folder it removes. A folder unlocked and without a mark is a
// dead run's: a live one is locked before it gets its name.
TEST(PrivateFiles, AStartRemovesOnlyTheFoldersThisUsersEndedRunsLeft) {
  namespace fs = std::filesystem;
  QTemporaryDir base;
  const std::string b = base.path().toStdString() + "/";
  const std::string tmp = b + "tmp/";
  fs::create_directories(tmp);
  const QByteArray vorher = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(tmp));
  auto ordner = [](const std::string& pfad, bool markiert) {
    fs::create_directories(pfad + "qt");
    EXPECT_TRUE(runtime::writeFileBytes(pfad + "TmpFile.tmp", "mov a,#1\r\n"));
    EXPECT_TRUE(runtime::writeFileBytes(pfad + "qt/QtProject.conf", "[x]\n"));
    if (markiert) {
      EXPECT_TRUE(runtime::writeFileBytes(pfad + ".inUse", ""));
    }
  };
  ordner(tmp + "tavrin-Alt123/", true);
  ASSERT_TRUE(runtime::writeFileBytes(b + "draussen.txt", "bleibt"));
  ASSERT_EQ(::symlink((b + "draussen.txt").c_str(), (tmp + "tavrin-Alt123/qt/link").c_str()), 0);
  ASSERT_EQ(::symlink(b.c_str(), (tmp + "tavrin-Alt123/hinaus").c_str()), 0);
  ordner(tmp + "tavrin-Lebt12/", true);
  ordner(tmp + "tavrin-Fremd1/", true);
  if (::geteuid() == 0) {
    for (const auto& e : fs::recursive_directory_iterator(tmp + "tavrin-Fremd1")) {
      ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
    }
  }
  ASSERT_EQ(::lchown((tmp + "tavrin-Fremd1").c_str(), ::geteuid() == 0 ? 65534 : uid_t(-1), gid_t(-1)), 0);
  ordner(b + "ziel/", true);
  ASSERT_EQ(::symlink((b + "ziel").c_str(), (tmp + "tavrin-Link01").c_str()), 0);
  ordner(tmp + "tavrin-Ohne12/", false);
  ordner(tmp + "tavrin-Neu123/", false);
  ordner(tmp + "tavrin-Kurz/", true);
  ordner(tmp + "andere-Abc123/", true);
  auto eigener = platform::makePrivateFolder();
  ASSERT_TRUE(eigener->isValid());
  ASSERT_EQ(eigener->path().toStdString().rfind(tmp + "tavrin-", 0), 0u);

  // A running program holds its mark's lock: here a process of its own.
  int bereit[2];
  ASSERT_EQ(::pipe(bereit), 0);
  const pid_t halter = ::fork();
  if (halter == 0) {
    const int fd = ::open((tmp + "tavrin-Lebt12/.inUse").c_str(), O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) std::_Exit(1);
    const int folder = ::open((tmp + "tavrin-Neu123").c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || ::flock(folder, LOCK_EX) != 0) std::_Exit(1);
    if (::write(bereit[1], "x", 1) != 1) std::_Exit(1);
    for (;;) ::pause();
  }
  char c;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  ::close(bereit[0]);
  ::close(bereit[1]);
  // Folders under their first name: the holder's (it lives) and a process's that ended.
  const pid_t beendet = ::fork();
  if (beendet == 0) std::_Exit(0);
  ::waitpid(beendet, nullptr, 0);
  const std::string lebtErster = "tavrin-neu." + std::to_string(halter) + ".Abc123";
  ordner(tmp + lebtErster + "/", false);
  ordner(tmp + "tavrin-neu." + std::to_string(beendet) + ".Abc123/", false);

  auto namen = [&] {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(tmp)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  };
  const std::string eigenerName = fs::path(eigener->path().toStdString()).filename().string();
  std::vector<std::string> bleiben{"andere-Abc123", "tavrin-Fremd1", "tavrin-Kurz", "tavrin-Link01",
                                   "tavrin-Lebt12", "tavrin-Neu123", lebtErster, eigenerName};
  std::sort(bleiben.begin(), bleiben.end());
  platform::removeLeftPrivateFolders();
  EXPECT_EQ(namen(), bleiben);
  EXPECT_TRUE(fs::exists(b + "draussen.txt"));
  EXPECT_TRUE(fs::exists(b + "ziel/TmpFile.tmp"));
  EXPECT_TRUE(fs::exists(b + "ziel/qt/QtProject.conf"));
  EXPECT_TRUE(fs::exists(tmp + "tavrin-Fremd1/TmpFile.tmp"));

  // Killed, the holder's lock goes with it; its folder goes at the next start.
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  platform::removeLeftPrivateFolders();
  for (const std::string& weg : {std::string("tavrin-Lebt12"), std::string("tavrin-Neu123"), lebtErster})
    bleiben.erase(std::find(bleiben.begin(), bleiben.end(), weg));
  EXPECT_EQ(namen(), bleiben);
  EXPECT_FALSE(fs::exists(eigener->path().toStdString() + "/.inUse"));

  // Removed by someone, the folder is made anew when it is needed; at the end it goes.
  const std::string alt = eigener->path().toStdString();
  fs::remove_all(alt);
  ASSERT_TRUE(eigener->isValid());
  EXPECT_NE(eigener->path().toStdString(), alt);
  EXPECT_EQ(modeOf(eigener->path().toStdString()) & 0777, 0700u);
  const std::string neu = eigener->path().toStdString();
  eigener.reset();
  EXPECT_FALSE(fs::exists(neu));
  qputenv("TMPDIR", vorher);
  if (vorher.isNull()) qunsetenv("TMPDIR");
}
