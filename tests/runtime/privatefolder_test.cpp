// The private folder's files go through the descriptor it holds: a link put at its
// name is never followed, a folder taken away is made anew. Dead folders go with
// their whole tree, however deep, without following a link inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "runtime/privatefolder.h"
#include "../strace.h"
#include "../zweiternutzer.h"

using namespace tavrin::runtime;
namespace fs = std::filesystem;

namespace {

using tavrin::testsupport::aufrufe;
using tavrin::testsupport::straceDa;

class Privatordner : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = (fs::temp_directory_path() / ("privatordner-test-" + std::to_string(::getpid()))).string() + "/";
    fs::remove_all(base_);
    fs::create_directories(base_ + "tmp");
    fs::create_directories(base_ + "ziel");
  }
  void TearDown() override { fs::remove_all(base_); }

  std::vector<std::string> namen(const std::string& dir) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  // The folder at `pfad` removed and a link to ziel/ put at its name.
  void ersetzen(const std::string& pfad) {
    fs::remove_all(pfad);
    ASSERT_EQ(::symlink((base_ + "ziel").c_str(), pfad.c_str()), 0);
  }

  std::string base_;
};

TEST_F(Privatordner, FilesAreWrittenReadAndRemovedByName) {
  PrivateFolder f(base_ + "tmp", "test-");
  ASSERT_TRUE(f.made());
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "alt"), 0);
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "\tnop\r\n"), 0);
  std::string text;
  EXPECT_EQ(f.readFile("TmpFile.tmp", text), ReadStatus::Ok);
  EXPECT_EQ(text, "\tnop\r\n");
  struct stat st;
  ASSERT_EQ(::stat((f.path() + "/TmpFile.tmp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Only the file itself: no new file is left beside it.
  EXPECT_EQ(namen(f.path()), std::vector<std::string>{"TmpFile.tmp"});

  for (const char* falsch : {"", ".", "..", "a/b", "../ziel"}) {
    EXPECT_EQ(f.writeFile(falsch, "x"), EINVAL) << falsch;
    EXPECT_EQ(f.readFile(falsch, text), ReadStatus::NotFound) << falsch;
  }
  // A FIFO, a folder or a link in it is refused at once, never waited on or followed.
  ASSERT_EQ(::mkfifo((f.path() + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((f.path() + "/ordner").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("TmpFile.tmp", (f.path() + "/link").c_str()), 0);
  for (const char* name : {"fifo", "ordner", "link"}) {
    int fehler = 0;
    EXPECT_EQ(f.readFile(name, text, &fehler), ReadStatus::NotRegular) << name;
    EXPECT_EQ(fehler, kNotRegularFile) << name;
  }
  EXPECT_NE(f.writeFile("ordner", "x"), 0);
  EXPECT_TRUE(fs::is_directory(f.path() + "/ordner"));

  int fehler = 0;
  EXPECT_EQ(f.removeFile("TmpFile.tmp"), 0);
  EXPECT_EQ(f.removeFile("TmpFile.tmp"), ENOENT);
  EXPECT_EQ(f.readFile("TmpFile.tmp", text, &fehler), ReadStatus::NotFound);
  EXPECT_EQ(f.readFileError(ReadStatus::NotFound, fehler, "TmpFile.tmp").Number, 53);
  f.remove();
  EXPECT_TRUE(namen(base_ + "tmp").empty());
}

// A link put at the folder's name while it is held: nothing goes through it. Its
// files are still read through the descriptor where the folder was only renamed;
// where it was removed, the next write makes a new one.
TEST_F(Privatordner, ALinkAtItsNameIsNeverFollowed) {
  PrivateFolder f(base_ + "tmp", "test-");
  ASSERT_TRUE(f.made());
  const std::string erster = f.path();
  ASSERT_EQ(f.writeFile("TmpFile.tmp", "eigen"), 0);
  ASSERT_EQ(::rename(erster.c_str(), (base_ + "weg").c_str()), 0);
  ASSERT_EQ(::symlink((base_ + "ziel").c_str(), erster.c_str()), 0);
  ASSERT_EQ(fs::copy_file(base_ + "weg/TmpFile.tmp", base_ + "ziel/TmpFile.tmp"), true);
  ASSERT_EQ(::chmod((base_ + "ziel/TmpFile.tmp").c_str(), 0644), 0);
  std::string text;
  EXPECT_EQ(f.readFile("TmpFile.tmp", text), ReadStatus::Ok);
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "neu"), 0);
  EXPECT_EQ(f.removeFile("TmpFile.tmp"), 0);
  EXPECT_EQ(namen(base_ + "ziel"), std::vector<std::string>{"TmpFile.tmp"});

  // Removed: a new folder, and the link stays where it is, untouched.
  fs::remove_all(base_ + "weg");
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "x"), ENOENT);
  EXPECT_EQ(f.writeFileRenewing("TmpFile.tmp", "neu"), 0);
  EXPECT_EQ(f.renewals(), 1);
  EXPECT_NE(f.path(), erster);
  EXPECT_TRUE(fs::is_symlink(erster));
  EXPECT_EQ(f.readFile("TmpFile.tmp", text), ReadStatus::Ok);
  EXPECT_EQ(text, "neu");
  std::string fremd;
  ASSERT_EQ(readFileChecked(base_ + "ziel/TmpFile.tmp", fremd), ReadStatus::Ok);
  EXPECT_EQ(fremd, "eigen");
  EXPECT_EQ(namen(base_ + "ziel"), std::vector<std::string>{"TmpFile.tmp"});

  // Replaced by a link between two uses: ensure() makes a new one too.
  ersetzen(f.path());
  EXPECT_TRUE(f.ensure());
  EXPECT_EQ(f.renewals(), 2);
  EXPECT_EQ(f.writeFile("TmpFile.tmp", "x"), 0);
  EXPECT_EQ(namen(base_ + "ziel"), std::vector<std::string>{"TmpFile.tmp"});
  f.remove();
  for (const std::string& n : namen(base_ + "tmp")) EXPECT_TRUE(fs::is_symlink(base_ + "tmp/" + n)) << n;
}

// The path a library is given leads to the folder held and nowhere else, for the
// whole session: removed, the folder takes no file; while no new one can be made
// (TMPDIR gone for a moment), the number behind the path is no one else's, whatever
// the program opens meanwhile (here: a folder another user planted in a shared
// TMPDIR); renewed, the path leads to the new folder.
TEST_F(Privatordner, ALibrarysPathLeadsOnlyToTheFolderHeld) {
  const std::string tmp = base_ + "tmp";
  ASSERT_EQ(::chmod(tmp.c_str(), 01777), 0);
  const std::string fremd = tmp + "/qt";
  ASSERT_EQ(::mkdir(fremd.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(fremd.c_str(), 0777), 0);
  // As root the folder is a second user's, as it would be on a shared machine.
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) {
    ASSERT_EQ(::chown(fremd.c_str(), zweiter, gruppe), 0);
  }
  PrivateFolder f(tmp, "test-");
  ASSERT_TRUE(f.made());
  const std::string pfad = f.heldPath();
  ASSERT_EQ(pfad.rfind("/proc/self/fd/", 0), 0u) << pfad;
  // What a library makes there.
  const auto anlegen = [&pfad] { return ::mkdir((pfad + "/qt").c_str(), 0700) == 0 || errno == EEXIST; };
  const auto imHeld = [&f] { return fs::is_directory(f.path() + "/qt"); };
  ASSERT_TRUE(anlegen());
  EXPECT_TRUE(imHeld());

  fs::remove_all(f.path());
  EXPECT_FALSE(anlegen());
  ASSERT_EQ(::rename(tmp.c_str(), (base_ + "tmp.weg").c_str()), 0);
  ASSERT_TRUE(writeFileBytes(tmp, "x"));
  EXPECT_FALSE(f.ensure());
  EXPECT_EQ(f.heldPath(), "");
  std::vector<int> offen;
  for (int i = 0; i < 4; ++i) offen.push_back(::open((base_ + "tmp.weg/qt").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_FALSE(anlegen());
  EXPECT_TRUE(fs::is_empty(base_ + "tmp.weg/qt"));
  for (const int fd : offen) ::close(fd);
  offen.clear();
  ASSERT_EQ(::unlink(tmp.c_str()), 0);
  ASSERT_EQ(::rename((base_ + "tmp.weg").c_str(), tmp.c_str()), 0);

  // Renewed: the same path, the new folder.
  for (int i = 0; i < 4; ++i) offen.push_back(::open(fremd.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(f.ensure());
  EXPECT_EQ(f.heldPath(), pfad);
  EXPECT_TRUE(anlegen());
  EXPECT_TRUE(imHeld());
  EXPECT_TRUE(fs::is_empty(fremd));
  for (const int fd : offen) ::close(fd);
  f.remove();
  EXPECT_FALSE(anlegen());
  EXPECT_EQ(namen(tmp), std::vector<std::string>{"qt"});
}

// A process that renews its removed folder and then writes through the path a library
// was given: started, it waits for a byte on `los`.
pid_t erneuernderProzess(const std::string& tmp, int& los) {
  int zuKind[2], bereit[2];
  if (::pipe(zuKind) != 0 || ::pipe(bereit) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid != 0) {
    ::close(zuKind[0]);
    ::close(bereit[1]);
    char c;
    if (pid < 0 || ::read(bereit[0], &c, 1) != 1) return -1;
    ::close(bereit[0]);
    los = zuKind[1];
    return pid;
  }
  PrivateFolder f(tmp, "test-");
  const std::string pfad = f.heldPath();
  fs::remove_all(f.path());
  char c = 1;
  if (pfad.empty() || ::write(bereit[1], &c, 1) != 1 || ::read(zuKind[0], &c, 1) != 1) std::_Exit(2);
  f.ensure();
  ::mkdir((pfad + "/qt").c_str(), 0700);
  const int datei = ::open((pfad + "/qt/QtProject.conf").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (datei >= 0) ::close(datei);
  f.remove();
  std::_Exit(datei >= 0 ? 0 : 1);
}

// Held (strace, a delay before the call) at each system call of a renewal while its
// new folder is replaced by a link, a library's writes never go through the link nor
// into the folder another user planted in the shared TMPDIR; nothing of the run stays.
TEST_F(Privatordner, ARenewalHeldAtEveryCallKeepsTheLibrarysPathInTheFolder) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  const std::string tmp = base_ + "tmp/", ziel = base_ + "ziel/", fremd = tmp + "qt";
  ASSERT_EQ(::chmod(tmp.c_str(), 01777), 0);
  ASSERT_EQ(::mkdir(fremd.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(fremd.c_str(), 0777), 0);
  // As root the folder is a second user's, as it would be on a shared machine.
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) {
    ASSERT_EQ(::chown(fremd.c_str(), zweiter, gruppe), 0);
  }
  const std::string log = base_ + "strace.log", straceFehler = base_ + "strace.err";
  std::string ohneStrace;
  // strace on the process from its byte on, `inject` its injection (or none).
  const auto lauf = [&](const std::string& name, const std::string& inject, bool ersetzen) {
    ::unlink(log.c_str());
    int los = -1;
    const pid_t kind = erneuernderProzess(tmp, los);
    if (kind <= 0) return -1;
    // strace's own arguments, without a shell: the log's path may hold any character.
    std::vector<std::string> args = {"strace", "-qq", "-o", log, "-e", "trace=" + name};
    if (!inject.empty()) args.insert(args.end(), {"-e", "inject=" + name + ":" + inject});
    args.insert(args.end(), {"-p", std::to_string(kind)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t strace = ::fork();
    if (strace == 0) {
      const int err = ::open(straceFehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (err < 0 || ::dup2(err, 2) < 0) std::_Exit(126);
      ::execvp("strace", argv.data());
      std::_Exit(127);
    }
    // Attached once the process has a tracer; strace ending first (the system forbids
    // tracing, or strace could not start) says why in its own words. The bound only
    // ends a hang.
    bool verfolgt = false, beendet = false;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!verfolgt && !beendet && std::chrono::steady_clock::now() < ende) {
      std::string status;
      readFileBytes("/proc/" + std::to_string(kind) + "/status", status);
      const size_t t = status.find("TracerPid:");
      verfolgt = t != std::string::npos && std::atoi(status.c_str() + t + 10) != 0;
      siginfo_t info{};
      beendet = ::waitid(P_PID, id_t(strace), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == strace;
      if (!verfolgt && !beendet) ::usleep(1000);
    }
    if (!verfolgt) {
      ::kill(kind, SIGKILL);
      ::kill(strace, SIGKILL);
      ::waitpid(kind, nullptr, 0);
      ::waitpid(strace, nullptr, 0);
      readFileBytes(straceFehler, ohneStrace);
      if (ohneStrace.empty()) ohneStrace = beendet ? "strace ended without a word" : "strace did not attach within 5 min";
      return -2;
    }
    const char c = 1;
    [[maybe_unused]] const ssize_t w = ::write(los, &c, 1);
    ::close(los);
    for (bool warten = ersetzen; warten;) {
      std::string text;
      readFileBytes(log, text);
      if (aufrufe(text, name) >= 1) {
        // The process may rename or remove its folder meanwhile: what went is passed over.
        for (const std::string& n : namen(tmp)) {
          const std::string pfad = tmp + n;
          std::error_code fehler;
          if (n.rfind("test-", 0) != 0 || fs::is_symlink(fs::symlink_status(pfad, fehler))) continue;
          fs::remove_all(pfad, fehler);
          ::symlink(ziel.c_str(), pfad.c_str());
        }
        break;
      }
      int st;
      if (::waitpid(kind, &st, WNOHANG) == kind) return st;
      ::usleep(2000);
    }
    int st = 0;
    ::waitpid(kind, &st, 0);
    ::waitpid(strace, nullptr, 0);
    return st;
  };

  // The calls of a renewal and of the writes after it, each with its number.
  const int erster = lauf("all", "", false);
  if (erster == -2) GTEST_SKIP() << "strace cannot trace the process here: " << ohneStrace;
  ASSERT_EQ(erster, 0);
  std::string text;
  ASSERT_TRUE(readFileBytes(log, text));
  std::vector<std::pair<std::string, int>> momente;
  std::map<std::string, int> anzahl;
  for (size_t a = 0; a < text.size();) {
    size_t e = text.find('\n', a);
    if (e == std::string::npos) e = text.size();
    const std::string zeile = text.substr(a, e - a);
    a = e + 1;
    const size_t von = zeile.find_first_not_of("0123456789 ");
    const size_t klammer = zeile.find('(', von);
    if (von == std::string::npos || klammer == std::string::npos || zeile[von] == '-' || zeile[von] == '+') continue;
    const std::string name = zeile.substr(von, klammer - von);
    momente.emplace_back(name, ++anzahl[name]);
  }
  ASSERT_GT(momente.size(), 10u) << text;
  int gewechselt = 0;
  for (const auto& [name, nr] : momente) {
    const std::string was = name + " #" + std::to_string(nr);
    for (const std::string& n : namen(tmp))
      if (n != "qt") fs::remove_all(tmp + n);
    lauf(name, "delay_enter=150000:when=" + std::to_string(nr), true);
    EXPECT_TRUE(fs::is_empty(fremd)) << was;
    EXPECT_TRUE(fs::is_empty(ziel)) << was;
    for (const std::string& n : namen(tmp)) {
      EXPECT_TRUE(n == "qt" || fs::is_symlink(tmp + n)) << was << ": " << n;
      gewechselt += n != "qt";
    }
  }
  std::cout << momente.size() << " Momente, " << gewechselt << " mit ersetztem Ordner\n";
}

// A dead folder's tree of 40 levels, with files on the way and links inside that
// lead out of it, goes whole at the next sweep; what the links lead to stays.
TEST_F(Privatordner, ADeadTreeGoesWhateverItsDepth) {
  const std::string tot = base_ + "tmp/test-Tief01";
  ASSERT_TRUE(fs::create_directories(base_ + "draussen/unter"));
  ASSERT_TRUE(writeFileBytes(base_ + "draussen/unter/bleibt", "x"));
  std::string ebene = tot;
  for (int i = 0; i < 40; ++i) {
    ebene += "/e" + std::to_string(i);
    ASSERT_TRUE(fs::create_directories(ebene));
    ASSERT_TRUE(writeFileBytes(ebene + "/datei", "x"));
    if (i % 10 == 5) {
      ASSERT_EQ(::symlink((base_ + "draussen").c_str(), (ebene + "/raus").c_str()), 0);
      ASSERT_TRUE(fs::create_directories(ebene + "/neben/a/b"));
    }
  }
  // Many names in one folder too: they take several passes of reading.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(writeFileBytes(tot + "/e0/f" + std::to_string(i), "x"));
  EXPECT_EQ(removeLeftFolders(base_ + "tmp", "test-"), 1);
  EXPECT_TRUE(namen(base_ + "tmp").empty());
  EXPECT_TRUE(fs::exists(base_ + "draussen/unter/bleibt"));

  // removeTreeAt, the same.
  ASSERT_TRUE(fs::create_directories(base_ + "baum"));
  ebene = base_ + "baum";
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(fs::create_directories(ebene += "/x"));
  ASSERT_EQ(::symlink((base_ + "draussen").c_str(), (ebene + "/raus").c_str()), 0);
  removeTreeAt(AT_FDCWD, (base_ + "baum").c_str());
  EXPECT_FALSE(fs::exists(base_ + "baum"));
  EXPECT_TRUE(fs::exists(base_ + "draussen/unter/bleibt"));
}

}  // namespace
