// Files that Qt opens by name (print files, settings files) are never its to open at
// the user's path: Qt would wait on a FIFO there and write through a planted link.
// Qt works on a copy in a private folder; the copy is read from the user's path without
// waiting and put in place by rename, as saves do.
#pragma once
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/privatefolder.h"

namespace tavrin::platform {

// A private folder "tavrin-XXXXXX" in the temporary folder (mode 0700), locked while
// the program runs, removed at its end and when a signal ends it.
class PrivateFolder {
 public:
  PrivateFolder();
  // Whether it stands; one that someone removed is made anew (its path changes).
  bool isValid() { return folder_.ensure(); }
  // Shown only: its files go through folder().
  QString path() const;
  runtime::PrivateFolder& folder() { return folder_; }

 private:
  runtime::PrivateFolder folder_;
};

std::unique_ptr<PrivateFolder> makePrivateFolder();

// Removes the private folders that earlier runs of this user left in the temporary
// folder (killed, they could not): never another user's, never a running program's.
void removeLeftPrivateFolders();

// The program's one private folder: print copies, the settings fallback and the
// compile's temporary files. Made at the first call; with `renew`, one that someone took
// away is made anew, else the one held is kept (its files go through its descriptor,
// wherever its name went). nullptr when none can be made.
PrivateFolder* ownPrivateFolder(bool renew = true);

// That folder as a path through its held descriptor, for a library that opens files by
// name: valid for the session (a renewed folder takes it over), not to be shown. Empty
// when none can be made.
QString privateFolder();

// Whether a folder, FIFO, device or socket stands at path (a link is not looked through:
// it is replaced when written, never followed).
bool notAFileAt(const QString& path);

// Puts bytes in place at path: written beside it and renamed over it. A link at path
// is replaced, never written through; an old file keeps its permission bits, a new
// one gets the usual ones. Returns 0, or the errno (or runtime::kNotRegularFile).
int putInPlace(const QString& path, std::string_view bytes);

// "Fehler Nummer 75 wurde ausgelöst von Tavrin" CR LF description ": " path.
QString fileErrorText(int errnum, const QString& path);

}  // namespace tavrin::platform
