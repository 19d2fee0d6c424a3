// Reading and writing whole files as bytes, and splitting text into lines.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/error.h"
#include "runtime/rechte.h"

namespace tavrin::runtime {

// Upper bound for any file the program reads whole: far beyond every real source,
// listing, image or configuration, small enough that a hostile file cannot exhaust memory.
inline constexpr size_t kMaxReadBytes = 64u * 1024 * 1024;

enum class ReadStatus {
  Ok,
  NotFound,    // missing, or the path cannot be reached
  NotRegular,  // a directory, FIFO, device or socket: never waited on
  TooLarge,    // larger than the limit; nothing is read
  ReadError,   // opened, but reading failed
};

// Opens a file for reading only if it is a regular file: a FIFO, device, socket or
// folder is refused at once (opened without blocking, then checked), never waited
// on. Returns the descriptor, which the caller closes, or -1 with `error` set to
// the errno of the failing open or to kNotRegularFile.
int openRegularForReading(const std::string& path, int& error);

// Reads a whole regular file of at most maxBytes. Special files are refused at
// once (opened without blocking, then checked), and the size is checked before
// anything is read, so neither a FIFO nor /dev/zero nor a huge file can hang or
// exhaust the program. `size` receives the file's size where known; `openError` the
// errno of an open that failed (NotFound), so a caller can tell a missing file from
// one it may not read.
ReadStatus readFileChecked(const std::string& path, std::string& out, size_t maxBytes = kMaxReadBytes,
                           unsigned long long* size = nullptr, int* openError = nullptr);

// The rest of readFileChecked, on a regular file the caller opened: reads it whole and
// closes it.
ReadStatus readOpenFile(int fd, std::string& out, size_t maxBytes = kMaxReadBytes, unsigned long long* size = nullptr);

// The error a refused read gives: 53 missing, 76 no such path, 70 not allowed (the
// file, or a folder on its way), 75 not a regular file or a link loop, 7 too large,
// 57 read error; the description says which.
Error readError(ReadStatus status, const std::string& path, const std::string& source = "Tavrin");

// readFileChecked with the default limit; false on any refusal.
bool readFileBytes(const std::string& path, std::string& out);
// Writes a whole output file and puts it in place of the old one (see FileWriter).
// Returns 0, or the errno of the failing step; the old file is then as it was. Where
// only removing the old file failed, 0, and writeNote names where it stays.
int writeFile(const std::string& path, std::string_view bytes, unsigned createMode = 0666);
// An output of the file whose rights are `quelle` (see ausgabeGrenze): no one may read
// or write it who may not the source; a new one gets no more than any new file there.
int writeFile(const std::string& path, std::string_view bytes, const Rechte& quelle);
// The same for an output of several files (a source and the files it includes): no
// one may read or write it who may not each of them.
int writeFile(const std::string& path, std::string_view bytes, const std::vector<Rechte>& quellen);
// The bound for the outputs of the source at `quelle`: its rights; none where it is not
// there.
Rechte ausgabeGrenze(const std::string& quelle);
// The bounds for the outputs of all of `quellen`, one for each.
std::vector<Rechte> ausgabeGrenzen(const std::vector<std::string>& quellen);
// writeFile that tells only whether it worked.
bool writeFileBytes(const std::string& path, std::string_view bytes);
// Writes all bytes to an open file, or fails with errno set (the test write limit
// applies).
bool writeAllBytes(int fd, std::string_view bytes);
bool fileExists(const std::string& path);

// Replaces a file so that it is never seen half written: the bytes go to a new
// file created exclusively beside it, are flushed to the disk, and the new file
// is renamed over the old one. A symbolic link stays and its target is replaced;
// the old file's rights are kept: mode, ACL, group, attributes (user.*), and its
// owner where allowed. Returns 0,
// or the errno of the failing step; the old file is then exactly as it was.
int replaceFile(const std::string& path, std::string_view bytes);

// The file a path names in the end: symbolic links followed (relative targets
// against the link's folder), the last one's target whether it exists or not.
std::string finalTarget(const std::string& path);

// replaceFile for a file the program makes beside a user's (a backup): a link at
// `path` is never followed but replaced by the new file, which gets `mode`.
int replaceBeside(const std::string& path, std::string_view bytes, unsigned mode);
// The same, where the new file gets `vorbild`'s rights: mode, ACL, group (where the
// writer may give it that group; else that group's rights are the others'), attributes.
// A copy of a file beside it has the file's rights so.
int replaceBeside(const std::string& path, std::string_view bytes, const Rechte& vorbild);
// A copy of the file at `original` (a backup): the new file at `path` gets its rights
// as above, less the set-id and sticky bits.
int replaceBesideLike(const std::string& path, std::string_view bytes, const std::string& original);
// The same, where an old file at `path` keeps its rights and a new one (or one in
// place of a link) gets what a new file in that folder gets.
int replaceBeside(const std::string& path, std::string_view bytes);

// Tests only: after this many more bytes, writes made by replaceFile fail as on
// a full disk (ENOSPC). A negative value lifts the limit.
void setWriteLimitForTests(long long bytes);

// A new file that must have a name before it is whole stands under a hidden name
// beside its place: the data name of one of a few places per file, each held by a
// locked claim ".NAME.tavrin-kopie-N" (N from 0 to 7) while its writer works. Every
// write first takes away the places that ended runs left (killed before they were
// done): only where the claim is its own regular file, locked by no one. The claims are
// looked at one by one, never by reading the folder; no other file beside it is ever
// taken for a left one. Where another has taken every place first, the new file gets
// a random name after the word instead, and is renamed over the old file. The old
// file a write swaps out goes at once, whoever holds a lock on it; where it cannot, it
// stays at the data name beside its claim, and the writer's next look takes both away;
// a file at a data name without its claim is never taken for a left one. A file
// that replaces another has the old one's rights before it stands in place; a new file
// what the kernel gives it in that folder.

// What a failed write of this thread leaves to be told beside the file's name, its
// names in raw bytes: " (im Weg: NAMES)" for the hidden names in the way, " (alte Datei
// bleibt unter: NAME)" where the new file stands in place but the old one it swapped
// out could not be removed (the write itself worked). Empty after any other outcome.
std::string writeNote();

// Takes away the places of `path` that ended runs left, as a write of it does: for an
// output a run leaves unwritten this time.
void removeLeftCopies(const std::string& path);

// Removes the new files of outputs and replacements begun and not yet in place, and
// their claims, where they have names (a file system without nameless files). Safe in
// a signal handler: a handler that ends the program calls it.
void removeUnfinishedOutputs();

namespace detail {
// A new file on its way to its place: without a name until it is whole where the
// file system allows, else under a hidden name (`temp`) beside the place.
struct NewFile {
  int fd = -1;
  bool unnamed = false;
  bool namenlosGeht = false;  // the folder takes files without a name
  bool datenBenannt = false;  // the file stands under `temp`
  bool oldThere = false;      // something stood at the place when it was begun
  int mark = -1;              // where a signal handler finds the names
  bool rechteVorgegeben = false;  // it gets `rechte` before it goes to its place
  bool besitzerGeben = false;     // and their owner, where allowed
  bool begrenzt = false;          // no more open than each of `grenzen`, its sources'
  bool geschlossen = false;       // made owner-only, to get what `offenModus` gives
  mode_t offenModus = 0;
  Rechte rechte;
  std::vector<Rechte> grenzen;
  int anspruch = -1;          // the claim of the place held, locked
  std::string anspruchName;
  std::string ordner;
  std::string temp;
};
}  // namespace detail

// Writes an output file piece by piece through a bounded buffer, so that a large
// output never has to be held whole in memory. The bytes go to a new file beside
// `path`, which close() renames over the old one once all of it is written; a
// failure, or a writer destroyed unclosed, removes the new file and leaves the old
// one as it was. A link at `path` is replaced, never written through; an old file's
// rights are kept, a new file gets what any new file in that folder gets, either no
// more open than the source's rights (or createMode); a write-protected one is refused.
class FileWriter {
 public:
  explicit FileWriter(const std::string& path, unsigned createMode = 0666);
  // An output of the source whose rights are `quelle`, or of all `quellen`, as writeFile.
  FileWriter(const std::string& path, const Rechte& quelle);
  FileWriter(const std::string& path, const std::vector<Rechte>& quellen);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  bool isOpen() const { return new_.fd >= 0; }
  void write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) flush();
  }
  void write(char c) {
    buffer_ += c;
    if (buffer_.size() >= kFlushAt) flush();
  }
  // Flushes, closes and puts the file in place; false when any step failed or the
  // file never opened.
  bool close();
  // The errno of the first failure, 0 while there is none.
  int error() const { return error_; }

 private:
  static constexpr size_t kFlushAt = 64 * 1024;
  void flush();
  void fail(int e);
  std::string path_;
  detail::NewFile new_;
  std::string buffer_;
  int error_ = 0;
};

// Line reader that accepts CR LF, LF and CR line ends. A last line without a
// line end is still a line; an empty text has no lines.
class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(std::string text) : text_(std::move(text)) {}
  bool atEnd() const { return pos_ >= text_.size(); }
  // False at the end of the text.
  bool readLine(std::string& line);

 private:
  std::string text_;
  size_t pos_ = 0;
};

// Joins lines with CR LF (each line ends with one).
std::string joinCrLf(const std::string* lines, size_t count);

}  // namespace tavrin::runtime
