// The instruction sweep over the image list and the label pass over its lines.
#include "disassembler/listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "disassembler/decoder.h"
#include "disassembler/formatter.h"
#include "runtime/vbstring.h"

namespace tavrin::disasm {

void Lines::grow(size_t least) {
  size_t capacity = std::max(least, capacity_ * 2);
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (used_) std::memcpy(bigger.get(), buf_.get(), used_);
  buf_ = std::move(bigger);
  capacity_ = capacity;
}

std::vector<std::string> Lines::toVector() const {
  std::vector<std::string> v;
  v.reserve(size());
  for (size_t i = 0; i < size(); ++i) v.emplace_back((*this)[i]);
  return v;
}

void writeHeader(Listing& out, const std::string& path, const std::string& cpuTyp) {
  out.columns.append("; Tavrin Disassembler, Datei: " + path);
  out.columns.append("#cpu = " + cpuTyp);
  out.textStart.push_back(0);
  out.textStart.push_back(0);
}

void sweep(const DisasDaten& data, const NameResolver& names, Listing& out,
           const Progress& progress) {
  if (data.empty()) return;
  const size_t last = data.size() - 1;
  out.columns.reserve(out.size() + data.size(), out.columns.text().size() + data.size() * 24);
  out.textStart.reserve(out.size() + data.size());
  const size_t room = maxLineLength(names);
  int shown = 0;
  for (size_t i = 0; i <= last;) {
    if (progress && last > 0) {
      int percent = int(double(i) / double(last) * 100.0);
      if (percent > shown) {
        shown = percent;
        progress(percent);
      }
    }
    std::optional<Instruction> in = decode(&data[i], data.size() - i);
    if (!in) break;
    char* const line = out.columns.begin(room);
    char* const text = writeColumns(line, *in);
    out.textStart.push_back(uint8_t(text - line));
    out.columns.end(writeInstructionText(text, *in, names));
    i += in->length;
  }
}

namespace {
using runtime::InStr;

// Where a jump's target starts in its text, by the opcode column compared as text.
enum class Target : uint8_t {
  None,
  At6,              // ajmp
  At7,              // acall
  AfterBlank,       // jc, jnc, jz, jnz, sjmp, ljmp, lcall
  At10,             // djnz rn
  AfterComma,       // djnz direct, jbc, jb, jnb
  AfterSecondComma, // cjne a, direct
  AfterCommaFrom11, // cjne with an immediate
};

Target targetRule(char a, char b) {
  auto in = [&](const char* list) {
    for (const char* p = list; *p; p += 2)
      if (p[0] == a && p[1] == b) return true;
    return false;
  };
  if (in("0121416181A1C1E1")) return Target::At6;
  if (in("1131517191B1D1F1")) return Target::At7;
  if (in("40506070800212")) return Target::AfterBlank;
  if (a == 'D' && b >= '8' && b <= 'F') return Target::At10;  // a range in character order
  if (in("D5102030")) return Target::AfterComma;
  if (in("B5")) return Target::AfterSecondComma;
  if (in("B4B6B7") || (a == 'B' && b >= '8' && b <= 'F')) return Target::AfterCommaFrom11;
  return Target::None;
}

int hexDigitUpper(char c);

// The rule for an opcode column: a table for two upper-case hex digits, else the
// comparison itself (character ranges also hold a few other characters).
Target targetRule(std::string_view opcode) {
  static const std::array<Target, 256> table = [] {
    std::array<Target, 256> t{};
    const char* digits = "0123456789ABCDEF";
    for (int v = 0; v < 256; ++v) t[size_t(v)] = targetRule(digits[v >> 4], digits[v & 15]);
    return t;
  }();
  if (opcode.size() != 2) return Target::None;
  const int hi = hexDigitUpper(opcode[0]), lo = hexDigitUpper(opcode[1]);
  if (hi >= 0 && lo >= 0) return table[size_t(hi << 4 | lo)];
  return targetRule(opcode[0], opcode[1]);
}

// Position (from 1) where the target starts; 0 when the line holds no jump.
size_t targetPosition(std::string_view opcode, std::string_view text) {
  switch (targetRule(opcode)) {
    case Target::None: return 0;
    case Target::At6: return 6;
    case Target::At7: return 7;
    case Target::AfterBlank: return InStr(text, " ") + 1;
    case Target::At10: return 10;
    case Target::AfterComma: return InStr(text, ",") + 2;
    case Target::AfterSecondComma: return InStr(InStr(text, ",") + 1, text, ",") + 2;
    case Target::AfterCommaFrom11: return InStr(11, text, ",") + 2;
  }
  return 0;
}

int hexDigitUpper(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Value of four upper-case hex digits, or -1.
int32_t addressKey(std::string_view s) {
  if (s.size() < 4) return -1;
  int32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    int d = hexDigitUpper(s[k]);
    if (d < 0) return -1;
    v = v << 4 | d;
  }
  return v;
}

// Lines by the first four characters of their column form: a chain per address for
// the instruction lines, a short list for the rest (the header lines).
class AddressIndex {
 public:
  explicit AddressIndex(const Lines& columns)
      : head_(std::make_unique<std::array<int32_t, 65536>>()), next_(columns.size(), -1) {
    head_->fill(-1);
    for (size_t k = columns.size(); k-- > 0;) {
      int32_t key = addressKey(columns[k]);
      if (key >= 0) {
        next_[k] = (*head_)[size_t(key)];
        (*head_)[size_t(key)] = int32_t(k);
      } else if (columns[k].size() >= 4) {
        others_.emplace_back(k, std::string(columns[k].substr(0, 4)));
      }
    }
  }
  // Calls f for every line whose column form begins with exactly these four characters.
  template <typename F>
  bool forEach(std::string_view target, F f) const {
    if (target.size() != 4) return false;
    bool any = false;
    int32_t key = addressKey(target);
    if (key >= 0) {
      for (int32_t k = (*head_)[size_t(key)]; k >= 0; k = next_[size_t(k)]) {
        f(size_t(k));
        any = true;
      }
      return any;
    }
    for (const auto& [k, prefix] : others_)
      if (prefix == target) {
        f(k);
        any = true;
      }
    return any;
  }

