// Directives and include files.
#include <algorithm>
#include <array>
#include <string>

#include "assembler/assembler.h"
#include "assembler/messages.h"
#include "runtime/checked.h"
#include "runtime/codec.h"
#include "runtime/error.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

using runtime::InStr;
using runtime::Left;
using runtime::Mid;
using runtime::UCase;

namespace {

const char* const kCrLf = "\r\n";
// Include files nest as deep as real projects do and far beyond; a chain of thousands
// of files is a generated or hostile one, and each level keeps its file's text.
constexpr size_t kMaxIncludeTiefe = 1000;

std::string ohneZeichen(const std::string& s, char c) {
  std::string r;
  for (char x : s)
    if (x != c) r += x;
  return r;
}

// The last row while its name is empty, else a new row.
size_t freieLetzteZeile(NameTable<4>& t) {
  if (t.empty() || !t.back()[0].empty()) t.append({});
  return t.lastIndex();
}

bool beginntMit(const std::string& s, const char* anfang) { return s.rfind(anfang, 0) == 0; }

// Removes the last directory of a directory path that ends with "/".
std::string elternVerzeichnis(const std::string& basis) {
  if (basis.size() < 2) return basis;
  size_t p = basis.rfind('/', basis.size() - 2);
  return p == std::string::npos ? basis : basis.substr(0, p + 1);
}

}  // namespace

std::string Assembler::quelldatei(const std::string& name) {
  return dateiZumNamen(name, [this](const std::string& n) { return pfadNebenQuelle(n); });
}

std::string Assembler::pfadNebenQuelle(std::string name) {
  // An absolute path, or a name with a drive, is used as it stands; a leading
  // "\\" stays relative to the source directory.
  const bool absolut = beginntMit(name, "/");
  for (char& c : name)
    if (c == '\\') c = '/';
  if (absolut || InStr(name, ":/") > 0) return name;
  std::string basis = host_.sourceDirectory();
  if (!basis.empty() && basis.back() != '/') basis += '/';
  // Every leading "../" climbs one directory; one inside the name is left to the file system.
  while (beginntMit(name, "../")) {
    basis = elternVerzeichnis(basis);
    name.erase(0, 3);
  }
  std::string pfad = basis + name;
  for (size_t p; (p = pfad.find("//")) != std::string::npos;) pfad.erase(p, 1);
  return pfad;
}

void Assembler::direktivMeldung(const std::string& text) {
  if (direktivHatZeile_) {
    ensureRow(ZeilenIndex);
    Zeilentabelle[ZeilenIndex][1] = text;
  } else {
    meldungOhneZeile_ = text;
  }
}

void Assembler::meldungAnfuegen(int32_t reihe, const std::string& text) {
  // A fault of the whole line (an apostrophe left open) is on that row already.
  std::string& ziel = Zeilentabelle[size_t(reihe)][1];
  if (ziel.find(text) == std::string::npos) ziel += (ziel.empty() ? "" : " ") + text;
}

