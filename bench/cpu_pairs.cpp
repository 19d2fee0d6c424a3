// cpu_pairs RUNS LABEL_A CMD_A... -- LABEL_B CMD_B...
// Runs A and B in turn RUNS times (each pair sees the same load of the machine) and
// prints the CPU time (user + system, as the kernel counts it for the whole process)
// of each, their peak memory, and the median of the pair ratios A/B. Output of the
// commands goes to /dev/null. The ratio of a pair is robust against a busy machine
// where single times are not.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Lauf {
  double ms = 0;   // user + system
  long rssKb = 0;  // peak resident set
};

Lauf starte(const std::vector<char*>& argv) {
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    const int leer = open("/dev/null", O_WRONLY);
    dup2(leer, 1);
    dup2(leer, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
    std::fprintf(stderr, "cpu_pairs: %s failed\n", argv[0]);
    std::exit(2);
  }
  Lauf l;
  l.ms = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
  l.rssKb = ru.ru_maxrss;
  return l;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> a, b;
  int i = 3;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) a.push_back(argv[i]);
  if (argc < 4 || i + 2 >= argc || a.empty()) {
    std::fprintf(stderr, "usage: cpu_pairs RUNS LABEL_A CMD_A... -- LABEL_B CMD_B...\n");
    return 2;
  }
  const char* labelA = argv[2];
  const char* labelB = argv[i + 1];
  for (int k = i + 2; k < argc; ++k) b.push_back(argv[k]);
  a.push_back(nullptr);
  b.push_back(nullptr);
  const int runs = std::max(1, std::atoi(argv[1]));

  std::vector<double> ta, tb, ratio;
  long rssA = 0, rssB = 0;
  for (int r = 0; r < runs; ++r) {
    const Lauf la = starte(a), lb = starte(b);
    ta.push_back(la.ms);
    tb.push_back(lb.ms);
    if (lb.ms > 0) ratio.push_back(la.ms / lb.ms);
    rssA = std::max(rssA, la.rssKb);
    rssB = std::max(rssB, lb.rssKb);
  }
  std::printf("%-36s CPU median %7.1f ms   peak RSS %6.1f MB\n", labelA, median(ta), rssA / 1024.0);
  std::printf("%-36s CPU median %7.1f ms   peak RSS %6.1f MB\n", labelB, median(tb), rssB / 1024.0);
  std::printf("%-36s %.2f  (median of %d pair ratios, CPU time)\n", "ratio", ratio.empty() ? 0.0 : median(ratio),
              static_cast<int>(ratio.size()));
  return 0;
}
