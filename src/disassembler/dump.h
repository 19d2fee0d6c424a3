// The rows of the HEX and binary dump viewers: sixteen bytes to a row, the row
// address, the bytes as stored and their characters.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "disassembler/image.h"

namespace tavrin::disasm {

struct DumpRow {
  uint32_t address = 0;           // a multiple of 16
  std::array<ByteText, 16> cells; // texts as stored
  uint16_t filled = 0;            // bit c set when column c holds a byte

  bool has(int column) const { return filled >> column & 1; }
  // Four hex digits of the address (low 16 bits).
  std::string addressText() const;
  // Sixteen characters: a byte below 32 as the middle dot, any other byte as its
  // character (Windows-1252), an empty position as a blank.
  std::string ansiText() const;
};

enum class HexDumpStatus {
  Ok,
  EmptyOrInvalid,  // 13 bytes or less
  InvalidFormat,   // a line that does not begin with ":" (an empty line included)
};

HexDumpStatus checkHexDump(std::string_view bytes);

// Every line but the last (normally the end record) fills the grid from its address
// field on: the pairs from position 10, the checksum pair left out, continuing in the
// current row when the address follows on within it, else in a new row. Rows stay in
// the order they were started.
std::vector<DumpRow> hexDumpRows(std::string_view bytes);

// One row per started 16 bytes, addresses counting from 0.
std::vector<DumpRow> binaryDumpRows(std::string_view bytes);

}  // namespace tavrin::disasm
