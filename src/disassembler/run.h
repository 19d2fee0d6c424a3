// The disassembler run: CPU names, the image file, the entry list, the sweep, the
// optional label pass, and the text for a new document window. The windows come in
// through Host; the engine sees no window code.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/assembler.h"
#include "disassembler/image.h"
#include "disassembler/names.h"

namespace tavrin::disasm {

// The two options of the options dialog: off at program start, never saved.
struct Options {
  bool OptAdressenSortieren = false;  // sort HEX data by address
  bool OptMitLabels = false;          // generated labels instead of address and byte columns
};

// What the run reads of the shell's settings.
struct Settings {
  std::string CpuTyp = "8032";
  // Source, listing, binary, HEX, disassembly, symbol.
  std::array<std::string, 6> Endungen{"a51", "l51", "b51", "z51", "d51", "s51"};
  std::string initialDirectory;  // the source-file slot of the last directories
};

// The new document's layout, in twips.
inline constexpr int kTabStops[6] = {700, 1130, 1560, 1990, 2160, 4300};
inline constexpr int kIndent = 100;
inline constexpr int kHangingIndent = 1945;

struct OpenFileRequest {
  std::string title;
  std::string initialDirectory;
  std::string filter;  // "description|pattern|..."
};

// Everything the run needs of the program around it. Message boxes, the program
// directory and the CPU file reader's needs come from the assembler's host.
class Host : public asm51::Host {
 public:
  // Fills the names from <CpuTyp>.cpu through the assembler's reader; false when the
  // reader failed (it has shown its own message).
  virtual bool readCpuNames(const std::string& cpuTyp, NameResolver& names);
  // The shared open dialog: the full path, or "" when cancelled.
  virtual std::string openFile(const OpenFileRequest& request) = 0;
  // 1 when the file can be opened for reading; else a message and false.
  virtual bool DateiPruefen(const std::string& path);
  // Remembers the file's directory for its extension.
  virtual void VerzeichnisMerken(const std::string& path) { (void)path; }
  virtual std::optional<uint64_t> fileLength(const std::string& path);
  // The whole file, at most kMaxImageFile bytes; false for anything else.
  virtual bool readFile(const std::string& path, std::string& bytes);

  // The new document window: created with its caption, cleared modified flag,
  // background, tabs and indents and the wait cursor.
  virtual void documentCreate(const std::string& caption) { (void)caption; }
  virtual void documentSetText(const std::string& text) { (void)text; }
  virtual void documentAppendText(const std::string& text) { (void)text; }
  virtual void progressVisible(bool visible) { (void)visible; }
  virtual void progressValue(int percent) { (void)percent; }
  // Failure: progress hidden, default cursor, the new document closed.
  virtual void documentClose() {}
  // Success: the text loaded, comments coloured, caret at the start, default cursor.
  // The text (Windows-1252, every line ended by CR LF) lives only during the call.
  virtual void documentLoad(std::string_view text) = 0;
};

enum class RunResult { Loaded, Cancelled, Failed };

// The largest file the run reads: a HEX file of kMaxEntries bytes in short records
// stays far below it. A larger file is refused by its size, before it is read.
inline constexpr uint64_t kMaxImageFile = 16u * 1024 * 1024;

// True when path names a FIFO, device or socket: refused rather than opened, since
// opening or reading it could wait forever or never end.
bool isSpecialFile(const std::string& path);

// The whole run, as the menu command starts it.
RunResult Disassembliere(Host& host, const Settings& settings, const Options& options);

// The document caption for a file title: "Disassembling " and the title up to and
// including its first ".", then the disassembly extension.
std::string documentCaption(const std::string& fileTitle, const std::string& extension);

// The text the new document receives, for an image already read (sorted as wished).
std::string disassemblyText(const DisasDaten& data, const NameResolver& names,
                            const std::string& path, const std::string& cpuTyp, bool withLabels,
                            const std::function<void(int)>& progress = {});

}  // namespace tavrin::disasm
