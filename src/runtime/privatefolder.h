// A program's private folder in the temporary folder. Its own lock (flock on the
// folder) says it is in use; the kernel drops it with the process, however that ends.
// A folder is locked before anyone can see it under its final name, and removed at
// the end while the lock is still held: what a killed run leaves is an unlocked
// folder, which the next run of the same user removes.
#pragma once
#include <string>

namespace tavrin::runtime {

// Removes the folder `name` in the folder `parent` (a descriptor, or AT_FDCWD) with
// what it holds. Links are removed, never followed. Safe in a signal handler.
void removeTreeAt(int parent, const char* name);

// This process's folder `prefix` followed by six letters or digits in `tmpDir`,
// mode 0700. It is made under the name `prefix` "neu." pid "." six letters, locked,
// and only then renamed. The termination signals (TERM, INT, HUP, ALRM) are held
// back for the moments the name changes, so removeOwnFoldersNow always knows it.
// Removed, emptied first, by remove() or the destructor.
class PrivateFolder {
 public:
  PrivateFolder(std::string tmpDir, std::string prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Whether the folder was made (check after construction); errno-like cause if not.
  bool made() const { return fd_ >= 0; }
  int error() const { return error_; }
  // Its path, without a trailing slash.
  const std::string& path() const { return path_; }
  // Whether it still stands at its name; where someone removed it, a new one is
  // made (path() changes). False when none can be made.
  bool ensure();
  // Empties and removes it, its lock held until it is gone.
  void remove();

 private:
  bool make();

  std::string tmpDir_, prefix_, path_;
  int slot_ = -1;
  int fd_ = -1;
  int error_ = 0;
};

// Removes every private folder of this process that still stands. Safe in a signal
// handler; meant for one that ends the program.
void removeOwnFoldersNow();

// Removes what earlier runs left in `tmpDir`: folders `prefix` followed by six letters
// or digits, and folders still under their first name (`prefix` "neu." pid "." six
// letters) whose process is gone. Only this user's own folders (never through a
// link), only those whose lock nobody holds (and, in a folder of an older version
// marked by a file ".inUse", whose mark's lock nobody holds). Returns how many went.
int removeLeftFolders(const std::string& tmpDir, const std::string& prefix);

// The temporary folder: TMPDIR, else TMP, TEMP or TEMPDIR (the first that is set),
// else /tmp. Empty where that is not a folder (missing, a file, a dangling link, a
// link loop, an empty name).
std::string temporaryFolder();

}  // namespace tavrin::runtime
