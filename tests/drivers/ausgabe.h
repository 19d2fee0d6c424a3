// Standard output of the drivers: written whole or told. A pipe that takes part of it
// at a time, or nothing for the moment (a non-blocking one whose reader is late), is
// waited for; any other failure (a full disk, a closed pipe) ends the driver with a
// message and exit 1, never with 0 as if all had been printed.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace tavrin::drivers {

// Writes every piece to fd. 0, or the errno of the write that failed.
inline int allesSchreiben(int fd, iovec* t, size_t anzahl) {
  while (anzahl > 0) {
    const ssize_t n = ::writev(fd, t, static_cast<int>(anzahl));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd p = {fd, POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0 && errno != EINTR) return errno;
      continue;
    }
    if (n < 0) return errno;
    size_t rest = static_cast<size_t>(n);
    for (; anzahl > 0 && rest >= t->iov_len; --anzahl, ++t) rest -= t->iov_len;
    if (anzahl > 0) {
      t->iov_base = static_cast<char*>(t->iov_base) + rest;
      t->iov_len -= rest;
    }
  }
  return 0;
}

inline int allesSchreiben(int fd, std::string_view text) {
  iovec teil = {const_cast<char*>(text.data()), text.size()};
  return allesSchreiben(fd, &teil, text.empty() ? 0 : 1);
}

// Standard streams the caller left closed get a descriptor that refuses them (output
// then fails and is told): otherwise the first file or event descriptor the driver
// opens takes the number, and the output goes into it. Called first thing in main.
inline void geschlosseneStroemeBelegen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int n = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (n >= 0 && n != fd) {
      ::dup2(n, fd);
      ::close(n);
    }
  }
}

// The message for output that could not be written; the driver's exit code.
inline int ausgabeNichtGeschrieben(const char* programm, int fehler) {
  std::fprintf(stderr, "%s: Ausgabe nicht geschrieben: %s\n", programm, std::strerror(fehler));
  return 1;
}

}  // namespace tavrin::drivers