 private:
  std::unique_ptr<std::array<int32_t, 65536>> head_;
  std::vector<int32_t> next_;
  std::vector<std::pair<size_t, std::string>> others_;
};
}  // namespace

Lines labelPass(const Listing& listing) {
  const Lines& columns = listing.columns;
  const size_t n = std::min(columns.size(), listing.textStart.size());
  AddressIndex index(columns);
  enum : uint8_t { kLabel = 1, kRewrite = 2 };
  std::vector<uint8_t> flags(n, 0);

  auto targetOf = [&](size_t i) -> std::string_view {
    std::string_view col = columns[i];
    std::string_view opcode = col.substr(std::min<size_t>(5, col.size()), 2);
    std::string_view text = listing.text(i);
    size_t pos = targetPosition(opcode, text);
    if (pos == 0 || pos > text.size()) return {};
    return text.substr(pos - 1, 4);
  };

  size_t labels = 0;
  for (size_t i = 0; i < n; ++i) {
    std::string_view target = targetOf(i);
    bool found = index.forEach(target, [&](size_t j) {
      if (!(flags[j] & kLabel)) ++labels;
      flags[j] |= kLabel;
    });
    if (found) flags[i] |= kRewrite;
  }

  Lines out;
  out.reserve(n + labels, columns.text().size() + labels * 9 + 65536);
  for (size_t k = 0; k < n; ++k) {
    // The first line has no slot in front of it.
    if ((flags[k] & kLabel) && k > 0) {
      char* p = out.begin(7);
      *p++ = 'L';
      p += columns[k].copy(p, 4);
      *p++ = 'h';
      *p++ = ':';
      out.end(p);
    }
    std::string_view text = listing.text(k);
    if (text.empty()) continue;
    if (flags[k] & kRewrite) {
      // Every occurrence of the target in the jump's own text gets the "L".
      std::string_view target = targetOf(k);
      char* p = out.begin(text.size() + text.size() / 4 + 1);
      size_t from = 0;
      for (size_t at; (at = text.find(target, from)) != std::string_view::npos; from = at + 4) {
        p += text.copy(p, at - from, from);
        *p++ = 'L';
        p += target.copy(p, 4);
      }
      p += text.copy(p, std::string_view::npos, from);
      out.end(p);
    } else {
      out.append(text);
    }
  }
  return out;
}

}  // namespace tavrin::disasm
