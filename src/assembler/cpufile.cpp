// The CPU definition file reader: register, bit and vector names of a controller.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/assembler.h"
#include "assembler/zahlen.h"
#include "runtime/checked.h"
#include "runtime/codec.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

std::string pfadText(const std::string& pfad) {
  std::string text = runtime::nameFromFileSystem(pfad);
  // A control character or a byte the code page leaves undefined would act on a
  // terminal or vanish in a box: shown, it is a "?".
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || runtime::cp1252Undefined(b)) c = '?';
  }
  return text;
}

bool gleicherPfadAllerSchreibungen(const std::string& a, const std::string& b) {
  if (a == b) return true;
  // Compared in the code page the sources are written in: the file system's bytes
  // in upper case would take "\xC3\x9C" (Ü) for "\xC3\x8C" (Ì).
  bool exactA = false, exactB = false;
  const std::string textA = runtime::nameFromFileSystem(a, &exactA);
  const std::string textB = runtime::nameFromFileSystem(b, &exactB);
  return exactA && exactB && runtime::UCase(textA) == runtime::UCase(textB);
}

namespace {

// A folder entry's name as a source would write it: a UTF-8 name in the code page; a
// name that is no UTF-8 at all as its own Windows-1252 bytes (`utf8` then false).
// False for a name with a character the code page lacks: no source can name it in
// another case.
bool eintragAlsText(const std::string& eintrag, std::string& text, bool& utf8) {
  bool exact = false;
  text = runtime::nameFromFileSystem(eintrag, &exact);
  utf8 = runtime::isUtf8(eintrag);
  if (exact) return true;
  if (utf8) return false;
  text = eintrag;
  return true;
}

// Whether something is at the path: a regular file (`nurDateien`), or anything.
bool da(const std::string& pfad, bool nurDateien) {
  struct stat st;
  return ::stat(pfad.c_str(), &st) == 0 && (!nurDateien || S_ISREG(st.st_mode));
}

// An entry in the folder of `pfad` whose name is `gesucht` (Windows-1252) in another
// letter case; empty when there is none. Of several, a UTF-8 name before one in the
// code page's bytes, then the first in byte order: never the folder's own order.
std::string inAndererSchreibung(const std::string& pfad, const std::string& gesucht, bool nurDateien) {
  std::error_code ec;
  const std::filesystem::path p(pfad);
  const std::filesystem::path ordner = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  const std::string gross = runtime::UCase(gesucht);
  std::string text, bester;
  bool besterUtf8 = false;
  for (std::filesystem::directory_iterator it(ordner, ec), e; !ec && it != e; it.increment(ec)) {
    const std::string eintrag = it->path().filename().string();
    bool utf8 = false;
    if (!eintragAlsText(eintrag, text, utf8) || runtime::UCase(text) != gross) continue;
    const bool besser = bester.empty() || (utf8 && !besterUtf8) || (utf8 == besterUtf8 && eintrag < bester);
    if (besser && da(it->path().string(), nurDateien)) {
      bester = eintrag;
      besterUtf8 = utf8;
    }
  }
  return bester.empty() ? std::string() : (ordner / bester).string();
}

// A line from its fourth character on (the name after a two-digit address and a blank).
std::string_view abDerVierten(const std::string& zeile) {
  return zeile.size() < 4 ? std::string_view() : std::string_view(zeile).substr(3);
}

// A path's names between its slashes; "/a/b" gives "", "a", "b".
std::vector<std::string> teile(const std::string& pfad) {
  std::vector<std::string> t;
  for (size_t von = 0;;) {
    const size_t bis = pfad.find('/', von);
    t.push_back(pfad.substr(von, bis - von));
    if (bis == std::string::npos) return t;
    von = bis + 1;
  }
}

}  // namespace

