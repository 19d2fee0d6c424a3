// The instruction sweep over the image list and the label pass over its lines.
#include "disassembler/listing.h"

#include <array>
#include <memory>
#include <string_view>

#include "disassembler/decoder.h"
#include "disassembler/formatter.h"
#include "runtime/vbstring.h"

namespace tavrin::disasm {

void writeHeader(Listing& out, const std::string& path, const std::string& cpuTyp) {
  std::string first = "; Tavrin Disassembler, Datei: " + path;
  std::string second = "#cpu = " + cpuTyp;
  out.columns.push_back(first);
  out.columns.push_back(second);
  out.texts.push_back(std::move(first));
  out.texts.push_back(std::move(second));
}

void sweep(const DisasDaten& data, const NameResolver& names, Listing& out,
           const Progress& progress) {
  if (data.empty()) return;
  const size_t last = data.size() - 1;
  out.columns.reserve(out.columns.size() + data.size() / 2 + 2);
  out.texts.reserve(out.texts.size() + data.size() / 2 + 2);
  int shown = 0;
  std::string text;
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
    text.clear();
    appendInstructionText(text, *in, names);
    std::string& line = out.columns.emplace_back();
    line.reserve(12 + text.size());
    appendColumns(line, *in);
    line += text;
    out.texts.push_back(text);
    i += in->length;
  }
}

namespace {
using runtime::InStr;

// Where the jump target starts in the text (from 1), by the opcode column as text;
// 0 when the line holds no jump with a target.
size_t targetPosition(std::string_view opcode, std::string_view text) {
  if (opcode.size() != 2) return 0;
  const char a = opcode[0], b = opcode[1];
  auto in = [&](const char* list) {
    for (const char* p = list; *p; p += 2)
      if (p[0] == a && p[1] == b) return true;
    return false;
  };
  if (in("0121416181A1C1E1")) return 6;                                // ajmp
  if (in("1131517191B1D1F1")) return 7;                                // acall
  if (in("40506070800212")) return InStr(text, " ") + 1;               // jc..sjmp, ljmp, lcall
  if (a == 'D' && b >= '8' && b <= 'F') return 10;                     // djnz rn (character order)
  if (in("D5102030")) return InStr(text, ",") + 2;                     // djnz direct, jbc, jb, jnb
  if (in("B5")) return InStr(InStr(text, ",") + 1, text, ",") + 2;     // cjne a, direct
  if (in("B4B6B7") || (a == 'B' && b >= '8' && b <= 'F')) return InStr(11, text, ",") + 2;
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
  explicit AddressIndex(const std::vector<std::string>& columns)
      : head_(std::make_unique<std::array<int32_t, 65536>>()), next_(columns.size(), -1) {
    head_->fill(-1);
    for (size_t k = columns.size(); k-- > 0;) {
      int32_t key = addressKey(columns[k]);
      if (key >= 0) {
        next_[k] = (*head_)[size_t(key)];
        (*head_)[size_t(key)] = int32_t(k);
      } else if (columns[k].size() >= 4) {
        others_.push_back(k);
      }
    }
  }
  // Calls f for every line whose column form begins with exactly these four characters.
  template <typename F>
  bool forEach(std::string_view target, const std::vector<std::string>& columns, F f) const {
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
    for (size_t k : others_)
      if (std::string_view(columns[k]).substr(0, 4) == target) {
        f(k);
        any = true;
      }
    return any;
  }

 private:
  std::unique_ptr<std::array<int32_t, 65536>> head_;
  std::vector<int32_t> next_;
  std::vector<size_t> others_;
};
}  // namespace

std::vector<std::string> labelPass(const Listing& listing) {
  const std::vector<std::string>& columns = listing.columns;
  const size_t n = std::min(columns.size(), listing.texts.size());
  AddressIndex index(columns);
  std::vector<char> labelBefore(n, 0);
  std::vector<std::string> texts(listing.texts.begin(), listing.texts.begin() + long(n));

  for (size_t i = 0; i < n; ++i) {
    const std::string& col = columns[i];
    std::string_view opcode = std::string_view(col).substr(std::min<size_t>(5, col.size()), 2);
    size_t pos = targetPosition(opcode, texts[i]);
    if (pos == 0) continue;
    std::string target = runtime::Mid(texts[i], pos, 4);
    bool found = index.forEach(target, columns, [&](size_t j) { labelBefore[j] = 1; });
    if (found) texts[i] = runtime::Replace(texts[i], target, "L" + target);
  }

  std::vector<std::string> out;
  out.reserve(n * 5 / 4 + 2);
  for (size_t k = 0; k < n; ++k) {
    // The first line has no slot in front of it.
    if (labelBefore[k] && k > 0) out.push_back("L" + columns[k].substr(0, 4) + "h:");
    if (!texts[k].empty()) out.push_back(std::move(texts[k]));
  }
  return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const std::string& l : lines) size += l.size() + 2;
  std::string out;
  out.reserve(size);
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace tavrin::disasm
