// A write killed at the moment its new file is to take the old one's place, as by a
// SIGKILL: the process dies at its first rename, no handler of its own runs.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::testsupport {

// For the calling process from here on: with `toeten` killed at its first rename;
// with `ohneNamenlose` nameless files are refused, as on a file system without them.
inline bool einschraenken(bool toeten, bool ohneNamenlose) {
  const unsigned char weiter = toeten ? 0 : 2;  // to the kill, or past it to the allow
  struct sock_filter f[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
#ifdef __NR_rename
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, static_cast<unsigned char>(5 + weiter), 0),
#else
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, static_cast<unsigned char>(5 + weiter), 0),
#endif
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, static_cast<unsigned char>(4 + weiter), 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, static_cast<unsigned char>(3 + weiter), 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, ohneNamenlose ? 020000000u /* __O_TMPFILE */ : 0u, 1, 2),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog prog = {static_cast<unsigned short>(sizeof f / sizeof f[0]), f};
  // No core file of a killed child.
  return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

// Runs `schreiben` in a child killed at its first rename; true when it died there.
inline bool beimTauschenGetoetet(const std::function<void()>& schreiben, bool ohneNamenlose = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!einschraenken(true, ohneNamenlose)) std::_Exit(126);
    try {
      schreiben();
    } catch (...) {
      std::_Exit(1);
    }
    std::_Exit(0);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
}

}  // namespace tavrin::testsupport
