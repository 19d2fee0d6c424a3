// The rights a written file has, where two users share a group folder: every writer
// over a table of setups, against a plain reading of who may read and write a file;
// and a compile killed at each call, with both users compiling after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "runtime/textfile.h"
#include "../aufrufsperre.h"
#include "../tausch.h"
#include "../zweiternutzer.h"
#include "../acl.h"

using namespace tavrin::runtime;
namespace ts = tavrin::testsupport;

namespace {

using tavrin::testsupport::aclBytes;
using tavrin::testsupport::aclBytesAus;
using tavrin::testsupport::kAcl;
using tavrin::testsupport::kDefaultAcl;
constexpr unsigned kKeiner = 0xffffffffu;
enum : unsigned { kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20 };


// What a file has, read from outside.
struct Stand {
  bool da = false;
  unsigned mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  std::string acl;  // raw; empty: none
  std::map<std::string, std::string> attribute;
  bool operator==(const Stand&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Stand& s) {
  if (!s.da) return o << "(fehlt)";
  o << std::oct << s.mode << std::dec << " gid " << s.gid << " acl[";
  for (size_t at = 4; at + 8 <= s.acl.size(); at += 8) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.acl.data() + at);
    const unsigned id = p[4] | p[5] << 8 | p[6] << 16 | unsigned(p[7]) << 24;
    o << " " << (p[0] | p[1] << 8) << ":" << (id == kKeiner ? std::string() : std::to_string(id)) << ":" << int(p[2]);
  }
  o << " ]";
  for (const auto& [n, w] : s.attribute) o << " " << n << "=" << w;
  return o;
}

Stand lesen(const std::string& pfad) {
  Stand s;
  struct stat st;
  if (::lstat(pfad.c_str(), &st) != 0) return s;
  s.da = true;
  s.mode = st.st_mode & 07777;
  s.uid = st.st_uid;
  s.gid = st.st_gid;
  std::string b(4096, '\0');
  const ssize_t n = ::lgetxattr(pfad.c_str(), kAcl, b.data(), b.size());
  s.acl = n > 0 ? b.substr(0, size_t(n)) : std::string();
  std::string namen(4096, '\0');
  const ssize_t l = ::llistxattr(pfad.c_str(), namen.data(), namen.size());
  for (size_t at = 0; l > 0 && at < size_t(l);) {
    const std::string name = namen.c_str() + at;
    at += name.size() + 1;
    if (name.rfind("user.", 0) != 0) continue;
    const ssize_t w = ::lgetxattr(pfad.c_str(), name.c_str(), b.data(), b.size());
    s.attribute[name] = w >= 0 ? b.substr(0, size_t(w)) : "?";
  }
  return s;
}

// Someone who may try to read or write a file.
struct Wer {
  const char* name;
  uid_t uid;
  std::vector<gid_t> gruppen;
};

// What `w` may do with a file (4 read, 2 write), as the kernel decides it: the owner by
// the owner's bits; a named user by that entry under the mask; anyone in the file's group
// or a named group by all those entries together, under the mask; everyone else by the
// others' bits.
unsigned darf(const Stand& s, const Wer& w) {
  if (w.uid == s.uid) return (s.mode >> 6) & 6;
  struct Eintrag {
    unsigned tag, perm, id;
  };
  std::vector<Eintrag> acl;
  for (size_t at = 4; at + 8 <= s.acl.size(); at += 8) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.acl.data() + at);
    acl.push_back({unsigned(p[0] | p[1] << 8), unsigned(p[2] | p[3] << 8), p[4] | p[5] << 8 | p[6] << 16 | unsigned(p[7]) << 24});
  }
  // Behind an empty mask the kernel passes the ACL over: the mode's classes decide.
  if ((s.mode & 070) == 0) acl.clear();
  const bool mitAcl = !acl.empty();
  const unsigned maske = mitAcl ? (s.mode >> 3) & 7 : 7;
  for (const Eintrag& e : acl)
    if (e.tag == kUser && e.id == w.uid) return e.perm & maske & 6;
  auto in = [&w](gid_t g) { return std::find(w.gruppen.begin(), w.gruppen.end(), g) != w.gruppen.end(); };
  bool gruppe = false;
  unsigned zusammen = 0;
  if (in(s.gid)) {
    gruppe = true;
    zusammen = (s.mode >> 3) & 7;
    for (const Eintrag& e : acl)
      if (e.tag == kGroupObj) zusammen = e.perm;
  }
  for (const Eintrag& e : acl)
    if (e.tag == kGroup && in(e.id)) gruppe = true, zusammen |= e.perm;
  if (gruppe) return zusammen & maske & 6;
  return s.mode & 6;
}

enum class Namen { Einer, Zwei, LinkDesAnderen };
enum class Rechteart { Privat, Gruppe, EigenesAcl, Geteilt, GruppeHinterMaske, Verbot, OrdnerAclSpaeter, ImOrdnerGemacht, Schreibgeschuetzt };
enum class OrdnerAcl { Keins, AndererSchreibt, FremderLiest };

const char* text(Namen n) {
  return n == Namen::Einer ? "ein Name" : n == Namen::Zwei ? "zwei Namen" : "Link des Anderen";
}
const char* text(Rechteart r) {
  switch (r) {
    case Rechteart::Privat: return "0600";
    case Rechteart::Gruppe: return "0660";
    case Rechteart::EigenesAcl: return "u:ANDERER:r-- g::rw-";
    case Rechteart::Geteilt: return "u:ANDERER:rw- g::r--";
    case Rechteart::GruppeHinterMaske: return "g::--- hinter m::rw-";
    case Rechteart::Verbot: return "u:ANDERER:--- g::--- o::r--";
    case Rechteart::OrdnerAclSpaeter: return "Ordner-ACL danach";
    case Rechteart::ImOrdnerGemacht: return "im Ordner gemacht, 0664";
    case Rechteart::Schreibgeschuetzt: return "0444";
  }
  return "";
}
const char* text(OrdnerAcl o) {
  return o == OrdnerAcl::Keins ? "Ordner ohne ACL" : o == OrdnerAcl::AndererSchreibt ? "Ordner mit ACL" : "Ordner mit u:E:r-x";
}

// The users: A writes, B is the other member of the group folder; C is in the folder's
// group only, D in A's own group only, E in neither but a group of its own, F in the
// folder's and E's, G in B's own and E's.
struct Leute {
  uid_t a = 0, b = 0, g = 0;
  std::vector<Wer> alle() const {
    return {{"A", a, {a, g}},        {"B", b, {b, g}},          {"C", 4711001, {g}},         {"D", 4711002, {a}},
            {"E", 4711003, {4711003}}, {"F", 4711004, {g, 4711003}}, {"G", 4711005, {b, 4711003}}};
  }
};

using Schreiber = std::function<int(const std::string& ziel, const std::string& quelle)>;

