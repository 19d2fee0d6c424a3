// Runs a program for a test without a shell: its arguments go to it as they are, so a
// path with blanks, umlauts or quotes needs no quoting anywhere.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace tavrin::testsupport {

struct Ausfuehrung {
  int exit = -1;    // the exit code; -1 where the program ended by a signal or never ran
  int signal = 0;   // the signal that ended it
  std::string out;  // its standard output, when it was asked for
};

struct Wege {
  // "NAME=wert", set for the program on top of the test's environment.
  std::vector<std::string> umgebung;
  // Standard output kept in `out`; else thrown away.
  bool ausgabe = true;
  // Standard error: with standard output (`fehlerMitAusgabe`), into the file
  // `fehlerDatei`, else thrown away.
  bool fehlerMitAusgabe = false;
  std::string fehlerDatei;
};

// One word for `sh -c`, whatever the path holds: in apostrophes, each of its own
// apostrophes closed, escaped and opened again.
inline std::string shellWort(const std::string& text) {
  std::string wort = "'";
  for (char c : text) wort += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return wort + "'";
}

// `argv[0]` is a path or a name looked up in PATH; the test waits for the program's end.
inline Ausfuehrung ausfuehren(const std::vector<std::string>& argv, const Wege& wege = {}) {
  Ausfuehrung r;
  if (argv.empty()) return r;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The environment is built before the fork: the child only calls what is safe there.
  std::vector<std::string> namen;
  for (const std::string& e : wege.umgebung) namen.push_back(e.substr(0, e.find('=') + 1));
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    bool ersetzt = false;
    for (const std::string& n : namen) ersetzt = ersetzt || std::string(*e).rfind(n, 0) == 0;
    if (!ersetzt) env.push_back(*e);
  }
  for (const std::string& e : wege.umgebung) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);

  int rohr[2] = {-1, -1};
  if (::pipe2(rohr, O_CLOEXEC) != 0) return r;
  const int nichts = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const int fehler = wege.fehlerDatei.empty()
                         ? -1
                         : ::open(wege.fehlerDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int aus = wege.ausgabe ? rohr[1] : nichts;
    const int err = wege.fehlerMitAusgabe ? aus : fehler >= 0 ? fehler : nichts;
    if (::dup2(nichts, 0) < 0 || ::dup2(aus, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    ::execvpe(args[0], args.data(), env.data());
    ::_exit(127);
  }
  ::close(rohr[1]);
  if (nichts >= 0) ::close(nichts);
  if (fehler >= 0) ::close(fehler);
  if (pid < 0) {
    ::close(rohr[0]);
    return r;
  }
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
    if (n > 0) r.out.append(puffer, size_t(n));
    else if (n == 0 || errno != EINTR) break;
  }
  ::close(rohr[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) r.exit = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

}  // namespace tavrin::testsupport
