// A program's private folder in the temporary folder: marked as in use while the
// program runs, removed without following links, and left behind only by a run that
// was killed, which the next run of the same user then removes.
#pragma once
#include <string>

namespace tavrin::runtime {

// Removes the folder `name` in the folder `parent` (a descriptor, or AT_FDCWD) with
// what it holds. Links are removed, never followed. Safe in a signal handler.
void removeTreeAt(int parent, const char* name);

// Marks this program's own folder as in use until the program ends, however it ends:
// a lock on a file inside it, which the kernel drops with the process (a reused
// process number cannot keep it). False where the mark cannot be made.
bool markFolderInUse(const std::string& folder);

// Removes the folders `prefix` followed by six letters or digits directly in `tmpDir`
// that earlier runs left: only this user's own folders (never through a link), only
// marked ones whose mark nobody holds. Returns how many went.
int removeLeftFolders(const std::string& tmpDir, const std::string& prefix);

}  // namespace tavrin::runtime