// Every writer as the program calls it: outputs of a source, a save, a backup of a
// document, a settings file (through a link, as the store's may be).
const std::pair<const char*, Schreiber> alleSchreiber[] = {
    {"Ausgabe", [](const std::string& z, const std::string& q) { return writeFile(z, "Ausgabe", ausgabeGrenze(q)); }},
    {"Listing",
     [](const std::string& z, const std::string& q) {
       FileWriter w(z, ausgabeGrenze(q));
       w.write(std::string(100000, 'L'));
       w.close();
       return w.error();
     }},
    {"Speichern", [](const std::string& z, const std::string&) { return replaceFile(z, "gespeichert"); }},
    {"Sicherung", [](const std::string& z, const std::string& q) { return replaceBesideLike(z, "Sicherung", q); }},
    {"Einstellungen",
     [](const std::string& z, const std::string&) {
       const std::string link = z.substr(0, z.rfind('/') + 1) + "Tavrin.conf";
       if (::symlink(z.substr(z.rfind('/') + 1).c_str(), link.c_str()) != 0) return errno;
       const int e = replaceFile(link, "[Tavrin]\r\n");
       ::unlink(link.c_str());
       return e;
     }},
};

std::vector<std::string> eintraege(const std::string& dir) {
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(dir)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

// How many cases of each writer failed, by what was wrong (the check named last before
// a failure) and by each feature of their setup.
class Bilanz : public ::testing::EmptyTestEventListener {
 public:
  Bilanz() { ::testing::UnitTest::GetInstance()->listeners().Append(this); }
  ~Bilanz() override { ::testing::UnitTest::GetInstance()->listeners().Release(this); }
  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (r.failed()) falsch_.insert(pruefung_);
  }
  void pruefung(const char* was) { pruefung_ = was; }
  void fall(const std::string& schreiber, const std::vector<std::string>& merkmale) {
    ++faelle_[schreiber];
    for (const std::string& f : falsch_) {
      ++zahlen_[schreiber][f][""];
      for (const std::string& m : merkmale) ++zahlen_[schreiber][f][m];
    }
    falsch_.clear();
  }
  void zeigen(const char* titel) const {
    for (const auto& [schreiber, n] : faelle_) {
      std::cout << "[ " << titel << " ] " << schreiber << ", " << n << " Fälle:";
      const auto z = zahlen_.find(schreiber);
      if (z == zahlen_.end()) std::cout << " alle richtig";
      else
        for (const auto& [was, merkmale] : z->second) {
          std::cout << " " << was << " " << merkmale.at("") << " (";
          for (const auto& [m, k] : merkmale)
            if (!m.empty()) std::cout << m << " " << k << ", ";
          std::cout << ");";
        }
      std::cout << "\n";
    }
  }

 private:
  std::string pruefung_;
  std::set<std::string> falsch_;
  std::map<std::string, int> faelle_;
  std::map<std::string, std::map<std::string, std::map<std::string, int>>> zahlen_;
};

class Rechtetabelle : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& frei = ts::freieNutzer();
    if (frei.size() < 3) GTEST_SKIP() << "needs root to act as two users";
    leute_ = {frei[0], frei[1], frei[2]};
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavrin-rechte-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    basis_ = tmpl;
    ASSERT_EQ(::chmod(basis_.c_str(), 0755), 0);
    ordner_ = basis_ + "/Gemeinsam für Übungen/";
    const std::string probe = basis_ + "/probe";
    ASSERT_EQ(writeFile(probe, ""), 0);
    const std::string acl = aclBytes({{kUserObj, 6, kKeiner}, {kGroupObj, 4, kKeiner}, {kOther, 0, kKeiner}});
    aclGeht_ = ::setxattr(probe.c_str(), kAcl, acl.data(), acl.size(), 0) == 0 &&
               ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
  }
  void TearDown() override {
    if (!basis_.empty()) std::filesystem::remove_all(basis_);
  }

  // A fresh group folder: the folder's group, setgid, writable by the group.
  void ordnerNeu() {
    std::filesystem::remove_all(ordner_);
    ASSERT_EQ(::mkdir(ordner_.c_str(), 0700), 0);
    ASSERT_EQ(::chown(ordner_.c_str(), 0, leute_.g), 0);
    ASSERT_EQ(::chmod(ordner_.c_str(), 02775), 0);
  }

  // A file of `besitzer` with the setup's rights, a tag and some bytes.
  void dateiAnlegen(const std::string& pfad, uid_t besitzer, uid_t anderer, bool eigeneGruppe, Rechteart art) {
    ASSERT_EQ(writeFile(pfad, "alt"), 0);
    ASSERT_EQ(::chown(pfad.c_str(), besitzer, eigeneGruppe ? besitzer : leute_.g), 0);
    ASSERT_EQ(::chmod(pfad.c_str(), art == Rechteart::Privat             ? 0600
                                    : art == Rechteart::OrdnerAclSpaeter ? 0640
                                    : art == Rechteart::ImOrdnerGemacht  ? 0664
                                    : art == Rechteart::Schreibgeschuetzt ? 0444
                                                                         : 0660),
              0);
    std::string acl;
    if (art == Rechteart::EigenesAcl)
      acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 4, anderer}, {kGroupObj, 6, kKeiner}, {kMask, 6, kKeiner}, {kOther, 0, kKeiner}});
    if (art == Rechteart::Geteilt)
      acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 6, anderer}, {kGroupObj, 4, kKeiner}, {kMask, 6, kKeiner}, {kOther, 0, kKeiner}});
    if (art == Rechteart::GruppeHinterMaske)
      acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 6, anderer}, {kGroupObj, 0, kKeiner}, {kMask, 6, kKeiner}, {kOther, 0, kKeiner}});
    // Others may read; the other member and the group may not.
    if (art == Rechteart::Verbot)
      acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 0, anderer}, {kGroupObj, 0, kKeiner}, {kMask, 0, kKeiner}, {kOther, 4, kKeiner}});
    if (!acl.empty()) {
      ASSERT_EQ(::setxattr(pfad.c_str(), kAcl, acl.data(), acl.size(), 0), 0);
    }
    ASSERT_EQ(::setxattr(pfad.c_str(), "user.herkunft", "Übung 3", 8, 0), 0);
  }

  // The folder's default ACL: the other member and the group may write, others read; or
  // the group may write, one outside it (E) read, no one else anything.
  void ordnerAcl(OrdnerAcl art = OrdnerAcl::AndererSchreibt) {
    if (art == OrdnerAcl::Keins) return;
    const std::string d =
        art == OrdnerAcl::AndererSchreibt
            ? aclBytes({{kUserObj, 7, kKeiner}, {kUser, 6, leute_.b}, {kGroupObj, 7, kKeiner}, {kMask, 7, kKeiner}, {kOther, 4, kKeiner}})
            : aclBytes({{kUserObj, 7, kKeiner}, {kUser, 5, 4711003}, {kGroupObj, 7, kKeiner}, {kMask, 7, kKeiner}, {kOther, 0, kKeiner}});
    ASSERT_EQ(::setxattr(ordner_.c_str(), kDefaultAcl, d.data(), d.size(), 0), 0);
  }

  // What a plain open(…, 0666) by A with `maske` gets in the folder now.
  Stand neuWieOpen(mode_t maske) {
    const std::string pfad = ordner_ + "vergleich";
    EXPECT_EQ(ts::alsNutzer(leute_.a, leute_.a, {leute_.a, leute_.g}, maske, [&] {
      const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
    }), 0);
    const Stand s = lesen(pfad);
    ::unlink(pfad.c_str());
    return s;
  }

  int alsA(mode_t maske, const std::function<int()>& schritt) {
    return ts::alsNutzer(leute_.a, leute_.a, {leute_.a, leute_.g}, maske, schritt);
  }

  Leute leute_;
  std::string basis_, ordner_;
  bool aclGeht_ = false;
};

