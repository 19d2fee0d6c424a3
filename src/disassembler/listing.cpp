// The instruction sweep over the image list and the label pass over its lines.
#include "disassembler/listing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <memory>
#include <string_view>
#include <utility>

#include "assembler/isa51.h"
#include "disassembler/decoder.h"
#include "disassembler/formatter.h"
#include "runtime/vbstring.h"

namespace tavrin::disasm {

void Lines::Free::operator()(char* p) const { std::free(p); }

namespace {
// A large buffer on transparent huge pages where the system offers them: a listing
// of a full image then costs a few page faults instead of hundreds.
char* allocateText(size_t& capacity) {
  constexpr size_t kHuge = size_t(2) << 20;
  if (capacity >= kHuge / 2) {
    // aligned_alloc takes only whole multiples of the alignment; the rounding also
    // gives the buffer its last huge page whole.
    const size_t rounded = (capacity + kHuge - 1) / kHuge * kHuge;
    if (void* p = std::aligned_alloc(kHuge, rounded)) {
      capacity = rounded;
#ifdef MADV_HUGEPAGE
      madvise(p, rounded, MADV_HUGEPAGE);
#endif
      return static_cast<char*>(p);
    }
  }
  void* p = std::malloc(capacity);
  if (!p) throw std::bad_alloc();
  return static_cast<char*>(p);
}
}  // namespace

void Lines::grow(size_t least) {
  size_t capacity = std::max(least, capacity_ * 2);
  std::unique_ptr<char[], Free> bigger(allocateText(capacity));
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
  out.firstEntry.push_back(Listing::kNoEntry);
  out.firstEntry.push_back(Listing::kNoEntry);
}

void sweep(const DisasDaten& data, const NameResolver& names, Listing& out,
           const Progress& progress) {
  out.data = &data;
  out.decodedEnd = 0;
  if (data.empty()) return;
  const size_t last = data.size() - 1;
  out.columns.reserve(out.size() + data.size(), out.columns.text().size() + data.size() * 24);
  out.textStart.reserve(out.size() + data.size());
  out.firstEntry.reserve(out.size() + data.size());
  const size_t room = maxLineLength(names);
  int shown = 0;
  // Below this entry the percentage cannot have grown (one entry of slack for the
  // rounding of the division), so it is worked out from here on only.
  auto nextCheck = [&] { return std::max<size_t>(size_t(shown + 1) * last / 100, 1) - 1; };
  size_t check = progress && last > 0 ? nextCheck() : SIZE_MAX;
  size_t i = 0;
  Instruction in;
  for (; i <= last;) {
    if (i >= check) {
      int percent = int(double(i) / double(last) * 100.0);
      if (percent > shown) {
        shown = percent;
        progress(percent);
        check = nextCheck();
      }
    }
    if (!decode(&data[i], data.size() - i, in)) break;
    char* const line = out.columns.begin(room);
    char* const text = writeColumns(line, in);
    out.textStart.push_back(uint8_t(text - line));
    out.firstEntry.push_back(uint32_t(i));
    out.columns.end(writeInstructionText(text, in, names));
    i += in.length;
  }
  out.decodedEnd = i;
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

constexpr int hexDigitUpper(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Upper-case hex digit values by character, -1 for any other character.
constexpr std::array<int8_t, 256> kZiffer = [] {
  std::array<int8_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = int8_t(hexDigitUpper(char(c)));
  return t;
}();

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
  const int hi = kZiffer[uint8_t(opcode[0])], lo = kZiffer[uint8_t(opcode[1])];
  if ((hi | lo) >= 0) return table[size_t(hi << 4 | lo)];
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

// Value of four upper-case hex digits, or -1.
int32_t addressKey(std::string_view s) {
  if (s.size() < 4) return -1;
  const int32_t a = kZiffer[uint8_t(s[0])], b = kZiffer[uint8_t(s[1])], c = kZiffer[uint8_t(s[2])],
                d = kZiffer[uint8_t(s[3])];
  if ((a | b | c | d) < 0) return -1;
  return a << 12 | b << 8 | c << 4 | d;
}

// Lines by the first four characters of their column form: a chain per address for
// the instruction lines, a short list for the rest (the header lines).
class AddressIndex {
 public:
  explicit AddressIndex(const Listing& listing)
      : next_(listing.size(), -1) {
    const Lines& columns = listing.columns;
    // Room for the highest address listed only: a small image needs a small table.
    // The chain slots hold each line's key until the chains are built. An instruction
    // line's column starts with its address, written from the entry it was read from.
    int32_t highest = -1;
    for (size_t k = 0; k < columns.size(); ++k) {
      const bool instruction = listing.data && k < listing.firstEntry.size() &&
                               listing.firstEntry[k] != Listing::kNoEntry;
      next_[k] = instruction ? int32_t((*listing.data)[listing.firstEntry[k]].address & 0xFFFF)
                             : addressKey(columns[k]);
      highest = std::max(highest, next_[k]);
    }
    head_.assign(size_t(highest + 1), -1);
    for (size_t k = columns.size(); k-- > 0;) {
      const int32_t key = next_[k];
      next_[k] = -1;
      if (key >= 0) {
        next_[k] = head_[size_t(key)];
        head_[size_t(key)] = int32_t(k);
      } else if (columns[k].size() >= 4) {
        others_.emplace_back(k, std::string(columns[k].substr(0, 4)));
      }
    }
  }
  // Calls f for every line whose column form begins with exactly these four characters,
  // on the first call for an address only; true when there is such a line.
  template <typename F>
  bool forEach(std::string_view target, F f) {
    if (target.size() != 4) return false;
    bool any = false;
    int32_t key = addressKey(target);
    if (key >= 0) {
      if (size_t(key) >= head_.size()) return false;
      // Each address's lines are marked on the first visit; later jumps to the same
      // address only need to know that it has lines, which keeps the pass linear.
      if (visited_[size_t(key)]) return head_[size_t(key)] >= 0;
      visited_[size_t(key)] = true;
      for (int32_t k = head_[size_t(key)]; k >= 0; k = next_[size_t(k)]) {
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
  std::vector<int32_t> head_;
  std::vector<bool> visited_ = std::vector<bool>(65536, false);  // 8 KiB
  std::vector<int32_t> next_;
  std::vector<std::pair<size_t, std::string>> others_;
};
// The "org" and "db" lines of the label form, from the entries behind each line.
class Layout {
 public:
  Layout(const Listing& listing, Lines& out) : l_(listing), out_(out) {}

  // Writes the "org" line that line k needs; true when the line's bytes go out as data.
  bool before(size_t k) {
    if (!l_.data || k >= l_.firstEntry.size() || l_.firstEntry[k] == Listing::kNoEntry) return false;
    const size_t from = l_.firstEntry[k], to = end(k);
    const DisasDaten& d = *l_.data;
    bool data = isa51::kInstructions[d[from].byte.value].mnemonic == nullptr;
    for (size_t e = from + 1; e < to && !data; ++e) data = d[e].address != d[e - 1].address + 1;
    // A label in front of the line must come after its "org".
    org(d[from].address, data ? 0 : to - from);
    return data;
  }
  // Line k's bytes as "db" lines.
  void data(size_t k) { bytes(l_.firstEntry[k], end(k)); }
  // The entries after the last decoded instruction.
  void tail() {
    if (l_.data) bytes(l_.decodedEnd, l_.data->size());
  }

 private:
  size_t end(size_t k) const {
    for (size_t j = k + 1; j < l_.firstEntry.size(); ++j)
      if (l_.firstEntry[j] != Listing::kNoEntry) return l_.firstEntry[j];
    return l_.decodedEnd;
  }
  void org(uint32_t address, size_t length) {
    if (address != next_) {
      char* p = out_.begin(16);
      p = put(p, "\torg ");
      p = putHex4(leadingZero(p, address >> 12), address);
      *p++ = 'h';
      out_.end(p);
    }
    next_ = address + uint32_t(length);
  }
  // One "db" line per run of consecutive addresses.
  void bytes(size_t from, size_t to) {
    const DisasDaten& d = *l_.data;
    for (size_t e = from; e < to;) {
      size_t run = e + 1;
      while (run < to && run - e < 16 && d[run].address == d[run - 1].address + 1) ++run;
      org(d[e].address, run - e);
      char* p = out_.begin(4 + 6 * (run - e));
      p = put(p, "\tdb ");
      for (size_t j = e; j < run; ++j) {
        if (j > e) p = put(p, ", ");
        p = putHex2(leadingZero(p, d[j].byte.value >> 4), d[j].byte.value);
        *p++ = 'h';
      }
      out_.end(p);
      e = run;
    }
  }
  static char* put(char* p, std::string_view s) { return p + s.copy(p, s.size()); }
  // A number whose first digit is a letter starts with "0", so it reads as a number.
  static char* leadingZero(char* p, uint32_t firstDigit) {
    if ((firstDigit & 15) >= 10) *p++ = '0';
    return p;
  }
  static char* putHex2(char* p, uint32_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    *p++ = kDigits[(v >> 4) & 15];
    *p++ = kDigits[v & 15];
    return p;
  }
  static char* putHex4(char* p, uint32_t v) { return putHex2(putHex2(p, v >> 8), v); }

  const Listing& l_;
  Lines& out_;
  uint32_t next_ = 0;  // the address the assembler is at
};
}  // namespace

Lines labelPass(const Listing& listing) {
  const Lines& columns = listing.columns;
  const size_t n = std::min(columns.size(), listing.textStart.size());
  AddressIndex index(listing);
  enum : uint8_t { kLabel = 1, kRewrite = 2 };
  std::vector<uint8_t> flags(n, 0);
  // Where the target of each rewritten jump starts in its text.
  std::vector<uint32_t> targetAt(n, 0);

  size_t labels = 0;
  for (size_t i = 0; i < n; ++i) {
    std::string_view col = columns[i];
    std::string_view opcode = col.substr(std::min<size_t>(5, col.size()), 2);
    std::string_view text = col.substr(listing.textStart[i]);
    size_t pos = targetPosition(opcode, text);
    if (pos == 0 || pos > text.size()) continue;
    bool found = index.forEach(text.substr(pos - 1, 4), [&](size_t j) {
      if (!(flags[j] & kLabel)) ++labels;
      flags[j] |= kLabel;
    });
    if (found) {
      flags[i] |= kRewrite;
      targetAt[i] = uint32_t(pos - 1);
    }
  }

  // Room for the texts without their columns and for the labels; "org" and "db"
  // lines beyond the slack grow the buffer. Reserving the column form's size would
  // take a second huge block for a text that needs little more than half of it.
  size_t textBytes = columns.text().size();
  for (size_t k = 0; k < n; ++k) textBytes -= listing.textStart[k];
  Lines out;
  out.reserve(n + labels, textBytes + labels * 9 + 65536);
  Layout layout(listing, out);
  for (size_t k = 0; k < n; ++k) {
    const bool alsDaten = layout.before(k);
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
    if (alsDaten) {
      layout.data(k);
      continue;
    }
    if (text.empty()) continue;
    if (flags[k] & kRewrite) {
      // Every occurrence of the target in the jump's own text gets the "L".
      std::string_view target = text.substr(targetAt[k], 4);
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
  layout.tail();
  return out;
}

}  // namespace tavrin::disasm
