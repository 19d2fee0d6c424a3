// Building the dump viewers' rows from HEX and binary files.
#include "disassembler/dump.h"

#include "disassembler/lines.h"

namespace tavrin::disasm {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
constexpr char kMiddleDot = '\267';
}  // namespace

std::string DumpRow::addressText() const {
  return {kDigits[address >> 12 & 15], kDigits[address >> 8 & 15], kDigits[address >> 4 & 15],
          kDigits[address & 15]};
}

std::string DumpRow::ansiText() const {
  std::string s(16, ' ');
  for (int c = 0; c < 16; ++c)
    if (has(c)) s[size_t(c)] = cells[size_t(c)].value < 32 ? kMiddleDot : char(cells[size_t(c)].value);
  return s;
}

HexDumpStatus checkHexDump(std::string_view bytes) {
  if (bytes.size() <= 13) return HexDumpStatus::EmptyOrInvalid;
  LineSplitter lines(bytes);
  std::string_view line;
  while (lines.next(line))
    if (line.empty() || line[0] != ':') return HexDumpStatus::InvalidFormat;
  return HexDumpStatus::Ok;
}

std::vector<DumpRow> hexDumpRows(std::string_view bytes) {
  std::vector<std::string_view> all;
  LineSplitter lines(bytes);
  for (std::string_view line; lines.next(line);) all.push_back(line);

  std::vector<DumpRow> rows;
  int column = 0;      // next column to fill, 0..15; 16 when the row is full
  int lastFilled = -1;
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    const std::string_view line = all[i];
    const uint32_t a = hexValue(line.substr(std::min<size_t>(3, line.size()), 4));
    const bool within = !rows.empty() && a >= rows.back().address && a < rows.back().address + 16;
    if (within && int(a % 16) > lastFilled) {
      column = int(a % 16);
    } else {
      rows.push_back({});
      rows.back().address = a & ~15u;
      column = int(a % 16);
    }
    // The first pair always; each further one while it starts before the checksum.
    for (size_t p = 9; p == 9 || p + 2 < line.size(); p += 2) {
      if (column == 16) {
        DumpRow next;
        next.address = rows.back().address + 16;
        rows.push_back(next);
        column = 0;
      }
      DumpRow& row = rows.back();
      row.cells[size_t(column)] = ByteText::of(p < line.size() ? line.substr(p, 2) : "");
      row.filled = uint16_t(row.filled | 1u << column);
      lastFilled = column++;
    }
  }
  return rows;
}

std::vector<DumpRow> binaryDumpRows(std::string_view bytes) {
  std::vector<DumpRow> rows((bytes.size() + 15) / 16);
  for (size_t i = 0; i < bytes.size(); ++i) {
    DumpRow& row = rows[i / 16];
    row.address = uint32_t(i & ~size_t(15));
    row.cells[i % 16] = ByteText::ofValue(uint8_t(bytes[i]));
    row.filled = uint16_t(row.filled | 1u << (i % 16));
  }
  return rows;
}

}  // namespace tavrin::disasm
