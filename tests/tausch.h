// A write killed at the moment its new file is to take the old one's place, as by a
// SIGKILL: the process dies at its first rename, no handler of its own runs.
#pragma once
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "aufrufsperre.h"

namespace tavrin::testsupport {

// For the calling process from here on: with `toeten` killed at its first rename;
// with `ohneNamenlose` nameless files are refused, as on a file system without them.
inline bool einschraenken(bool toeten, bool ohneNamenlose) {
  const unsigned tausch = toeten ? SECCOMP_RET_KILL_PROCESS : SECCOMP_RET_ALLOW;
  const unsigned namenlos = ohneNamenlose ? SECCOMP_RET_ERRNO | EOPNOTSUPP : SECCOMP_RET_ALLOW;
  return sperren({
#ifdef __NR_rename
      {__NR_rename, tausch},
#endif
      {__NR_renameat, tausch},
      {__NR_renameat2, tausch},
      {__NR_openat, namenlos, kOpenatFlags, kNamenlos},
  });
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
