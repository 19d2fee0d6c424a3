// File bytes and line splitting.
#include "runtime/textfile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <dirent.h>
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

// Gives the last six characters of `temp` (X) random ones.
void zufallsName(std::string& temp) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long counter = 0;
  const size_t at = temp.size() - 6;
  unsigned char r[6];
  if (::getrandom(r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r)) {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    unsigned long long x = static_cast<unsigned long long>(ts.tv_nsec) ^
                           (static_cast<unsigned long long>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    for (unsigned char& c : r) {
      c = static_cast<unsigned char>(x);
      x = x * 6364136223846793005ull + 1442695040888963407ull;
      x ^= x >> 29;
    }
  }
  for (int i = 0; i < 6; ++i) temp[at + i] = kLetters[r[i] % (sizeof kLetters - 1)];
  // Never six small letters: a user's own ".x.backup" is never taken for a left copy.
  if (std::all_of(temp.begin() + at, temp.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    temp[at + r[0] % 6] = kLetters[r[1] % 36 < 26 ? r[1] % 26 : 52 + r[1] % 10];
}

// Whether `name` is what zufallsName makes of "." + base + ".XXXXXX".
bool versteckteKopieVon(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + 8 || name[0] != '.' || name.substr(1, base.size()) != base ||
      name[base.size() + 1] != '.')
    return false;
  bool nurKlein = true;
  for (const char c : name.substr(base.size() + 2)) {
    const bool klein = c >= 'a' && c <= 'z';
    if (!klein && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
    nurKlein &= klein;
  }
  return !nurKlein;
}

// Linux cannot put a nameless file over a name: the new file gets a hidden name
// beside the old one and swaps places with it, so a kill in between leaves a whole
// copy under that name. A writer holds a lock on its new file from before it has a
// name until it stands in place; a copy nobody holds a lock on is left by a run that
// has ended, and the next write of the same file takes it away. Only our own
// regular files under exactly such a name, never a link, a folder or a FIFO.
void verwaisteKopienEntfernen(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const int dfd = ::dirfd(d);
  while (const struct dirent* e = ::readdir(d)) {
    if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN) continue;
    if (!versteckteKopieVon(e->d_name, base)) continue;
    const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st, jetzt;
    // The name must still be the file checked: another may have come in its place.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dfd, e->d_name, &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
        jetzt.st_dev == st.st_dev && jetzt.st_ino == st.st_ino)
      (void)::unlinkat(dfd, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(d);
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

// Creates a file under a name nobody has yet (`temp`'s last six characters become
// random ones) and notes the name. Exclusive, so a planted file or link is never
// followed; the kernel takes the umask off `mode`.
int createExclusive(NewFile& n, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    zufallsName(n.temp);
    SignaleHalten halten;
    const int fd = ::open(n.temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode);
    if (fd < 0) {
      if (errno != EEXIST) return fd;
      continue;
    }
    nameMerken(n);
    // Locked as soon as it is there. Another writer's look for left copies may hold
    // it for a moment, or have taken it away: then it is begun again under another
    // name. Never a wait without end: a file system without locks goes on without.
    struct stat st, jetzt;
    for (int versuch = 0; versuch < 1000 && ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++versuch) {
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      ::usleep(100);
    }
    if (::fstat(fd, &st) == 0 && ::lstat(n.temp.c_str(), &jetzt) == 0 && st.st_dev == jetzt.st_dev &&
        st.st_ino == jetzt.st_ino)
      return fd;
    ::close(fd);
    nameVergessen(n);
  }
  errno = EEXIST;
  return -1;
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
  verwaisteKopienEntfernen(path);
  if (ohneNamenMoeglich()) {
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    n.fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    n.unnamed = n.fd >= 0;
    // Locked before it has a name, until it stands in place.
    if (n.unnamed) (void)::flock(n.fd, LOCK_EX);
  }
  n.temp = slash == std::string::npos ? "." + path + ".XXXXXX"
                                      : path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".XXXXXX";
  // Any refusal (an older kernel, a file system without such files) tries a named one.
  if (!n.unnamed) n.fd = createExclusive(n, mode);
  return n.fd >= 0;
}

// Gives a whole new file without a name its name: `ziel` itself, or with ziel empty
// a hidden one beside it. Returns 0 or the errno; EEXIST where `ziel` is taken.
int benennen(NewFile& n, const std::string& ziel) {
  if (!n.unnamed) return 0;
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", n.fd);
  if (!ziel.empty()) return ::linkat(AT_FDCWD, proc, AT_FDCWD, ziel.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  for (int attempt = 0; attempt < 100; ++attempt) {
    zufallsName(n.temp);
    SignaleHalten halten;
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, n.temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      n.unnamed = false;
      nameMerken(n);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Closes the new file and, where it has a name, removes it.
void verwerfen(NewFile& n) {
  ::close(n.fd);
  n.fd = -1;
  if (!n.unnamed) ::unlink(n.temp.c_str());
  nameVergessen(n);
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
  if (!error) error = benennen(n, {});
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
  if (!error && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    // Gone already: another writer's look took the old copy away.
    if (::unlink(temp.c_str()) == 0 || errno == ENOENT) {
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
  if (!error && std::rename(n.temp.c_str(), target.c_str()) != 0) fail(errno);
  if (error && !n.unnamed) ::unlink(n.temp.c_str());
  nameVergessen(n);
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
