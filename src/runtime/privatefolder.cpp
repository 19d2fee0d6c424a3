// Private folders: their mark of use, their removal.
#include "runtime/privatefolder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tavrin::runtime {

namespace {

constexpr char kMark[] = ".inUse";

// Empties an open folder. Removing while reading may skip names, so it reads again
// until a pass removes nothing.
void clearFolder(int fd, int depth) {
  alignas(dirent64) char buffer[2048];
  for (int pass = 0; pass < 16; ++pass) {
    bool removed = false;
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
        at += e->d_reclen;
        const char* entry = e->d_name;
        if (entry[0] == '.' && (entry[1] == 0 || (entry[1] == '.' && entry[2] == 0))) continue;
        if (::unlinkat(fd, entry, 0) == 0) {
          removed = true;
        } else if (errno == EISDIR && depth < 8) {
          const int sub = ::openat(fd, entry, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
          if (sub >= 0) {
            clearFolder(sub, depth + 1);
            ::close(sub);
          }
          removed |= ::unlinkat(fd, entry, AT_REMOVEDIR) == 0;
        }
      }
    }
    if (!removed) break;
  }
}

bool isOurName(std::string_view name, const std::string& prefix) {
  if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  for (const char c : name.substr(prefix.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

void removeTreeAt(int parent, const char* name) {
  const int saved = errno;
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    clearFolder(fd, 0);
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
  }
  errno = saved;
}

bool markFolderInUse(const std::string& folder) {
  const std::string mark = folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + kMark;
  const int fd = ::open(mark.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    ::unlink(mark.c_str());
    return false;
  }
  // The descriptor stays open, and the lock held, until the process ends.
  return true;
}

int removeLeftFolders(const std::string& tmpDir, const std::string& prefix) {
  const int dir = ::open(tmpDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  std::vector<std::string> names;
  if (const int copy = ::dup(dir); copy >= 0) {
    if (DIR* d = ::fdopendir(copy)) {
      while (const dirent* e = ::readdir(d))
        if (isOurName(e->d_name, prefix)) names.emplace_back(e->d_name);
      ::closedir(d);
    } else {
      ::close(copy);
    }
  }
  int removed = 0;
  const uid_t self = ::geteuid();
  for (const std::string& name : names) {
    struct stat st, opened, markSt;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != self)
      continue;
    const int folder = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    // A folder without a mark may be one just being made: it stays.
    const int mark = ::openat(folder, kMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool left = mark >= 0 && ::fstat(folder, &opened) == 0 && opened.st_dev == st.st_dev &&
                      opened.st_ino == st.st_ino && opened.st_uid == self && ::fstat(mark, &markSt) == 0 &&
                      S_ISREG(markSt.st_mode) && ::flock(mark, LOCK_EX | LOCK_NB) == 0;
    if (left) {
      // Held until the folder is gone: a second program starting now leaves it alone.
      clearFolder(folder, 0);
      if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0) ++removed;
    }
    if (mark >= 0) ::close(mark);
    ::close(folder);
  }
  ::close(dir);
  return removed;
}

}  // namespace tavrin::runtime
