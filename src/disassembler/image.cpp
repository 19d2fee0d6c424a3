// Reading HEX and binary files into the disassembler's entry list.
#include "disassembler/image.h"

#include <algorithm>

#include "disassembler/lines.h"

namespace tavrin::disasm {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

namespace {
uint32_t digitValue(char c) {
  if (c <= '9') return uint32_t(c - '0');
  if (c <= 'F') return uint32_t(c - 'A' + 10);
  return uint32_t(c - 'a' + 10);
}
constexpr char kDigits[] = "0123456789ABCDEF";
}  // namespace

uint32_t hexValue(std::string_view s) {
  uint32_t v = 0;
  for (char c : s) {
    if (!isHexDigit(c)) break;
    v = (v << 4) | digitValue(c);
  }
  return v;
}

ByteText ByteText::of(std::string_view s) {
  ByteText b;
  b.length = uint8_t(std::min<size_t>(s.size(), 2));
  for (int i = 0; i < b.length; ++i) b.chars[i] = s[i];
  b.value = uint8_t(hexValue(b.text()));
  return b;
}

ByteText ByteText::ofValue(uint8_t v) {
  ByteText b;
  b.chars[0] = kDigits[v >> 4];
  b.chars[1] = kDigits[v & 15];
  b.length = 2;
  b.value = v;
  return b;
}

std::string_view firstLine(std::string_view bytes) {
  size_t end = bytes.find_first_of("\r\n");
  return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

bool IstHexdatei(std::string_view bytes) {
  std::string_view line = firstLine(bytes);
  if (line.size() <= 11 || line[0] != ':' || line.substr(7, 2) != "00") return false;
  uint32_t count = hexValue(line.substr(1, 2));
  return line.size() == 2 * count + 11;
}

ReadStatus readBinary(std::string_view bytes, DisasDaten& out) {
  out.clear();
  if (bytes.size() > kMaxEntries) return ReadStatus::TooLarge;
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[i].address = uint32_t(i);
    out[i].byte = ByteText::ofValue(uint8_t(bytes[i]));
  }
  return ReadStatus::Ok;
}

ReadStatus readHex(std::string_view bytes, DisasDaten& out) {
  out.clear();
  LineSplitter lines(bytes);
  std::string_view line;
  while (lines.next(line)) {
    uint32_t count = hexValue(line.substr(std::min<size_t>(1, line.size()), 2));
    uint32_t address = hexValue(line.substr(std::min<size_t>(3, line.size()), 4));
    // A record may hold up to 255 data bytes; the reading position is not limited to 8 bits.
    for (uint32_t k = 0; k < count; ++k) {
      size_t pos = 9 + 2 * size_t(k);
      std::string_view pair = pos < line.size() ? line.substr(pos, 2) : std::string_view{};
      out.push_back({address + k, ByteText::of(pair)});
      if (out.size() > kMaxEntries) return ReadStatus::TooLarge;
    }
  }
  return ReadStatus::Ok;
}

void sortByAddress(DisasDaten& data) {
  std::stable_sort(data.begin(), data.end(),
                   [](const Entry& a, const Entry& b) { return a.address < b.address; });
}

}  // namespace tavrin::disasm
