// The disassembly of one image: the instruction sweep, the label pass and the text
// that the new document receives. Everything stays in memory.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "disassembler/image.h"
#include "disassembler/names.h"

namespace tavrin::disasm {

// Text lines in one buffer, each ended by CR LF, so the whole is a document text.
// The buffer is written only where lines go, so its pages are touched once.
class Lines {
 public:
  size_t size() const { return starts_.size(); }
  std::string_view operator[](size_t i) const {
    size_t end = i + 1 < starts_.size() ? starts_[i + 1] : used_;
    return std::string_view(buf_.get() + starts_[i], end - starts_[i] - 2);
  }
  // Starts a line of at most maxBytes characters and returns where to write it.
  char* begin(size_t maxBytes) {
    if (used_ + maxBytes + 2 > capacity_) [[unlikely]] grow(used_ + maxBytes + 2);
    starts_.push_back(uint32_t(used_));
    return buf_.get() + used_;
  }
  // Ends the line begun last at `end` with CR LF.
  void end(char* end) {
    end[0] = '\r';
    end[1] = '\n';
    used_ = size_t(end + 2 - buf_.get());
  }
  void append(std::string_view line) {
    char* p = begin(line.size());
    line.copy(p, line.size());
    end(p + line.size());
  }
  void reserve(size_t lines, size_t bytes) {
    starts_.reserve(lines);
    if (bytes > capacity_) grow(bytes);
  }
  // Every line followed by CR LF.
  std::string_view text() const { return {buf_.get(), used_}; }
  std::vector<std::string> toVector() const;

 private:
  [[gnu::cold, gnu::noinline]] void grow(size_t least);

  struct Free {
    void operator()(char* p) const;
  };
  std::unique_ptr<char[], Free> buf_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  std::vector<uint32_t> starts_;
};

// The two forms of every line: with address and byte columns, and the bare text,
// which is the column line's end. Lines 0 and 1 are the header lines, the same in both.
struct Listing {
  Lines columns;
  std::vector<uint8_t> textStart;
  // The image the sweep read, the index of each line's first entry (kNoEntry for the
  // header lines), and the entries the sweep could not decode at the image's end.
  static constexpr uint32_t kNoEntry = UINT32_MAX;
  const DisasDaten* data = nullptr;
  std::vector<uint32_t> firstEntry;
  size_t decodedEnd = 0;

  size_t size() const { return columns.size(); }
  std::string_view text(size_t k) const { return columns[k].substr(textStart[k]); }
};

// "; Tavrin Disassembler, Datei: <path>" and "#cpu = <type>".
void writeHeader(Listing& out, const std::string& path, const std::string& cpuTyp);

// Called with the whole percentage each time it grows (at most 100 times).
using Progress = std::function<void(int percent)>;

// The linear sweep: decodes from the first entry to the last, each instruction right
// after the previous one, and appends one line per instruction. It ends early when the
// last entries are too few for the instruction that starts there.
void sweep(const DisasDaten& data, const NameResolver& names, Listing& out,
           const Progress& progress = {});

// The label form: every jump or call whose target text names the address column of
// a listed line gets "L" in front of the target, and each such line a label line
// "L<target>h:" in front of it. Returns the header lines, label lines and texts.
// So that the text assembles to the same image again, an "org" line stands wherever
// the addresses do not go on from 0000 or from the line before, and bytes that form
// no instruction at their addresses (the undefined opcode, an instruction whose bytes
// are not consecutive, the undecoded end of the image) become "db" lines.
// Linear in the number of lines.
Lines labelPass(const Listing& listing);

}  // namespace tavrin::disasm
