// Steps run as another user, in a child: what a second user of a shared folder does.
// Only root can become another user; without root, or without the second user, a
// test skips.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::testsupport {

// The second user: "tavrintest2" (useradd -m tavrintest2); false without it or root.
inline bool zweiterNutzer(uid_t& uid, gid_t& gid) {
  const passwd* pw = ::getpwnam("tavrintest2");
  if (::geteuid() != 0 || !pw) return false;
  uid = pw->pw_uid;
  gid = pw->pw_gid;
  return true;
}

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

// From here on the calling process gets no random bytes from the kernel.
inline bool ohneZufall() {
  struct sock_filter f[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_getrandom, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog prog = {static_cast<unsigned short>(sizeof f / sizeof f[0]), f};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

}  // namespace tavrin::testsupport
