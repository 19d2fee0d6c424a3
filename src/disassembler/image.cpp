// Reading HEX and binary files into the disassembler's entry list.
#include "disassembler/image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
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
  // Each value's text from a table, each entry written once.
  static const std::array<ByteText, 256> kTexte = [] {
    std::array<ByteText, 256> t{};
    for (int v = 0; v < 256; ++v) t[size_t(v)] = ByteText::ofValue(uint8_t(v));
    return t;
  }();
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out.push_back(Entry{uint32_t(i), kTexte[uint8_t(bytes[i])]});
  return ReadStatus::Ok;
}

namespace {
// Digit values by character, -1 for any other character.
constexpr std::array<int8_t, 256> kDigitValue = [] {
  std::array<int8_t, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[size_t(c)] = int8_t(c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1);
  return t;
}();
int digit(char c) { return kDigitValue[uint8_t(c)]; }

// The value of a record's field of `laenge` digits at `von`: at once where they all are
// digits, as every well-formed record has them; else as hexValue reads it.
uint32_t feldWert(std::string_view line, size_t von, size_t laenge) {
  if (line.size() >= von + laenge) {
    uint32_t v = 0;
    int alle = 0;
    for (size_t i = von; i < von + laenge; ++i) {
      const int d = digit(line[i]);
      alle |= d;
      v = v << 4 | uint32_t(d & 15);
    }
    if (alle >= 0) return v;
  }
  return hexValue(line.substr(std::min(von, line.size()), laenge));
}

// The data digits of a record as its entries were read: their sum, and whether
// each of them was a digit (`daten` those of count bytes, all in the line).
struct Daten {
  uint32_t summe = 0;
  bool alleZiffern = false;
  size_t paare = 0;
};

// The fault of one non-empty line, given whether an end record came before.
HexFault::Kind recordFault(std::string_view line, bool afterEnd, const Daten& daten) {
  if (line.size() < 11 || line[0] != ':' || line.size() % 2 == 0) return HexFault::NoRecord;
  uint32_t sum = 0;
  // The data digits were read with the entries: only the others are read here.
  const bool gelesen = daten.alleZiffern && line.size() == 2 * daten.paare + 11;
  for (size_t i = 1; i < line.size(); i += 2) {
    if (gelesen && i == 9) {
      i += 2 * daten.paare;
      sum += daten.summe;
      if (i >= line.size()) break;
    }
    const int hi = digit(line[i]), lo = digit(line[i + 1]);
    if ((hi | lo) < 0) return HexFault::NoRecord;
    sum += uint32_t(hi << 4 | lo);
  }
  const uint32_t count = hexValue(line.substr(1, 2));
  if (line.size() != 2 * count + 11) return HexFault::NoRecord;
  if (sum % 256 != 0) return HexFault::Checksum;
  if (afterEnd) return HexFault::AfterEnd;
  const uint32_t type = hexValue(line.substr(7, 2));
  return type == 0 || type == 1 ? HexFault::None : HexFault::RecordType;
}

// The addresses that earlier lines filled, for the overlap warning: one bit each,
// tested and set a word at a time.
class Filled {
 public:
  // The fault of data at [from, from + count). Marks them as it goes: after a fault
  // no line is looked at any more.
  HexFault::Kind take(uint32_t from, uint32_t count) {
    if (from + count > 0x10000) return HexFault::PastEnd;
    for (uint32_t a = from, end = from + count; a < end;) {
      const uint32_t bit = a % 64, n = std::min(64 - bit, end - a);
      const uint64_t mask = (n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1) << bit;
      uint64_t& word = bits_[a / 64];
      if (word & mask) return HexFault::Overlap;
      word |= mask;
      a += n;
    }
    return HexFault::None;
  }

 private:
  std::array<uint64_t, 0x10000 / 64> bits_{};
};
}  // namespace

