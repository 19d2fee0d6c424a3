// A file's rights: read, bounded by another file's, given to a new file.
#include "runtime/rechte.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace tavrin::runtime {

namespace {

constexpr const char* kAclName = "system.posix_acl_access";
constexpr const char* kVorgabeName = "system.posix_acl_default";
constexpr uint32_t kAclVersion = 2;
constexpr uint32_t kKeineId = 0xffffffffu;
enum : uint16_t { kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20 };

// An attribute's value; false where there is none or it cannot be read.
template <class Lesen>
bool wertLesen(Lesen lesen, std::string& wert) {
  wert.assign(256, '\0');
  for (int versuch = 0; versuch < 4; ++versuch) {
    const ssize_t n = lesen(wert.data(), wert.size());
    if (n >= 0) {
      wert.resize(static_cast<size_t>(n));
      return true;
    }
    if (errno != ERANGE) break;
    const ssize_t noetig = lesen(nullptr, 0);
    if (noetig < 0) break;
    wert.assign(static_cast<size_t>(noetig) + 64, '\0');
  }
  wert.clear();
  return false;
}

void ausStat(const struct stat& st, Rechte& r) {
  r = Rechte{};
  r.mode = st.st_mode & 07777;
  r.uid = st.st_uid;
  r.gid = st.st_gid;
  r.gruppeBekannt = true;
}

// The rights of one file as classes: owner, owning group, others, and the named
// entries, each as it takes effect (a group-class entry less the mask).
struct Sicht {
  unsigned besitzer = 0, gruppe = 0, andere = 0;
  std::map<uint32_t, unsigned> nutzer, gruppen;
};

Sicht sichtVon(const Rechte& r) {
  Sicht s;
  s.besitzer = (r.mode >> 6) & 7;
  s.gruppe = (r.mode >> 3) & 7;
  s.andere = r.mode & 7;
  if (r.acl.empty()) return s;
  // With an ACL the mode's group bits are the mask.
  const unsigned maske = s.gruppe;
  for (const AclEintrag& e : r.acl) {
    if (e.tag == kGroupObj) s.gruppe = e.rechte & maske;
    if (e.tag == kUser) s.nutzer[e.id] = e.rechte & maske;
    if (e.tag == kGroup) s.gruppen[e.id] = e.rechte & maske;
  }
  return s;
}

}  // namespace

bool aclAusBytes(const std::string& bytes, std::vector<AclEintrag>& eintraege) {
  eintraege.clear();
  auto le = [&bytes](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || le(0, 4) != kAclVersion) return false;
  for (size_t at = 4; at < bytes.size(); at += 8)
    eintraege.push_back({static_cast<uint16_t>(le(at, 2)), static_cast<uint16_t>(le(at + 2, 2)), le(at + 4, 4)});
  return true;
}

std::string aclBytes(const std::vector<AclEintrag>& eintraege) {
  std::string b;
  auto le = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  le(kAclVersion, 4);
  for (const AclEintrag& e : eintraege) {
    le(e.tag, 2);
    le(e.rechte, 2);
    le(e.id, 4);
  }
  return b;
}