// A replaced file has exactly its old mode, ACL, group and attributes, whoever owned it,
// however many names it has and whatever the umask; one its writer may not write is
// refused and stays as it was. Nothing is left beside it.
TEST_F(Rechtetabelle, AReplacedFileKeepsItsRightsInEverySetup) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const Wer a = leute_.alle()[0];
  int faelle = 0, verweigert = 0;
  Bilanz bilanz;
  for (const Namen namen : {Namen::Einer, Namen::Zwei, Namen::LinkDesAnderen})
    for (const bool eigeneGruppe : {false, true})
      for (const Rechteart art : {Rechteart::Privat, Rechteart::Gruppe, Rechteart::EigenesAcl, Rechteart::Geteilt,
                                  Rechteart::GruppeHinterMaske, Rechteart::Verbot, Rechteart::OrdnerAclSpaeter})
        for (const bool vomAnderen : {false, true})
          for (const mode_t maske : {mode_t{077}, mode_t{022}, mode_t{002}, mode_t{000}})
            for (const auto& [wer, schreiben] : alleSchreiber) {
              const uid_t besitzer = vomAnderen ? leute_.b : leute_.a;
              const uid_t anderer = vomAnderen ? leute_.a : leute_.b;
              const std::string fall = std::string(wer) + ", " + text(namen) + (eigeneGruppe ? ", eigene Gruppe" : ", Gruppe des Ordners") +
                                       ", " + text(art) + (vomAnderen ? ", Datei des Anderen" : ", eigene Datei") + ", umask 0" +
                                       std::to_string(maske / 8) + std::to_string(maske % 8);
              ordnerNeu();
              const std::string quelle = ordner_ + "prog.a51";
              const std::string ziel = ordner_ + (std::string(wer) == "Sicherung" ? "prog.sik51" : "prog.l51");
              dateiAnlegen(quelle, besitzer, anderer, eigeneGruppe, art);
              dateiAnlegen(ziel, besitzer, anderer, eigeneGruppe, art);
              std::vector<std::string> bleiben = {"prog.a51", ziel.substr(ordner_.size())};
              if (namen == Namen::Zwei) {
                ASSERT_EQ(::link(ziel.c_str(), (ordner_ + "behalten.l51").c_str()), 0);
                bleiben.push_back("behalten.l51");
              } else if (namen == Namen::LinkDesAnderen) {
                // Only where the other may write it may the other link it.
                const int e = ts::alsNutzer(anderer, anderer, {anderer, leute_.g}, 022, [&] {
                  return ::link(ziel.c_str(), (ordner_ + "anderer.l51").c_str()) == 0 ? 0 : 1;
                });
                if (e != 0) continue;
                bleiben.push_back("anderer.l51");
              }
              if (art == Rechteart::OrdnerAclSpaeter) ordnerAcl();
              std::sort(bleiben.begin(), bleiben.end());
              const Stand vorher = lesen(ziel);
              const Stand quelleVorher = lesen(quelle);
              ++faelle;
              const int ende = alsA(maske, [&] { return schreiben(ziel, quelle); });
              Stand nachher = lesen(ziel);
              if (!(darf(vorher, a) & 2)) {
                ++verweigert;
                bilanz.pruefung("nicht verweigert");
                EXPECT_EQ(ende, EACCES) << fall;
                EXPECT_EQ(nachher, vorher) << fall;
              } else {
                bilanz.pruefung("Fehler");
                EXPECT_EQ(ende, 0) << fall;
                // The owner is the writer's now, unless it was already; the rest is kept.
                bilanz.pruefung("Besitzer");
                EXPECT_EQ(nachher.uid, a.uid) << fall;
                bilanz.pruefung("Attribute");
                EXPECT_EQ(nachher.attribute, vorher.attribute) << fall;
                if (std::count(a.gruppen.begin(), a.gruppen.end(), vorher.gid)) {
                  bilanz.pruefung("Gruppe");
                  EXPECT_EQ(nachher.gid, vorher.gid) << fall;
                  bilanz.pruefung("Modus");
                  EXPECT_EQ(nachher.mode, vorher.mode) << fall << ": " << nachher;
                  bilanz.pruefung("ACL");
                  EXPECT_EQ(nachher.acl, vorher.acl) << fall << ": " << nachher;
                } else {
                  // A group the writer is not in cannot be given: no one gains by that.
                  bilanz.pruefung("mehr Rechte");
                  for (const Wer& p : leute_.alle())
                    EXPECT_EQ(darf(nachher, p) & ~darf(vorher, p), 0u) << fall << ": " << p.name << " darf mehr (" << nachher << ")";
                }
              }
              bilanz.pruefung("Quelle");
              EXPECT_EQ(lesen(quelle), quelleVorher) << fall;
              bilanz.pruefung("liegt daneben");
              EXPECT_EQ(eintraege(ordner_), bleiben) << fall;
              bilanz.fall(wer, {text(namen), eigeneGruppe ? "eigene Gruppe" : "Gruppe des Ordners", text(art),
                                vomAnderen ? "Datei des Anderen" : "eigene Datei", "umask 0" + std::to_string(maske / 8) + std::to_string(maske % 8)});
            }
  std::cout << "[ Tabelle  ] ersetzt: " << faelle << " Fälle, davon " << verweigert << " verweigert\n";
  bilanz.zeigen("ersetzt");
}

