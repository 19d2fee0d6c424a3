// Private copies: the folder they live in and putting them in place.
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
