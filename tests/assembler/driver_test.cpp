// The asm51run driver on a really full file system, and ended while it writes its
// outputs: what it leaves and what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <string_view>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../aufrufsperre.h"
#include "../ausfuehren.h"
#include "../fulldisk.h"
#include "../zweiternutzer.h"
#include "runtime/textfile.h"

namespace {

namespace fs = std::filesystem;

struct Lauf {
  int exit = -1;
  std::string out, err;
};

Lauf asm51run(const std::vector<std::string>& args, const std::string& errDatei) {
  std::vector<std::string> argv = {std::string(TAVRIN_TEST_BIN_DIR) + "asm51run"};
  argv.insert(argv.end(), args.begin(), args.end());
  tavrin::testsupport::Wege wege;
  wege.fehlerDatei = errDatei;
  const tavrin::testsupport::Ausfuehrung a = tavrin::testsupport::ausfuehren(argv, wege);
  Lauf r;
  r.exit = a.exit;
  r.out = a.out;
  tavrin::runtime::readFileBytes(errDatei, r.err);
  return r;
}

std::string lesen(const std::string& pfad) {
  std::string s;
  EXPECT_TRUE(tavrin::runtime::readFileBytes(pfad, s)) << pfad;
  return s;
}

// In a shared sticky folder another user has made every fixed hidden name of both
// outputs first, and a tool of the user's holds a lock on the old HEX file, each time
// on the newest: ten compiles each write both outputs, leave the other user's files as
// they were and nothing else beside the outputs.
TEST(Asm51run, AnotherUserAndAHeldOldHexStopNoCompile) {
  uid_t zweiter = 0;
  gid_t gruppe = 0;
  if (!tavrin::testsupport::zweiterNutzer(zweiter, gruppe)) GTEST_SKIP() << tavrin::testsupport::zweiterNutzerFehlt();
  std::string oben = (fs::temp_directory_path() / "tavrin-geteilt-XXXXXX").string();
  ASSERT_NE(::mkdtemp(oben.data()), nullptr);
  struct Weg {
    std::string pfad;
    ~Weg() { fs::remove_all(pfad); }
  } weg{oben};
  ASSERT_EQ(::chmod(oben.c_str(), 0755), 0);
  const std::string dir = oben + "/tmp/";
  ASSERT_EQ(::mkdir(dir.c_str(), 01777), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
  const uid_t erster = 65534;
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Big.a51", " org 0\r\n mov a,#1\r\n end\r\n"));
  ASSERT_EQ(::chown((dir + "Big.a51").c_str(), erster, erster), 0);
  // Its own TMPDIR, whatever the test's TMPDIR lets others do.
  const tavrin::testsupport::TmpDesNutzers tmp(oben, erster, erster);
  ASSERT_FALSE(tmp.pfad().empty());
  tavrin::testsupport::Wege wege;
  wege.umgebung = {"TMPDIR=" + tmp.pfad()};
  wege.ausgabe = false;
  auto uebersetzen = [&] {
    return tavrin::testsupport::alsNutzer(erster, erster, [&] {
      const int exit = tavrin::testsupport::ausfuehren({std::string(TAVRIN_TEST_BIN_DIR) + "asm51run", dir + "Big.a51"}, wege).exit;
      return exit < 0 ? 99 : exit;
    });
  };
  ASSERT_EQ(uebersetzen(), 0);
  const std::string hex = lesen(dir + "Big.z51");
  std::set<std::string> namen = {"Big.a51", "Big.l51", "Big.z51"};
  for (const char* e : {"z51", "l51"}) {
    for (int i = 0; i < 8; ++i) {
      const std::string n = std::string(".Big.") + e + ".tavrin-kopie-" + std::to_string(i);
      ASSERT_EQ(tavrin::testsupport::alsNutzer(zweiter, gruppe, [&] {
        return tavrin::runtime::writeFileBytes(dir + n, "zuerst") ? 0 : 1;
      }), 0) << n;
      namen.insert(n);
    }
  }
  std::vector<int> halter;
  for (int lauf = 0; lauf < 10; ++lauf) {
    const int h = ::open((dir + "Big.z51").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(h, 0);
    ASSERT_EQ(::flock(h, LOCK_EX | LOCK_NB), 0);
    halter.push_back(h);
    ASSERT_EQ(uebersetzen(), 0) << lauf;
    std::set<std::string> jetzt;
    for (const auto& e : fs::directory_iterator(dir)) jetzt.insert(e.path().filename().string());
    EXPECT_EQ(jetzt, namen) << lauf;
    EXPECT_EQ(lesen(dir + "Big.z51"), hex) << lauf;
  }
  for (const int h : halter) ::close(h);
  for (const std::string& n : namen) {
    if (n[0] != '.') continue;
    EXPECT_EQ(lesen(dir + n), "zuerst") << n;
  }
}

// The listing does not fit, the HEX file does: the old listing stays byte for byte,
// the HEX file is this run's, and the message and the report name the listing.
TEST(Asm51run, AFullFolderKeepsTheOldListingAndSaysSo) {
  const std::string dir = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_voll").string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  tavrin::testsupport::SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs here: the driver runs in a process of its own";
  std::string programm;
  for (int i = 0; i < 400; ++i)
    programm += "\tmov a,#" + std::to_string(i % 256) + "\t; ein Kommentar, der das Listing lang macht\r\n";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.a51", programm));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.l51", "altes Listing\r\n"));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.z51", ":0100000000FF\r\n:00000001FF\r\n"));
  disk.leaveFree(8192);

  const std::string errDatei = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_voll.err").string();
  const Lauf voll = asm51run({"--lst", "--hex", dir + "Test.a51"}, errDatei);
  EXPECT_EQ(voll.exit, 1);
  EXPECT_EQ(voll.err, "Fehler: Fehler Nummer 61 wurde ausgel\303\266st von Tavrin\r\nDatentr\303\244ger voll: " + dir +
                          "Test.l51\r\nSub: Kolbex\n");
  EXPECT_NE(voll.out.find(" 400 Zeilen \303\274bersetzt."), std::string::npos) << voll.out;
  const std::string zeile = "\nAusgabedatei nicht geschrieben, Datentr\303\244ger voll: " + dir + "Test.l51\n";
  EXPECT_EQ(voll.out.substr(voll.out.size() - std::min(voll.out.size(), zeile.size())), zeile) << voll.out;
  EXPECT_EQ(lesen(dir + "Test.l51"), "altes Listing\r\n");
  const std::string hex = lesen(dir + "Test.z51");

  // With room again, the same run writes both, the HEX file as it was.
  disk.leaveFree(200000);
  const Lauf platz = asm51run({"--lst", "--hex", dir + "Test.a51"}, errDatei);
  EXPECT_EQ(platz.exit, 0) << platz.err;
  EXPECT_EQ(lesen(dir + "Test.z51"), hex);
  EXPECT_NE(lesen(dir + "Test.l51").find("\tmov a,#255\t; ein Kommentar"), std::string::npos);
  EXPECT_EQ(hex.substr(0, 9), ":20000000");
}

// Where the old HEX file, swapped out, cannot be removed, the new one is in place: the run
// succeeds, and the report says where the old file stays. The next run takes it away.
TEST(Asm51run, AnOldOutputThatCannotBeRemovedIsToldAndTheRunSucceeds) {
  const std::string dir = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_altbleibt").string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir + "tmp");
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.a51", "\tmov a,#5\r\n"));
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "Test.z51", ":0100000000FF\r\n:00000001FF\r\n"));
  const std::string aus = dir + "tmp/aus";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::dup2(fd, 1) < 0 || ::setenv("TMPDIR", (dir + "tmp").c_str(), 1) != 0) std::_Exit(126);
    if (!tavrin::testsupport::sperren({
#ifdef __NR_unlink
            {__NR_unlink, SECCOMP_RET_ERRNO | EIO},
#endif
            {__NR_unlinkat, SECCOMP_RET_ERRNO | EIO}}))
      std::_Exit(126);
    const std::string bin = std::string(TAVRIN_TEST_BIN_DIR) + "asm51run";
    ::execl(bin.c_str(), bin.c_str(), "--hex", (dir + "Test.a51").c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string bericht = lesen(aus);
  const std::string zeile = "Ausgabedatei geschrieben: " + dir + "Test.z51 (alte Datei bleibt unter: " + dir +
                            ".Test.z51.tavrin-kopie-";
  const size_t bei = bericht.find(zeile);
  ASSERT_NE(bei, std::string::npos) << bericht;
  EXPECT_EQ(bericht.find("nicht geschrieben"), std::string::npos) << bericht;
  EXPECT_EQ(lesen(dir + "Test.z51").substr(0, 11), ":0200000074");
  size_t kopien = 0;
  for (const auto& e : fs::directory_iterator(dir)) kopien += e.path().filename().string().rfind(".Test.z51.", 0) == 0;
  EXPECT_EQ(kopien, 2u) << "the old file and its place's claim";

  fs::remove_all(dir + "tmp");
  const Lauf wieder = asm51run({"--hex", dir + "Test.a51"}, dir + "err");
  EXPECT_EQ(wieder.exit, 0) << wieder.err;
  EXPECT_EQ(wieder.out.find("alte Datei"), std::string::npos) << wieder.out;
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(dir)) namen.insert(e.path().filename().string());
  EXPECT_EQ(namen, (std::set<std::string>{"Test.a51", "Test.z51", "err"}));
  fs::remove_all(dir);
}