// A new file gets what a plain open(…, 0666) gets in that folder; an output no more than
// that and no more than its source for anyone, the owner keeping what both give and
// writing it as open gives (a write-protected source makes no output its next compile
// is refused); a backup the document's rights. Nothing is left beside it.
TEST_F(Rechtetabelle, ANewFileGetsWhatTheFolderGivesAndNoMoreThanItsSource) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const std::vector<Wer> alle = leute_.alle();
  int faelle = 0;
  Bilanz bilanz;
  for (const OrdnerAcl ordnerArt : {OrdnerAcl::Keins, OrdnerAcl::AndererSchreibt, OrdnerAcl::FremderLiest})
    for (const bool eigeneGruppe : {false, true})
      for (const Rechteart art : {Rechteart::Privat, Rechteart::Gruppe, Rechteart::EigenesAcl, Rechteart::Geteilt,
                                  Rechteart::GruppeHinterMaske, Rechteart::Verbot, Rechteart::ImOrdnerGemacht,
                                  Rechteart::Schreibgeschuetzt})
        for (const mode_t maske : {mode_t{077}, mode_t{022}, mode_t{002}, mode_t{000}})
          for (const auto& [wer, schreiben] : alleSchreiber) {
            const std::string fall = std::string(wer) + ", " + text(ordnerArt) +
                                     (eigeneGruppe ? ", Quelle in eigener Gruppe" : ", Quelle in der Gruppe des Ordners") + ", Quelle " +
                                     text(art) + ", umask 0" + std::to_string(maske / 8) + std::to_string(maske % 8);
            ordnerNeu();
            const std::string quelle = ordner_ + "prog.a51";
            const std::string ziel = ordner_ + (std::string(wer) == "Sicherung" ? "prog.sik51" : "prog.l51");
            // A source made in the folder takes its entries from the folder's default ACL.
            if (art == Rechteart::ImOrdnerGemacht) ordnerAcl(ordnerArt);
            dateiAnlegen(quelle, leute_.a, leute_.b, eigeneGruppe, art);
            if (art != Rechteart::ImOrdnerGemacht) ordnerAcl(ordnerArt);
            const Stand wieOpen = neuWieOpen(maske);
            const Stand q = lesen(quelle);
            ++faelle;
            bilanz.pruefung("Fehler");
            EXPECT_EQ(alsA(maske, [&] { return schreiben(ziel, quelle); }), 0) << fall;
            const Stand neu = lesen(ziel);
            const std::string w(wer);
            if (w == "Speichern" || w == "Einstellungen") {
              bilanz.pruefung("anders als open");
              EXPECT_EQ(neu, wieOpen) << fall;
            } else if (w == "Sicherung") {
              Stand erwartet = q;
              erwartet.uid = alle[0].uid;
              bilanz.pruefung(neu.acl != q.acl ? "ACL des Dokuments fehlt" : "anders als das Dokument");
              EXPECT_EQ(neu, erwartet) << fall;
            } else {
              bool quelleOffener = true;
              bilanz.pruefung("offener als Quelle oder open");
              for (const Wer& p : alle) {
                const unsigned quelleGibt = darf(q, p) | (p.uid == alle[0].uid ? 2 : 0);
                const unsigned beide = darf(wieOpen, p) & quelleGibt;
                quelleOffener = quelleOffener && (darf(wieOpen, p) & ~quelleGibt) == 0;
                EXPECT_EQ(darf(neu, p) & ~beide, 0u) << fall << ": " << p.name << " darf mehr (" << neu << ")";
              }
              bilanz.pruefung("Besitzer verliert");
              EXPECT_EQ(darf(neu, alle[0]), darf(wieOpen, alle[0]) & (darf(q, alle[0]) | 2)) << fall;
              bilanz.pruefung("Gruppe");
              EXPECT_EQ(neu.gid, wieOpen.gid) << fall;
              bilanz.pruefung("Attribute");
              EXPECT_TRUE(neu.attribute.empty()) << fall;
              // Where the source bounds no one, exactly what the folder gives.
              bilanz.pruefung("anders als open");
              if (quelleOffener) {
                EXPECT_EQ(neu, wieOpen) << fall;
              }
            }
            bilanz.pruefung("liegt daneben");
            EXPECT_EQ(eintraege(ordner_), (std::vector<std::string>{"prog.a51", ziel.substr(ordner_.size())})) << fall;
            bilanz.fall(wer, {text(ordnerArt),
                              eigeneGruppe ? "Quelle in eigener Gruppe" : "Quelle in der Gruppe des Ordners",
                              std::string("Quelle ") + text(art), "umask 0" + std::to_string(maske / 8) + std::to_string(maske % 8)});
          }
  std::cout << "[ Tabelle  ] neu: " << faelle << " Fälle\n";
  bilanz.zeigen("neu");
}


// Where the file system has no nameless files, a new output stands under its hidden
// name while it is written: there it is no more open for anyone than it will be in
// place, the group included, whatever the source's ACL, and whoever the folder's
// default ACL names.
TEST_F(Rechtetabelle, UnderItsHiddenNameANewOutputIsNoMoreOpenThanInPlace) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  for (const OrdnerAcl ordnerArt : {OrdnerAcl::Keins, OrdnerAcl::FremderLiest})
  for (const bool eigeneGruppe : {false, true})
    for (const Rechteart art : {Rechteart::Privat, Rechteart::Gruppe, Rechteart::EigenesAcl, Rechteart::GruppeHinterMaske})
      for (const mode_t maske : {mode_t{077}, mode_t{022}, mode_t{000}}) {
        const std::string fall = std::string(text(art)) + (eigeneGruppe ? ", eigene Gruppe" : "") + ", umask 0" +
                                 std::to_string(maske / 8) + std::to_string(maske % 8) + ", " + text(ordnerArt);
        ordnerNeu();
        const std::string quelle = ordner_ + "prog.a51", ziel = ordner_ + "prog.l51";
        dateiAnlegen(quelle, leute_.a, leute_.b, eigeneGruppe, art);
        ordnerAcl(ordnerArt);
        std::vector<Stand> versteckt;
        const int ende = ts::imKindGehalten(
            {{__NR_write, SECCOMP_RET_USER_NOTIF}},
            [&] {
              if (!ts::werden(leute_.a, leute_.a, {leute_.a, leute_.g}, maske) || !ts::einschraenken(false, true)) return 126;
              FileWriter w(ziel, ausgabeGrenze(quelle));
              w.write(std::string(100000, 'L'));
              return w.close() ? 0 : 1;
            },
            [&](const seccomp_notif&) {
              for (const std::string& n : eintraege(ordner_))
                if (n.size() > 6 && n.compare(n.size() - 6, 6, ".daten") == 0) versteckt.push_back(lesen(ordner_ + n));
            });
        if (ende == ts::kOhneHalt) GTEST_SKIP() << "needs system calls held by the test (seccomp notification)";
        ASSERT_EQ(ende, 0) << fall;
        ASSERT_FALSE(versteckt.empty()) << fall;
        const Stand inPlatz = lesen(ziel);
        for (const Stand& v : versteckt)
          for (const Wer& p : leute_.alle())
            EXPECT_EQ(darf(v, p) & ~darf(inPlatz, p), 0u) << fall << ": " << p.name << " darf versteckt mehr (" << v << " statt "
                                                          << inPlatz << ")";
      }
}

