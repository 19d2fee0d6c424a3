// The asm51run driver's private folder in TMPDIR: never taken from a running run,
// nothing left by a run ended at any moment once the next one has started, and a
// message where TMPDIR is no folder. The moments are held or hit with strace: its
// injections stop or signal the run at one exact system call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "runtime/textfile.h"
#include "../ausfuehren.h"
#include "../strace.h"
#include "../zweiternutzer.h"

namespace {

using tavrin::testsupport::aufrufe;
using tavrin::testsupport::straceDa;

namespace fs = std::filesystem;

class Tmpordner : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_tmpordner").string() + "/";
    tmp_ = base_ + "tmp/";
    fs::remove_all(base_);
    fs::create_directories(tmp_);
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(base_ + "Prog.a51", "\tmov a,#1\r\n\tsjmp $\r\n\tend\r\n"));
  }
  void TearDown() override { fs::remove_all(base_); }

  // asm51run on Prog.a51 with TMPDIR `tmpdir` (null: the test's own), under strace
  // with `strace` where given; its output and messages go to files named by `nr`.
  pid_t starten(const std::vector<std::string>& strace, int nr, const char* tmpdir = nullptr) {
    const std::string bin = std::string(TAVRIN_TEST_BIN_DIR) + "asm51run";
    const std::string quelle = base_ + "Prog.a51";
    const std::string out = base_ + "lauf" + std::to_string(nr) + ".out";
    const std::string err = base_ + "lauf" + std::to_string(nr) + ".err";
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // A process group of its own, whose parent (the test) is in another: it is never
    // orphaned while the test runs. A stopped run in an orphaned group gets SIGHUP from
    // the kernel the moment its group becomes one, as when the shell that started the
    // test ends.
    ::setpgid(0, 0);
    ::setenv("TMPDIR", tmpdir ? tmpdir : tmp_.c_str(), 1);
    ::unsetenv("TMP");
    ::unsetenv("TEMP");
    ::unsetenv("TEMPDIR");
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(o, 1);
    ::dup2(e, 2);
    std::vector<std::string> args;
    if (!strace.empty()) {
      args = {"strace", "-f", "-qq", "-o", base_ + "strace.log"};
      args.insert(args.end(), strace.begin(), strace.end());
      args.push_back(bin);
    } else {
      args = {"asm51run"};
    }
    args.push_back(quelle);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (strace.empty()) ::execv(bin.c_str(), argv.data());
    else ::execvp("strace", argv.data());
    std::_Exit(127);
  }

  // The exit code, or 1000 + the signal that ended it.
  static int warten(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }

  int lauf() { return warten(starten({}, 9)); }

  std::string fehlertext(int nr) {
    std::string s;
    tavrin::runtime::readFileBytes(base_ + "lauf" + std::to_string(nr) + ".err", s);
    return s;
  }

  std::vector<std::string> namen() {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(tmp_)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }

  // The run strace started, once strace's log shows `zeichen` (the call it holds
  // the run before, or the run's stop): its process number, or 0 when strace ended
  // first.
  pid_t gehalten(pid_t strace, const std::string& zeichen) {
    for (;;) {
      std::string log;
      tavrin::runtime::readFileBytes(base_ + "strace.log", log);
      if (const size_t n = log.find(zeichen); n != std::string::npos) {
        const size_t zeile = log.rfind('\n', n);
        return pid_t(std::atol(log.c_str() + (zeile == std::string::npos ? 0 : zeile + 1)));
      }
      siginfo_t info{};
      if (::waitid(P_PID, id_t(strace), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == strace) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  void fremderOrdnerAmErstenNamen(mode_t modus, uid_t uid, gid_t gid);

  std::string base_, tmp_;
};

// A system call in strace's log: its name, its number among the calls of that name,
// and its line.
struct Aufruf {
  std::string name;
  int nr;
  std::string zeile;
};

// The calls of one run (strace's log, `trace=all`), in order.
std::vector<Aufruf> aufrufeEinesLaufs(const std::string& log) {
  std::vector<Aufruf> folge;
  std::map<std::string, int> anzahl;
  for (size_t a = 0; a < log.size();) {
    size_t e = log.find('\n', a);
    if (e == std::string::npos) e = log.size();
    std::string zeile = log.substr(a, e - a);
    a = e + 1;
    const size_t von = zeile.find_first_not_of("0123456789 ");
    const size_t klammer = zeile.find('(', von);
    if (von == std::string::npos || klammer == std::string::npos || zeile[von] == '-' || zeile[von] == '+') continue;
    std::string name = zeile.substr(von, klammer - von);
    const int nr = ++anzahl[name];
    folge.push_back({std::move(name), nr, std::move(zeile)});
  }
  return folge;
}

// A run stopped right before it locks its new folder (after the call before its first
// flock), right after it made it, and after it gave it its final name: a run starting
// then sweeps the TMPDIR and leaves the folder; the stopped run goes on to the end and
// leaves nothing. Where someone removed the folder meanwhile, the run makes a new one.
TEST_F(Tmpordner, AStartingRunNeverTakesALiveRunsFolder) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  ASSERT_EQ(warten(starten({"-e", "trace=all"}, 0)), 0) << fehlertext(0);
  std::string log;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(base_ + "strace.log", log));
  const auto folge = aufrufeEinesLaufs(log);
  const auto flock = std::find_if(folge.begin(), folge.end(), [](const Aufruf& a) { return a.name == "flock"; });
  ASSERT_TRUE(flock != folge.end() && flock != folge.begin()) << log;
  const Aufruf& davor = *(flock - 1);
  // The new file that becomes TmpFile.tmp: the folder is in use.
  const auto schreiben = std::find_if(flock, folge.end(), [](const Aufruf& a) {
    return a.name == "openat" && a.zeile.find("\"neu.") != std::string::npos && a.zeile.find("O_CREAT") != std::string::npos;
  });
  ASSERT_TRUE(schreiben != folge.end()) << log;
  ASSERT_TRUE(namen().empty());

  struct Fall {
    std::string aufruf;
    int nr;
    bool wegnehmen;
  };
  // Removed right after its renaming, the folder is made again before it is used;
  // removed once in use, it is made anew and the run says so.
  for (const Fall& fall : {Fall{davor.name, davor.nr, false}, Fall{"mkdirat", 1, false}, Fall{"renameat2", 1, false},
                           Fall{"renameat2", 1, true}, Fall{"openat", schreiben->nr, true}}) {
    const std::string& s = fall.aufruf;
    const std::string was = s + " #" + std::to_string(fall.nr) + (fall.wegnehmen ? ", Ordner entfernt" : "");
    ::unlink((base_ + "strace.log").c_str());
    const pid_t strace = starten(
        {"-e", "trace=" + s, "-e", "inject=" + s + ":signal=SIGSTOP:when=" + std::to_string(fall.nr)}, 1);
    const pid_t a = gehalten(strace, " --- stopped by SIGSTOP ---");
    ASSERT_NE(a, 0) << was;
    const std::vector<std::string> vorher = namen();
    ASSERT_EQ(vorher.size(), 1u) << was;
    // Before its renaming the folder has its first name, and no lock yet.
    EXPECT_EQ(vorher[0].rfind("asm51run-neu.", 0) == 0, fall.aufruf != "renameat2" && fall.aufruf != "openat") << was;
    EXPECT_EQ(lauf(), 0) << was << ": " << fehlertext(9);
    EXPECT_EQ(namen(), vorher) << was;
    if (fall.wegnehmen) fs::remove_all(tmp_ + vorher[0]);
    ::kill(a, SIGCONT);
    EXPECT_EQ(warten(strace), 0) << was << ": " << fehlertext(1);
    const std::string meldung = fehlertext(1);
    if (fall.wegnehmen && fall.aufruf == "openat") {
      const std::string erwartet =
          "asm51run: das tempor\303\244re Verzeichnis " + tmp_ + vorher[0] + " wurde entfernt, neu angelegt: " + tmp_;
      EXPECT_EQ(meldung.rfind(erwartet, 0), 0u) << was << ": " << meldung;
      EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << was << ": " << meldung;
    } else {
      EXPECT_EQ(meldung, "") << was;
    }
    EXPECT_TRUE(namen().empty()) << was;
  }
}