void Assembler::IncludeEinlesen(const std::string& text) {
  std::string name = ohneZeichen(runtime::LTrim(Mid(text, 10)), '\'');
  const std::string pfad = quelldatei(name);
  const std::string gezeigt = pfadText(pfad);

  // Read the text before anything switches, so a failure leaves the run where it was.
  std::string inhalt;
  const runtime::ReadStatus status = runtime::readFileChecked(pfad, inhalt);
  if (status == runtime::ReadStatus::NotRegular) {
    host_.reportAppend(meldung::kKannNicht + gezeigt + meldung::kNichtLesen + kCrLf);
    return direktivMeldung(meldung::kErr75 + gezeigt);
  }
  if (!runtime::fileExists(pfad)) {
    host_.reportAppend(meldung::kKannNicht + gezeigt + meldung::kNichtFinden + kCrLf);
    return direktivMeldung(meldung::kErr66 + gezeigt);
  }
  auto it = std::find(IncludeListe.begin() + (IncludeListe.empty() ? 0 : 1), IncludeListe.end(), pfad);
  const bool neu = it == IncludeListe.end();
  const size_t index = neu ? std::max<size_t>(IncludeListe.size(), 1) : size_t(it - IncludeListe.begin());
  const int16_t nr = runtime::checkedCast<int16_t>(int64_t(index) + 1);

  // A file that is being read cannot be read again inside itself; the compiled
  // file counts too, once the run knows its path.
  if (nr == DateiNr || std::find(IncludeStapel.begin(), IncludeStapel.end(), nr) != IncludeStapel.end() ||
      (!Quelldatei.empty() && pfad == Quelldatei))
    return direktivMeldung(meldung::kErr69 + gezeigt);
  if (IncludeStapel.size() >= kMaxIncludeTiefe) return direktivMeldung(meldung::kErr71 + gezeigt);

  // An open window's unsaved text goes through a private copy; the user's file is
  // only ever read.
  bool gelesen = status == runtime::ReadStatus::Ok;
  if (host_.documentText(pfad, inhalt)) {
    const std::string kopie = "TmpFile" + std::to_string(nr) + ".tmp";
    gelesen = host_.writeTempFile(kopie, inhalt);
    try {
      if (gelesen) inhalt = host_.readTempFile(kopie);
    } catch (const runtime::Error&) {
      gelesen = false;
    }
  }
  if (!gelesen) {
    host_.reportAppend(meldung::kKannNicht + gezeigt + meldung::kNichtLesen + kCrLf);
    return direktivMeldung(meldung::kErr72 + gezeigt);
  }
  // CR CR counts as one line end: every run of CRs becomes one CR (in memory only).
  std::string::size_type w = 0;
  for (std::string::size_type r = 0; r < inhalt.size(); ++r)
    if (!(inhalt[r] == '\r' && w > 0 && inhalt[w - 1] == '\r')) inhalt[w++] = inhalt[r];
  inhalt.resize(w);

  if (neu) {
    if (IncludeListe.empty()) IncludeListe.emplace_back();
    IncludeListe.push_back(pfad);
    Eingabedateien.push_back(pfad);
  }
  IncludeStapel.push_back(DateiNr);
  DateiNr = nr;
  if (ZeilenZaehler.size() <= size_t(nr)) ZeilenZaehler.resize(size_t(nr) + 1, 0);
  ZeilenZaehler[nr] = 0;
  host_.reportAppend(meldung::kLese + gezeigt + kCrLf);
  openInput(nr, std::move(inhalt));
}

bool Assembler::BereichReservieren(std::string& text) {
  text = UCase(runtime::LTrim(Mid(text, 10)));
  const bool bytes = Left(text, 5) == "BYTE ";
  const bool bits = !bytes && Left(text, 4) == "BIT ";
  if (!bytes && !bits) return true;

  std::string rest = Mid(text, bytes ? 6 : 5);
  size_t strich = InStr(rest, "-");
  if (strich == 0) runtime::raise(5);
  std::string grenzen[2] = {runtime::TabTrimmed(Left(rest, strich - 1)),
                            runtime::TabTrimmed(Mid(rest, strich + 1))};
  int32_t wert[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    if (bytes) {
      int16_t erfolg = 0;
      AusdruckBerechnen(grenzen[k], wert[k], erfolg);
      if (erfolg == 0) wert[k] = 0;
    } else {
      int16_t klasse = 0;
      BitAdresse(grenzen[k], klasse, wert[k]);
      if (klasse != 8) wert[k] = 0;
    }
  }
  // The counter of the range is 16 bits wide, which also bounds the rows written.
  const int16_t von = runtime::checkedCast<int16_t>(int64_t(wert[0]));
  const int16_t bis = runtime::checkedCast<int16_t>(int64_t(wert[1]));
  for (int32_t a = von; a <= bis; ++a) {
    // Reuse only a truly empty last row: a variable at address 0 must stay.
    if (bytes)
      ByteTabelle.setRow(freieLetzteZeile(ByteTabelle), {"#", std::to_string(a), "", ""});
    else
      BitTabelle.setRow(freieLetzteZeile(BitTabelle), {"#", runtime::Hex(a), "", ""});
  }
  return false;
}

