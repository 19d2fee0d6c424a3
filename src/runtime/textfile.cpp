// File bytes and line splitting.
#include "runtime/textfile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin::runtime {

using detail::NewFile;

int openRegularForReading(const std::string& path, int& error) {
  error = 0;
  // O_NONBLOCK: opening a FIFO without a writer must not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno == ENXIO || errno == EISDIR ? kNotRegularFile : errno;
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = kNotRegularFile;
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

ReadStatus readFileChecked(const std::string& path, std::string& out, size_t maxBytes, unsigned long long* size,
                           int* openError) {
  out.clear();
  if (size) *size = 0;
  int error = 0;
  const int fd = openRegularForReading(path, error);
  if (openError) *openError = error;
  if (fd < 0) return error == kNotRegularFile ? ReadStatus::NotRegular : ReadStatus::NotFound;
  return readOpenFile(fd, out, maxBytes, size);
}

ReadStatus readOpenFile(int fd, std::string& out, size_t maxBytes, unsigned long long* size) {
  out.clear();
  if (size) *size = 0;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ReadStatus::ReadError;
  }
  const auto length = static_cast<unsigned long long>(st.st_size);
  if (size) *size = length;
  if (length > maxBytes) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  // The file may grow while it is read: never take more than the limit.
  out.resize(static_cast<size_t>(length));
  size_t got = 0;
  bool ok = true;
  for (;;) {
    if (got == out.size()) {
      // Usually the file ends where its size said: one byte's probe tells, before
      // any room for more is made.
      char probe;
      const ssize_t n = ::read(fd, &probe, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      if (out.size() >= maxBytes) {
        ::close(fd);
        out.clear();
        if (size) *size = static_cast<unsigned long long>(maxBytes) + 1;
        return ReadStatus::TooLarge;
      }
      out.resize(std::min(maxBytes, std::max<size_t>(out.size() * 2, 65536)));
      out[got++] = probe;
      continue;
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  if (!ok) {
    out.clear();
    return ReadStatus::ReadError;
  }
  return ReadStatus::Ok;
}

Error readError(ReadStatus status, const std::string& path, const std::string& source) {
  switch (status) {
    case ReadStatus::Ok:
    case ReadStatus::NotFound: {
      const size_t slash = path.rfind('/');
      struct stat st;
      // There, but it would not open: not allowed to read it.
      if (::stat(path.c_str(), &st) == 0) return Error(ErrPermissionDenied, source, errorDescription(ErrPermissionDenied));
      // A link loop: the name is there, its path cannot be followed.
      if (errno == ELOOP) return fileError(ELOOP, source);
      // A folder on the way the user may not enter: whether the file is there is
      // not known, only that access was refused.
      if (errno == EACCES) return Error(ErrPermissionDenied, source, errorDescription(ErrPermissionDenied));
      const bool dirThere = slash == std::string::npos || slash == 0 ||
                            (::stat(path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode));
      const int n = dirThere ? ErrFileNotFound : ErrPathNotFound;
      return Error(n, source, errorDescription(n));
    }
    case ReadStatus::NotRegular: return fileError(kNotRegularFile, source);
    case ReadStatus::TooLarge: return Error(ErrOutOfMemory, source, "Datei zu gro\337");
    case ReadStatus::ReadError: break;
  }
  return Error(ErrDeviceIo, source, errorDescription(ErrDeviceIo));
}

bool readFileBytes(const std::string& path, std::string& out) {
  return readFileChecked(path, out) == ReadStatus::Ok;
}

namespace {

long long writeLimit = -1;

// Writes everything or fails with errno set; the test limit makes the writes fail
// as on a full disk.
bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (writeLimit >= 0) {
      if (writeLimit == 0) {
        errno = ENOSPC;
        return false;
      }
      chunk = std::min<size_t>(chunk, static_cast<size_t>(writeLimit));
    }
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    if (writeLimit >= 0) writeLimit -= n;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A new file that cannot be written without a name takes one of a few hidden names
// beside its place, ".NAME.tavrin-kopie-N" with N a digit: a kill before it stands in
// place leaves a whole copy there, and the next write of the file looks at these
// names alone, never reading the folder. The word makes it a name no user gives a file.
// Anyone who may make files in the folder can make these names first: where every one
// is taken by something not ours, or held by live writers for more than a moment, the
// file takes a name no one can make in advance, the word and random digits. No look
// finds such a name again, so only a kill while the file has it leaves it there.
constexpr int kKopiePlaetze = 8;
constexpr std::string_view kKopieWort = ".tavrin-kopie-";
constexpr size_t kZufallsStellen = 16;

// Hidden names of one writer, by thread: the ones that stood in the way of its last
// failed write.
thread_local std::string imWeg;

// The first hidden name of `path` (place 0): the folder, "." and the file's name, cut
// where the whole would be too long for a name, and the word.
std::string kopieName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t anfang = slash == std::string::npos ? 0 : slash + 1;
  const size_t platz = NAME_MAX - 1 - kKopieWort.size() - kZufallsStellen;
  std::string n = path.substr(0, anfang) + ".";
  n.append(path, anfang, std::min(path.size() - anfang, platz));
  n += kKopieWort;
  n += '0';
  return n;
}

void kopiePlatz(std::string& name, int platz) { name.back() = static_cast<char>('0' + platz); }

// Where the places are tried from: writers at once begin at different ones.
int ersterPlatz() {
  static std::atomic<unsigned> zaehler{0};
  return static_cast<int>((static_cast<unsigned>(::getpid()) + zaehler++) % kKopiePlaetze);
}

// A moment from now, for waits that must end whatever each step costs.
std::chrono::steady_clock::time_point inMs(int ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

// Locks `fd`, trying again a little later for up to `ms` milliseconds while another
// holds it for a moment (a look, or a writer just putting its file in place).
bool sperren(int fd, int ms) {
  const auto ende = inMs(ms);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= ende) return false;
    ::usleep(100);
  }
}

enum class Platz {
  Frei,    // nothing there (any more)
  Belegt,  // a live writer's new file, or one another look is taking away
  Fremd,   // something else: a link, a folder, a FIFO, another user's file
};

// Takes away what stands under the hidden name `name` if it is a copy left by a run
// that has ended: our own regular file, locked by no one. A writer holds a lock on its
// new file from before it has the name until it is in place, so a live one's stays; a
// lock held a moment (another look) is waited for up to `ms` milliseconds.
Platz liegengebliebeneWegnehmen(const char* name, int ms = 0) {
  struct stat st;
  if (::fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? Platz::Frei : Platz::Fremd;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return Platz::Fremd;
  constexpr int kWie = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(AT_FDCWD, name, O_RDONLY | kWie);
  if (fd < 0 && errno == EACCES) fd = ::openat(AT_FDCWD, name, O_WRONLY | kWie);
  if (fd < 0) return errno == ENOENT ? Platz::Frei : Platz::Fremd;
  Platz ergebnis = Platz::Belegt;
  struct stat offen, jetzt;
  if (::fstat(fd, &offen) != 0 || offen.st_dev != st.st_dev || offen.st_ino != st.st_ino) {
    ergebnis = Platz::Belegt;  // changed while looked at: the caller looks again
  } else if (!sperren(fd, ms)) {
    ergebnis = Platz::Belegt;
  } else if (::fstatat(AT_FDCWD, name, &jetzt, AT_SYMLINK_NOFOLLOW) != 0) {
    // The name must still be the file locked: another may have come in its place.
    ergebnis = errno == ENOENT ? Platz::Frei : Platz::Belegt;
  } else if (jetzt.st_dev == offen.st_dev && jetzt.st_ino == offen.st_ino) {
    if (::unlinkat(AT_FDCWD, name, 0) == 0 || errno == ENOENT) ergebnis = Platz::Frei;
  }
  ::close(fd);
  return ergebnis;
}

// The old file at an output's name just before the new one takes its place: which file
// it is, and locked, so that no look takes it for a dead writer's copy once it has the
// hidden name and the writer alone removes it. Another writer holds it a moment; where
// someone holds it longer (a tool of the user's), `gesperrt` stays false. Opened by its
// name alone first, so that nothing but a regular file is ever opened to be read.
struct AltesFile {
  explicit AltesFile(const std::string& path) {
    fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      fd = -1;
      return;
    }
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    const int lesbar = ::open(proc, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (lesbar < 0) return;
    ::close(fd);
    fd = lesbar;
    gesperrt = sperren(fd, 20);
  }
  ~AltesFile() {
    if (fd >= 0) ::close(fd);
  }
  AltesFile(const AltesFile&) = delete;
  AltesFile& operator=(const AltesFile&) = delete;
  bool ist(const struct stat& s) const { return fd >= 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino; }
  int fd = -1;
  struct stat st {};
  bool gesperrt = false;
};

// Takes away what this writer has just swapped from the output's name to the hidden
// name `name`: the old file is its own to remove, whoever holds a lock on it. A fixed
// name is only ever removed by whoever holds the lock of the file under it, or where
// no look would take what stands there; else a look could take it meanwhile and
// another writer's new file come to the name. So the writer removes the file under a
// random name (`zufall`: no one else uses it), the old file it has held since before
// the swap, and what else came there (a link, a FIFO, another user's file), except our
// own regular file: another writer's output, maybe still held, goes by the rule for
// left copies. False, with errno, for a folder: it goes back to its name untouched.
bool altesWegnehmen(const char* name, const AltesFile& alt, bool zufall) {
  struct stat st;
  if (::fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  const bool gehalten = zufall || (alt.gesperrt && alt.ist(st));
  if (!gehalten && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
    (void)liegengebliebeneWegnehmen(name, 100);
    return true;
  }
  return ::unlinkat(AT_FDCWD, name, 0) == 0 || (errno != EISDIR && errno != EPERM);
}

// Names of new files beside their place, kept where a signal handler can reach them
// without memory of its own: a killed program leaves them, a terminated one removes them.
constexpr int kOffene = 8;
char offeneNamen[kOffene][PATH_MAX];
std::atomic<int> offenerZustand[kOffene];  // 0 free, 1 being written, 2 to be removed
static_assert(std::atomic<int>::is_always_lock_free);

void nameMerken(NewFile& n) {
  if (n.temp.size() >= PATH_MAX) return;
  for (int i = 0; i < kOffene; ++i) {
    int frei = 0;
    if (!offenerZustand[i].compare_exchange_strong(frei, 1)) continue;
    n.temp.copy(offeneNamen[i], n.temp.size());
    offeneNamen[i][n.temp.size()] = 0;
    offenerZustand[i].store(2);
    n.mark = i;
    return;
  }
}

void nameVergessen(NewFile& n) {
  if (n.mark >= 0) offenerZustand[n.mark].store(0);
  n.mark = -1;
}

// Holds back the signals that end the program while a name is made and noted, so
// the handler never misses one.
class SignaleHalten {
 public:
  SignaleHalten() {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) sigaddset(&s, sig);
    ::pthread_sigmask(SIG_BLOCK, &s, &alt_);
  }
  ~SignaleHalten() { ::pthread_sigmask(SIG_SETMASK, &alt_, nullptr); }
  SignaleHalten(const SignaleHalten&) = delete;
  SignaleHalten& operator=(const SignaleHalten&) = delete;

 private:
  sigset_t alt_;
};

// 16 hexadecimal digits no one can guess, appended to `name`; false where the kernel
// gives none.
bool zufallsZiffern(std::string& name) {
  unsigned char b[kZufallsStellen / 2];
  if (::getrandom(b, sizeof b, 0) != static_cast<ssize_t>(sizeof b)) return false;
  for (const unsigned char c : b) {
    name += "0123456789abcdef"[c >> 4];
    name += "0123456789abcdef"[c & 15];
  }
  return true;
}

// No fixed hidden name to be had: one no one can make in advance. Where even that
// fails, the fixed names are noted as what is in the way.
template <class Nehmen>
int zufallsPlatzNehmen(NewFile& n, Nehmen nehmen) {
  const std::string fest = n.temp;
  const size_t stamm = fest.rfind(kKopieWort) + kKopieWort.size();
  for (int versuch = 0; versuch < 4; ++versuch) {
    n.temp.resize(stamm);
    if (!zufallsZiffern(n.temp)) break;
    const int e = nehmen();
    if (e == 0) {
      n.zufall = true;
      return 0;
    }
    if (e != EEXIST) {
      n.temp = fest;
      return e;
    }
  }
  n.temp = fest;
  imWeg = fest.substr(0, stamm) + "0 bis -" + std::to_string(kKopiePlaetze - 1);
  return EEXIST;
}

// Gives the new file one of its hidden names by `nehmen` (0, or the errno: EEXIST where
// the name is taken), place by place. A left copy in the way is taken away; while only
// live writers hold the others, it tries again a little later, not for long. Where the
// fixed names cannot be had, a random one. Returns 0 or the errno.
template <class Nehmen>
int platzNehmen(NewFile& n, Nehmen nehmen) {
  const int erster = ersterPlatz();
  const auto ende = inMs(1000);
  for (;;) {
    bool belegt = false;
    for (int k = 0; k < kKopiePlaetze; ++k) {
      kopiePlatz(n.temp, (erster + k) % kKopiePlaetze);
      for (int versuch = 0; versuch < 2; ++versuch) {
        const int e = nehmen();
        if (e != EEXIST) return e;
        const Platz p = liegengebliebeneWegnehmen(n.temp.c_str());
        if (p == Platz::Frei) continue;
        belegt |= p == Platz::Belegt;
        break;
      }
    }
    if (!belegt || std::chrono::steady_clock::now() >= ende) break;
    ::usleep(500);
  }
  return zufallsPlatzNehmen(n, nehmen);
}

// Creates the new file under a hidden name nobody has yet and notes the name.
// Exclusive, so a planted file or link is never followed; the kernel takes the umask
// off `mode`.
int createExclusive(NewFile& n, mode_t mode) {
  int fd = -1;
  const int e = platzNehmen(n, [&]() -> int {
    SignaleHalten halten;
    fd = ::open(n.temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode);
    if (fd < 0) return errno;
    nameMerken(n);
    // Locked as soon as it is there. Another writer's look for left copies may hold
    // it for a moment, or have taken it away: then it is begun again. A file system
    // without locks goes on without.
    (void)sperren(fd, 100);
    struct stat st, jetzt;
    if (::fstat(fd, &st) == 0 && ::lstat(n.temp.c_str(), &jetzt) == 0 && st.st_dev == jetzt.st_dev &&
        st.st_ino == jetzt.st_ino)
      return 0;
    ::close(fd);
    fd = -1;
    nameVergessen(n);
    return EEXIST;
  });
  if (e == 0) return fd;
  errno = e;
  return -1;
}

// Moves the new file from its fixed hidden name to a random one. A file system that
// cannot rename without replacing cannot swap either: the file keeps its name, and the
// old one is simply renamed over.
int zufallsUmbenennen(NewFile& n) {
  const std::string fest = n.temp;
  const int e = zufallsPlatzNehmen(n, [&]() -> int {
    SignaleHalten halten;
    if (::renameat2(AT_FDCWD, fest.c_str(), AT_FDCWD, n.temp.c_str(), RENAME_NOREPLACE) != 0) return errno;
    nameVergessen(n);
    nameMerken(n);
    return 0;
  });
  return e == EINVAL ? 0 : e;
}

// Where the file system allows, the new file has no name until it is whole: a
// killed program leaves nothing. It is named through /proc, so that is needed too.
bool ohneNamenMoeglich() {
  static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  return proc;
}

// The new file for `path`: in the same folder, so it can take the old one's place.
// The kernel takes the umask off `mode`.
bool neueDateiAnlegen(const std::string& path, mode_t mode, NewFile& n) {
  const size_t slash = path.rfind('/');
  removeLeftCopies(path);
  if (ohneNamenMoeglich()) {
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    n.fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    n.unnamed = n.fd >= 0;
    // Locked before it has a name, until it stands in place.
    if (n.unnamed) (void)::flock(n.fd, LOCK_EX);
  }
  n.temp = kopieName(path);
  // Any refusal (an older kernel, a file system without such files) tries a named one.
  if (!n.unnamed) n.fd = createExclusive(n, mode);
  return n.fd >= 0;
}

// Gives a whole new file without a name its name: `ziel` itself, or with ziel empty
// a hidden one beside it, with `zufall` a random one. A new file under a fixed hidden
// name moves to a random one with `zufall`. Returns 0 or the errno; EEXIST where
// `ziel` is taken.
int benennen(NewFile& n, const std::string& ziel, bool zufall = false) {
  if (!n.unnamed) return zufall && !n.zufall ? zufallsUmbenennen(n) : 0;
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", n.fd);
  if (!ziel.empty()) return ::linkat(AT_FDCWD, proc, AT_FDCWD, ziel.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  const auto verlinken = [&]() -> int {
    SignaleHalten halten;
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, n.temp.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    n.unnamed = false;
    nameMerken(n);
    return 0;
  };
  return zufall ? zufallsPlatzNehmen(n, verlinken) : platzNehmen(n, verlinken);
}

// Removes the new file's name, if it has one, while its lock still keeps the name
// its own, then closes it.
void verwerfen(NewFile& n) {
  {
    SignaleHalten halten;
    if (!n.unnamed) ::unlink(n.temp.c_str());
    nameVergessen(n);
  }
  ::close(n.fd);
  n.fd = -1;
}

// Outputs are written to a new file beside their name and put in its place only
// when written whole and closed without error: a full disk, or any other failure,
// leaves the old file byte for byte and the new one removed. The new file is a
// fresh one, so nothing waits for the old file's bytes to reach the disk (emptying
// a file the file system has just written would), and the old one is simply let go.
// There is no flush to the disk: a full disk shows at the write (network file
// systems at the close), both checked, and the next run makes the output again.
// A link at the name is never written through: someone else may have planted it
// in a shared folder. The rename puts the output in its place, as it does for a
// file with a second name (a hard link), which may be someone else's file. A
// folder, FIFO, device or socket at the name is refused before a byte is written.
// A write-protected output stays so, as writing into it would have failed.
// False with the cause in `fehler` when no new file could be begun.
bool ausgabeBeginnen(const std::string& path, unsigned mode, NewFile& n, int& fehler) {
  imWeg.clear();
  struct stat alt;
  bool altBehalten = false;  // its owner and, less what `mode` lacks, its mode
  n.oldThere = ::lstat(path.c_str(), &alt) == 0;
  if (n.oldThere && !S_ISLNK(alt.st_mode)) {
    if (!S_ISREG(alt.st_mode)) {
      fehler = kNotRegularFile;
      return false;
    }
    if (::access(path.c_str(), W_OK) != 0) {
      fehler = errno;
      return false;
    }
    altBehalten = alt.st_nlink <= 1;
  }
  // Owner-only until its mode is set, unless the kernel gives it the one it keeps.
  if (!neueDateiAnlegen(path, altBehalten ? 0600 : mode, n)) {
    fehler = errno;
    return false;
  }
  if (altBehalten) {
    // Only root may give the file away; for others the owner stays theirs.
    if ((alt.st_uid != ::geteuid() || alt.st_gid != ::getegid()) && ::fchown(n.fd, alt.st_uid, alt.st_gid) != 0)
      (void)::fchown(n.fd, static_cast<uid_t>(-1), alt.st_gid);
    if (::fchmod(n.fd, alt.st_mode & 07777 & (mode | 07111)) != 0) {
      fehler = errno;
      verwerfen(n);
      return false;
    }
  }
  return true;
}

// Holds a new file's lock, by a descriptor of its own, while it goes to its place.
struct Halter {
  explicit Halter(int fd) : fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), error(this->fd < 0 ? errno : 0) {}
  ~Halter() {
    if (fd >= 0) ::close(fd);
  }
  Halter(const Halter&) = delete;
  Halter& operator=(const Halter&) = delete;
  int fd;
  int error;
};

// Closes the new file and, when everything worked, puts it in place of the old
// one; otherwise removes it. Returns the first error.
// The new file changes places with the old one, which is then let go: a rename
// over an old file makes the file system start writing the new one to the disk
// at once (its guard for files replaced without a flush), which costs more than
// the whole output. Where there is no old file, or no such swap, a rename; a file
// without a name where nothing stands takes the name itself.
int ausgabeAbschliessen(NewFile& n, const std::string& path, int error) {
  if (!error && n.unnamed && !n.oldThere) {
    const int e = benennen(n, path);
    if (e == 0) {
      const int c = ::close(n.fd) == 0 ? 0 : errno;
      n.fd = -1;
      if (c) ::unlink(path.c_str());
      return c;
    }
    if (e != EEXIST) error = e;
  }
  // Held from before the swap until it is gone; where someone else holds it, the new
  // file swaps with it from a random name.
  const AltesFile alt(path);
  if (!error) error = benennen(n, {}, alt.fd >= 0 && !alt.gesperrt);
  if (error) {
    verwerfen(n);
    return error;
  }
  const int fd = n.fd;
  n.fd = -1;
  const std::string& temp = n.temp;
  // A second descriptor keeps the lock until the file stands in place; the close
  // still reports what a network file system reports there.
  const Halter halter(fd);
  if (::close(fd) != 0) error = errno;
  if (!error && halter.fd < 0) error = halter.error;
  // The signal handler removes the hidden name: it waits until the name is done with.
  SignaleHalten halten;
  if (!error && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    // The old file has the hidden name now and goes.
    if (altesWegnehmen(temp.c_str(), alt, n.zufall)) {
      nameVergessen(n);
      return 0;
    }
    // A folder came to the name meanwhile: it goes back there, untouched.
    error = errno == EISDIR || errno == EPERM ? kNotRegularFile : errno;
    (void)::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
  } else if (!error && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
  }
  if (error) ::unlink(temp.c_str());
  nameVergessen(n);
  return error;
}
}  // namespace

void removeLeftCopies(const std::string& path) {
  std::string name = kopieName(path);
  for (int platz = 0; platz < kKopiePlaetze; ++platz) {
    kopiePlatz(name, platz);
    (void)liegengebliebeneWegnehmen(name.c_str());
  }
}

std::string writeObstacle() { return imWeg; }

void removeUnfinishedOutputs() {
  const int saved = errno;
  for (int i = 0; i < kOffene; ++i)
    if (offenerZustand[i].load() == 2) ::unlink(offeneNamen[i]);
  errno = saved;
}

int writeFile(const std::string& path, std::string_view bytes, unsigned createMode) {
  NewFile n;
  int fehler = 0;
  if (!ausgabeBeginnen(path, createMode & 0777, n, fehler)) return fehler;
  const int error = writeAll(n.fd, bytes) ? 0 : (errno ? errno : EIO);
  return ausgabeAbschliessen(n, path, error);
}

bool writeFileBytes(const std::string& path, std::string_view bytes) { return writeFile(path, bytes) == 0; }

bool writeAllBytes(int fd, std::string_view bytes) { return writeAll(fd, bytes); }

FileWriter::FileWriter(const std::string& path, unsigned createMode) : path_(path) {
  if (ausgabeBeginnen(path, createMode & 0777, new_, error_)) buffer_.reserve(kFlushAt + 4096);
}

FileWriter::~FileWriter() {
  // Never closed: the output is unfinished and never replaces the old one.
  if (new_.fd >= 0) verwerfen(new_);
}

void FileWriter::fail(int e) {
  if (!error_) error_ = e ? e : EIO;
}

void FileWriter::flush() {
  if (new_.fd >= 0 && !buffer_.empty() && !error_ && !writeAll(new_.fd, buffer_)) fail(errno);
  buffer_.clear();
}

bool FileWriter::close() {
  if (new_.fd < 0) return false;
  flush();
  error_ = ausgabeAbschliessen(new_, path_, error_);
  return !error_;
}

std::string finalTarget(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0) return current;
    target.resize(static_cast<size_t>(n));
    if (target[0] != '/') {
      const size_t slash = current.rfind('/');
      if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
    }
    current = target;
  }
  return current;
}