// A folder someone else puts at the new folder's first name while the run is stopped
// right after it made its own there (TMPDIR writable for all, not sticky), is never
// taken: neither one that others may write in, nor another user's. The run makes
// another, assembles its own source and leaves the other folder as it found it.
void Tmpordner::fremderOrdnerAmErstenNamen(mode_t modus, uid_t uid, gid_t gid) {
  ASSERT_EQ(::chmod(tmp_.c_str(), 0777), 0);
  std::ostringstream text;
  text << std::oct << modus << std::dec << ", uid " << uid;
  const std::string was = text.str();
  fs::remove(base_ + "Prog.z51");
  ::unlink((base_ + "strace.log").c_str());
  const pid_t strace = starten({"-e", "trace=mkdirat", "-e", "inject=mkdirat:signal=SIGSTOP:when=1"}, 1);
  const pid_t a = gehalten(strace, " --- stopped by SIGSTOP ---");
  ASSERT_NE(a, 0) << was;
  const std::vector<std::string> vorher = namen();
  ASSERT_EQ(vorher.size(), 1u) << was;
  const std::string gepflanzt = tmp_ + vorher[0];
  ASSERT_EQ(::rmdir(gepflanzt.c_str()), 0) << was;
  ASSERT_EQ(::mkdir(gepflanzt.c_str(), 0700), 0) << was;
  ASSERT_EQ(::chmod(gepflanzt.c_str(), modus), 0) << was;
  ASSERT_EQ(::chown(gepflanzt.c_str(), uid, gid), 0) << was;
  ::kill(a, SIGCONT);
  EXPECT_EQ(warten(strace), 0) << was << ": " << fehlertext(1);
  std::string hex;
  EXPECT_TRUE(tavrin::runtime::readFileBytes(base_ + "Prog.z51", hex)) << was;
  EXPECT_EQ(namen(), vorher) << was;
  EXPECT_TRUE(fs::is_directory(gepflanzt) && fs::is_empty(gepflanzt)) << was;
  fs::remove_all(gepflanzt);
}