std::string Assembler::direktivText(const std::string& text) {
  // Written into room made at once: it never grows, and each character costs a store.
  std::string t(text.size(), '\0');
  char* o = t.data();
  const size_t n = text.size();
  // Only apostrophes, tabs and blanks are read: the others go as they are.
  static constexpr std::array<bool, 256> kGelesen = [] {
    std::array<bool, 256> g{};
    for (unsigned char c : std::string_view("'\t ")) g[c] = true;
    return g;
  }();
  bool zitiert = false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (!kGelesen[static_cast<unsigned char>(c)]) {
      *o++ = c;
      continue;
    }
    if (c == '\'') zitiert = !zitiert;
    if (!zitiert && c == '\t') c = ' ';
    if (!zitiert && c == ' ' && i + 1 < n && (text[i + 1] == ' ' || text[i + 1] == '\t')) ++i;
    *o++ = c;
  }
  t.resize(size_t(o - t.data()));
  if (Left(t, 2) == "# ") t.erase(1, 1);
  return t;
}

bool Assembler::DirektiveAuswerten(std::string& text) {
  text = direktivText(text);

  // The first statement of a line owns the line's row (the last row so far).
  direktivHatZeile_ = ZeilenIndex >= 0 && size_t(ZeilenIndex) < Zeilentabelle.size();
  meldungOhneZeile_.clear();
  const std::string u = UCase(text);
  bool weiter = false;
  bool cpu = false;
  try {
    if (istDefinition(text)) {
      DefinitionAnlegen(text);
    } else if (beginntMit(u, "#INCLUDE ")) {
      IncludeEinlesen(text);
    } else if (beginntMit(u, "#CPU")) {
      cpu = true;
      std::string name = ohneZeichen(Mid(text, 2), ' ');
      std::string leer;
      CpuDateiLesen(name, leer);
    } else if (beginntMit(u, "#USE ")) {
      std::string modus = UCase(runtime::LTrim(Mid(text, 6)));
      if (modus == "ACALL")
        AufrufModus = 0;
      else if (modus == "LCALL")
        AufrufModus = -1;
      else
        FehlerNr = 1;
    } else if (beginntMit(u, "#BYTE ") || beginntMit(u, "#WORD ")) {
      std::string liste = Mid(text, 7);
      std::string art = Mid(u, 2, 4);
      VariablenDeklarieren(liste, art);
    } else if (beginntMit(u, "#BIT ")) {
      std::string liste = Mid(text, 6);
      std::string art = "BIT";
      VariablenDeklarieren(liste, art);
    } else if (beginntMit(u, "#CONST ")) {
      std::string liste = Mid(text, 8);
      std::string art = "CONST";
      VariablenDeklarieren(liste, art);
    } else if (beginntMit(u, "#EXCLUDE ")) {
      weiter = BereichReservieren(text);
    } else if (beginntMit(u, "#PART OF ")) {
      // Nothing to do here but keep the outputs off that file.
      std::string name = ohneZeichen(runtime::Trim(Mid(text, 10)), '\'');
      if (!name.empty()) Eingabedateien.push_back(quelldatei(name));
    } else {
      weiter = true;
    }
  } catch (const runtime::Error& e) {
    host_.messageBox("Fehler " + std::to_string(e.Number) + ": " + e.Description + ".", kAnwendungstitel);
    return true;
  }

  if (direktivHatZeile_) {
    if (FehlerNr != 0 && !cpu) FehlerEintragen();
    Codezeile[ZeilenIndex] = "\t\t\t\t";
    ZeilenIndex = runtime::checkedCast<int32_t>(int64_t(ZeilenIndex) + 1);
  } else if (!meldungOhneZeile_.empty() || (FehlerNr != 0 && !cpu)) {
    // A directive behind another statement of its line has no row: its diagnostic
    // joins the message of the line's last row.
    std::string text2 = meldungOhneZeile_;
    if (FehlerNr != 0 && !cpu) {
      if (!text2.empty()) text2 += " ";
      text2 += ";>err" + std::to_string(FehlerNr) + ": " + fehlerText(FehlerNr);
      FehlerNr = 0;
    }
    if (ZeilenIndex > 0) {
      meldungAnfuegen(ZeilenIndex - 1, text2);
      // Pass 2 encodes that row again and writes its message anew: this one is added then.
      beigefuegteMeldungen_.emplace_back(ZeilenIndex - 1, std::move(text2));
    }
  }
  return weiter;
}

}  // namespace tavrin::asm51