bool rechteLesen(const std::string& path, bool folgen, Rechte& r) {
  struct stat st;
  if ((folgen ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
  ausStat(st, r);
  const auto getx = folgen ? ::getxattr : ::lgetxattr;
  std::string wert;
  if (wertLesen([&](char* p, size_t n) { return getx(path.c_str(), kAclName, p, n); }, wert) && aclAusBytes(wert, r.acl) &&
      r.acl.size() <= 3)
    r.acl.clear();  // the mode says it all
  std::string namen;
  const auto listx = folgen ? ::listxattr : ::llistxattr;
  if (!wertLesen([&](char* p, size_t n) { return listx(path.c_str(), p, n); }, namen)) return true;
  for (size_t at = 0; at < namen.size();) {
    const std::string name = namen.c_str() + at;
    at += name.size() + 1;
    if (name.rfind("user.", 0) != 0) continue;
    if (wertLesen([&](char* p, size_t n) { return getx(path.c_str(), name.c_str(), p, n); }, wert))
      r.attribute.emplace_back(name, wert);
  }
  return true;
}

bool rechteLesen(int fd, Rechte& r) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  ausStat(st, r);
  std::string wert;
  if (wertLesen([&](char* p, size_t n) { return ::fgetxattr(fd, kAclName, p, n); }, wert) && aclAusBytes(wert, r.acl) &&
      r.acl.size() <= 3)
    r.acl.clear();
  return true;
}

bool ordnerVorgabe(const std::string& ordner, mode_t mode, Rechte& r) {
  std::string wert;
  std::vector<AclEintrag> acl;
  if (!wertLesen([&](char* p, size_t n) { return ::getxattr(ordner.c_str(), kVorgabeName, p, n); }, wert) ||
      !aclAusBytes(wert, acl) || acl.empty())
    return false;
  const bool mitMaske = std::any_of(acl.begin(), acl.end(), [](const AclEintrag& e) { return e.tag == kMask; });
  unsigned besitzer = 0, gruppe = 0, andere = 0;
  for (AclEintrag& e : acl) {
    if (e.tag == kUserObj) besitzer = e.rechte &= (mode >> 6) & 7;
    if (e.tag == (mitMaske ? kMask : kGroupObj)) gruppe = e.rechte &= (mode >> 3) & 7;
    if (e.tag == kOther) andere = e.rechte &= mode & 7;
  }
  r.mode = (r.mode & 07000) | (besitzer << 6) | (gruppe << 3) | andere;
  r.acl = acl.size() > 3 ? std::move(acl) : std::vector<AclEintrag>{};
  return true;
}

namespace {

unsigned bis(unsigned p, unsigned grenze) { return p & (grenze | 1); }  // execute stays

// The output's owner may always write it: a write-protected source makes no new output
// that its next compile is refused.
unsigned besitzerGrenze(const Sicht& q) { return q.besitzer | 2; }

// The source as `r` meets it: the source's owner, where not `r`'s, falls into one of
// `r`'s classes like a user the source names, with the owner's rights.
Sicht quellSicht(const Rechte& r, const Rechte& quelle) {
  Sicht q = sichtVon(quelle);
  if (quelle.gruppeBekannt && r.gruppeBekannt && quelle.uid != r.uid) q.nutzer[quelle.uid] = q.besitzer;
  return q;
}

// The rights as the entries and mode of `r`, whose ACL is built anew from `n`: owner,
// named users, group, named groups, mask (all of the group class), others.
void ausSicht(Rechte& r, const Sicht& n) {
  unsigned maske = n.gruppe;
  std::vector<AclEintrag> neu = {{kUserObj, static_cast<uint16_t>(n.besitzer), kKeineId}};
  for (const auto& [id, p] : n.nutzer) {
    neu.push_back({kUser, static_cast<uint16_t>(p), id});
    maske |= p;
  }
  neu.push_back({kGroupObj, static_cast<uint16_t>(n.gruppe), kKeineId});
  for (const auto& [id, p] : n.gruppen) {
    neu.push_back({kGroup, static_cast<uint16_t>(p), id});
    maske |= p;
  }
  neu.push_back({kMask, static_cast<uint16_t>(maske), kKeineId});
  neu.push_back({kOther, static_cast<uint16_t>(n.andere), kKeineId});
  r.acl = std::move(neu);
  r.mode = (r.mode & 07000) | (n.besitzer << 6) | (maske << 3) | n.andere;
}

// The users and groups the file names get at most what the source gives them: its entry
// for them, its owner's or group's class, or else what it gives anyone; groups also no
// more than `gruppenGrenze`.
void genannteKappen(Sicht& n, const Sicht& q, const Rechte& quelle, unsigned irgendwer, unsigned gruppenGrenze) {
  for (auto& [id, p] : n.nutzer) {
    const auto genannt = q.nutzer.find(id);
    p = bis(p, genannt != q.nutzer.end()               ? genannt->second
               : quelle.gruppeBekannt && id == quelle.uid ? q.besitzer
                                                          : irgendwer);
  }
  for (auto& [id, p] : n.gruppen) {
    const auto genannt = q.gruppen.find(id);
    p = bis(p, (genannt != q.gruppen.end()                  ? genannt->second
                : quelle.gruppeBekannt && id == quelle.gid ? q.gruppe
                                                           : irgendwer) &
                   gruppenGrenze);
  }
}

// The bound by entries of their own: each user or group the source names that the file
// does not, and that its classes would let do more, gets an entry of the file, so the
// classes keep what they give everyone else. False where that cannot work: entries
// behind an empty mask, which the kernel passes over.
bool mitEintraegenKappen(Rechte& r, const Rechte& quelle) {
  const Sicht q = quellSicht(r, quelle);
  const Sicht s = sichtVon(r);
  const bool gleicheGruppe = !r.gruppeBekannt || !quelle.gruppeBekannt || r.gid == quelle.gid;
  unsigned gruppenAlle = 7;
  for (const auto& [id, p] : q.gruppen) gruppenAlle &= p;
  const unsigned irgendwer = q.andere & q.gruppe & gruppenAlle;
  Sicht n = s;
  n.besitzer = bis(s.besitzer, besitzerGrenze(q));
  n.gruppe = bis(s.gruppe, gleicheGruppe ? q.gruppe : irgendwer);
  n.andere = bis(s.andere, q.andere & (gleicheGruppe ? 7 : q.gruppe));
  genannteKappen(n, q, quelle, irgendwer, 7);
  // The least the file gives anyone it does not name, whatever their groups.
  unsigned wenigstens = s.andere & s.gruppe;
  for (const auto& [id, p] : s.gruppen) wenigstens &= p;
  bool neuGenannt = false;
  // A member of a group named nowhere in the file is among its others.
  for (const auto& [id, p] : q.gruppen) {
    if (s.gruppen.count(id) || (r.gruppeBekannt && id == r.gid) || !(n.andere & ~p & 6)) continue;
    n.gruppen[id] = p & wenigstens & 6;
    neuGenannt = true;
  }
  // A user named nowhere in the file gets whatever of its classes, the new groups too.
  unsigned klassen = n.andere | n.gruppe;
  for (const auto& [id, p] : n.gruppen) klassen |= p;
  for (const auto& [id, p] : q.nutzer) {
    if (s.nutzer.count(id) || (r.gruppeBekannt && id == r.uid) || !(klassen & ~p & 6)) continue;
    n.nutzer[id] = p & wenigstens & 6;
    neuGenannt = true;
  }
  if (!neuGenannt && n.besitzer == s.besitzer && n.gruppe == s.gruppe && n.andere == s.andere && n.nutzer == s.nutzer &&
      n.gruppen == s.gruppen)
    return true;  // within bounds as it is: kept entry for entry
  unsigned maske = n.gruppe;
  for (const auto& [id, p] : n.nutzer) maske |= p;
  for (const auto& [id, p] : n.gruppen) maske |= p;
  const bool benannt = !n.nutzer.empty() || !n.gruppen.empty();
  if (benannt && maske == 0) return false;
  if (!benannt && r.acl.empty()) {
    r.mode = (r.mode & 07000) | (n.besitzer << 6) | (n.gruppe << 3) | n.andere;
    return true;
  }
  ausSicht(r, n);
  return true;
}

// Whoever falls into a class of `r` may fall into several of the source's: each class
// gets the least of those, so the rule holds without knowing who is in which group.
void klassenKappen(Rechte& r, const Rechte& quelle) {
  const Sicht q = quellSicht(r, quelle);
  const Sicht s = sichtVon(r);
  const bool gleicheGruppe = !r.gruppeBekannt || !quelle.gruppeBekannt || r.gid == quelle.gid;
  // Named users of the source that `r` does not name: in `r` they fall into a class.
  unsigned nutzerOhne = 7, gruppenAlle = 7, gruppenOhne = 7;
  for (const auto& [id, p] : q.nutzer)
    if (!s.nutzer.count(id)) nutzerOhne &= p;
  for (const auto& [id, p] : q.gruppen) {
    gruppenAlle &= p;
    if (!s.gruppen.count(id)) gruppenOhne &= p;
  }
  // Someone the source names nowhere: in its group class or among its others.
  const unsigned irgendwer = q.andere & q.gruppe & gruppenAlle;

  Sicht n = s;
  n.besitzer = bis(s.besitzer, besitzerGrenze(q));
  n.gruppe = bis(s.gruppe, (gleicheGruppe ? q.gruppe : irgendwer) & nutzerOhne);
  n.andere = bis(s.andere, q.andere & nutzerOhne & gruppenOhne & (gleicheGruppe ? 7 : q.gruppe));
  genannteKappen(n, q, quelle, irgendwer, nutzerOhne);
  // Behind an empty mask the file's named users and groups are among its others.
  unsigned maske = n.gruppe, benannt = 7;
  for (const auto& [id, p] : n.nutzer) maske |= p, benannt &= p;
  for (const auto& [id, p] : n.gruppen) maske |= p, benannt &= p;
  if (maske == 0) n.andere = bis(n.andere, benannt);
  if (n.besitzer == s.besitzer && n.gruppe == s.gruppe && n.andere == s.andere && n.nutzer == s.nutzer &&
      n.gruppen == s.gruppen)
    return;  // within bounds as it is: kept entry for entry
  if (r.acl.empty()) {
    r.mode = (r.mode & 07000) | (n.besitzer << 6) | (n.gruppe << 3) | n.andere;
    return;
  }
  // The entries as they take effect now; the mask lets all of them through.
  std::vector<AclEintrag> neu;
  for (const AclEintrag& e : r.acl) {
    AclEintrag x = e;
    if (e.tag == kUserObj) x.rechte = static_cast<uint16_t>(n.besitzer);
    if (e.tag == kGroupObj) x.rechte = static_cast<uint16_t>(n.gruppe);
    if (e.tag == kOther) x.rechte = static_cast<uint16_t>(n.andere);
    if (e.tag == kUser) x.rechte = static_cast<uint16_t>(n.nutzer[e.id]);
    if (e.tag == kGroup) x.rechte = static_cast<uint16_t>(n.gruppen[e.id]);
    neu.push_back(x);
  }
  for (AclEintrag& e : neu)
    if (e.tag == kMask) e.rechte = static_cast<uint16_t>(maske);
  r.acl = std::move(neu);
  r.mode = (r.mode & 07000) | (n.besitzer << 6) | (maske << 3) | n.andere;
}

}  // namespace

void kappen(Rechte& r, const Rechte& quelle, bool eintraege) {
  if (!eintraege || !mitEintraegenKappen(r, quelle)) klassenKappen(r, quelle);
}

int rechteSetzen(int fd, const Rechte& r, const Rechte* ohneAcl) {
  auto geht = [](int e) { return e == ENOTSUP || e == EPERM; };
  for (const auto& [name, wert] : r.attribute)
    if (::fsetxattr(fd, name.c_str(), wert.data(), wert.size(), 0) != 0 && !geht(errno)) return errno;
  if (!r.acl.empty()) {
    // The entries less what the mode says of them: the mode comes last and sets those.
    const std::string b = aclBytes(r.acl);
    if (::fsetxattr(fd, kAclName, b.data(), b.size(), 0) != 0) {
      if (!geht(errno)) return errno;
      // Without the ACL the mode's group bits would be its mask, for the whole group.
      if (ohneAcl && ::fchmod(fd, ohneAcl->mode) != 0 && !geht(errno)) return errno;
      if (ohneAcl) return 0;
    }
  } else if (::fremovexattr(fd, kAclName) != 0 && errno != ENODATA && !geht(errno)) {
    return errno;
  }
  // A file system that keeps no modes of its own (vfat, some network shares) refuses
  // them: the new file then has what that file system gives every file, as the old did.
  if (::fchmod(fd, r.mode) != 0 && !geht(errno)) return errno;
  return 0;
}

}  // namespace tavrin::runtime