std::string dateiZumNamen(const std::string& name, const std::function<std::string(const std::string&)>& pfadVon) {
  const std::string pfad = pfadVon(runtime::nameToFileSystem(name));
  const std::string roh = pfadVon(name);
  const std::vector<std::string> utf8Teile = teile(pfad), rohTeile = teile(roh);
  if (utf8Teile.size() != rohTeile.size() || utf8Teile.empty()) return pfad;
  // Level by level, the folders that are there: where a name differs in its two
  // spellings, its UTF-8 one first, then its own bytes. A folder reached in both (a
  // link) is kept once, at its first place: the folders kept never outnumber those on
  // the disk, so the search needs no bound however many levels have both spellings.
  // Of its paths the one that crosses no link at this level is kept, else the
  // shorter: every level a link picked would add to the links and bytes the kernel
  // resolves, until a path that was there on another spelling fails as too long.
  const size_t letzte = utf8Teile.size() - 1;
  std::vector<std::string> ordner = {std::string()};
  for (size_t i = 0; i < letzte; ++i) {
    const std::string &u = utf8Teile[i], &r = rohTeile[i];
    if (u == r) {
      for (std::string& o : ordner) o += u + "/";
      continue;
    }
    std::vector<std::string> weiter;
    std::vector<bool> verlinkt;
    std::map<std::pair<dev_t, ino_t>, size_t> gesehen;
    for (const std::string& o : ordner)
      for (const std::string* teil : {&u, &r}) {
        struct stat st, lst;
        const std::string kandidat = o + *teil;
        if (::stat(kandidat.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        const bool link = ::lstat(kandidat.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
        const auto [it, neu] = gesehen.try_emplace({st.st_dev, st.st_ino}, weiter.size());
        if (neu) {
          weiter.push_back(kandidat + "/");
          verlinkt.push_back(link);
        } else if (const size_t k = it->second;
                   link != verlinkt[k] ? !link : kandidat.size() + 1 < weiter[k].size()) {
          weiter[k] = kandidat + "/";
          verlinkt[k] = link;
        }
      }
    if (weiter.empty()) return pfad;
    ordner = std::move(weiter);
  }
  // Then the name in the first folder that has it: its UTF-8 name, its bytes, another
  // letter case (a UTF-8 name winning). A file wins over anything else of the name;
  // without one, a folder or device of the name is taken, to be refused as what it is.
  const std::string &u = utf8Teile[letzte], &r = rohTeile[letzte];
  for (const bool nurDateien : {true, false})
    for (const std::string& o : ordner) {
      if (da(o + u, nurDateien)) return o + u;
      if (r != u && da(o + r, nurDateien)) return o + r;
      if (std::string anders = inAndererSchreibung(o + u, r, nurDateien); !anders.empty()) return anders;
    }
  // Nothing of the name: its path through the first folder found, so that a message
  // names the folder that is there and says the file is missing, not the folder.
  return ordner.front() + u;
}

void Assembler::CpuDateiLesen(std::string& first, std::string& second) {
  std::string text = first + second;
  std::string name = text.size() >= 4 && text[3] == '=' ? runtime::Mid(text, 5) : runtime::Mid(text, 4);
  std::string ohne;
  for (char c : name)
    if (c != '\'') ohne += c == '\\' ? '/' : c;
  // A bare name is a file of the program, a path one of the user's.
  auto pfadVon = [this](const std::string& n) {
    std::string pfad;
    if (n.find('/') == std::string::npos) pfad = host_.appPath() + n;
    else if (n[0] == '/') pfad = n;
    else {  // relative to the compiled file
      pfad = host_.sourceDirectory();
      if (!pfad.empty() && pfad.back() != '/') pfad += '/';
      pfad += n;
    }
    return pfad + ".cpu";
  };
  // The box names the file the run tried, in whichever spelling it was found.
  const std::string datei = dateiZumNamen(ohne, pfadVon);

  bool ersteZeile = false;
  std::string zeile;
  try {
    std::string inhalt;
    // The open's own cause: a FIFO or device is refused at once, a folder that may
    // not be entered is a refused access, not a missing file.
    const runtime::ReadStatus status = runtime::readFileChecked(datei, inhalt);
    if (status != runtime::ReadStatus::Ok) throw runtime::readError(status, datei);
    Eingabedateien.push_back(datei);
    // No table gets more rows than the file has lines: room for them saves the copies.
    const size_t zeilen = 1 + static_cast<size_t>(std::count(inhalt.begin(), inhalt.end(), '\n'));
    SfrTabelle.reserve(zeilen);
    BitTabelle.reserve(zeilen);
    runtime::LineReader leser(std::move(inhalt));
    enum { Keiner, Vektor, Sfr, Bit } abschnitt = Keiner;
    size_t sfrZeile = 0, bitZeile = 0;
    while (leser.readLine(zeile)) {
      ersteZeile = true;
      // The comment cut, tabs as blanks, the blanks at both ends trimmed: all in place.
      size_t ende = zeile.find(';');
      if (ende != std::string::npos) zeile.erase(ende);
      for (char& c : zeile)
        if (c == '\t') c = ' ';
      ende = zeile.size();
      while (ende > 0 && zeile[ende - 1] == ' ') --ende;
      zeile.erase(ende);
      size_t anfang = 0;
      while (anfang < ende && zeile[anfang] == ' ') ++anfang;
      zeile.erase(0, anfang);
      if (zeile == "VECTOR") {
        abschnitt = Vektor;
        VektorAnzahl = 0;
        continue;
      }
      if (zeile == "SFR") {
        abschnitt = Sfr;
        sfrZeile = 0;
        continue;
      }
      if (zeile == "BIT") {
        abschnitt = Bit;
        bitZeile = 0;
        continue;
      }
      if (zeile.empty()) continue;
      switch (abschnitt) {
        case Vektor: {
          size_t blank = zeile.find(' ');
          if (blank == std::string::npos) runtime::raise(runtime::ErrInvalidCall);
          std::string vektor = runtime::Trim(std::string_view(zeile).substr(blank));
          LabelTabelle.resize(static_cast<size_t>(VektorAnzahl) + 1);
          LabelTabelle.setRow(static_cast<size_t>(VektorAnzahl),
                              {vektor, std::to_string(hexWert(zeile)), "1", ""});
          labelLaengeMerken(vektor.size());
          ++VektorAnzahl;
          break;
        }
        case Sfr:
          SfrTabelle.resize(sfrZeile + 1);
          SfrTabelle.setRow(sfrZeile++, {runtime::Trim(abDerVierten(zeile)), zeile.substr(0, 2), "1"});
          break;
        case Bit:
          BitTabelle.resize(bitZeile + 1);
          BitTabelle.setRow(bitZeile++, {runtime::Trim(abDerVierten(zeile)), zeile.substr(0, 2), "1", ""});
          break;
        case Keiner:
          break;
      }
    }
    CpuBitEnde = runtime::checkedCast<int16_t>(static_cast<int64_t>(BitTabelle.size()) - 1);
  } catch (const runtime::Error& e) {
    host_.messageBox("Fehler  " + std::to_string(e.Number) + ": " + e.Description + ".\r\n" + (ersteZeile ? zeile : pfadText(datei)),
                     kAnwendungstitel);
    FehlerNr = kCpuFehler;
  }
}

}  // namespace tavrin::asm51
