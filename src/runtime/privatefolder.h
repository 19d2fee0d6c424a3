// A program's private folder in the temporary folder. Its own lock (flock on the
// folder) says it is in use; the kernel drops it with the process, however that ends.
// A folder is locked before anyone can see it under its final name, and removed at
// the end while the lock is still held: what a killed run leaves is an unlocked
// folder, which the next run of the same user removes.
#pragma once
#include <string>
#include <string_view>

#include "runtime/error.h"
#include "runtime/textfile.h"

namespace tavrin::runtime {

// Removes the folder `name` in the folder `parent` (a descriptor, or AT_FDCWD) with
// what it holds, however deep. Links are removed, never followed. Safe in a signal
// handler.
void removeTreeAt(int parent, const char* name);

// This process's folder `prefix` followed by six letters or digits in `tmpDir`,
// mode 0700. It is made under the name `prefix` "neu." pid "." six letters, locked,
// and only then renamed. The termination signals (TERM, INT, HUP, ALRM) are held
// back for the moments the name changes, so removeOwnFoldersNow always knows it.
// Removed, emptied first, by remove() or the destructor. Once made, it is reached
// only through the descriptor held open: its files are written, read and removed
// relative to it, so a link that someone puts at its name is never followed, and
// path() is only shown.
class PrivateFolder {
 public:
  PrivateFolder(std::string tmpDir, std::string prefix);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Whether the folder was made (check after construction); errno-like cause if not.
  bool made() const { return fd_ >= 0; }
  int error() const { return error_; }
  // Its path, without a trailing slash: to be shown, never opened.
  const std::string& path() const { return path_; }
  // A path for code that can only open files by name (a library's): it goes through the
  // held descriptor (/proc/self/fd/N), so whatever comes to stand at the folder's name
  // is never followed. N stays the same for the object's life: a renewed folder takes
  // it over, and while none is held it leads to nothing a file can be made in. Empty
  // where the system has no such paths.
  std::string heldPath() const;
  // Whether it still stands at its name; where someone removed or replaced it, a
  // new one is made (path() changes). False when none can be made.
  bool ensure();
  // How many times ensure() had to make a new one.
  int renewals() const { return renewals_; }

  // The file `name` (no folder in it) of the folder, written whole: a new file
  // (0600) beside it, renamed over it. 0, or the errno.
  int writeFile(const std::string& name, std::string_view bytes);
  // writeFile after ensure(); where the folder goes meanwhile, once more in a new one.
  int writeFileRenewing(const std::string& name, std::string_view bytes);
  // Reads the file `name` whole: a regular file only, a link never followed.
  // `error` gets the errno of a failed open (kNotRegularFile for a folder or a link).
  ReadStatus readFile(const std::string& name, std::string& out, int* error = nullptr) const;
  // The error a refused readFile gives, naming the file by its shown path.
  Error readFileError(ReadStatus status, int error, const std::string& name) const;
  // Removes the file `name`: 0, or the errno (ENOENT when it is not there).
  int removeFile(const std::string& name);
  // Empties and removes it, its lock held until it is gone.
  void remove();

 private:
  bool make();
  void takeNumber();

  std::string tmpDir_, prefix_, path_;
  int slot_ = -1;
  int fd_ = -1;
  int number_ = -1;  // the descriptor number heldPath() gives, kept from the first folder on
  int error_ = 0;
  int renewals_ = 0;
};

// Removes every private folder of this process that still stands. Safe in a signal
// handler; meant for one that ends the program.
void removeOwnFoldersNow();

// Removes what earlier runs left in `tmpDir`: folders `prefix` followed by six letters
// or digits, and folders still under their first name (`prefix` "neu." pid "." six
// letters) whose process is gone, with their whole tree, however deep. Only this
// user's own folders (never through a link), only those whose lock nobody holds (and, in a folder of an older version
// marked by a file ".inUse", whose mark's lock nobody holds). Returns how many went.
int removeLeftFolders(const std::string& tmpDir, const std::string& prefix);

// The temporary folder: TMPDIR, else TMP, TEMP or TEMPDIR (the first that is set),
// else /tmp. Empty where that is not a folder (missing, a file, a dangling link, a
// link loop, an empty name).
std::string temporaryFolder();

}  // namespace tavrin::runtime
