// Names made for a moment beside a user's files: random letters, and the path by which
// an open file is named again.
#pragma once
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <sys/random.h>
#include <unistd.h>

namespace tavrin::runtime {

inline constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::string_view kHexDigits = "0123456789abcdef";

// `count` letters of `letters` (at most 256 of them, at most 64 asked), each from a
// random byte of the kernel. Where it gives none, empty; with `guessable` a mix of the
// clock, the process and a count stands in, for names made exclusively and tried
// again, where a guess costs only another try.
inline std::string randomText(size_t count, std::string_view letters, bool guessable = false) {
  unsigned char bytes[64];
  if (count > sizeof bytes) count = sizeof bytes;
  if (::getrandom(bytes, count, guessable ? GRND_NONBLOCK : 0) != static_cast<ssize_t>(count)) {
    if (!guessable) return {};
    static unsigned long zaehler = 0;
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    unsigned long long x = static_cast<unsigned long long>(t.tv_nsec) * 2654435761u ^
                           static_cast<unsigned long long>(::getpid()) << 32 ^ ++zaehler * 40503u;
    for (size_t i = 0; i < count; ++i) {
      x = x * 6364136223846793005u + 1442695040888963407u;
      bytes[i] = static_cast<unsigned char>(x >> 56);
    }
  }
  std::string s;
  for (size_t i = 0; i < count; ++i) s += letters[bytes[i] % letters.size()];
  return s;
}

// The name under /proc by which the open file `fd` is reached again.
inline std::string procFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace tavrin::runtime
