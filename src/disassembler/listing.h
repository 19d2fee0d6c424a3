// The disassembly of one image: the instruction sweep, the label pass and the text
// that the new document receives. Everything stays in memory.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "disassembler/image.h"
#include "disassembler/names.h"

namespace tavrin::disasm {

// Text lines in one buffer, each ended by CR LF, so the whole is a document text.
class Lines {
 public:
  size_t size() const { return starts_.size(); }
  std::string_view operator[](size_t i) const {
    size_t end = i + 1 < starts_.size() ? starts_[i + 1] : used_;
    return std::string_view(text_.data() + starts_[i], end - starts_[i] - 2);
  }
  // Starts a line of at most maxBytes characters and returns where to write it.
  char* begin(size_t maxBytes) {
    const size_t need = used_ + maxBytes + 2;
    if (need > text_.size()) text_.resize(std::max(need, text_.size() + 65536));
    starts_.push_back(uint32_t(used_));
    return text_.data() + used_;
  }
  // Ends the line begun last at `end` with CR LF.
  void end(char* end) {
    end[0] = '\r';
    end[1] = '\n';
    used_ = size_t(end + 2 - text_.data());
  }
  void append(std::string_view line) {
    char* p = begin(line.size());
    line.copy(p, line.size());
    end(p + line.size());
  }
  void reserve(size_t lines, size_t bytes) {
    starts_.reserve(lines);
    text_.reserve(bytes);
  }
  // Every line followed by CR LF.
  std::string_view text() const { return {text_.data(), used_}; }
  std::string release() {
    text_.resize(used_);
    used_ = 0;
    starts_.clear();
    return std::move(text_);
  }
  std::vector<std::string> toVector() const;

 private:
  std::string text_;  // written up to used_
  size_t used_ = 0;
  std::vector<uint32_t> starts_;
};

// The two forms of every line: with address and byte columns, and the bare text,
// which is the column line's end. Lines 0 and 1 are the header lines, the same in both.
struct Listing {
  Lines columns;
  std::vector<uint8_t> textStart;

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
Lines labelPass(const Listing& listing);

}  // namespace tavrin::disasm