TEST_F(Tmpordner, AFolderOthersMayWriteInAtTheFirstNameIsNeverTaken) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  fremderOrdnerAmErstenNamen(0777, ::geteuid(), ::getegid());
}

TEST_F(Tmpordner, AnotherUsersFolderAtTheFirstNameIsNeverTaken) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (!tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) GTEST_SKIP() << tavrin::testsupport::zweiterNutzerFehlt();
  for (const mode_t modus : {0777, 0700}) fremderOrdnerAmErstenNamen(modus, zweiter, gruppe);
}

// The directory reads in strace's summary (-c) at `log`; -1 where it has none.
long verzeichnislesungen(const std::string& log) {
  std::string text;
  tavrin::runtime::readFileBytes(log, text);
  const size_t n = text.find("getdents64");
  if (n == std::string::npos) return -1;
  // "% time", "seconds", "usecs/call", "calls", ... "getdents64".
  std::istringstream zeile(text.substr(text.rfind('\n', n) + 1));
  std::string prozent, sekunden, jeAufruf;
  long lesungen = -1;
  zeile >> prozent >> sekunden >> jeAufruf >> lesungen;
  return lesungen;
}

// A dead folder 1,280 levels deep goes at the next start, its directories read a few
// times each, not once per level above them.
TEST_F(Tmpordner, ADeadTreeCostsWhatItHolds) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  constexpr int kEbenen = 1280;
  const std::string tot = tmp_ + "asm51run-Tief01";
  ASSERT_TRUE(fs::create_directory(tot));
  int fd = ::open(tot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; i < kEbenen && fd >= 0; ++i) {
    ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
    const int unter = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = unter;
  }
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_EQ(warten(starten({"-c", "-e", "trace=getdents64"}, 1)), 0) << fehlertext(1);
  EXPECT_TRUE(namen().empty()) << testing::PrintToString(namen());
  const long lesungen = verzeichnislesungen(base_ + "strace.log");
  std::cout << kEbenen << " Ebenen: " << lesungen << " Verzeichnislesungen\n";
  EXPECT_GT(lesungen, kEbenen);
  EXPECT_LT(lesungen, 8 * kEbenen);
}