namespace {

// Writes `bytes` to a new file beside `target` and renames it over `target`.
// `beside`: a link at `target` is replaced, not followed. With `newMode` the new
// file gets that mode; without, an old file's mode and owner are kept and a new
// file gets the usual mode (0666 less the umask).
int replaceAt(const std::string& target, std::string_view bytes, bool beside, const mode_t* newMode) {
  imWeg.clear();
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  struct stat old;
  const bool hadOld = beside ? ::lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode)
                             : ::stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return kNotRegularFile;
  // A write-protected file stays protected: the rename would not ask.
  if (hadOld && ::access(target.c_str(), W_OK) != 0) return errno;

  // Owner-only until its mode is set, unless the kernel gives it the usual one.
  const bool usualMode = !newMode && !hadOld;
  NewFile n;
  if (!neueDateiAnlegen(target, usualMode ? 0666 : 0600, n)) return errno;
  const int fd = n.fd;
  int error = 0;
  auto fail = [&error](int e) {
    if (!error) error = e ? e : EIO;
  };
  if (newMode) {
    if (::fchmod(fd, *newMode & 07777) != 0) fail(errno);
  } else if (hadOld) {
    // Only root may give the file away; for others the owner stays theirs.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) fail(errno);
  }
  if (!error && !writeAll(fd, bytes)) fail(errno);
  if (!error && ::fsync(fd) != 0) fail(errno);
  if (!error)
    if (const int e = benennen(n, {})) fail(e);
  const Halter halter(fd);
  if (!error && halter.fd < 0) fail(halter.error);
  if (::close(fd) != 0) fail(errno);
  n.fd = -1;
  {
    // The signal handler removes the hidden name: it waits until the name is done with.
    SignaleHalten halten;
    if (!error && std::rename(n.temp.c_str(), target.c_str()) != 0) fail(errno);
    if (error && !n.unnamed) ::unlink(n.temp.c_str());
    nameVergessen(n);
  }
  if (error) return error;
  // The rename itself reaches the disk with the directory.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}

}  // namespace

