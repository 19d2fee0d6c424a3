// ACLs as tests set them: the bytes the kernel stores under the access and default names.
#pragma once
#include <array>
#include <initializer_list>
#include <string>

namespace tavrin::testsupport {

constexpr const char* kAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

// An ACL as the kernel stores it: entries of tag, permissions and id, in the kernel's order.
template <class Eintraege>
inline std::string aclBytesAus(const Eintraege& eintraege) {
  std::string b;
  auto le = [&b](unsigned v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  le(2, 4);
  for (const auto& e : eintraege) {
    le(e[0], 2);
    le(e[1], 2);
    le(e[2], 4);
  }
  return b;
}

inline std::string aclBytes(std::initializer_list<std::array<unsigned, 3>> eintraege) { return aclBytesAus(eintraege); }

}  // namespace tavrin::testsupport
