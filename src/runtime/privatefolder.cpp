// Private folders: making them, their lock, their removal.
#include "runtime/privatefolder.h"
#include "runtime/randomname.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavrin::runtime {

namespace {

// The mark of a folder made by an older version: a file locked by its program.
constexpr char kOldMark[] = ".inUse";
constexpr char kFirstName[] = "neu.";

// A folder on the walk down: its descriptor and the part of its listing read and not
// yet looked at. The listing stays where it was read while the walk is below, so a
// folder is read once from its start to its end, however often the walk goes down.
struct Level {
  int fd;
  int at, size;           // the next entry in `buffer`, its bytes
  bool ended;             // the listing's end was read
  const char* entered;    // the name of the folder below, while the walk is there
  unsigned long changes;  // entries removed here since the reading began
  alignas(dirent64) char buffer[2048];
};

void beginReading(Level& l, int fd) {
  l.fd = fd;
  l.at = l.size = 0;
  l.ended = false;
  l.changes = 0;
  ::lseek(fd, 0, SEEK_SET);
}

// The next entry of the folder, "." and ".." passed over; nullptr at its end.
const char* nextName(Level& l) {
  for (;;) {
    if (l.at >= l.size) {
      const ssize_t n = l.ended ? 0 : ::getdents64(l.fd, l.buffer, sizeof l.buffer);
      if (n <= 0) {
        l.ended = true;
        return nullptr;
      }
      l.at = 0;
      l.size = int(n);
    }
    const auto* e = reinterpret_cast<const dirent64*>(l.buffer + l.at);
    l.at += e->d_reclen;
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    return name;
  }
}

// The name a folder moved up into the top one gets: "~" and its number, spelled by
// hand (no memory) into `buffer`.
const char* movedName(unsigned long number, char (&buffer)[24]) {
  char* p = buffer + sizeof buffer;
  *--p = 0;
  do *--p = char('0' + number % 10);
  while ((number /= 10) != 0);
  *--p = '~';
  return p;
}

// Whether `name` is a moved name numbered after `from` and up to `to`.
bool isMovedName(const char* name, unsigned long from, unsigned long to) {
  if (name[0] != '~' || name[1] == 0) return false;
  unsigned long n = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (*p < '0' || *p > '9' || n > to) return false;
    n = n * 10 + unsigned(*p - '0');
  }
  return n > from && n <= to;
}