void setWriteLimitForTests(long long bytes) { writeLimit = bytes; }

int replaceFile(const std::string& path, std::string_view bytes) {
  return replaceAt(finalTarget(path), bytes, false, nullptr);
}

int replaceBeside(const std::string& path, std::string_view bytes, unsigned mode) {
  const mode_t m = mode & 07777;
  return replaceAt(path, bytes, true, &m);
}

int replaceBeside(const std::string& path, std::string_view bytes) { return replaceAt(path, bytes, true, nullptr); }

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LineReader::readLine(std::string& line) {
  if (pos_ >= text_.size()) return false;
  // A plain scan: find_first_of tests each character against the set by a call.
  const char* p = text_.data() + pos_;
  const char* e = text_.data() + text_.size();
  while (p != e && *p != '\r' && *p != '\n') ++p;
  size_t end = p == e ? std::string::npos : static_cast<size_t>(p - text_.data());
  if (end == std::string::npos) {
    line.assign(text_, pos_, std::string::npos);
    pos_ = text_.size();
    return true;
  }
  line.assign(text_, pos_, end - pos_);
  pos_ = end + 1;
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

std::string joinCrLf(const std::string* lines, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += lines[i];
    out += "\r\n";
  }
  return out;
}

}  // namespace tavrin::runtime