// Folders that cannot be emptied (a file in a folder its owner may not write in) beside
// a deep chain in a dead folder: each is entered about once, not again for every part
// of the chain moved up; the chain goes, they stay. Permissions bind no root: as root
// the run is a second user's.
TEST_F(Tmpordner, AFolderThatCannotBeEmptiedCostsOnce) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  constexpr int kEbenen = 1280, kFest = 100;
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  const bool root = uid == 0;
  if (root && !tavrin::testsupport::zweiterNutzer(uid, gid)) GTEST_SKIP() << tavrin::testsupport::zweiterNutzerFehlt();
  const std::string ort = base_ + "eigen/", tmp = ort + "tmp/", tot = tmp + "asm51run-Tief01";
  ASSERT_EQ(::mkdir(ort.c_str(), 0700), 0);
  ASSERT_EQ(::chown(ort.c_str(), uid, gid), 0);
  const auto lauf = [&] {
    if (::mkdir(tmp.c_str(), 0700) != 0 || ::mkdir(tot.c_str(), 0700) != 0 ||
        !tavrin::runtime::writeFileBytes(ort + "Prog.a51", " mov a,#1\r\n end\r\n"))
      return 90;
    const int oben = ::open(tot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < kFest; ++i) {
      const std::string u = "u" + std::to_string(i);
      if (::mkdirat(oben, u.c_str(), 0700) != 0) return 91;
      const int d = ::openat(oben, u.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const int f = ::openat(d, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (d < 0 || f < 0 || ::fchmod(d, 0500) != 0) return 92;
      ::close(f);
      ::close(d);
    }
    for (int i = 0, fd = oben; i < kEbenen; ++i) {
      if (::mkdirat(fd, "d", 0700) != 0) return 93;
      const int unter = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd != oben) ::close(fd);
      fd = unter;
    }
    tavrin::testsupport::Wege wege;
    wege.umgebung = {"TMPDIR=" + tmp};
    wege.ausgabe = false;
    const int exit = tavrin::testsupport::ausfuehren({"strace", "-f", "-qq", "-c", "-o", ort + "strace.log", "-e",
                                                      "trace=getdents64", std::string(TAVRIN_TEST_BIN_DIR) + "asm51run",
                                                      ort + "Prog.a51"},
                                                     wege).exit;
    return exit < 0 ? 99 : exit;
  };
  const int rc = root ? tavrin::testsupport::alsNutzer(uid, gid, lauf) : tavrin::testsupport::imKind(lauf);
  EXPECT_EQ(rc, 0);
  std::vector<std::string> bleibt;
  for (const auto& e : fs::recursive_directory_iterator(tot)) bleibt.push_back(fs::relative(e.path(), tot).string());
  EXPECT_EQ(bleibt.size(), 2u * kFest) << "only the folders that cannot be emptied and their files";
  for (const auto& e : fs::directory_iterator(tot)) fs::permissions(e.path(), fs::perms::owner_all);
  const long lesungen = verzeichnislesungen(ort + "strace.log");
  std::cout << kEbenen << " Ebenen, " << kFest << " feste Ordner: " << lesungen << " Verzeichnislesungen\n";
  EXPECT_GT(lesungen, kEbenen);
  EXPECT_LT(lesungen, 5 * kEbenen + 5 * kFest);
}