// The calls a compile makes on its way through the file system.
#define TAVRIN_DATEIAUFRUFE(wirkung)                                                                          \
  {__NR_openat, wirkung}, {__NR_linkat, wirkung}, {__NR_renameat2, wirkung}, {__NR_unlinkat, wirkung},           \
      {__NR_fchown, wirkung}, {__NR_fchmod, wirkung}, {__NR_fsetxattr, wirkung}, {__NR_fremovexattr, wirkung},  \
      {__NR_flock, wirkung}, {__NR_write, wirkung}, {__NR_close, wirkung}, {__NR_newfstatat, wirkung},          \
      {__NR_faccessat, wirkung}, {__NR_faccessat2, wirkung}, {__NR_lgetxattr, wirkung}, {__NR_fgetxattr, wirkung}, \
      {__NR_llistxattr, wirkung}, {__NR_fsync, wirkung}

// A compile's outputs: the listing piece by piece, the HEX file whole.
int uebersetzen(const std::string& ordner, const std::string& wer) {
  const Rechte grenze = ausgabeGrenze(ordner + "prog.a51");
  FileWriter l(ordner + "prog.l51", grenze);
  l.write(std::string(100000, 'L') + wer);
  if (!l.close()) return 1;
  return writeFile(ordner + "prog.z51", ":00000001FF " + wer, grenze) == 0 ? 0 : 2;
}

// Two users compile one source in a group folder, each over the other's outputs. A's
// compile is killed at each of its calls in turn, from the first to the last; after each
// kill both compile once: each compile succeeds, and from A's on nothing is left beside
// the outputs.
TEST_F(Rechtetabelle, ACompileKilledAtAnyCallLeavesNothingOnceBothUsersCompiled) {
  for (const bool ohneNamenlose : {false, true}) {
    const char* art = ohneNamenlose ? "benannt" : "namenlos";
    ordnerNeu();
    ASSERT_EQ(writeFile(ordner_ + "prog.a51", "\tnop\r\n"), 0);
    ASSERT_EQ(::chown((ordner_ + "prog.a51").c_str(), leute_.a, leute_.g), 0);
    ASSERT_EQ(::chmod((ordner_ + "prog.a51").c_str(), 0664), 0);
    const std::vector<gid_t> gruppenA = {leute_.a, leute_.g}, gruppenB = {leute_.b, leute_.g};
    auto b = [&] { return ts::alsNutzer(leute_.b, leute_.b, gruppenB, 002, [&] { return uebersetzen(ordner_, "B"); }); };
    ASSERT_EQ(b(), 0);
    int stellen = 0, liegenGeblieben = 0, nachBeiden = 0;
    for (int stelle = 1;; ++stelle) {
      int gezaehlt = 0;
      const int ende = ts::imKindGehalten(
          {TAVRIN_DATEIAUFRUFE(SECCOMP_RET_USER_NOTIF)},
          [&] {
            if (!ts::werden(leute_.a, leute_.a, gruppenA, 002)) return 125;
            if (ohneNamenlose && !ts::einschraenken(false, true)) return 126;
            return uebersetzen(ordner_, "A");
          },
          [&](const seccomp_notif& n) {
            if (++gezaehlt == stelle) ::kill(static_cast<pid_t>(n.pid), SIGKILL);
          });
      if (ende == ts::kOhneHalt) GTEST_SKIP() << "needs system calls held by the test (seccomp notification)";
      if (ende == 0) break;  // past its last call
      ASSERT_EQ(ende, -1) << art << ", Aufruf " << stelle << ": not killed";
      ++stellen;
      liegenGeblieben += eintraege(ordner_).size() > 3;
      // A's next compile alone clears what A's killed one left, the other's old file included.
      EXPECT_EQ(ts::alsNutzer(leute_.a, leute_.a, gruppenA, 002, [&] { return uebersetzen(ordner_, "A"); }), 0)
          << art << ", Aufruf " << stelle;
      const bool sauber = eintraege(ordner_) == std::vector<std::string>{"prog.a51", "prog.l51", "prog.z51"};
      nachBeiden += !sauber;
      EXPECT_TRUE(sauber) << art << ", Aufruf " << stelle << ": " << ::testing::PrintToString(eintraege(ordner_));
      EXPECT_EQ(b(), 0) << art << ", Aufruf " << stelle;
      EXPECT_EQ(eintraege(ordner_), (std::vector<std::string>{"prog.a51", "prog.l51", "prog.z51"})) << art << ", Aufruf " << stelle;
      std::string hex;
      ASSERT_TRUE(readFileBytes(ordner_ + "prog.z51", hex));
      EXPECT_EQ(hex, ":00000001FF B") << art << ", Aufruf " << stelle;
      ASSERT_LT(stelle, 2000) << art << ": the compile never ends";
    }
    EXPECT_GT(stellen, 20) << art;
    std::cout << "[ Abbruch  ] " << art << ": " << stellen << " Stellen, nach dem Abbruch lag etwas bei " << liegenGeblieben
              << ", nach As nächster Übersetzung bei " << nachBeiden << "\n";
  }
}

// Each of `alle` but the writer may do with `ausgabe` no more than with `quelle` and with
// `vorher` (what the output had, or what a plain open gives).
void nichtOffener(const Stand& ausgabe, const Stand& quelle, const Stand& vorher, const std::vector<Wer>& alle,
                  const std::string& fall) {
  for (const Wer& p : alle) {
    if (p.uid == ausgabe.uid) continue;
    EXPECT_EQ(darf(ausgabe, p) & ~(darf(quelle, p) & darf(vorher, p)), 0u)
        << fall << ": " << p.name << " darf mehr (" << ausgabe << ", Quelle " << quelle << ", vorher " << vorher << ")";
  }
}

// Where the source names a user, the outputs name that user too, so the group keeps what
// the source gives it: the other member, who may write the source, compiles over the
// first one's outputs, and the one named may only read them.
TEST_F(Rechtetabelle, TheOtherMemberCompilesAfterTheFirstWhereTheSourceNamesSomeone) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const std::vector<Wer> alle = leute_.alle();
  for (const bool ohneNamenlose : {false, true}) {
    const char* fall = ohneNamenlose ? "benannt" : "namenlos";
    ordnerNeu();
    const std::string quelle = ordner_ + "prog.a51";
    ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
    ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.g), 0);
    const std::string acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 4, alle[2].uid}, {kGroupObj, 6, kKeiner}, {kMask, 6, kKeiner}, {kOther, 4, kKeiner}});
    ASSERT_EQ(::setxattr(quelle.c_str(), kAcl, acl.data(), acl.size(), 0), 0);
    const Stand q = lesen(quelle);
    auto uebersetzenAls = [&](const Wer& w) {
      return ts::alsNutzer(w.uid, w.uid, w.gruppen, 002, [&] {
        if (ohneNamenlose && !ts::einschraenken(false, true)) return 126;
        return uebersetzen(ordner_, w.name);
      });
    };
    const Stand wieOpen = neuWieOpen(002);
    ASSERT_EQ(uebersetzenAls(alle[0]), 0) << fall;
    for (const char* n : {"prog.l51", "prog.z51"}) nichtOffener(lesen(ordner_ + n), q, wieOpen, alle, fall);
    EXPECT_EQ(uebersetzenAls(alle[1]), 0) << fall << ": B may write the source, but not A's outputs";
    for (const char* n : {"prog.l51", "prog.z51"}) {
      const Stand s = lesen(ordner_ + n);
      EXPECT_EQ(darf(s, alle[2]), 4u) << fall << ", " << n << ": " << s;
      nichtOffener(s, q, wieOpen, alle, fall);
    }
    EXPECT_EQ(eintraege(ordner_), (std::vector<std::string>{"prog.a51", "prog.l51", "prog.z51"})) << fall;
  }
}