// A run of the driver in a process of its own, ended from outside while it writes.
class Abbruch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_abbruch").string() + "/";
    tmp_ = (fs::path(TAVRIN_TEST_BIN_DIR) / "asm51run_abbruch_tmp").string() + "/";
    fs::remove_all(dir_);
    fs::remove_all(tmp_);
    fs::create_directories(dir_);
    fs::create_directories(tmp_);
    // Long enough that each output takes a while to write.
    std::string programm;
    const std::string kommentar = "\t; ein Kommentar, der das Listing lang macht" + std::string(100, '.') + "\r\n";
    for (int i = 0; i < 30000; ++i) programm += "\tmov a,#" + std::to_string(i % 256) + kommentar;
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir_ + "Big.a51", programm));
    // The outputs of a complete run, for comparison.
    ASSERT_EQ(warten(starten(false)), 0);
    for (const char* e : {"l51", "b51", "z51", "s51"}) {
      neu_[e] = lesen(dir_ + "Big." + e);
      ASSERT_FALSE(neu_[e].empty()) << e;
    }
  }
  void TearDown() override {
    fs::remove_all(dir_);
    fs::remove_all(tmp_);
  }

  void altePlatzieren() {
    for (const auto& [e, inhalt] : neu_) ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir_ + "Big." + e, "alt " + e));
  }

  // `ohneNamenlose`: as on a file system without files that have no name (an older
  // kernel's, a network's): such an open is refused as they refuse it.
  // `strace`: run under it, which kills the driver at its `swap`th swap of a new file
  // with the old one (or an attempt at one).
  // `nurHex`: only the HEX file is written.
  pid_t starten(bool ohneNamenlose, const char* strace = nullptr, int swap = 1, bool nurHex = false) {
    const std::string bin = std::string(TAVRIN_TEST_BIN_DIR) + "asm51run";
    const std::string quelle = dir_ + "Big.a51";
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (ohneNamenlose && !namenloseVerweigern()) std::_Exit(126);
    if (strace) {
      const std::string inject = "inject=renameat2:signal=SIGKILL:when=" + std::to_string(swap);
      ::execl(strace, "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=renameat2", "-e", inject.c_str(),
              bin.c_str(), "--lst", "--bin", "--hex", "--sym", quelle.c_str(), nullptr);
      std::_Exit(127);
    }
    // Behind the test in the queue, so its look at the writes comes in time.
    if (::nice(10) == -1) std::_Exit(126);
    if (nurHex) ::execl(bin.c_str(), "asm51run", "--hex", quelle.c_str(), nullptr);
    ::execl(bin.c_str(), "asm51run", "--lst", "--bin", "--hex", "--sym", quelle.c_str(), nullptr);
    std::_Exit(127);
  }

  static bool namenloseVerweigern() {
    using namespace tavrin::testsupport;
    return sperren({{__NR_openat, SECCOMP_RET_ERRNO | EOPNOTSUPP, kOpenatFlags, kNamenlos}});
  }

  // The exit code, or 1000 + the signal that ended it.
  static int warten(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }

  // Lets the process run in short steps until it writes an output: a new output
  // file is open in the outputs' folder, a nameless one ("#inode (deleted)") or
  // under a hidden name. Each look is taken while the process stands still, so no
  // write can slip past a busy machine. False when it ended before.
  bool warteAufAusgabe(pid_t pid) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (;;) {
      ::kill(pid, SIGSTOP);
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WSTOPPED | WNOWAIT) != 0) return false;
      if (info.si_code != CLD_STOPPED) return false;
      ::waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED);
      bool gesehen = false;
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(fds, ec)) {
        std::error_code ec2;
        const std::string ziel = fs::read_symlink(e.path(), ec2).string();
        gesehen |= !ec2 && ziel.size() > dir_.size() && ziel.rfind(dir_, 0) == 0 &&
                   (ziel[dir_.size()] == '#' || ziel[dir_.size()] == '.');
      }
      ::kill(pid, SIGCONT);
      if (gesehen) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Over the old outputs, a run that gets `sig` `spaeter` microseconds after its
  // first output is seen under way. A busy machine may let a run end unseen: it is
  // tried again. False when no try was seen writing.
  bool abbrechen(bool ohneNamenlose, int spaeter, int sig, int& ende) {
    for (int versuch = 0; versuch < 5; ++versuch) {
      altePlatzieren();
      const pid_t pid = starten(ohneNamenlose);
      if (!warteAufAusgabe(pid)) {
        ende = warten(pid);
        continue;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(spaeter));
      ::kill(pid, sig);
      ende = warten(pid);
      return true;
    }
    return false;
  }

  // Only the source and its four outputs stand in the folder (and the user's own
  // files), each output either the old file or the new one, whole; with `privatWeg`
  // the private folder is gone. `kopieErlaubt`: a kill at an output's swap may leave
  // one place of it, a whole copy and its claim (the next compile takes them away).
  void nurDieAusgaben(const std::string& fall, bool privatWeg = true, bool kopieErlaubt = false) {
    std::vector<std::string> namen;
    std::string platz;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      const std::string_view wort = ".tavrin-kopie-";
      const size_t laenge = 8 + wort.size() + 1;
      const bool kopie = (n.size() == laenge || n.substr(std::min(laenge, n.size())) == ".daten") &&
                         n.rfind(".Big.", 0) == 0 && neu_.count(n.substr(5, 3)) && n.compare(8, wort.size(), wort) == 0 &&
                         n[laenge - 1] >= '0' && n[laenge - 1] <= '7';
      if (kopieErlaubt && kopie && (platz.empty() || platz == n.substr(0, laenge))) {
        platz = n.substr(0, laenge);
        continue;
      }
      if (nutzer_.count(n)) continue;
      namen.push_back(n);
    }
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"Big.a51", "Big.b51", "Big.l51", "Big.s51", "Big.z51"})) << fall;
    for (const std::string& n : nutzer_) EXPECT_EQ(lesen(dir_ + n), "von " + n) << fall;
    for (const auto& [e, inhalt] : neu_) {
      const std::string jetzt = lesen(dir_ + "Big." + e);
      EXPECT_TRUE(jetzt == inhalt || jetzt == "alt " + e) << fall << ": Big." << e << " halb, " << jetzt.size();
    }
    if (privatWeg) {
      EXPECT_TRUE(fs::is_empty(tmp_)) << fall;
    }
  }

  // A user's own hidden files beside the outputs, as named once, and another tool's
  // transfer file of the shape the program's copies once had.
  void nutzerDateien() {
    nutzer_ = {".Big.z51.Backup", ".Big.z51.BACKUP", ".Big.l51.orig01", ".Big.z51.v2copy",
               ".Big.l51.201612", ".Big.b51.OLDver", ".Big.s51.Xy12Ab"};
    for (const std::string& n : nutzer_) ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir_ + n, "von " + n));
  }

  std::string dir_, tmp_;
  std::map<std::string, std::string> neu_;
  std::set<std::string> nutzer_;
};

