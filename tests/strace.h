// Reading strace for tests that hold a program at its system calls: whether strace is
// there, and how many calls of one name a log shows begun.
#pragma once
#include <cstdlib>
#include <string>

namespace tavrin::testsupport {

inline bool straceDa() { return std::system("command -v strace >/dev/null 2>&1") == 0; }

// The calls named `name` that strace's log shows begun.
inline int aufrufe(const std::string& log, const std::string& name) {
  int n = 0;
  for (size_t a = 0; a < log.size(); a = log.find('\n', a) == std::string::npos ? log.size() : log.find('\n', a) + 1) {
    const size_t von = log.find_first_not_of("0123456789 ", a);
    n += von != std::string::npos && log.compare(von, name.size() + 1, name + "(") == 0;
  }
  return n;
}

}  // namespace tavrin::testsupport
