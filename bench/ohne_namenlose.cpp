// Runs a command as on a file system without nameless files (vfat, many network
// shares): every open of such a file is refused with EOPNOTSUPP, as they refuse it.
// For the measurements of bench/run_named_writers.sh.
#include <cstdio>
#include <unistd.h>

#include "../tests/tausch.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "ohne_namenlose PROGRAMM [ARGUMENT ...]\n");
    return 2;
  }
  if (!tavrin::testsupport::einschraenken(false, true)) {
    std::perror("seccomp");
    return 126;
  }
  ::execvp(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
