// Register and bit names by address, first row wins.
#include "disassembler/names.h"

#include <algorithm>
#include <cstring>

namespace tavrin::disasm {

NameResolver::NameResolver(const std::vector<Row>& sfr, const std::vector<Row>& bits) {
  clear();
  for (const Row& r : sfr) addRegister(r.name, r.address);
  for (const Row& r : bits) addBit(r.name, r.address);
}

void NameResolver::clear() {
  names_.clear();
  longest_ = 0;
  sfr_.fill(-1);
  bits_.fill(-1);
}

namespace {
// An empty name (an unused table row) never names an address.
void add(std::vector<std::string>& names, std::array<int32_t, 256>& index, size_t& longest,
         std::string_view name, std::string_view address) {
  if (name.empty()) return;
  uint32_t v = hexValue(address);
  if (v > 255 || index[v] >= 0) return;
  index[v] = int32_t(names.size());
  names.emplace_back(name);
  longest = std::max(longest, name.size());
}

char* put(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}
}  // namespace

void NameResolver::addRegister(std::string_view name, std::string_view address) {
  add(names_, sfr_, longest_, name, address);
}

void NameResolver::addBit(std::string_view name, std::string_view address) {
  add(names_, bits_, longest_, name, address);
}

const std::string* NameResolver::registerName(uint8_t address) const {
  return sfr_[address] < 0 ? nullptr : &names_[size_t(sfr_[address])];
}

const std::string* NameResolver::bitName(uint8_t address) const {
  return bits_[address] < 0 ? nullptr : &names_[size_t(bits_[address])];
}

char* NameResolver::writeDirect(char* out, const ByteText& b) const {
  if (const std::string* n = registerName(b.value)) return put(out, *n);
  out = put(out, b.text());
  *out++ = 'h';
  return out;
}

char* NameResolver::writeBit(char* out, const ByteText& b) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const uint8_t v = b.value;
  if (const std::string* n = bitName(v)) return put(out, *n);
  if (v < 128) {
    const uint8_t byte = uint8_t(0x20 + v / 8);  // 20h..2Fh
    *out++ = kDigits[byte >> 4];
    *out++ = kDigits[byte & 15];
    *out++ = 'h';
    *out++ = '.';
    *out++ = char('0' + v % 8);
    return out;
  }
  if (const std::string* reg = registerName(uint8_t(v & 0xF8))) {
    out = put(out, *reg);
    *out++ = '.';
    *out++ = char('0' + v % 8);
    return out;
  }
  out = put(out, b.text());
  *out++ = 'h';
  return out;
}

std::string NameResolver::DirektName(const ByteText& b) const {
  std::string s(longest_ + 8, '\0');
  s.resize(size_t(writeDirect(s.data(), b) - s.data()));
  return s;
}

std::string NameResolver::BitName(const ByteText& b) const {
  std::string s(longest_ + 8, '\0');
  s.resize(size_t(writeBit(s.data(), b) - s.data()));
  return s;
}

}  // namespace tavrin::disasm