// A group the source names gets an entry of the output where the others would give its
// members more; a user the source names who is one of them then gets an entry too, or that
// group's entry would let the user do more than the source does.
TEST_F(Rechtetabelle, AUserTheSourceNamesInAGroupTheOutputNamesGetsAnEntryToo) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const std::vector<Wer> alle = leute_.alle();
  const Wer& f = alle[5];  // in the folder's group and in E's
  ordnerNeu();
  const std::string quelle = ordner_ + "prog.a51";
  ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
  ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.g), 0);
  const std::string acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 2, f.uid}, {kGroupObj, 2, kKeiner}, {kGroup, 4, 4711003}, {kMask, 6, kKeiner}, {kOther, 2, kKeiner}});
  ASSERT_EQ(::setxattr(quelle.c_str(), kAcl, acl.data(), acl.size(), 0), 0);
  const Stand q = lesen(quelle);
  ASSERT_EQ(darf(q, f), 2u);
  const Stand wieOpen = neuWieOpen(000);
  ASSERT_EQ(alsA(000, [&] { return uebersetzen(ordner_, "A"); }), 0);
  for (const char* n : {"prog.l51", "prog.z51"}) {
    const Stand s = lesen(ordner_ + n);
    EXPECT_EQ(darf(s, f), 2u) << n << ": " << s;
    nichtOffener(s, q, wieOpen, alle, n);
  }
}

// On a file system that keeps no ACLs the outputs can name no one: the source's entries
// bound the classes instead, the group included, never the mode's bits read as a mask.
TEST_F(Rechtetabelle, WhereTheFolderKeepsNoAclsASourcesEntriesBoundTheClasses) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const std::vector<Wer> alle = leute_.alle();
  for (const bool ohneNamenlose : {false, true})
    for (const mode_t maske : {mode_t{022}, mode_t{002}, mode_t{000}}) {
      const std::string fall = std::string(ohneNamenlose ? "benannt" : "namenlos") + ", umask 0" + std::to_string(maske / 8) +
                               std::to_string(maske % 8);
      ordnerNeu();
      const std::string quelle = ordner_ + "prog.a51";
      ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
      ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.g), 0);
      const std::string acl = aclBytes({{kUserObj, 6, kKeiner}, {kUser, 4, alle[2].uid}, {kGroupObj, 6, kKeiner}, {kGroup, 0, 4711003}, {kMask, 6, kKeiner}, {kOther, 6, kKeiner}});
      ASSERT_EQ(::setxattr(quelle.c_str(), kAcl, acl.data(), acl.size(), 0), 0);
      const Stand q = lesen(quelle);
      const Stand wieOpen = neuWieOpen(maske);
      ASSERT_EQ(alsA(maske, [&] {
        if ((ohneNamenlose && !ts::einschraenken(false, true)) ||
            !ts::sperren({{__NR_fsetxattr, SECCOMP_RET_ERRNO | EOPNOTSUPP}}))
          return 126;
        return uebersetzen(ordner_, "A");
      }), 0) << fall;
      for (const char* n : {"prog.l51", "prog.z51"}) {
        const Stand s = lesen(ordner_ + n);
        EXPECT_EQ(s.acl, "") << fall << ", " << n;
        nichtOffener(s, q, wieOpen, alle, fall + ", " + n);
      }
    }
}

// The kernel passes an ACL over whose mask is empty: its named entries then bound
// nothing, and whoever they name is among the others. A source that lets one user or
// group read nothing gives outputs that user or group cannot read, new or replaced.
TEST_F(Rechtetabelle, NamedEntriesBehindAnEmptyMaskBoundTheOthers) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const std::vector<Wer> alle = leute_.alle();
  const Wer& e = alle[4];
  // A's own folder, 0755.
  const std::string ordner = basis_ + "/eigen/";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0755), 0);
  ASSERT_EQ(::chown(ordner.c_str(), leute_.a, leute_.a), 0);
  const std::string quelle = ordner + "prog.a51", ziel = ordner + "prog.l51";
  struct Fall {
    const char* name;
    std::string quelle, alt;  // ACLs; no old output where empty
  };
  const Fall faelle[] = {
      {"u:E:--- neu", aclBytes({{kUserObj, 6, kKeiner}, {kUser, 0, e.uid}, {kGroupObj, 0, kKeiner}, {kMask, 6, kKeiner}, {kOther, 4, kKeiner}}), ""},
      {"g:E:--- neu", aclBytes({{kUserObj, 6, kKeiner}, {kGroupObj, 0, kKeiner}, {kGroup, 0, e.uid}, {kMask, 6, kKeiner}, {kOther, 4, kKeiner}}), ""},
      {"g:E:--- ersetzt",
       aclBytes({{kUserObj, 6, kKeiner}, {kGroupObj, 4, kKeiner}, {kGroup, 0, e.uid}, {kMask, 4, kKeiner}, {kOther, 4, kKeiner}}),
       aclBytes({{kUserObj, 6, kKeiner}, {kGroupObj, 0, kKeiner}, {kGroup, 4, e.uid}, {kMask, 4, kKeiner}, {kOther, 4, kKeiner}})},
      {"u:E:--- ersetzt",
       aclBytes({{kUserObj, 6, kKeiner}, {kUser, 0, e.uid}, {kGroupObj, 4, kKeiner}, {kMask, 4, kKeiner}, {kOther, 4, kKeiner}}),
       aclBytes({{kUserObj, 6, kKeiner}, {kUser, 4, e.uid}, {kGroupObj, 0, kKeiner}, {kMask, 4, kKeiner}, {kOther, 4, kKeiner}})},
  };
  for (const Fall& f : faelle)
    for (const bool ohneNamenlose : {false, true}) {
      const std::string fall = std::string(f.name) + (ohneNamenlose ? ", benannt" : ", namenlos");
      ::unlink(ziel.c_str());
      ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
      ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.a), 0);
      ASSERT_EQ(::setxattr(quelle.c_str(), kAcl, f.quelle.data(), f.quelle.size(), 0), 0);
      if (!f.alt.empty()) {
        ASSERT_EQ(writeFile(ziel, "alt"), 0);
        ASSERT_EQ(::chown(ziel.c_str(), leute_.a, leute_.a), 0);
        ASSERT_EQ(::setxattr(ziel.c_str(), kAcl, f.alt.data(), f.alt.size(), 0), 0);
      }
      ASSERT_EQ(alsA(022, [&] {
        if (ohneNamenlose && !ts::einschraenken(false, true)) return 126;
        FileWriter w(ziel, ausgabeGrenze(quelle));
        w.write(std::string(5000, 'L'));
        return w.close() ? 0 : 1;
      }), 0) << fall;
      const Stand s = lesen(ziel);
      EXPECT_EQ(darf(s, e), 0u) << fall << ": " << s;
      // And the kernel itself says so.
      EXPECT_EQ(ts::alsNutzer(e.uid, e.gruppen[0], e.gruppen, 022, [&] {
        const int fd = ::open(ziel.c_str(), O_RDONLY | O_CLOEXEC);
        return fd < 0 && errno == EACCES ? 0 : 1;
      }), 0) << fall << ": E reads the listing (" << s << ")";
      if (f.alt.empty()) {
        EXPECT_EQ(s.mode, 0600u) << fall << ": " << s;
      }
    }
}