// Signalled at once when the first output is under way, or a little later (in it,
// in the outputs after it, or after them).
TEST_F(Abbruch, TermIntOrHupWhileWritingLeavesNothingBesideTheOutputs) {
  for (const bool ohneNamenlose : {false, true}) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
      for (const int spaeter : {0, 2000, 5000, 9000}) {
        const std::string fall = std::string(ohneNamenlose ? "benannt, " : "namenlos, ") + strsignal(sig) +
                                 " nach " + std::to_string(spaeter) + " us";
        int ende = -1;
        const bool schreibt = abbrechen(ohneNamenlose, spaeter, sig, ende);
        EXPECT_TRUE(schreibt) << fall << ": keine Ausgabe gesehen, Ende " << ende;
        if (spaeter == 0) EXPECT_EQ(ende, 1000 + sig) << fall;
        else EXPECT_TRUE(ende == 1000 + sig || ende == 0) << fall << ": " << ende;
        nurDieAusgaben(fall);
      }
    }
  }
  // Without such files the outputs are still written whole.
  altePlatzieren();
  ASSERT_EQ(warten(starten(true)), 0);
  for (const auto& [e, inhalt] : neu_) EXPECT_EQ(lesen(dir_ + "Big." + e), inhalt) << e;
}

TEST_F(Abbruch, AKillWhileWritingLeavesNothingBesideTheOutputs) {
  const int probe = ::open(dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system has no nameless files: a killed program leaves the named one";
  ::close(probe);
  for (int i = 0; i < 12; ++i) {
    const std::string fall = "SIGKILL " + std::to_string(i);
    int ende = -1;
    // Later and later into the outputs.
    const bool schreibt = abbrechen(false, i * 1500, SIGKILL, ende);
    EXPECT_TRUE(schreibt) << fall;
    EXPECT_TRUE(ende == 1000 + SIGKILL || (i > 0 && ende == 0)) << fall << ": " << ende;
    // A killed run's private folder stays until the next run.
    nurDieAusgaben(fall, false, true);
  }
  // The next run takes a killed run's folder away.
  int ende = -1;
  EXPECT_TRUE(abbrechen(false, 0, SIGKILL, ende));
  EXPECT_EQ(ende, 1000 + SIGKILL);
  EXPECT_FALSE(fs::is_empty(tmp_));
  ASSERT_EQ(warten(starten(false)), 0);
  EXPECT_TRUE(fs::is_empty(tmp_));
  nurDieAusgaben("danach");
}

// Linux cannot put a nameless file over a name: the new output swaps places with
// the old one under a hidden name, and a kill there leaves that copy and the claim
// of its place. The next
// compile of the same source takes it away, also where it does not write that
// output, and leaves the user's own hidden files beside. Killed at each swap in
// turn, the private folder's and each output's, until a run gets through.
TEST_F(Abbruch, ACopyLeftByAKillAtTheSwapGoesWithTheNextCompile) {
  const char* strace = nullptr;
  for (const char* p : {"/usr/bin/strace", "/bin/strace", "/usr/local/bin/strace"})
    if (!strace && ::access(p, X_OK) == 0) strace = p;
  if (!strace) GTEST_SKIP() << "no strace here to kill the driver at the swap";
  nutzerDateien();
  for (const bool ohneNamenlose : {false, true}) {
    int kopien = 0;
    for (int swap = 1; swap <= 12; ++swap) {
      const std::string fall = std::string(ohneNamenlose ? "benannt" : "namenlos") + ", Tausch " + std::to_string(swap);
      altePlatzieren();
      const int ende = warten(starten(ohneNamenlose, strace, swap));
      if (ende == 0) break;
      int versteckt = 0;
      for (const auto& e : fs::directory_iterator(dir_))
        versteckt += e.path().filename().string()[0] == '.' && !nutzer_.count(e.path().filename().string());
      EXPECT_TRUE(versteckt == 0 || versteckt == 2) << fall << ": " << versteckt;
      kopien += versteckt / 2;
      // The next compile writes only the HEX file: the copy goes all the same.
      ASSERT_EQ(warten(starten(false, nullptr, 1, true)), 0) << fall;
      nurDieAusgaben(fall);
      EXPECT_EQ(lesen(dir_ + "Big.z51"), neu_["z51"]) << fall;
    }
    EXPECT_EQ(kopien, 4) << (ohneNamenlose ? "benannt" : "namenlos") << ": one kill at each output's swap";
  }
}

// The driver's own lines name a path in the user's letters, UTF-8 on the screen,
// whether the folder's name is UTF-8 on disk or the code page's byte ("\xC4rger" with
// C4h), a letter the code page lacks as it is: a file too large, one the user may
// not read, one that is not there (with an ESC in its name, shown as "?"). As root the runs are a second user's, for whom root's
// file is closed.
TEST(Asm51run, ItsOwnLinesNameTheFolderInTheUsersLetters) {
  uid_t nutzer = ::geteuid();
  gid_t gruppe = ::getegid();
  if (nutzer == 0 && !tavrin::testsupport::zweiterNutzer(nutzer, gruppe))
    GTEST_SKIP() << tavrin::testsupport::zweiterNutzerFehlt();
  std::string oben = (fs::temp_directory_path() / "asm51run-meldungen-XXXXXX").string();
  ASSERT_NE(::mkdtemp(oben.data()), nullptr);
  struct Weg {
    std::string pfad;
    ~Weg() { fs::remove_all(pfad); }
  } weg{oben};
  ASSERT_EQ(::chmod(oben.c_str(), 0755), 0);
  const std::string err = oben + "/err";
  ASSERT_TRUE(tavrin::runtime::writeFileBytes(err, ""));
  ASSERT_EQ(::chmod(err.c_str(), 0666), 0);
  // On the disk, and shown: a letter outside the code page stays as it is, a byte
  // the code page leaves undefined is a "?".
  const std::pair<const char*, const char*> ordner[] = {{"\xC3\x84rger", "\xC3\x84rger"},
                                                        {"\xC4rger", "\xC3\x84rger"},
                                                        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
                                                        {"\x81\xC4rger", "?\xC3\x84rger"}};
  for (const auto& [aufDerPlatte, alsText] : ordner) {
    const std::string gezeigt = oben + "/" + alsText + "/";
    const std::string dir = oben + "/" + aufDerPlatte + "/";
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "riesig.a51", ""));
    ASSERT_EQ(::truncate((dir + "riesig.a51").c_str(), off_t(1) << 30), 0);
    ASSERT_TRUE(tavrin::runtime::writeFileBytes(dir + "zu.a51", " nop\r\n"));
    ASSERT_EQ(::chmod((dir + "zu.a51").c_str(), nutzer == ::geteuid() ? 0000 : 0600), 0);
    const struct {
      std::string datei;
      int exit;
      std::string zeile;
    } faelle[] = {
        {"riesig.a51", 1,
         "Fehler: Fehler Nummer 7 wurde ausgel\303\266st von Tavrin\r\nDatei zu gro\303\237: " + gezeigt + "riesig.a51\n"},
        {"zu.a51", 1,
         "Fehler: Fehler Nummer 70 wurde ausgel\303\266st von Tavrin\r\nZugriff verweigert: " + gezeigt + "zu.a51\n"},
        {"fehlt\x1B[2J.a51", 2, "asm51run: " + gezeigt + "fehlt?[2J.a51 kann nicht gelesen werden\n"},
    };
    for (const auto& fall : faelle) {
      const std::string was = std::string(aufDerPlatte) + fall.datei;
      tavrin::testsupport::Wege wege;
      wege.ausgabe = false;
      wege.fehlerDatei = err;
      const int exit = tavrin::testsupport::alsNutzer(nutzer, gruppe, [&] {
        return tavrin::testsupport::ausfuehren({std::string(TAVRIN_TEST_BIN_DIR) + "asm51run", dir + fall.datei}, wege)
            .exit;
      });
      EXPECT_EQ(exit, fall.exit) << was;
      EXPECT_EQ(lesen(err), fall.zeile) << was;
    }
    ASSERT_EQ(::chmod((dir + "zu.a51").c_str(), 0600), 0);
  }
}

}  // namespace
