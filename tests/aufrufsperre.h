// System calls refused or fatal from a moment on, for the calling process: how a test
// shows a file system without some feature, a kernel without random bytes, or a
// process killed at one exact step.
#pragma once
#include <cerrno>
#include <cstddef>
#include <initializer_list>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace tavrin::testsupport {

// One call and what it gets: `antwort` is a SECCOMP_RET_ value (SECCOMP_RET_ERRNO |
// an errno, SECCOMP_RET_KILL_PROCESS). With `bits`, only where argument `argument`
// has one of them set.
struct Sperre {
  long aufruf;
  unsigned antwort;
  int argument = -1;
  unsigned bits = 0;
};

// From here on, for the calling process: the first rule that fits a call decides it,
// every other call goes through. Builds no memory, so a forked child may call it.
inline bool sperren(std::initializer_list<Sperre> regeln) {
  struct sock_filter f[64];
  unsigned n = 0;
  bool toetet = false;
  for (const Sperre& r : regeln) {
    if (n + 5 > sizeof f / sizeof f[0]) return false;
    f[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr));
    if (r.argument < 0) {
      f[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(r.aufruf), 0, 1);
    } else {
      f[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(r.aufruf), 0, 3);
      f[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(offsetof(struct seccomp_data, args) + 8 * r.argument));
      f[n++] = BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, r.bits, 0, 1);
    }
    f[n++] = BPF_STMT(BPF_RET | BPF_K, r.antwort);
    toetet = toetet || r.antwort == SECCOMP_RET_KILL_PROCESS;
  }
  f[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  struct sock_fprog prog = {static_cast<unsigned short>(n), f};
  // No core file of a killed child.
  if (toetet && ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) return false;
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

// Where a file is opened: the argument holding its flags.
constexpr int kOpenatFlags = 2;
constexpr unsigned kNamenlos = 020000000u;  // __O_TMPFILE

}  // namespace tavrin::testsupport
