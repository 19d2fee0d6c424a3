// What a file's rights are, as a writer keeps or bounds them: its mode, its group,
// its ACL and its own attributes (user.*).
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tavrin::runtime {

struct AclEintrag {
  uint16_t tag = 0;
  uint16_t rechte = 0;
  uint32_t id = 0;
  bool operator==(const AclEintrag&) const = default;
};

struct Rechte {
  mode_t mode = 0;  // 07777; where there is an ACL, the group bits are its mask
  uid_t uid = 0;
  gid_t gid = 0;
  bool gruppeBekannt = false;    // gid tells the file's group
  std::vector<AclEintrag> acl;   // beyond the mode (named entries and the mask); empty: none
  std::vector<std::pair<std::string, std::string>> attribute;  // user.*, name and value
  bool operator==(const Rechte&) const = default;
};

// Rights of the file at `path` (a link followed only with `folgen`); false where it is
// not there. ACL and attributes read where the file system keeps them.
bool rechteLesen(const std::string& path, bool folgen, Rechte& r);
// Rights of an open file, without attributes (a new file has none).
bool rechteLesen(int fd, Rechte& r);

// Narrows `r` so that no one may read or write more than `quelle` lets them: a named
// user or group, the file's group and the others each get at most what the source
// gives whoever can fall into that class; the owner keeps writing. With `eintraege`, a
// user or group the source names gets an entry of `r` where the class it would fall
// into gives more, so the class keeps what it gives the rest; without, or where such
// entries would not take effect, the class gets the least. Execute bits are left alone.
void kappen(Rechte& r, const Rechte& quelle, bool eintraege);

// What a file made with `mode` in `ordner` starts with where the folder has a default
// ACL (the umask then plays no part): `r`'s mode and ACL. False where it has none.
bool ordnerVorgabe(const std::string& ordner, mode_t mode, Rechte& r);

// Gives the open file `r`: attributes, ACL (or none), mode. 0 or the errno. A file
// system that keeps no modes, ACLs or attributes of its own takes what it keeps.
// Where the file system keeps no ACL, `ohneAcl`'s mode instead of `r`'s.
int rechteSetzen(int fd, const Rechte& r, const Rechte* ohneAcl = nullptr);

// The ACL in the kernel's bytes and back.
bool aclAusBytes(const std::string& bytes, std::vector<AclEintrag>& eintraege);
std::string aclBytes(const std::vector<AclEintrag>& eintraege);

}  // namespace tavrin::runtime