std::string hexFaultText(const HexFault& fault) {
  const char* what = "";
  switch (fault.kind) {
    case HexFault::None: return {};
    case HexFault::NoRecord: what = "kein g\374ltiger Datensatz"; break;
    case HexFault::Checksum: what = "Pr\374fsumme falsch"; break;
    case HexFault::RecordType: what = "Satzart wird nicht unterst\374tzt"; break;
    case HexFault::AfterEnd: what = "Daten nach dem Endesatz"; break;
    case HexFault::PastEnd: what = "Daten \374ber FFFFh hinaus"; break;
    case HexFault::Overlap: what = "Adressen schon von einer fr\374heren Zeile belegt"; break;
  }
  return "Zeile " + std::to_string(fault.line) + ": " + what;
}

ReadStatus readHex(std::string_view bytes, DisasDaten& out, HexFault* fault) {
  out.clear();
  // Two characters per entry at the most.
  out.reserve(std::min<size_t>(bytes.size() / 2, kMaxEntries) + 1);
  if (fault) *fault = {};
  // On the heap: a fresh 8 KiB of stack would cost page faults of its own.
  std::unique_ptr<Filled> filled;
  if (fault) filled = std::make_unique<Filled>();
  LineSplitter lines(bytes);
  std::string_view line;
  bool afterEnd = false;
  // The first fault, line by line; whether an end record came before.
  const auto faultOf = [&](std::string_view line, size_t number, uint32_t count, uint32_t address, const Daten& daten) {
    if (fault && fault->kind == HexFault::None) {
      // Blank lines and the end-of-file character of old tools are no records.
      const bool leer = line.find_first_not_of(" \t\x1a") == std::string_view::npos;
      HexFault::Kind kind = leer ? HexFault::None : recordFault(line, afterEnd, daten);
      if (kind == HexFault::None && count > 0) kind = filled->take(address, count);
      if (kind != HexFault::None) *fault = {kind, number};
    }
    if (line.substr(std::min<size_t>(7, line.size()), 2) == "01") afterEnd = true;
  };
  for (size_t number = 1; lines.next(line); ++number) {
    const uint32_t count = feldWert(line, 1, 2);
    const uint32_t address = feldWert(line, 3, 4);
    if (out.size() + count > kMaxEntries) {
      faultOf(line, number, count, address, Daten{});
      return ReadStatus::TooLarge;
    }
    // A record may hold up to 255 data bytes; the reading position is not limited to 8 bits.
    // Each entry written once (the room is reserved above); the digits that a line
    // holds whole are read without a test of the line's end.
    const size_t ganz = std::min<size_t>(count, line.size() > 9 ? (line.size() - 9) / 2 : 0);
    const char* p = ganz ? line.data() + 9 : nullptr;
    Daten daten;
    daten.paare = ganz;
    int ziffern = 0;
    for (uint32_t k = 0; k < ganz; ++k, p += 2) {
      const int hi = digit(p[0]), lo = digit(p[1]);
      ziffern |= hi | lo;
      const uint32_t wert = uint32_t(hi << 4 | lo) & 0xFF;
      daten.summe += wert;
      Entry e;
      e.address = address + k;
      std::memcpy(e.byte.chars, p, 2);
      e.byte.length = 2;
      e.byte.value = uint8_t(wert);
      if ((hi | lo) < 0) e.byte = ByteText::of(std::string_view(p, 2));
      out.push_back(e);
    }
    for (uint32_t k = uint32_t(ganz); k < count; ++k) {
      const size_t pos = 9 + 2 * size_t(k);
      out.push_back(Entry{address + k, ByteText::of(pos < line.size() ? line.substr(pos, 2) : std::string_view{})});
    }
    daten.alleZiffern = ziffern >= 0 && ganz == count;
    faultOf(line, number, count, address, daten);
  }
  return ReadStatus::Ok;
}

void sortByAddress(DisasDaten& data) {
  std::stable_sort(data.begin(), data.end(),
                   [](const Entry& a, const Entry& b) { return a.address < b.address; });
}

}  // namespace tavrin::disasm
