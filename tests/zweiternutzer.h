// Steps run as another user, in a child: what a second user of a shared folder does.
// Only root can become another user; without root a test skips.
#pragma once
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "aufrufsperre.h"

namespace tavrin::testsupport {

// Why there is no second user, for a test's skip: the machine's own reason.
inline std::string& zweiterNutzerFehlt() {
  static std::string grund;
  return grund;
}

// Users no passwd or group entry names, no process runs as and no file at the top of
// the temporary folders belongs to, each with a group of the same number; the same ones
// for the whole run, up to three. Only root can become them: none without root (tests
// then skip with `zweiterNutzerFehlt()`), and none where TAVRIN_TEST_OHNE_ZWEITEN_NUTZER
// is set, to see that case as root.
inline const std::vector<uid_t>& freieNutzer() {
  static const std::vector<uid_t> gewaehlt = [] {
    std::vector<uid_t> frei;
    if (::geteuid() != 0) {
      zweiterNutzerFehlt() = "only root can act as a second user, this test runs as uid " + std::to_string(::geteuid());
      return frei;
    }
    if (std::getenv("TAVRIN_TEST_OHNE_ZWEITEN_NUTZER")) {
      zweiterNutzerFehlt() = "no second user: TAVRIN_TEST_OHNE_ZWEITEN_NUTZER is set";
      return frei;
    }
    std::vector<std::string> ordner = {std::filesystem::temp_directory_path().string()};
#ifdef TAVRIN_TEST_BIN_DIR
    ordner.push_back(TAVRIN_TEST_BIN_DIR);
#endif
    // Owners seen: of processes (any of their ids) and of files left in the test's folders.
    std::set<unsigned long> belegt;
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator("/proc", fehler)) {
      std::ifstream status(e.path() / "status");
      for (std::string zeile; std::getline(status, zeile);) {
        if (zeile.rfind("Uid:", 0) != 0 && zeile.rfind("Gid:", 0) != 0) continue;
        std::istringstream ids(zeile.substr(4));
        for (unsigned long id; ids >> id;) belegt.insert(id);
      }
    }
    for (const std::string& o : ordner) {
      for (const auto& e : std::filesystem::directory_iterator(o, fehler)) {
        struct stat st;
        if (::lstat(e.path().c_str(), &st) == 0) belegt.insert(st.st_uid), belegt.insert(st.st_gid);
      }
    }
    for (uid_t kandidat = 47111; kandidat < 65000 && frei.size() < 3; kandidat += 37) {
      if (belegt.count(kandidat) || ::getpwuid(kandidat) || ::getgrgid(kandidat)) continue;
      // Not every uid can be had in a user namespace: tried in a child.
      const pid_t pid = ::fork();
      if (pid == 0) {
        const gid_t g = kandidat;
        std::_Exit(::setgroups(1, &g) == 0 && ::setresgid(g, g, g) == 0 && ::setresuid(kandidat, kandidat, kandidat) == 0 ? 0 : 1);
      }
      int st = 0;
      if (pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0) frei.push_back(kandidat);
    }
    if (frei.empty()) zweiterNutzerFehlt() = "root, but no unused uid from 47111 on can be taken here (a user namespace without them?)";
    return frei;
  }();
  return gewaehlt;
}

// The second user: the first of freieNutzer, with its group; false where there is none.
inline bool zweiterNutzer(uid_t& uid, gid_t& gid) {
  if (freieNutzer().empty()) return false;
  uid = freieNutzer()[0];
  gid = freieNutzer()[0];
  return true;
}

// A temporary folder of `uid`'s own (0700) under `ort`, for what it runs there; gone
// with this object. `ort` must be reachable by that user.
class TmpDesNutzers {
 public:
  TmpDesNutzers(const std::string& ort, uid_t uid, gid_t gid) : pfad_(ort + "/tmp-" + std::to_string(uid)) {
    std::filesystem::remove_all(pfad_);
    if (::mkdir(pfad_.c_str(), 0700) != 0 || ::chown(pfad_.c_str(), uid, gid) != 0) pfad_.clear();
  }
  ~TmpDesNutzers() {
    if (!pfad_.empty()) std::filesystem::remove_all(pfad_);
  }
  TmpDesNutzers(const TmpDesNutzers&) = delete;
  TmpDesNutzers& operator=(const TmpDesNutzers&) = delete;
  // Empty where it could not be made.
  const std::string& pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

// Runs `schritt` in a child; returns its result, or -1 where it died.
inline int imKind(const std::function<int()>& schritt) {
  const pid_t pid = ::fork();
  if (pid == 0) std::_Exit(schritt());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `schritt` in a child as `uid`, with `gid` as its group and only group; returns
// its result (0 for done), or -1 where the child could not become that user or died.
inline int alsNutzer(uid_t uid, gid_t gid, const std::function<int()>& schritt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(1, &gid) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
      std::_Exit(125);
    ::umask(022);
    std::_Exit(schritt());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 125) return -1;
  return WEXITSTATUS(status);
}

// Becomes `uid` with `gid` as its group and `gruppen` as its groups, with `maske` as
// its umask: for a child about to act as that user. False where it could not.
inline bool werden(uid_t uid, gid_t gid, const std::vector<gid_t>& gruppen, mode_t maske) {
  if (::setgroups(gruppen.size(), gruppen.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
      ::setresuid(uid, uid, uid) != 0)
    return false;
  ::umask(maske);
  return true;
}

// alsNutzer with the groups and the umask given.
inline int alsNutzer(uid_t uid, gid_t gid, const std::vector<gid_t>& gruppen, mode_t maske,
                     const std::function<int()>& schritt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!werden(uid, gid, gruppen, maske)) std::_Exit(125);
    std::_Exit(schritt());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 125) return -1;
  return WEXITSTATUS(status);
}

// From here on the calling process gets no random bytes from the kernel.
inline bool ohneZufall() { return sperren({{__NR_getrandom, SECCOMP_RET_ERRNO | ENOSYS}}); }

}  // namespace tavrin::testsupport
