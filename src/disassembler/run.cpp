// The disassembler run from the CPU names to the loaded document.
#include "disassembler/run.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "disassembler/listing.h"
#include "disassembler/texts.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::disasm {

bool Host::readCpuNames(const std::string& cpuTyp, NameResolver& names) {
  asm51::Assembler reader(*this);
  reader.FehlerNr = 0;
  std::string word = "CPU";
  std::string type = cpuTyp;
  reader.CpuDateiLesen(word, type);
  if (reader.FehlerNr == 199) return false;
  names = NameResolver::fromTables(reader.SfrTabelle, reader.BitTabelle);
  return true;
}

namespace {
// The platform's error number for a file that cannot be opened for reading.
int openErrorNumber(int err) {
  switch (err) {
    case EACCES: case EPERM: return 70;     // Zugriff verweigert
    case ENOTDIR: case ENAMETOOLONG: return 76;  // Pfad nicht gefunden
    default: return 75;                     // Fehler beim Zugriff auf Pfad/Datei
  }
}

// A positive number as text with the leading blank of its sign.
std::string withSignBlank(long n) {
  std::string s(n >= 0 ? " " : "");
  s += std::to_string(n);
  return s;
}
}  // namespace

bool isSpecialFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool Host::DateiPruefen(const std::string& path) {
  int number = 0;
  // Checked on the open file itself: a name that changes to a FIFO between a check
  // and the open must not make the open wait for a writer.
  int error = 0;
  const int fd = runtime::openRegularForReading(path, error);
  if (fd >= 0) ::close(fd);
  // A missing name is 53 in a folder that is there and 76 where the folder is missing,
  // as every other reader of the program says it.
  else if (error == ENOENT) number = runtime::readError(runtime::ReadStatus::NotFound, path).Number;
  else number = error == runtime::kNotRegularFile ? 75 : openErrorNumber(error);
  if (number == 0) return true;
  messageBox(texts::kNichtOeffnen + path + " " + withSignBlank(number), texts::kAnwendungstitel);
  return false;
}

std::optional<uint64_t> Host::fileLength(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return uint64_t(st.st_size);
}

bool Host::readFile(const std::string& path, std::string& bytes) {
  return runtime::readFileChecked(path, bytes, kMaxImageFile) == runtime::ReadStatus::Ok;
}

std::string documentCaption(const std::string& fileTitle, const std::string& extension) {
  return texts::kDisassembling + runtime::Left(fileTitle, runtime::InStr(fileTitle, ".")) + extension;
}

std::string disassemblyText(const DisasDaten& data, const NameResolver& names,
                            const std::string& path, const std::string& cpuTyp, bool withLabels,
                            const std::function<void(int)>& progress) {
  Listing listing;
  writeHeader(listing, path, cpuTyp);
  sweep(data, names, listing, progress);
  return std::string(withLabels ? labelPass(listing).text() : listing.columns.text());
}

namespace {
std::string openFilter(const Settings& s) {
  const std::string& hex = s.Endungen[3];
  const std::string& bin = s.Endungen[2];
  return std::string(texts::kFilterHexdateien) + hex + ")|*." + hex + "|" + texts::kFilterHex +
         texts::kFilterBinaerdateien + bin + ")|*." + bin + "|" + texts::kFilterAlle;
}

std::string fileTitle(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string errorReport(const runtime::Error& e) {
  return texts::kFehlerNummer + withSignBlank(e.Number) + texts::kAusgeloestVon + e.Source +
         "\r\n" + e.Description;
}

// Steps from the new document on; any failure comes back as an exception.
RunResult fillDocument(Host& host, const Settings& settings, const Options& options,
                       const std::string& path, bool isHex, bool readOk, uint64_t length,
                       const std::string& bytes, const NameResolver& names) {
  DisasDaten data;
  if (!isHex && length > kMaxEntries) {
    host.messageBox(texts::kDateiIst + std::to_string(length) + texts::kGrossMaximal,
                    texts::kFehlerTitel);
    host.documentClose();
    return RunResult::Failed;
  }
  if (!readOk) runtime::raise(runtime::ErrFileNotFound);
  HexFault fault;
  ReadStatus status = isHex ? readHex(bytes, data, &fault) : readBinary(bytes, data);
  if (status == ReadStatus::TooLarge) {
    if (isHex)
      host.messageBox(texts::kZuGross, texts::kFehlerTitel);
    else
      host.messageBox(texts::kDateiIst + std::to_string(bytes.size()) + texts::kGrossMaximal,
                      texts::kFehlerTitel);
    host.documentClose();
    return RunResult::Failed;
  }
  // A damaged HEX file is still listed, but the user learns where it is damaged.
  if (fault.kind != HexFault::None)
    host.messageBox(texts::kHexFehlerhaft + hexFaultText(fault), texts::kAnwendungstitel);
  if (isHex && options.OptAdressenSortieren) {
    host.documentAppendText(std::string("\r\n") + texts::kSortiere);
    sortByAddress(data);
  }

  Listing listing;
  writeHeader(listing, path, settings.CpuTyp);
  sweep(data, names, listing, [&host](int percent) { host.progressValue(percent); });
  host.progressVisible(false);

  if (options.OptMitLabels) {
    host.documentAppendText(std::string("\r\n") + texts::kErzeugeLabels);
    host.documentLoad(labelPass(listing).text());
  } else {
    host.documentLoad(listing.columns.text());
  }
  return RunResult::Loaded;
}
}  // namespace

RunResult Disassembliere(Host& host, const Settings& settings, const Options& options) {
  NameResolver names;
  if (!host.readCpuNames(settings.CpuTyp, names)) return RunResult::Failed;

  OpenFileRequest request{texts::kDialogTitel, settings.initialDirectory, openFilter(settings)};
  const std::string path = host.openFile(request);
  if (path.empty()) return RunResult::Cancelled;
  if (isSpecialFile(path)) {
    host.messageBox(texts::kNichtOeffnen + path + " " + withSignBlank(75), texts::kAnwendungstitel);
    return RunResult::Failed;
  }
  if (!host.DateiPruefen(path)) return RunResult::Failed;

  std::optional<uint64_t> length = host.fileLength(path);
  if (length && *length == 0) {
    host.messageBox(path + texts::kLeereDatei, texts::kAnwendungstitel);
    return RunResult::Failed;
  }
  host.VerzeichnisMerken(path);

  // The kind of file is decided from the first line, ignoring read errors.
  std::string bytes;
  bool readOk = false;
  try {
    // The size decides before anything is read: an unread file too large for an image
    // is refused by its length below.
    if (!length || *length <= kMaxImageFile) readOk = host.readFile(path, bytes);
  } catch (const std::bad_alloc&) {
    bytes.clear();
  }
  if (!length) length = bytes.size();
  const bool isHex = readOk && IstHexdatei(bytes);

  host.documentCreate(documentCaption(fileTitle(path), settings.Endungen[4]));
  host.documentSetText(texts::kDateigroesse + std::to_string(*length) + texts::kByte);
  host.progressVisible(true);
  try {
    return fillDocument(host, settings, options, path, isHex, readOk, *length, bytes, names);
  } catch (const runtime::Error& e) {
    host.messageBox(errorReport(e), texts::kFehlerTitel);
  } catch (const std::bad_alloc&) {
    host.messageBox(errorReport(runtime::Error(7, "Tavrin", "Nicht gen\374gend Speicher")),
                    texts::kFehlerTitel);
  }
  host.documentClose();
  return RunResult::Failed;
}

}  // namespace tavrin::disasm
