// Intel HEX and binary images as the disassembler reads them: an ordered list of
// (address, byte text) entries, with the byte texts kept exactly as stored.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::disasm {

// One byte as stored: up to two characters (a short HEX record gives fewer) and
// the value they read as hexadecimal, up to the first non-hex character.
struct ByteText {
  char chars[2]{};
  uint8_t length = 0;
  uint8_t value = 0;

  std::string_view text() const { return {chars, length}; }
  bool is(char a, char b) const { return length == 2 && chars[0] == a && chars[1] == b; }
  static ByteText of(std::string_view s);     // the first two characters of s
  static ByteText ofValue(uint8_t v);         // two upper-case digits
  bool operator==(const ByteText&) const = default;
};

// One entry of the image list: the address counts on past FFFF within a HEX
// record, and a binary offset can reach the size limit.
struct Entry {
  uint32_t address = 0;
  ByteText byte;
  bool operator==(const Entry&) const = default;
};
using DisasDaten = std::vector<Entry>;

// The largest image the disassembler takes, in entries.
inline constexpr size_t kMaxEntries = 300000;

// Value of a hexadecimal text: digits up to the first other character; none gives 0.
uint32_t hexValue(std::string_view s);
bool isHexDigit(char c);

// The text up to the first line end (CR LF, LF or CR).
std::string_view firstLine(std::string_view bytes);

// True when the first line is a record whose length fits its count field: longer
// than 11, ":" first, record type "00" (data) or an extended-address record ("02",
// "04", as many tools write first), length 2*count + 11.
bool IstHexdatei(std::string_view bytes);

// The first line of a HEX file that is not a sound record, or whose data run past
// FFFFh or fall on addresses that an earlier line already filled.
struct HexFault {
  enum Kind { None, NoRecord, Checksum, RecordType, AfterEnd, PastEnd, Overlap };
  Kind kind = None;
  size_t line = 0;  // from 1
};
// The German text for a fault: "Zeile <n>: <what>".
std::string hexFaultText(const HexFault& fault);

enum class ReadStatus { Ok, TooLarge };

// Every byte becomes one entry, address = offset. TooLarge above kMaxEntries bytes.
ReadStatus readBinary(std::string_view bytes, DisasDaten& out);

// Every line (any line end) appends its count field's worth of pairs from
// position 10 on at the line's address field, whatever its record type. TooLarge
// as soon as the list would pass kMaxEntries. The first unsound line (no record,
// wrong checksum, a type other than 00 and 01, a record after the end record, data
// past FFFFh, data on addresses already filled) goes to `fault`; reading goes on past it.
ReadStatus readHex(std::string_view bytes, DisasDaten& out, HexFault* fault = nullptr);

// Stable sort by address.
void sortByAddress(DisasDaten& data);

}  // namespace tavrin::disasm
