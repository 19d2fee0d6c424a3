// Reading HEX and binary files into the disassembler's entry list.
#include "disassembler/image.h"

#include <algorithm>
#include <string>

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
  if (line.size() <= 11 || line[0] != ':') return false;
  const std::string_view type = line.substr(7, 2);
  if (type != "00" && type != "02" && type != "04") return false;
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

namespace {
// The fault of one non-empty line, given whether an end record came before.
HexFault::Kind recordFault(std::string_view line, bool afterEnd) {
  if (line.size() < 11 || line[0] != ':' || line.size() % 2 == 0) return HexFault::NoRecord;
  for (size_t i = 1; i < line.size(); ++i)
    if (!isHexDigit(line[i])) return HexFault::NoRecord;
  const uint32_t count = hexValue(line.substr(1, 2));
  if (line.size() != 2 * count + 11) return HexFault::NoRecord;
  uint32_t sum = 0;
  for (size_t i = 1; i + 1 < line.size(); i += 2) sum += hexValue(line.substr(i, 2));
  if (sum % 256 != 0) return HexFault::Checksum;
  if (afterEnd) return HexFault::AfterEnd;
  const uint32_t type = hexValue(line.substr(7, 2));
  return type == 0 || type == 1 ? HexFault::None : HexFault::RecordType;
}
}  // namespace

std::string hexFaultText(const HexFault& fault) {
  const char* what = "";
  switch (fault.kind) {
    case HexFault::None: return {};
    case HexFault::NoRecord: what = "kein g\374ltiger Datensatz"; break;
    case HexFault::Checksum: what = "Pr\374fsumme falsch"; break;
    case HexFault::RecordType: what = "Satzart wird nicht unterst\374tzt"; break;
    case HexFault::AfterEnd: what = "Daten nach dem Endesatz"; break;
  }
  return "Zeile " + std::to_string(fault.line) + ": " + what;
}

ReadStatus readHex(std::string_view bytes, DisasDaten& out, HexFault* fault) {
  out.clear();
  if (fault) *fault = {};
  LineSplitter lines(bytes);
  std::string_view line;
  bool afterEnd = false;
  for (size_t number = 1; lines.next(line); ++number) {
    // Blank lines and the end-of-file character of old tools are no records.
    const bool leer = line.find_first_not_of(" \t\x1a") == std::string_view::npos;
    if (fault && fault->kind == HexFault::None && !leer) {
      HexFault::Kind kind = recordFault(line, afterEnd);
      if (kind != HexFault::None) *fault = {kind, number};
    }
    const std::string_view type = line.substr(std::min<size_t>(7, line.size()), 2);
    if (type == "01") afterEnd = true;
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
