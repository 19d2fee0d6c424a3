// The image an Intel HEX text describes: its data records by address, for tests
// that compare what two tools built.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace tavrin::test {

inline std::map<uint32_t, uint8_t> hexImage(const std::string& hex) {
  std::map<uint32_t, uint8_t> image;
  for (size_t pos = 0; pos < hex.size();) {
    size_t end = hex.find('\n', pos);
    std::string r = hex.substr(pos, end - pos);
    pos = end == std::string::npos ? hex.size() : end + 1;
    if (r.size() < 11 || r[0] != ':' || r.substr(7, 2) != "00") continue;
    const unsigned n = unsigned(std::stoul(r.substr(1, 2), nullptr, 16));
    const uint32_t a = uint32_t(std::stoul(r.substr(3, 4), nullptr, 16));
    for (unsigned k = 0; k < n && 9 + 2 * k + 2 <= r.size(); ++k)
      image[a + k] = uint8_t(std::stoul(r.substr(9 + 2 * k, 2), nullptr, 16));
  }
  return image;
}

}  // namespace tavrin::test
