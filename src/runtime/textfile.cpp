// File bytes and line splitting.
#include "runtime/textfile.h"
#include "runtime/randomname.h"
#include "runtime/rechte.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// A new file that cannot be written without a name is written under a hidden name
// beside its place. Each file has a few places for that, N from 0 to 7, each of two
// names: the claim ".NAME.tavrin-kopie-N", an empty file of ours that a writer holds
// locked as long as the place is its own, and ".NAME.tavrin-kopie-N.daten", where the
// new file stands until it changes places with the old one, and then the old one until
// it goes. Nothing else ever comes to a held place's names, so what a writer swaps out
// there is its own to remove. A kill leaves the place's files; the next write of the
// file looks at the claims alone, never reading the folder, and takes away a place no
// one holds. The word makes them names no user gives a file.
// Anyone who may make files in the folder can make these names first: where every place
// is taken by something not ours, or held by live writers for more than a moment, the
// new file takes a name no one can make in advance, the word and random letters, and
// needs no claim. No look finds such a name again, so a kill while the file has it
// leaves it there.
constexpr int kKopiePlaetze = 8;
constexpr std::string_view kKopieWort = ".tavrin-kopie-";
constexpr std::string_view kDatenEndung = ".daten";
constexpr size_t kZufallsStellen = 16;
static_assert(kDatenEndung.size() + 1 <= kZufallsStellen);

// Of this thread's last failed write: the hidden names that stood in the way, or the
// name under which the old file it swapped out stays.
thread_local std::string imWeg;
thread_local std::string liegtNoch;

// The first claim name of `path` (place 0): the folder, "." and the file's name, cut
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

std::string datenName(const std::string& anspruch) { return anspruch + std::string(kDatenEndung); }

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
// holds it. 0, EWOULDBLOCK where another still holds it, or the errno of a file system
// without locks.
int sperren(int fd, int ms) {
  const auto ende = inMs(ms);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (std::chrono::steady_clock::now() >= ende) return EWOULDBLOCK;
    ::usleep(100);
  }
}

enum class Platz {
  Frei,    // nothing there (any more)
  Belegt,  // a live writer's claim, or one another look is taking away
  Fremd,   // something else: a link, a folder, a FIFO, another user's file
};