// A write-protected source gives outputs its owner may write as any new file: the next
// compile is not refused. A replaced output keeps its mode.
TEST_F(Rechtetabelle, AWriteProtectedSourceStillCompilesTwice) {
  const std::string ordner = basis_ + "/eigen/";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0755), 0);
  ASSERT_EQ(::chown(ordner.c_str(), leute_.a, leute_.a), 0);
  const std::string quelle = ordner + "prog.a51";
  ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
  ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.a), 0);
  ASSERT_EQ(::chmod(quelle.c_str(), 0444), 0);
  for (const bool ohneNamenlose : {false, true}) {
    const char* fall = ohneNamenlose ? "benannt" : "namenlos";
    ::unlink((ordner + "prog.l51").c_str());
    ::unlink((ordner + "prog.z51").c_str());
    for (int mal = 0; mal < 2; ++mal)
      EXPECT_EQ(alsA(022, [&] { return ohneNamenlose && !ts::einschraenken(false, true) ? 126 : uebersetzen(ordner, "A"); }), 0)
          << fall << ", " << mal + 1 << ". Übersetzung";
    struct stat st;
    ASSERT_EQ(::stat((ordner + "prog.z51").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << fall;
    ASSERT_EQ(::chmod((ordner + "prog.z51").c_str(), 0640), 0);
    EXPECT_EQ(alsA(022, [&] { return uebersetzen(ordner, "A"); }), 0) << fall;
    ASSERT_EQ(::stat((ordner + "prog.z51").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << fall << ": a replaced output keeps its mode";
  }
}

// A folder's default ACL or the umask may leave a new file's owner no write: the owner may
// write a new output all the same, so the next compile is not refused; the rest get what a
// plain open gives, and a replaced output keeps its mode.
TEST_F(Rechtetabelle, TheOwnerOfANewOutputMayWriteItWhateverTheFolderGives) {
  for (const bool ordnerAclNurLesen : {true, false})
    for (const bool ohneNamenlose : {false, true}) {
      const mode_t maske = ordnerAclNurLesen ? 022 : 0277;
      const std::string fall = std::string(ordnerAclNurLesen ? "d:u::r--" : "umask 0277") + (ohneNamenlose ? ", benannt" : ", namenlos");
      ordnerNeu();
      const std::string quelle = ordner_ + "prog.a51";
      ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
      ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.g), 0);
      ASSERT_EQ(::chmod(quelle.c_str(), 0644), 0);
      if (ordnerAclNurLesen) {
        const std::string d = aclBytes({{kUserObj, 4, kKeiner}, {kGroupObj, 4, kKeiner}, {kOther, 4, kKeiner}});
        if (::setxattr(ordner_.c_str(), kDefaultAcl, d.data(), d.size(), 0) != 0) continue;  // no ACLs here
      }
      const Stand wieOpen = neuWieOpen(maske);
      ASSERT_EQ(wieOpen.mode & 0200, 0u) << fall;
      for (int mal = 0; mal < 2; ++mal)
        EXPECT_EQ(alsA(maske, [&] { return ohneNamenlose && !ts::einschraenken(false, true) ? 126 : uebersetzen(ordner_, "A"); }), 0)
            << fall << ", " << mal + 1 << ". Übersetzung";
      for (const char* n : {"prog.l51", "prog.z51"}) {
        const Stand s = lesen(ordner_ + n);
        EXPECT_EQ(s.mode, wieOpen.mode | 0200) << fall << ", " << n << ": " << s;
        EXPECT_EQ(s.acl, wieOpen.acl) << fall << ", " << n;
      }
    }
}

// Where a compile cannot remove the other member's old outputs it swapped out, they stay
// beside their claims: the other member's compile passes them over, the writer's next
// compile removes them.
TEST_F(Rechtetabelle, OldOutputsThatWouldNotGoAreRemovedByTheWritersNextCompile) {
  const std::vector<Wer> alle = leute_.alle();
  for (const bool ohneNamenlose : {false, true}) {
    const char* fall = ohneNamenlose ? "benannt" : "namenlos";
    ordnerNeu();
    const std::string quelle = ordner_ + "prog.a51";
    ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
    ASSERT_EQ(::chown(quelle.c_str(), leute_.a, leute_.g), 0);
    ASSERT_EQ(::chmod(quelle.c_str(), 0664), 0);
    auto als = [&](const Wer& w, bool entfernenScheitert) {
      return ts::alsNutzer(w.uid, w.uid, w.gruppen, 002, [&] {
        if ((ohneNamenlose && !ts::einschraenken(false, true)) ||
            (entfernenScheitert && !ts::sperren({{__NR_unlinkat, SECCOMP_RET_ERRNO | EIO}})))
          return 126;
        return uebersetzen(ordner_, w.name);
      });
    };
    ASSERT_EQ(als(alle[1], false), 0) << fall;
    ASSERT_EQ(als(alle[0], true), 0) << fall;
    // Each old output beside its claim.
    std::vector<std::string> liegen = eintraege(ordner_);
    ASSERT_EQ(liegen.size(), 7u) << fall << ": " << ::testing::PrintToString(liegen);
    for (int i = 0; i < 4; i += 2) {
      EXPECT_EQ(liegen[i + 1], liegen[i] + ".daten") << fall;
      struct stat st;
      ASSERT_EQ(::stat((ordner_ + liegen[i]).c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, leute_.a) << fall << ": " << liegen[i];
      ASSERT_EQ(::stat((ordner_ + liegen[i + 1]).c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, leute_.b) << fall << ": " << liegen[i + 1];
    }
    EXPECT_EQ(als(alle[1], false), 0) << fall;
    EXPECT_EQ(eintraege(ordner_), liegen) << fall << ": B took what A left";
    EXPECT_EQ(als(alle[0], false), 0) << fall;
    EXPECT_EQ(eintraege(ordner_), (std::vector<std::string>{"prog.a51", "prog.l51", "prog.z51"})) << fall;
  }
}

// Drawn setups against the plain reading of who may do what: a source with any ACL (named
// users and groups, a mask that may be empty), of either user, in a group folder or the
// writer's own, with or without a default ACL, an old output or none, any umask, with or
// without nameless files, on a file system with or without ACLs. The output allows no one
// more than the source and than it had or a plain open gives; its owner writes it as
// open gives; nothing is left beside it.
TEST_F(Rechtetabelle, DrawnAclsNeverMakeAnOutputMoreOpenThanItsSource) {
  if (!aclGeht_) GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or attributes";
  const std::vector<Wer> alle = leute_.alle();
  const std::vector<unsigned> nutzerVorrat = {leute_.b, 4711001, 4711002, 4711003, 4711004};
  const std::vector<unsigned> gruppenVorrat = {leute_.g, leute_.a, leute_.b, 4711003};
  std::mt19937 z(75);
  auto eins = [&z](unsigned n) { return static_cast<unsigned>(z() % n); };
  auto recht = [&] { return 2 * eins(4); };  // ---, -w-, r--, rw-
  // An ACL with some of the users and groups named, or none; the owner may read.
  auto ziehen = [&](bool benennen, unsigned besitzer) {
    std::vector<std::array<unsigned, 3>> acl = {{kUserObj, besitzer, kKeiner}};
    bool genannt = false;
    for (const unsigned id : nutzerVorrat)
      if (benennen && eins(3) == 0) acl.push_back({kUser, recht(), id}), genannt = true;
    acl.push_back({kGroupObj, recht(), kKeiner});
    for (const unsigned id : gruppenVorrat)
      if (benennen && eins(4) == 0) acl.push_back({kGroup, recht(), id}), genannt = true;
    // The mask may be empty, or less than the entries.
    if (genannt) acl.push_back({kMask, eins(3) == 0 ? 0 : recht() | (eins(2) ? 6 : 0), kKeiner});
    acl.push_back({kOther, recht(), kKeiner});
    return aclBytesAus(acl);
  };
  int faelle = 0, ersetzt = 0, ohneAcls = 0;
  for (int i = 0; i < 400; ++i) {
    const bool gruppenOrdner = eins(2), vorgabe = eins(4) == 0, alt = eins(3) != 0, ohneNamenlose = eins(2);
    const bool ohneAclFs = !vorgabe && eins(5) == 0;
    const bool quelleVonB = eins(3) == 0, altVonB = gruppenOrdner && eins(3) == 0, listing = eins(2);
    const mode_t maske = std::array<mode_t, 5>{077, 027, 022, 002, 000}[eins(5)];
    std::string fall = "Fall " + std::to_string(i) + (gruppenOrdner ? ", Gruppenordner" : ", eigener Ordner") +
                       (vorgabe ? ", Vorgabe-ACL" : "") + (alt ? altVonB ? ", alte Ausgabe von B" : ", alte Ausgabe" : ", neu") +
                       (ohneNamenlose ? ", benannt" : "") + (ohneAclFs ? ", ohne ACLs" : "") + (quelleVonB ? ", Quelle von B" : "") +
                       ", umask 0" + std::to_string(maske / 8) + std::to_string(maske % 8) + (listing ? ", Listing" : ", HEX");
    const std::string ordner = basis_ + "/z/";
    std::filesystem::remove_all(ordner);
    ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
    ASSERT_EQ(::chown(ordner.c_str(), gruppenOrdner ? 0 : leute_.a, gruppenOrdner ? leute_.g : leute_.a), 0);
    ASSERT_EQ(::chmod(ordner.c_str(), gruppenOrdner ? 02775 : 0755), 0);
    if (vorgabe) {
      const std::string d = ziehen(true, 7);
      ASSERT_EQ(::setxattr(ordner.c_str(), kDefaultAcl, d.data(), d.size(), 0), 0) << fall;
    }
    const std::string quelle = ordner + "prog.a51", ziel = ordner + (listing ? "prog.l51" : "prog.z51");
    ASSERT_EQ(writeFile(quelle, "\tnop\r\n"), 0);
    const uid_t qBesitzer = quelleVonB ? leute_.b : leute_.a;
    ASSERT_EQ(::chown(quelle.c_str(), qBesitzer, eins(2) ? leute_.g : qBesitzer), 0);
    const std::string qAcl = ziehen(eins(4) != 0, eins(4) == 0 ? 4 : 6);
    ASSERT_EQ(::setxattr(quelle.c_str(), kAcl, qAcl.data(), qAcl.size(), 0), 0) << fall;
    Stand vorher;
    if (alt) {
      ASSERT_EQ(writeFile(ziel, "alt"), 0);
      const uid_t b = altVonB ? leute_.b : leute_.a;
      ASSERT_EQ(::chown(ziel.c_str(), b, eins(2) ? leute_.g : b), 0);
      const std::string aAcl = ziehen(!ohneAclFs && eins(2), 6);
      ASSERT_EQ(::setxattr(ziel.c_str(), kAcl, aAcl.data(), aAcl.size(), 0), 0) << fall;
      vorher = lesen(ziel);
      if (!(darf(vorher, alle[0]) & 2)) continue;  // refused, as the replaced table shows
      ++ersetzt;
    } else {
      const std::string p = ordner + "vergleich";
      ASSERT_EQ(alsA(maske, [&] {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
      }), 0);
      vorher = lesen(p);
      ::unlink(p.c_str());
    }
    const Stand q = lesen(quelle);
    ++faelle;
    ohneAcls += ohneAclFs;
    fall += ", Quelle " + ::testing::PrintToString(q);
    ASSERT_EQ(alsA(maske, [&] {
      if ((ohneNamenlose && !ts::einschraenken(false, true)) ||
          (ohneAclFs && !ts::sperren({{__NR_fsetxattr, SECCOMP_RET_ERRNO | EOPNOTSUPP}})))
        return 126;
      if (!listing) return writeFile(ziel, "HEX", ausgabeGrenze(quelle));
      FileWriter w(ziel, ausgabeGrenze(quelle));
      w.write(std::string(70000, 'L'));
      return w.close() ? 0 : w.error();
    }), 0) << fall;
    const Stand s = lesen(ziel);
    nichtOffener(s, q, vorher, alle, fall);
    if (ohneAclFs) {
      EXPECT_EQ(s.acl, vorher.acl) << fall;
    }
    if (!alt) {
      EXPECT_EQ(darf(s, alle[0]) & 2, darf(vorher, alle[0]) & 2) << fall << ": " << s;
    }
    EXPECT_EQ(eintraege(ordner).size(), 2u) << fall;
  }
  std::cout << "[ Gezogen  ] " << faelle << " Fälle, " << ersetzt << " ersetzt, " << ohneAcls << " ohne ACLs\n";
}

}  // namespace