// Moves the folder `name` in `fd` into `top` under the next free moved name.
bool moveUp(int fd, const char* name, int top, unsigned long& number) {
  for (int tries = 0; tries < 100; ++tries) {
    char buffer[24];
    if (::renameat2(fd, name, top, movedName(++number, buffer), RENAME_NOREPLACE) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Empties the open folder `top`, however deep its tree, at a cost that grows with
// what the tree holds. Folders are entered only from the one above (never through a
// link, never back up through ".."); at most kHeld are open at once, and a folder
// below the deepest of them is moved up into `top` and emptied from there once the
// top folder's own names are done, by its moved name. So the top folder is not read
// again for each folder moved up, and a folder that cannot go (one that may not be
// entered or emptied) is passed over and not entered again each time. Safe in a
// signal handler: no memory but the fixed levels.
void clearFolder(int top) {
  constexpr int kHeld = 16;
  Level level[kHeld];
  unsigned long moved = 0, taken = 0;  // folders moved up, and those entered by name
  char movedBuffer[24];
  bool byName = false;  // the folder below the top one was entered by its moved name
  int depth = 0;
  beginReading(level[0], top);
  for (;;) {
    Level& l = level[depth];
    const char* name = nextName(l);
    // A folder moved up while the top folder is read waits for its turn by name.
    if (name && depth == 0 && isMovedName(name, taken, moved)) continue;
    if (!name) {
      // A folder read while it changed may have hidden names: once more, then.
      if (l.changes != 0) {
        beginReading(l, l.fd);
        continue;
      }
      if (depth == 0) {
        if (taken == moved) return;
        // The folders moved up, each entered once by its name.
        l.entered = movedName(++taken, movedBuffer);
        byName = true;
        const int sub = ::openat(top, l.entered, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) beginReading(level[++depth], sub);
        continue;
      }
      ::close(l.fd);
      Level& above = level[--depth];
      // The top folder's reading is over once its moved folders are entered.
      if (::unlinkat(above.fd, above.entered, AT_REMOVEDIR) == 0 && !(depth == 0 && byName)) ++above.changes;
      continue;
    }
    if (::unlinkat(l.fd, name, 0) == 0 || (errno == EISDIR && ::unlinkat(l.fd, name, AT_REMOVEDIR) == 0)) {
      ++l.changes;
      continue;
    }
    if (errno != ENOTEMPTY && errno != EEXIST) continue;
    if (depth + 1 == kHeld) {
      if (moveUp(l.fd, name, top, moved)) ++l.changes;
      continue;
    }
    const int sub = ::openat(l.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub >= 0) {
      l.entered = name;
      beginReading(level[++depth], sub);
    }
  }
}

bool isLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isSixLetters(std::string_view s) {
  if (s.size() != 6) return false;
  for (const char c : s)
    if (!isLetterOrDigit(c)) return false;
  return true;
}

bool isOurName(std::string_view name, const std::string& prefix) {
  return name.substr(0, prefix.size()) == prefix && isSixLetters(name.substr(prefix.size()));
}

// `prefix` "neu." pid "." six letters: the process number, or 0.
pid_t firstNameOf(std::string_view name, const std::string& prefix) {
  const std::string_view start = kFirstName;
  if (name.substr(0, prefix.size()) != prefix || name.substr(prefix.size(), start.size()) != start) return 0;
  name.remove_prefix(prefix.size() + start.size());
  long pid = 0;
  size_t n = 0;
  while (n < name.size() && n < 10 && name[n] >= '0' && name[n] <= '9') pid = pid * 10 + (name[n++] - '0');
  if (n == 0 || n >= name.size() || name[n] != '.' || !isSixLetters(name.substr(n + 1))) return 0;
  return pid > 0 && pid <= 0x7fffffff ? pid_t(pid) : 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Empties the folder open at `fd` and removes `name` in `parent` only while it is
// that folder: a name that someone else took since stays. Safe in a signal handler.
void removeIfSame(int parent, const char* name, int fd) {
  clearFolder(fd);
  struct stat held, there;
  if (::fstat(fd, &held) == 0 && ::fstatat(parent, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, there))
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// A name for a file of the folder: no folder in it, neither "." nor "..".
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// What a signal handler needs to know of each folder, kept where it needs no memory
// of its own. A name is written whole before its flag says it is there.
struct Slot {
  std::atomic<bool> used{false};
  std::atomic<int> parent{-1};
  std::atomic<int> fd{-1};
  std::atomic<bool> hasFirst{false}, hasFinal{false};
  char first[96];
  char final[96];
};
constexpr int kSlots = 16;
Slot slots[kSlots];

void setName(std::atomic<bool>& flag, char (&buffer)[96], const std::string& name) {
  flag = false;
  name.copy(buffer, sizeof buffer - 1);
  buffer[std::min(name.size(), sizeof buffer - 1)] = 0;
  flag = true;
}

// The termination signals, held back while a folder's name changes.
class HoldSignals {
 public:
  HoldSignals() {
    sigset_t hold;
    sigemptyset(&hold);
    for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) sigaddset(&hold, s);
    ::pthread_sigmask(SIG_BLOCK, &hold, &before_);
  }
  ~HoldSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
};

}  // namespace

void removeTreeAt(int parent, const char* name) {
  const int saved = errno;
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    clearFolder(fd);
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
  }
  errno = saved;
}

PrivateFolder::PrivateFolder(std::string tmpDir, std::string prefix) : tmpDir_(std::move(tmpDir)), prefix_(std::move(prefix)) {
  while (tmpDir_.size() > 1 && tmpDir_.back() == '/') tmpDir_.pop_back();
  if (tmpDir_.empty() || prefix_.empty() || prefix_.size() > 40 || prefix_.find('/') != std::string::npos) {
    error_ = ENOENT;
    return;
  }
  for (int i = 0; i < kSlots; ++i)
    if (!slots[i].used.exchange(true)) {
      slot_ = i;
      break;
    }
  if (slot_ < 0) {
    error_ = EMFILE;
    return;
  }
  make();
}

PrivateFolder::~PrivateFolder() {
  remove();
  if (number_ >= 0) ::close(number_);
  if (slot_ >= 0) slots[slot_].used = false;
}

bool PrivateFolder::make() {
  Slot& s = slots[slot_];
  const int parent = ::open(tmpDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    error_ = errno;
    return false;
  }
  if (const int old = s.parent.exchange(parent); old >= 0) ::close(old);
  const std::string start = prefix_ + kFirstName + std::to_string(::getpid()) + ".";
  const uid_t self = ::geteuid();
  // Someone may take the new folder away at any moment until it is locked and named,
  // or put a link or a folder of their own at its name: each time another is made.
  // So is one that a sweep took for a dead one (a process of another pid namespace
  // may look dead).
  for (int again = 0; again < 8; ++again) {
    {
      HoldSignals hold;
      int tries = 0;
      for (;;) {
        setName(s.hasFirst, s.first, start + randomText(6, kNameLetters, true));
        if (::mkdirat(parent, s.first, 0700) == 0) break;
        error_ = errno;
        if (error_ != EEXIST || ++tries == 100) {
          s.hasFirst = false;
          return false;
        }
      }
    }
    const int fd = ::openat(parent, s.first, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0) {
      // What stands at the name is not ours: it stays.
      error_ = errno;
      s.hasFirst = false;
      continue;
    }
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == self && (st.st_mode & 077) == 0;
    if (!ours || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error_ = ours ? errno : EEXIST;
      if (ours) removeIfSame(parent, s.first, fd);
      s.hasFirst = false;
      ::close(fd);
      continue;
    }
    s.fd = fd;
    fd_ = fd;
    HoldSignals hold;
    int e = 0;
    for (int tries = 0; tries < 100; ++tries) {
      setName(s.hasFinal, s.final, prefix_ + randomText(6, kNameLetters, true));
      if (::renameat2(parent, s.first, parent, s.final, RENAME_NOREPLACE) == 0) {
        s.hasFirst = false;
        // What went to the new name must be the folder held, not a link put at the first one.
        struct stat there;
        if (::fstatat(parent, s.final, &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(st, there)) {
          path_ = tmpDir_ + (tmpDir_ == "/" ? "" : "/") + s.final;
          takeNumber();
          return true;
        }
        s.hasFinal = false;
        e = ENOENT;
        break;
      }
      e = errno;
      s.hasFinal = false;
      if (e == EEXIST) continue;
      // A file system that cannot rename without replacing: the folder keeps its first
      // name, which the sweep takes only once this process is gone.
      if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
        path_ = tmpDir_ + (tmpDir_ == "/" ? "" : "/") + s.first;
        takeNumber();
        return true;
      }
      break;
    }
    error_ = e;
    // Its contents go through the descriptor; the folder itself only where it still
    // stands at one of its names.
    if (s.hasFirst) removeIfSame(parent, s.first, fd);
    else clearFolder(fd);
    s.hasFirst = false;
    s.fd = -1;
    fd_ = -1;
    ::close(fd);
    if (e != ENOENT) break;
  }
  s.parent = -1;
  ::close(parent);
  return false;
}

void PrivateFolder::takeNumber() {
  if (number_ < 0) {
    number_ = fd_;
    return;
  }
  // The number handed out leads to the new folder from now on; on failure it keeps
  // leading nowhere, and heldPath() says so.
  if (::dup3(fd_, number_, O_CLOEXEC) != number_) return;
  slots[slot_].fd = number_;
  ::close(fd_);
  fd_ = number_;
}

bool PrivateFolder::ensure() {
  if (slot_ < 0) return false;
  const Slot& s = slots[slot_];
  if (fd_ >= 0) {
    struct stat held, there;
    const char* name = s.hasFinal ? s.final : s.first;
    // Still linked, and its name still names it (or a file system mounted on it,
    // which only the administrator can do).
    if (::fstat(fd_, &held) == 0 && held.st_nlink > 0 &&
        ::fstatat(s.parent, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode) &&
        (sameFile(held, there) || there.st_dev != held.st_dev))
      return true;
    // Someone took it away: whatever still stands of it goes, a new one comes.
    remove();
    ++renewals_;
  }
  return make();
}

int PrivateFolder::writeFile(const std::string& name, std::string_view bytes) {
  if (fd_ < 0) return ENOENT;
  if (!plainName(name)) return EINVAL;
  std::string neu;
  int f = -1;
  for (int tries = 0; f < 0 && tries < 100; ++tries) {
    neu = std::string(kFirstName) + randomText(6, kNameLetters, true);
    f = ::openat(fd_, neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (f < 0 && errno != EEXIST) return errno;
  }
  if (f < 0) return EEXIST;
  int e = 0;
  if (!writeAllBytes(f, bytes)) e = errno;
  if (::close(f) != 0 && e == 0) e = errno;
  if (e == 0 && ::renameat(fd_, neu.c_str(), fd_, name.c_str()) != 0) e = errno;
  if (e != 0) ::unlinkat(fd_, neu.c_str(), 0);
  return e;
}

int PrivateFolder::writeFileRenewing(const std::string& name, std::string_view bytes) {
  int e = ENOENT;
  for (int i = 0; i < 2 && e == ENOENT; ++i) {
    if (!ensure()) return error_ ? error_ : ENOENT;
    e = writeFile(name, bytes);
  }
  return e;
}

ReadStatus PrivateFolder::readFile(const std::string& name, std::string& out, int* error) const {
  out.clear();
  int e = 0;
  int f = -1;
  if (fd_ < 0 || !plainName(name)) {
    e = ENOENT;
  } else {
    // Without waiting: nothing but our own files should stand here, but a FIFO never holds us up.
    f = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st;
    if (f < 0) e = errno == ELOOP || errno == ENXIO ? kNotRegularFile : errno;
    else if (::fstat(f, &st) != 0) e = errno;
    else if (!S_ISREG(st.st_mode)) e = kNotRegularFile;
  }
  if (error) *error = e;
  if (e == 0) return readOpenFile(f, out);
  if (f >= 0) ::close(f);
  return e == kNotRegularFile ? ReadStatus::NotRegular : ReadStatus::NotFound;
}

Error PrivateFolder::readFileError(ReadStatus status, int error, const std::string& name) const {
  const std::string shown = path_ + "/" + name;
  if (status != ReadStatus::NotFound) return runtime::readError(status, shown);
  // The folder is held: a file missing in it is missing, whatever became of its name.
  if (error == ENOENT) return Error(ErrFileNotFound, "Tavrin", errorDescription(ErrFileNotFound));
  return fileError(error);
}

std::string PrivateFolder::heldPath() const {
  if (fd_ < 0 || fd_ != number_) return {};
  std::string p = procFdPath(number_);
  struct stat there, held;
  if (::stat(p.c_str(), &there) == 0 && ::fstat(fd_, &held) == 0 && sameFile(there, held)) return p;
  return {};
}

int PrivateFolder::removeFile(const std::string& name) {
  if (fd_ < 0 || !plainName(name)) return ENOENT;
  return ::unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno;
}

void PrivateFolder::remove() {
  if (slot_ < 0) return;
  Slot& s = slots[slot_];
  const int parent = s.parent;
  if (fd_ >= 0) {
    // What it holds goes through the descriptor, even where its name went elsewhere.
    const bool named = parent >= 0 && (s.hasFinal || s.hasFirst);
    if (named && s.hasFinal) removeIfSame(parent, s.final, fd_);
    if (named && s.hasFirst) removeIfSame(parent, s.first, fd_);
    if (!named) clearFolder(fd_);
  }
  s.parent = -1;
  s.hasFirst = s.hasFinal = false;
  s.fd = -1;
  // The lock goes last, with the folder gone. The number a library was given is
  // never free for another file: until a new folder takes it, it leads to something
  // that holds no files (or, where even that cannot be had, to the emptied folder).
  if (fd_ >= 0 && fd_ == number_) {
    const int nothing = ::eventfd(0, EFD_CLOEXEC);
    if (nothing >= 0 && ::dup3(nothing, number_, O_CLOEXEC) == number_) fd_ = -1;
    if (nothing >= 0) ::close(nothing);
  }
  if (fd_ >= 0 && fd_ != number_) ::close(fd_);
  fd_ = -1;
  if (parent >= 0) ::close(parent);
}

void removeOwnFoldersNow() {
  const int saved = errno;
  for (Slot& s : slots) {
    const int parent = s.parent;
    if (parent < 0) continue;
    const int fd = s.fd;
    if (s.hasFinal && fd >= 0) removeIfSame(parent, s.final, fd);
    if (s.hasFirst) {
      // Not yet open: the first name holds this process's number, nobody else's folder has it.
      if (fd >= 0) removeIfSame(parent, s.first, fd);
      else removeTreeAt(parent, s.first);
    }
  }
  errno = saved;
}

int removeLeftFolders(const std::string& tmpDir, const std::string& prefix) {
  const int dir = ::open(tmpDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  std::vector<std::pair<std::string, pid_t>> names;
  if (const int copy = ::dup(dir); copy >= 0) {
    if (DIR* d = ::fdopendir(copy)) {
      while (const dirent* e = ::readdir(d)) {
        // Most of a temporary folder is others' names: one look at the prefix passes them.
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        if (isOurName(e->d_name, prefix)) names.emplace_back(e->d_name, 0);
        else if (const pid_t pid = firstNameOf(e->d_name, prefix)) names.emplace_back(e->d_name, pid);
      }
      ::closedir(d);
    } else {
      ::close(copy);
    }
  }
  int removed = 0;
  const uid_t self = ::geteuid();
  for (const auto& [name, pid] : names) {
    // A folder still under its first name belongs to its process while that lives.
    if (pid != 0 && (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)) continue;
    struct stat st, opened, markSt, again;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != self)
      continue;
    const int folder = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    // Its lock free: its program is gone. Held until the folder is gone, so a second
    // program starting now leaves it alone.
    bool left = ::fstat(folder, &opened) == 0 && sameFile(opened, st) && opened.st_uid == self &&
                ::flock(folder, LOCK_EX | LOCK_NB) == 0;
    int mark = -1;
    if (left) {
      mark = ::openat(folder, kOldMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (mark >= 0)
        left = ::fstat(mark, &markSt) == 0 && S_ISREG(markSt.st_mode) && ::flock(mark, LOCK_EX | LOCK_NB) == 0;
      else
        left = errno == ENOENT;
    }
    // The name may have gone to another folder while the lock was awaited.
    left = left && ::fstatat(dir, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(again, opened);
    if (left) {
      clearFolder(folder);
      if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0) ++removed;
    }
    if (mark >= 0) ::close(mark);
    ::close(folder);
  }
  ::close(dir);
  return removed;
}

std::string temporaryFolder() {
  std::string dir = "/tmp";
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* value = std::getenv(name)) {
      dir = value;
      break;
    }
  struct stat st;
  if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return dir;
}

}  // namespace tavrin::runtime
