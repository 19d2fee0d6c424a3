// Register and bit names by address, first row wins.
#include "disassembler/names.h"

namespace tavrin::disasm {

NameResolver::NameResolver(const std::vector<Row>& sfr, const std::vector<Row>& bits) {
  clear();
  for (const Row& r : sfr) addRegister(r.name, r.address);
  for (const Row& r : bits) addBit(r.name, r.address);
}

void NameResolver::clear() {
  names_.clear();
  sfr_.fill(-1);
  bits_.fill(-1);
}

namespace {
// An empty name (an unused table row) never names an address.
void add(std::vector<std::string>& names, std::array<int32_t, 256>& index, std::string_view name,
         std::string_view address) {
  if (name.empty()) return;
  uint32_t v = hexValue(address);
  if (v > 255 || index[v] >= 0) return;
  index[v] = int32_t(names.size());
  names.emplace_back(name);
}
}  // namespace

void NameResolver::addRegister(std::string_view name, std::string_view address) {
  add(names_, sfr_, name, address);
}

void NameResolver::addBit(std::string_view name, std::string_view address) {
  add(names_, bits_, name, address);
}

const std::string* NameResolver::registerName(uint8_t address) const {
  return sfr_[address] < 0 ? nullptr : &names_[size_t(sfr_[address])];
}

const std::string* NameResolver::bitName(uint8_t address) const {
  return bits_[address] < 0 ? nullptr : &names_[size_t(bits_[address])];
}

void NameResolver::appendDirect(std::string& out, const ByteText& b) const {
  if (const std::string* n = registerName(b.value)) {
    out += *n;
  } else {
    out += b.text();
    out += 'h';
  }
}

void NameResolver::appendBit(std::string& out, const ByteText& b) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  uint8_t v = b.value;
  if (const std::string* n = bitName(v)) {
    out += *n;
  } else if (v < 128) {
    uint8_t byte = uint8_t(0x20 + v / 8);
    if (byte >= 16) out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
    out += "h.";
    out += char('0' + v % 8);
  } else if (const std::string* reg = registerName(uint8_t(v & 0xF8))) {
    out += *reg;
    out += '.';
    out += char('0' + v % 8);
  } else {
    out += b.text();
    out += 'h';
  }
}

std::string NameResolver::DirektName(const ByteText& b) const {
  std::string s;
  appendDirect(s, b);
  return s;
}

std::string NameResolver::BitName(const ByteText& b) const {
  std::string s;
  appendBit(s, b);
  return s;
}

}  // namespace tavrin::disasm
