// Register and bit names for the disassembly, fed from the CPU definition file's
// SFR and BIT rows (name, address as hexadecimal text); the first row of an address wins.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "disassembler/image.h"

namespace tavrin::disasm {

class NameResolver {
 public:
  struct Row {
    std::string name;
    std::string address;  // hexadecimal text as in the file
  };

  NameResolver() { clear(); }
  NameResolver(const std::vector<Row>& sfr, const std::vector<Row>& bits);
  // Tables whose rows hold the name in column 0 and the address in column 1
  // (the assembler's SfrTabelle and BitTabelle).
  template <typename SfrTable, typename BitTable>
  static NameResolver fromTables(const SfrTable& sfr, const BitTable& bits) {
    NameResolver r;
    for (size_t i = 0; i < sfr.size(); ++i) r.addRegister(sfr[i][0], sfr[i][1]);
    for (size_t i = 0; i < bits.size(); ++i) r.addBit(bits[i][0], bits[i][1]);
    return r;
  }

  // Rows are added in table order; later rows of an address already named are ignored.
  void addRegister(std::string_view name, std::string_view address);
  void addBit(std::string_view name, std::string_view address);
  void clear();

  // Name of a register or bit address, nullptr when the file names none.
  const std::string* registerName(uint8_t address) const;
  const std::string* bitName(uint8_t address) const;

  // The operand text of a direct address: the register's name, else the text as stored and "h".
  // Writes at out, returns the end; room for longestName() + 8 characters is enough.
  char* writeDirect(char* out, const ByteText& b) const;
  // The operand text of a bit address: its name; a RAM bit as "<20h + v/8>h.<v mod 8>";
  // an SFR bit as "<register>.<v mod 8>"; else the text as stored and "h".
  char* writeBit(char* out, const ByteText& b) const;
  size_t longestName() const { return longest_; }

  std::string DirektName(const ByteText& b) const;
  std::string BitName(const ByteText& b) const;

 private:
  std::vector<std::string> names_;
  std::array<int32_t, 256> sfr_{};
  std::array<int32_t, 256> bits_{};
  size_t longest_ = 0;
};

}  // namespace tavrin::disasm