// Takes away what stands at a held place's data name where a writer may have left it: a
// regular file or a link, whoever owned it (an old file swapped out is its owner's, not
// the writer's). False where something else stays there.
bool datenWegnehmen(const std::string& daten) {
  struct stat st;
  if (::fstatat(AT_FDCWD, daten.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return false;
  return ::unlinkat(AT_FDCWD, daten.c_str(), 0) == 0 || errno == ENOENT;
}

// What a claim looks like: an empty regular file of ours with one name.
bool claimGestalt(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 && st.st_size == 0;
}

// Takes away the place whose claim is `name` if a writer that has ended left it: the
// claim our own regular file, locked by no one, then what of ours stands at its data
// name, then the claim. A writer holds its claim's lock from before the claim can be
// seen unlocked (or gives the claim up) until it is done, so a live one's stays.
Platz liegengebliebeneWegnehmen(const char* name) {
  struct stat st;
  // Without its claim a file at the data name is no writer's provably: it stays.
  if (::fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? Platz::Frei : Platz::Fremd;
  // A claim is an empty file of ours with this one name: anything else there (another
  // member's hard link to one of our files, say) is someone else's and never waited on.
  if (!claimGestalt(st)) return Platz::Fremd;
  constexpr int kWie = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Open for writing, as its writer has it: some file systems (NFS) lock a file
  // exclusively only through such a descriptor.
  int fd = ::openat(AT_FDCWD, name, O_RDWR | kWie);
  if (fd < 0 && errno == EACCES) fd = ::openat(AT_FDCWD, name, O_RDONLY | kWie);
  if (fd < 0) return errno == ENOENT ? Platz::Frei : Platz::Fremd;
  Platz ergebnis = Platz::Belegt;
  struct stat offen, jetzt;
  int sperre = 0;
  if (::fstat(fd, &offen) != 0 || offen.st_dev != st.st_dev || offen.st_ino != st.st_ino || !claimGestalt(offen)) {
    ergebnis = Platz::Belegt;  // changed while looked at: the caller looks again
  } else if ((sperre = sperren(fd, 0)) != 0) {
    // Held by a live writer; where the file system has no locks, who holds the place
    // cannot be told: it is passed over at once, never waited for.
    ergebnis = sperre == EWOULDBLOCK ? Platz::Belegt : Platz::Fremd;
  } else if (::fstatat(AT_FDCWD, name, &jetzt, AT_SYMLINK_NOFOLLOW) != 0) {
    // The name must still be the file locked: another may have come in its place.
    ergebnis = errno == ENOENT ? Platz::Frei : Platz::Belegt;
  } else if (jetzt.st_dev == offen.st_dev && jetzt.st_ino == offen.st_ino) {
    // Held now: the place is this look's until the claim goes. The claim is the only
    // mark of what a writer left: it stays while the file it marks would not go.
    const std::string daten = datenName(name);
    if (datenWegnehmen(daten)) {
      if (::unlinkat(AT_FDCWD, name, 0) == 0 || errno == ENOENT) ergebnis = Platz::Frei;
    } else {
      struct stat d;
      const bool bleibtUnsere =
          ::fstatat(AT_FDCWD, daten.c_str(), &d, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(d.st_mode) || S_ISLNK(d.st_mode));
      // Something else there (a folder, a FIFO) was never a writer's: the claim marks nothing.
      if (!bleibtUnsere) (void)::unlinkat(AT_FDCWD, name, 0);
      ergebnis = Platz::Fremd;
    }
  }
  ::close(fd);
  return ergebnis;
}

// Takes away the old file this writer has just swapped to its place's data name or its
// random name: its own to remove, whoever holds a lock on it. 0, or the errno; EISDIR
// for a folder, which goes back to its name untouched.
int altesWegnehmen(const char* name) {
  struct stat st;
  if (::fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return ::unlinkat(AT_FDCWD, name, 0) == 0 ? 0 : errno;
}

// Names of new files and their claims, kept where a signal handler can reach them
// without memory of its own: a killed program leaves them, a terminated one removes them.
constexpr int kOffene = 8;
struct Offen {
  std::atomic<int> zustand;  // 0 free, 1 being written, 2 to be removed
  char daten[PATH_MAX];
  char anspruch[PATH_MAX];
};
Offen offene[kOffene];
static_assert(std::atomic<int>::is_always_lock_free);

void kopieren(char (&ziel)[PATH_MAX], const std::string& name) {
  const size_t n = name.size() < PATH_MAX ? name.size() : 0;
  name.copy(ziel, n);
  ziel[n] = 0;
}

// Notes the new file's name (where it has one) and its claim's.
void nameMerken(NewFile& n) {
  if (n.mark < 0) {
    for (int i = 0; i < kOffene && n.mark < 0; ++i) {
      int frei = 0;
      if (offene[i].zustand.compare_exchange_strong(frei, 1)) n.mark = i;
    }
    if (n.mark < 0) return;
  }
  Offen& o = offene[n.mark];
  o.zustand.store(1);
  kopieren(o.daten, n.datenBenannt ? n.temp : std::string());
  kopieren(o.anspruch, n.anspruchName);
  o.zustand.store(2);
}

void nameVergessen(NewFile& n) {
  if (n.mark >= 0) offene[n.mark].zustand.store(0);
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

// Gives the place up: its claim goes while still locked, so no look can take another's
// for it. Call with the signals held.
void anspruchFreigeben(NewFile& n) {
  if (n.anspruch < 0) return;
  if (!n.anspruchName.empty()) ::unlink(n.anspruchName.c_str());
  n.anspruchName.clear();
  nameMerken(n);
  ::close(n.anspruch);
  n.anspruch = -1;
}

// Leaves the claim where it stands, unlocked, for the next look: what stays at its data
// name is this writer's to take away later. Call with the signals held.
void anspruchBehalten(NewFile& n) {
  if (n.anspruch < 0) return;
  n.anspruchName.clear();
  nameMerken(n);
  ::close(n.anspruch);
  n.anspruch = -1;
}

// Makes the claim `name` ours. 0; EEXIST where something stands there, or stood there
// until a look took our new claim away; EAGAIN where a look holds our new claim longer
// than a moment (it takes it for a dead writer's and will take it away: the claim is
// given up, never used unlocked); or the errno.
int anspruchNehmen(NewFile& n, const std::string& name) {
  SignaleHalten halten;
  if (n.anspruch < 0 && n.namenlosGeht) {
    // Locked before it has a name: no look ever sees it unlocked.
    n.anspruch = ::open(n.ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (n.anspruch >= 0) (void)::flock(n.anspruch, LOCK_EX);
  }
  if (n.anspruch >= 0) {
    if (::linkat(AT_FDCWD, procFdPath(n.anspruch).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    n.anspruchName = name;
    nameMerken(n);
    return 0;
  }
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (fd < 0) return errno;
  n.anspruch = fd;
  n.anspruchName = name;
  nameMerken(n);
  // Until it is locked, a look may take it for a dead writer's. A file system without
  // locks goes on without.
  const int s = sperren(fd, 100);
  struct stat st, jetzt;
  if (s != EWOULDBLOCK && ::fstat(fd, &st) == 0 && ::lstat(name.c_str(), &jetzt) == 0 && st.st_dev == jetzt.st_dev &&
      st.st_ino == jetzt.st_ino)
    return 0;
  // Taken away meanwhile, or about to be: the name is no longer ours to remove.
  n.anspruchName.clear();
  nameMerken(n);
  ::close(fd);
  n.anspruch = -1;
  return s == EWOULDBLOCK ? EAGAIN : EEXIST;
}

// At a held place, gives the new file the place's data name by `nehmen` (0, or the
// errno: EEXIST where something stands there). A file there without the claim that marks
// it as a writer's (the claim was new) is not provably ours: it stays, and so the place
// is passed over.
template <class Nehmen>
int datenNehmen(NewFile& n, Nehmen nehmen) {
  n.temp = datenName(n.anspruchName);
  return nehmen();
}

// No place to be had: a name no one can make in advance. Where even that fails, the
// fixed names are noted as what is in the way.
template <class Nehmen>
int zufallsPlatzNehmen(NewFile& n, const std::string& fest, Nehmen nehmen) {
  const size_t stamm = fest.rfind(kKopieWort) + kKopieWort.size();
  for (int versuch = 0; versuch < 4; ++versuch) {
    const std::string zufall = randomText(kZufallsStellen, kHexDigits);
    if (zufall.empty()) break;
    n.temp = fest.substr(0, stamm) + zufall;
    const int e = nehmen();
    if (e == 0) return 0;
    if (e != EEXIST) return e;
  }
  imWeg = fest.substr(0, stamm) + "0 bis -" + std::to_string(kKopiePlaetze - 1);
  return EEXIST;
}

// Gives the new file for `path` a hidden name by `nehmen` (0, or the errno: EEXIST where
// the name `n.temp` is taken): a place's data name, place by place, the place's claim
// first. A left place in the way is taken away; while only live writers hold the
// others, it tries again a little later, not for long. Where no place can be had, a
// random name. Returns 0 or the errno.
template <class Nehmen>
int platzNehmen(NewFile& n, const std::string& path, Nehmen nehmen) {
  std::string name = kopieName(path);
  const int erster = ersterPlatz();
  const auto ende = inMs(1000);
  for (;;) {
    bool belegt = false;
    for (int k = 0; k < kKopiePlaetze; ++k) {
      kopiePlatz(name, (erster + k) % kKopiePlaetze);
      for (int versuch = 0; versuch < 2; ++versuch) {
        const int a = anspruchNehmen(n, name);
        if (a == 0) {
          const int d = datenNehmen(n, nehmen);
          if (d == 0) return 0;
          SignaleHalten halten;
          anspruchFreigeben(n);
          if (d != EEXIST) return d;
          break;  // something not ours at the data name: another place
        }
        if (a == EAGAIN) {
          belegt = true;
          break;
        }
        if (a != EEXIST) return a;
        const Platz p = liegengebliebeneWegnehmen(name.c_str());
        if (p == Platz::Frei) continue;
        belegt |= p == Platz::Belegt;
        break;
      }
    }
    if (!belegt || std::chrono::steady_clock::now() >= ende) break;
    ::usleep(500);
  }
  if (n.anspruch >= 0) {
    ::close(n.anspruch);
    n.anspruch = -1;
  }
  return zufallsPlatzNehmen(n, name, nehmen);
}

// Creates the new file under a hidden name nobody has yet and notes the name.
// Exclusive, so a planted file or link is never followed; the kernel takes the umask
// off `mode`.
int createExclusive(NewFile& n, const std::string& path, mode_t mode) {
  const int e = platzNehmen(n, path, [&]() -> int {
    SignaleHalten halten;
    n.fd = ::open(n.temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode);
    if (n.fd < 0) return errno;
    n.datenBenannt = true;
    nameMerken(n);
    return 0;
  });
  if (e == 0) return n.fd;
  errno = e;
  return -1;
}

// Where the file system allows, the new file has no name until it is whole: a
// killed program leaves nothing. It is named through /proc, so that is needed too.
bool ohneNamenMoeglich() {
  static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  return proc;
}

// How a new file is made. One that takes another's place (or is a copy of one) gets
// that one's rights just before it goes to its place, never after, and is owner-only
// until then: in place it has them from the first moment, whoever looks or kills the
// writer. With `besitzer` the owner too, where allowed.
mode_t wieVorbild(NewFile& n, const Rechte& vorbild, bool besitzer) {
  n.rechteVorgegeben = true;
  n.besitzerGeben = besitzer;
  n.rechte = vorbild;
  return 0600;
}

// A file that replaces none is made with `mode`, and the kernel gives it what a new
// file in that folder gets (the umask, or the folder's default ACL).
mode_t wieNeu(NewFile& n, mode_t mode) {
  n.rechteVorgegeben = false;
  return mode;
}

// The umask, read without changing it where /proc tells it.
mode_t umaskJetzt() {
  if (FILE* f = std::fopen("/proc/self/status", "re")) {
    char zeile[256];
    unsigned wert = 0;
    bool da = false;
    while (!da && std::fgets(zeile, sizeof zeile, f)) da = std::sscanf(zeile, "Umask: %o", &wert) == 1;
    std::fclose(f);
    if (da) return static_cast<mode_t>(wert & 0777);
  }
  const mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

// What the kernel gives a file made with `mode` in the new file's folder: the folder's
// default ACL, or the umask; its owner and group are the ones the new file has.
Rechte wieOffen(const NewFile& n, const Rechte& jetzt) {
  Rechte r = jetzt;
  r.acl.clear();
  r.mode = n.offenModus & ~umaskJetzt() & 0777;
  ordnerVorgabe(n.ordner, n.offenModus & 0777, r);
  return r;
}

// Gives the new file the rights it is owed before it goes to its place: the ones given
// it, group included, or the kernel's; an output's bounded by its sources'. 0 or the errno.
int rechteGeben(int fd, const NewFile& n) {
  if (!n.rechteVorgegeben && !n.begrenzt) return 0;
  Rechte jetzt;
  if (!rechteLesen(fd, jetzt)) return errno;
  Rechte r = n.rechteVorgegeben ? n.rechte : n.geschlossen ? wieOffen(n, jetzt) : jetzt;
  if (n.rechteVorgegeben && r.gruppeBekannt) {
    // The new file's group is the folder's in a setgid folder, not the writer's: compared
    // with the one it has. Only root may give the file away.
    const bool besitzer = n.besitzerGeben && r.uid != jetzt.uid;
    if ((besitzer || r.gid != jetzt.gid) && ::fchown(fd, besitzer ? r.uid : uid_t(-1), r.gid) != 0 && besitzer)
      (void)::fchown(fd, uid_t(-1), r.gid);
    struct stat st;
    if (::fstat(fd, &st) != 0) return errno;
    // Where the group or owner cannot be kept, the old group's members and the old owner
    // fall into the file's classes: bounded by what they had, as by a source.
    if (st.st_gid != r.gid || st.st_uid != r.uid) {
      const Rechte alt = r;
      r.gid = st.st_gid;
      r.uid = st.st_uid;
      kappen(r, alt, false);
    }
  }
  if (!n.begrenzt) return !n.rechteVorgegeben && r == jetzt ? 0 : rechteSetzen(fd, r);
  // Where the file system keeps no ACL, the sources' entries bound the classes. Each
  // source narrows what the ones before it left.
  Rechte ohneAcl = r;
  for (const Rechte& grenze : n.grenzen) {
    kappen(ohneAcl, grenze, false);
    kappen(r, grenze, true);
  }
  // Its owner may write a new output whatever the folder's default ACL or the umask
  // leave it, or the owner's next compile is refused; that opens it to no one else.
  if (!n.rechteVorgegeben) {
    r.mode |= S_IWUSR;
    ohneAcl.mode |= S_IWUSR;
  }
  if (!n.rechteVorgegeben && r == jetzt) return 0;
  return rechteSetzen(fd, r, &ohneAcl);
}

// The new file for `path`: in the same folder, so it can take the old one's place.
// The kernel takes the umask off `mode`.
bool neueDateiAnlegen(const std::string& path, mode_t mode, NewFile& n) {
  const size_t slash = path.rfind('/');
  n.ordner = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  removeLeftCopies(path);
  if (ohneNamenMoeglich()) {
    n.fd = ::open(n.ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    n.unnamed = n.namenlosGeht = n.fd >= 0;
  }
  // Any refusal (an older kernel, a file system without such files) tries a named one.
  // A new output is seen there before it has its rights, so it is made closed, the
  // folder's default entries behind an empty mask, and gets then what `mode` would give.
  n.geschlossen = !n.unnamed && n.begrenzt && !n.rechteVorgegeben;
  n.offenModus = mode;
  if (!n.unnamed) n.fd = createExclusive(n, path, n.geschlossen ? 0600 : mode);
  return n.fd >= 0;
}

// Gives a whole new file without a name a hidden one beside `path`. Returns 0 or the errno.
int benennen(NewFile& n, const std::string& path) {
  if (!n.unnamed) return 0;
  const std::string proc = procFdPath(n.fd);
  return platzNehmen(n, path, [&]() -> int {
    SignaleHalten halten;
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, n.temp.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    n.unnamed = false;
    n.datenBenannt = true;
    nameMerken(n);
    return 0;
  });
}

// Gives the place up and forgets the names. Call with the signals held.
void platzAufgeben(NewFile& n) {
  anspruchFreigeben(n);
  nameVergessen(n);
}

// Removes the new file's name, if it has one, then its claim while its lock still
// keeps the place its own, then closes it.
void verwerfen(NewFile& n) {
  {
    SignaleHalten halten;
    if (n.datenBenannt) ::unlink(n.temp.c_str());
    platzAufgeben(n);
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
// file with a second name (a hard link), which may be someone else's file; the new
// file has the old one's rights all the same (mode, ACL, group, attributes), bounded
// by the source's: an output shows the source's text, so no one may read it who may
// not read the source. A new output gets what a new file in that folder gets, bounded
// the same way. A folder, FIFO, device or socket at the name is refused before a byte
// is written. A write-protected output stays so, as writing into it would have failed.
// False with the cause in `fehler` when no new file could be begun.
bool ausgabeBeginnen(const std::string& path, const std::vector<Rechte>& quellen, NewFile& n, int& fehler) {
  imWeg.clear();
  liegtNoch.clear();
  struct stat alt;
  Rechte vorbild;
  bool altBehalten = false;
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
    altBehalten = rechteLesen(path, false, vorbild);
  }
  n.begrenzt = true;
  n.grenzen = quellen;
  const mode_t erst = altBehalten ? wieVorbild(n, vorbild, true) : wieNeu(n, 0666);
  if (!neueDateiAnlegen(path, erst, n)) {
    fehler = errno;
    return false;
  }
  return true;
}

// Closes the new file and, when everything worked, puts it in place of the old
// one; otherwise removes it. Returns the first error.
// The new file changes places with the old one, which is then let go: a rename
// over an old file makes the file system start writing the new one to the disk
// at once (its guard for files replaced without a flush), which costs more than
// the whole output. Where there is no old file, or no such swap, a rename; a file
// without a name where nothing stands takes the name itself.
int ausgabeAbschliessen(NewFile& n, const std::string& path, int error) {
  if (!error) error = rechteGeben(n.fd, n);
  if (!error && n.unnamed && !n.oldThere) {
    const int e = ::linkat(AT_FDCWD, procFdPath(n.fd).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    if (e == 0) {
      const int c = ::close(n.fd) == 0 ? 0 : errno;
      n.fd = -1;
      if (c) ::unlink(path.c_str());
      return c;
    }
    if (e != EEXIST) error = e;
  }
  if (!error) error = benennen(n, path);
  if (error) {
    verwerfen(n);
    return error;
  }
  const int fd = n.fd;
  n.fd = -1;
  const std::string& temp = n.temp;
  // The close still reports what a network file system reports there.
  if (::close(fd) != 0) error = errno;
  // The signal handler removes the hidden names: it waits until they are done with.
  SignaleHalten halten;
  // A random name no look finds again never takes the old file: there it is renamed over.
  if (!error && !n.anspruchName.empty() &&
      ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    // The old file has the hidden name now and goes.
    const int weg = altesWegnehmen(temp.c_str());
    if (weg != EISDIR && weg != EPERM) {
      // The new file stands in place: the write worked. An old file that could not be
      // removed stays under the data name, which is told, and keeps its claim: the claim
      // marks it as left by this writer, whose next write takes both away.
      if (weg != 0) {
        liegtNoch = temp;
        anspruchBehalten(n);
      }
      platzAufgeben(n);
      return 0;
    }
    // A folder came to the name meanwhile: it goes back there, untouched.
    error = kNotRegularFile;
    (void)::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
  } else if (!error && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
  }
  if (error) ::unlink(temp.c_str());
  platzAufgeben(n);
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

std::string writeNote() {
  if (!imWeg.empty()) return " (im Weg: " + imWeg + ")";
  if (!liegtNoch.empty()) return " (alte Datei bleibt unter: " + liegtNoch + ")";
  return {};
}

void removeUnfinishedOutputs() {
  const int saved = errno;
  for (Offen& o : offene) {
    if (o.zustand.load() != 2) continue;
    // The new file first: the claim keeps the place ours until then.
    if (o.daten[0]) ::unlink(o.daten);
    if (o.anspruch[0]) ::unlink(o.anspruch);
  }
  errno = saved;
}

static Rechte modusGrenze(unsigned mode) {
  Rechte r;
  r.mode = mode & 0777;
  return r;
}

int writeFile(const std::string& path, std::string_view bytes, unsigned createMode) {
  return writeFile(path, bytes, modusGrenze(createMode));
}

int writeFile(const std::string& path, std::string_view bytes, const Rechte& quelle) {
  return writeFile(path, bytes, std::vector<Rechte>{quelle});
}

int writeFile(const std::string& path, std::string_view bytes, const std::vector<Rechte>& quellen) {
  NewFile n;
  int fehler = 0;
  if (!ausgabeBeginnen(path, quellen, n, fehler)) return fehler;
  const int error = writeAll(n.fd, bytes) ? 0 : (errno ? errno : EIO);
  return ausgabeAbschliessen(n, path, error);
}

bool writeFileBytes(const std::string& path, std::string_view bytes) { return writeFile(path, bytes) == 0; }

bool writeAllBytes(int fd, std::string_view bytes) { return writeAll(fd, bytes); }

FileWriter::FileWriter(const std::string& path, unsigned createMode) : FileWriter(path, modusGrenze(createMode)) {}

FileWriter::FileWriter(const std::string& path, const Rechte& quelle)
    : FileWriter(path, std::vector<Rechte>{quelle}) {}

FileWriter::FileWriter(const std::string& path, const std::vector<Rechte>& quellen) : path_(path) {
  if (ausgabeBeginnen(path, quellen, new_, error_)) buffer_.reserve(kFlushAt + 4096);
}

Rechte ausgabeGrenze(const std::string& quelle) {
  Rechte r;
  if (quelle.empty() || !rechteLesen(quelle, true, r)) r = modusGrenze(0777);
  r.attribute.clear();
  return r;
}

std::vector<Rechte> ausgabeGrenzen(const std::vector<std::string>& quellen) {
  std::vector<Rechte> grenzen;
  for (const std::string& q : quellen) grenzen.push_back(ausgabeGrenze(q));
  return grenzen;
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
// `beside`: a link at `target` is replaced, not followed. With `vorbild` the new
// file gets those rights; without, an old file's rights and owner are kept and a new
// file gets what any new file in that folder gets.
int replaceAt(const std::string& target, std::string_view bytes, bool beside, const Rechte* vorbild) {
  imWeg.clear();
  liegtNoch.clear();
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  struct stat old;
  const bool hadOld = beside ? ::lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode)
                             : ::stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return kNotRegularFile;
  // A write-protected file stays protected: the rename would not ask.
  if (hadOld && ::access(target.c_str(), W_OK) != 0) return errno;

  NewFile n;
  // Rights given are the whole of the new file's; an old file's are kept.
  Rechte alt;
  const mode_t erst = vorbild                                 ? wieVorbild(n, *vorbild, false)
                      : hadOld && rechteLesen(target, !beside, alt) ? wieVorbild(n, alt, true)
                                                                    : wieNeu(n, 0666);
  if (!neueDateiAnlegen(target, erst, n)) return errno;
  const int fd = n.fd;
  int error = 0;
  auto fail = [&error](int e) {
    if (!error) error = e ? e : EIO;
  };
  if (!error && !writeAll(fd, bytes)) fail(errno);
  if (!error)
    if (const int e = rechteGeben(fd, n)) fail(e);
  if (!error && ::fsync(fd) != 0) fail(errno);
  if (!error)
    if (const int e = benennen(n, target)) fail(e);
  if (::close(fd) != 0) fail(errno);
  n.fd = -1;
  {
    // The signal handler removes the hidden names: it waits until they are done with.
    SignaleHalten halten;
    if (!error && std::rename(n.temp.c_str(), target.c_str()) != 0) fail(errno);
    if (error && n.datenBenannt) ::unlink(n.temp.c_str());
    platzAufgeben(n);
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
  Rechte r;
  r.mode = mode & 07777;
  return replaceAt(path, bytes, true, &r);
}

int replaceBeside(const std::string& path, std::string_view bytes, const Rechte& vorbild) {
  return replaceAt(path, bytes, true, &vorbild);
}

int replaceBesideLike(const std::string& path, std::string_view bytes, const std::string& original) {
  Rechte r;
  if (!rechteLesen(original, true, r)) return errno;
  r.mode &= 0777;
  return replaceAt(path, bytes, true, &r);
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
