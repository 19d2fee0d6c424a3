// Splitting file bytes into lines without copying: CR LF, LF and CR all end a line.
#pragma once
#include <algorithm>
#include <cstring>
#include <string_view>

namespace tavrin::disasm {

// A last line without a line end is still a line; a final line end adds no empty line.
// The next LF and the next CR are each looked for once and kept until passed, so a
// file with one kind of line end is not searched again for the other on every line.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view text) : text_(text), lf_(find('\n')), cr_(find('\r')) {}
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    if (lf_ < pos_) lf_ = find('\n');
    if (cr_ < pos_) cr_ = find('\r');
    const size_t end = std::min(lf_, cr_);
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (end == cr_ && pos_ == lf_) ++pos_;
    return true;
  }

 private:
  // The next c from pos_ on, else the text's size.
  size_t find(char c) const {
    if (pos_ >= text_.size()) return text_.size();
    const void* at = std::memchr(text_.data() + pos_, c, text_.size() - pos_);
    return at ? size_t(static_cast<const char*>(at) - text_.data()) : text_.size();
  }

  std::string_view text_;
  size_t pos_ = 0;  // declared before lf_ and cr_, which the constructor finds from it
  size_t lf_, cr_;  // the next line ends, valid while not below pos_
};

}  // namespace tavrin::disasm