// TERM, INT or HUP at each moment of the folder's life (its making, its lock, its
// renaming, its removal at the end) leave nothing; SIGKILL leaves a folder that the
// next start removes. So does a start killed while it empties a dead run's folder.
TEST_F(Tmpordner, ARunEndedAtAnyMomentLeavesNothingAfterTheNextStart) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  // At the first unlinkat the run has done its work and empties its folder; at the
  // first flock its folder stands, not yet locked (SIGKILL comes before the call,
  // the others after it).
  for (const char* aufruf : {"mkdirat", "flock", "renameat2", "unlinkat"}) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
      const std::string was = std::string(aufruf) + ", " + sigabbrev_np(sig);
      const std::string s = aufruf;
      const pid_t pid =
          starten({"-e", "trace=" + s, "-e", "inject=" + s + ":signal=SIG" + sigabbrev_np(sig) + ":when=1"}, 1);
      EXPECT_EQ(warten(pid), 1000 + sig) << was;
      if (sig != SIGKILL) {
        EXPECT_TRUE(namen().empty()) << was << ": " << testing::PrintToString(namen());
      }
      EXPECT_EQ(lauf(), 0) << was;
      EXPECT_TRUE(namen().empty()) << was << ": " << testing::PrintToString(namen());
    }
  }

  // A dead run's large folder, and a start killed while it empties it.
  const std::string tot = tmp_ + "asm51run-Tot123/";
  fs::create_directories(tot + "unter");
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(tavrin::runtime::writeFileBytes(tot + "f" + std::to_string(i), "x"));
  const pid_t pid = starten({"-e", "trace=unlinkat", "-e", "inject=unlinkat:signal=SIGKILL:when=1000"}, 1);
  EXPECT_EQ(warten(pid), 1000 + SIGKILL);
  ASSERT_TRUE(fs::exists(tot));
  EXPECT_EQ(lauf(), 0);
  EXPECT_TRUE(namen().empty()) << testing::PrintToString(namen());
}

