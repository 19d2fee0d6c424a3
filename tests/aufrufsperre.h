// System calls refused or fatal from a moment on, for the calling process: how a test
// shows a file system without some feature, a kernel without random bytes, or a
// process killed at one exact step. Or held at one step until the test has acted.
#pragma once
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
// With `halt`, the descriptor at which calls answered SECCOMP_RET_USER_NOTIF wait.
inline bool sperren(std::initializer_list<Sperre> regeln, int* halt = nullptr) {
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
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  if (!halt) return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
  *halt = static_cast<int>(::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &prog));
  return *halt >= 0;
}

// What imKindGehalten gives where calls cannot be held (a kernel before 5.5).
constexpr int kOhneHalt = -2;

// Runs `schritt` in a child under `regeln`. Each call they answer SECCOMP_RET_USER_NOTIF
// waits until `gesehen` has run here with it, then goes on: the test acts at that step
// however the two are scheduled. The child's result, -1 where it died, or kOhneHalt.
inline int imKindGehalten(std::initializer_list<Sperre> regeln, const std::function<int()>& schritt,
                          const std::function<void(const seccomp_notif&)>& gesehen) {
  int paar[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar) != 0) return kOhneHalt;
  // The descriptor goes to the parent over the socket.
  char byte = 0;
  struct iovec io = {&byte, 1};
  alignas(struct cmsghdr) char raum[CMSG_SPACE(sizeof(int))] = {};
  struct msghdr m = {};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = raum;
  m.msg_controllen = sizeof raum;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(paar[0]);
    int halt = -1;
    if (!sperren(regeln, &halt)) std::_Exit(126);
    struct cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &halt, sizeof halt);
    if (::sendmsg(paar[1], &m, 0) != 1) std::_Exit(126);
    ::close(halt);
    ::close(paar[1]);
    std::_Exit(schritt());
  }
  ::close(paar[1]);
  int halt = -1;
  if (pid > 0 && ::recvmsg(paar[0], &m, MSG_CMSG_CLOEXEC) == 1 && CMSG_FIRSTHDR(&m) &&
      CMSG_FIRSTHDR(&m)->cmsg_type == SCM_RIGHTS)
    std::memcpy(&halt, CMSG_DATA(CMSG_FIRSTHDR(&m)), sizeof halt);
  ::close(paar[0]);
  bool gehalten = halt >= 0;
  // Until the child is gone, which the descriptor shows as POLLHUP alone.
  for (struct pollfd p = {halt, POLLIN, 0}; halt >= 0;) {
    if (::poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!(p.revents & POLLIN)) break;
    struct seccomp_notif n;
    std::memset(&n, 0, sizeof n);
    bool weiter = ::ioctl(halt, SECCOMP_IOCTL_NOTIF_RECV, &n) == 0;
    if (weiter) {
      gesehen(n);
      struct seccomp_notif_resp r;
      std::memset(&r, 0, sizeof r);
      r.id = n.id;
      r.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      weiter = ::ioctl(halt, SECCOMP_IOCTL_NOTIF_SEND, &r) == 0;
    }
    // ENOENT: the call was given up (a signal); anything else: no such holds here.
    if (!weiter && errno != ENOENT && errno != EINTR && gehalten) {
      gehalten = false;
      ::kill(pid, SIGKILL);
    }
  }
  if (halt >= 0) ::close(halt);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  if (!gehalten) return kOhneHalt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where a file is opened: the argument holding its flags.
constexpr int kOpenatFlags = 2;
constexpr unsigned kNamenlos = 020000000u;  // __O_TMPFILE

}  // namespace tavrin::testsupport