// asm51run held (strace: a delay before the call) at each system call from the
// making of its folder to its reading of TmpFile.tmp, while the folder is removed
// and a link put at its name to a folder where someone else's TmpFile.tmp waits:
// nothing is written through the link and the other file is never assembled. The
// run assembles its own source (in a new folder, which it names) or fails with a
// message. TAVRIN_HALTEN_BIS_ENDE=1 holds it at every call up to its end.
TEST_F(Tmpordner, AFolderReplacedByALinkIsNeverWrittenThrough) {
  if (!straceDa()) GTEST_SKIP() << "needs strace";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(base_ + "Prog.a51", "\tmov a,#1\r\n\tnop\r\n\tend\r\n"));
  const std::string fremd = "\tdb 66h,2,12h,34h\r\n\tend\r\n";
  const std::string ziel = base_ + "ziel/";

  // The calls of one run, in order, each with its number among the calls of its name.
  ASSERT_EQ(warten(starten({"-e", "trace=all"}, 0)), 0) << fehlertext(0);
  std::string log;
  ASSERT_TRUE(tavrin::runtime::readFileBytes(base_ + "strace.log", log));
  const bool bisEnde = std::getenv("TAVRIN_HALTEN_BIS_ENDE") != nullptr;
  std::vector<std::pair<std::string, int>> momente;
  bool drin = false;
  for (const Aufruf& aufruf : aufrufeEinesLaufs(log)) {
    if (drin) momente.emplace_back(aufruf.name, aufruf.nr);
    if (aufruf.name == "mkdirat" && aufruf.zeile.find("asm51run-neu.") != std::string::npos) drin = true;
    if (drin && !bisEnde && aufruf.name == "openat" && aufruf.zeile.find("\"TmpFile.tmp\", O_RDONLY") != std::string::npos)
      break;
  }
  ASSERT_GT(momente.size(), 10u) << log;

  int eigene = 0, meldungen = 0, ersetzte = 0;
  for (const auto& [name, nr] : momente) {
    const std::string was = name + " #" + std::to_string(nr);
    fs::remove_all(tmp_);
    fs::remove_all(ziel);
    fs::create_directories(tmp_);
    fs::create_directories(ziel);
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(ziel + "TmpFile.tmp", fremd));
    fs::remove(base_ + "Prog.z51");
    fs::remove(base_ + "Prog.l51");
    ::unlink((base_ + "strace.log").c_str());
    const pid_t strace = starten(
        {"-e", "trace=" + name, "-e", "inject=" + name + ":delay_enter=300000:when=" + std::to_string(nr)}, 3);
    // Held once strace's log shows the call's beginning.
    bool ersetzt = false;
    for (;;) {
      tavrin::runtime::readFileBytes(base_ + "strace.log", log);
      if (aufrufe(log, name) >= nr) {
        for (const auto& e : fs::directory_iterator(tmp_)) {
          const std::string pfad = e.path().string();
          if (e.path().filename().string().rfind("asm51run-", 0) != 0 || fs::is_symlink(e.symlink_status())) continue;
          fs::remove_all(pfad);
          ersetzt = ::symlink(ziel.c_str(), pfad.c_str()) == 0;
        }
        break;
      }
      siginfo_t info{};
      if (::waitid(P_PID, id_t(strace), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == strace) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Up to its end, the run's last calls come after its folder is gone.
    EXPECT_TRUE(ersetzt || bisEnde) << was;
    ersetzte += ersetzt;
    const int rc = warten(strace);
    std::string hex, dort;
    tavrin::runtime::readFileBytes(base_ + "Prog.z51", hex);
    // Nothing of the run stays; the link is not its to remove.
    for (const std::string& n : namen()) EXPECT_TRUE(fs::is_symlink(tmp_ + n)) << was << ": " << n;
    std::vector<std::string> imZiel;
    for (const auto& e : fs::directory_iterator(ziel)) imZiel.push_back(e.path().filename().string());
    EXPECT_EQ(imZiel, std::vector<std::string>{"TmpFile.tmp"}) << was;
    EXPECT_TRUE(tavrin::runtime::readFileBytes(ziel + "TmpFile.tmp", dort) && dort == fremd) << was;
    if (rc == 0) {
      ++eigene;
      EXPECT_EQ(hex, ":0500000074010080FE08\r\n:00000001FF\r\n") << was;
    } else {
      ++meldungen;
      EXPECT_EQ(rc, 1) << was;
      EXPECT_NE(fehlertext(3), "") << was;
    }
  }
  std::cout << momente.size() << " Momente, " << ersetzte << " mit ersetztem Ordner: " << eigene << " eigene Bytes, "
            << meldungen << " Meldungen\n";
}

// A TMPDIR that is no folder is said, as one without write permission is.
TEST_F(Tmpordner, AnUnusableTmpdirIsSaid) {
  ASSERT_EQ(::mkdir((base_ + "gesperrt").c_str(), 0500), 0);
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(base_ + "datei", "x"));
  ASSERT_EQ(::symlink((base_ + "fehlt").c_str(), (base_ + "haengt").c_str()), 0);
  ASSERT_EQ(::symlink((base_ + "schleife2").c_str(), (base_ + "schleife1").c_str()), 0);
  ASSERT_EQ(::symlink((base_ + "schleife1").c_str(), (base_ + "schleife2").c_str()), 0);
  std::vector<std::string> faelle = {base_ + "fehlt", base_ + "datei", base_ + "haengt", base_ + "schleife1", ""};
  // root writes everywhere: the folder without write permission is one only for others.
  if (::geteuid() != 0) faelle.push_back(base_ + "gesperrt");
  for (const std::string& tmpdir : faelle) {
    EXPECT_EQ(warten(starten({}, 2, tmpdir.c_str())), 1) << tmpdir;
    EXPECT_EQ(fehlertext(2), "asm51run: kein tempor\303\244res Verzeichnis\n") << tmpdir;
  }
  EXPECT_TRUE(fs::is_empty(base_ + "gesperrt"));
  EXPECT_FALSE(fs::exists(base_ + "fehlt"));
}

}  // namespace
