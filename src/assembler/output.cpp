// Listing, binary image, Intel HEX and symbol files, written from the run's tables.
#include <sys/stat.h>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "assembler/messages.h"
#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/tasten.h"
#include "runtime/textfile.h"
#include "runtime/vbstring.h"

namespace tavrin::asm51 {

namespace {

const char* const kCrLf = "\r\n";
const char* const kKopf = "; Tavrin Assembler Version 4.1.13, 17. 4. 10, Brenholt, ";

// Indexes into RunOptions::Endungen.
enum Endung { Quelle = 0, Listing = 1, Binaer = 2, Hex = 3, Symbol = 5 };

// "5. Mai 2024": day, date separator, blank, month name, blank, year.
std::string datumText(const std::tm& t) {
  runtime::DateTime dt;
  dt.year = t.tm_year + 1900;
  dt.month = t.tm_mon + 1;
  dt.day = t.tm_mday;
  return runtime::Format(dt, "d/ mmmm yyyy");
}

// The address and the bytes of a code string whose trailing TABs are gone.
// False for an empty string.
bool codeLesen(const std::string& code, uint32_t& adresse, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (code.empty()) return false;
  const std::string_view c(code);
  adresse = runtime::hexval(c.substr(0, 4));
  for (size_t p = 5; p < c.size(); p += 3)  // positions 6, 9, 12, ... from 1
    bytes.push_back(static_cast<uint8_t>(runtime::hexval(c.substr(p, 2))));
  return true;
}

// A failed output names its file and the cause, as a failed save does, and what the
// writer tells beside it (the names in the way, an old file left).
[[noreturn]] void schreibFehler(const std::string& pfad, int fehler) {
  const runtime::Error e = runtime::fileError(fehler);
  std::string text = e.Description + ": " + pfadText(pfad);
  text += pfadText(runtime::writeNote());
  throw runtime::Error(e.Number, e.Source, text);
}

// The last `stellen` hexadecimal digits of v, upper case, with leading zeros.
void hexAnhaengen(std::string& ziel, uint32_t v, int stellen) {
  static constexpr char kZiffern[] = "0123456789ABCDEF";
  for (int i = stellen - 1; i >= 0; --i) ziel += kZiffern[(v >> (4 * i)) & 15];
}


}  // namespace

// A line for the report: shown as the run goes, and kept for the listing.
void Assembler::berichtAnfuegen(const std::string& zeilen) {
  Statusbericht += zeilen;
  host_.reportAppend(zeilen);
}

// A write that worked but left the old file under a hidden name says where, in the report.
void Assembler::altBleibtMelden(const std::string& pfad) {
  const std::string notiz = runtime::writeNote();
  if (notiz.empty()) return;
  const std::string zeile = std::string(meldung::kAusgabeAltBleibt) + pfadText(pfad) + pfadText(notiz) + kCrLf;
  berichtAnfuegen(zeile);
}

// Every file whose text may show in an output: the compiled one and each include file.
// An output is no more open than any of them.
std::vector<runtime::Rechte> Assembler::ausgabeGrenzen() const {
  std::vector<std::string> quellen = {Quelldatei};
  for (size_t i = 1; i < IncludeListe.size(); ++i) quellen.push_back(IncludeListe[i]);
  return runtime::ausgabeGrenzen(quellen);
}

void Assembler::schreiben(const std::string& pfad, const std::string& inhalt) {
  if (const int fehler = runtime::writeFile(pfad, inhalt, ausgabeGrenzen())) schreibFehler(pfad, fehler);
  altBleibtMelden(pfad);
}

std::string Assembler::ausgabePfad(const std::string& baseName, const RunOptions& options,
                                   int endung) {
  const std::string pfad = baseName + "." + options.Endungen[endung];
  // What std::filesystem::equivalent finds without an error, straight from stat: no
  // path objects to build for each file the run has read.
  struct stat ausgabe;
  const bool ausgabeDa = ::stat(pfad.c_str(), &ausgabe) == 0 && (S_ISREG(ausgabe.st_mode) || S_ISDIR(ausgabe.st_mode));
  auto gleich = [&](const std::string& datei) {
    if (pfad == datei) return true;
    struct stat st;
    return ausgabeDa && ::stat(datei.c_str(), &st) == 0 && st.st_dev == ausgabe.st_dev && st.st_ino == ausgabe.st_ino;
  };
  const char* grund = nullptr;
  if (gleich(Quelldatei.empty() ? baseName + "." + options.Endungen[Quelle] : Quelldatei))
    grund = meldung::kAusgabeIstQuelle;
  for (size_t i = 0; !grund && i < Eingabedateien.size(); ++i)
    if (gleich(Eingabedateien[i])) grund = meldung::kAusgabeIstEingabe;
  if (!grund) return pfad;
  // Never overwrite a file the run has read; say so in the report.
  std::string zeile = std::string(grund) + pfadText(pfad) + kCrLf;
  berichtAnfuegen(zeile);
  return {};
}

void Assembler::ListingSchreiben(const std::string& baseName, const RunOptions& options) {
  const std::string pfad = ausgabePfad(baseName, options, Listing);
  if (pfad.empty()) return;
  // Written as it is built: a long program's listing is never held whole.
  runtime::FileWriter f(pfad, ausgabeGrenzen());
  if (!f.isOpen()) schreibFehler(pfad, f.error());
  f.write(kKopf);
  f.write(datumText(host_.now()));
  f.write(kCrLf);
  for (size_t i = 0; i < Zeilentabelle.size(); ++i) {
    const Zeile& z = Zeilentabelle[i];
    if (i < Codezeile.size()) f.write(Codezeile[i]);
    f.write(z[2]);
    f.write('\t');
    f.write(z[4]);
    if (!z[1].empty()) {
      f.write('\t');
      f.write(z[1]);
    }
    f.write(kCrLf);
  }
  f.write(kCrLf);
  f.write(Statusbericht);
  f.write(kCrLf);
  if (!f.close()) schreibFehler(pfad, f.error());
  altBleibtMelden(pfad);
}

void Assembler::BinaerdateiSchreiben(const std::string& baseName, const RunOptions& options) {
  const std::string pfad = ausgabePfad(baseName, options, Binaer);
  if (pfad.empty()) return;
  std::string bild;
  uint32_t adresse = 0;
  std::vector<uint8_t> bytes;
  for (const auto& code : Codezeile) {
    if (!codeLesen(code, adresse, bytes)) continue;
    if (!bytes.empty() && bild.size() < adresse + bytes.size()) bild.resize(adresse + bytes.size(), '\0');
    for (uint8_t b : bytes) bild[adresse++] = static_cast<char>(b);
  }
  schreiben(pfad, bild);
}

void Assembler::HexZeileAusgeben(int16_t& anzahl, int32_t& adresse,
                                 std::array<int16_t, 32>& bytes, std::string& ziel) {
  const int32_t a = adresse & 0xFFFF;
  int summe = anzahl + (a >> 8) + (a & 0xFF);
  ziel += ':';
  hexAnhaengen(ziel, static_cast<uint32_t>(anzahl), 2);
  hexAnhaengen(ziel, static_cast<uint32_t>(a), 4);
  ziel += "00";
  for (int i = 0; i < anzahl; ++i) {
    hexAnhaengen(ziel, static_cast<uint32_t>(bytes[i]), 2);
    summe += bytes[i];
  }
  hexAnhaengen(ziel, static_cast<uint32_t>(256 - (summe & 0xFF)), 2);
  ziel += kCrLf;
  anzahl = 0;
}

void Assembler::HexDateiSchreiben(const std::string& baseName, const RunOptions& options) {
  const std::string pfad = ausgabePfad(baseName, options, Hex);
  if (pfad.empty()) return;
  std::string text;
  text.reserve(Codezeile.size() * 4 + 64);
  int16_t anzahl = 0;
  int32_t satzAdresse = 0;
  std::array<int16_t, 32> puffer{};
  uint32_t adresse = 0;
  std::vector<uint8_t> bytes;
  for (const auto& code : Codezeile) {
    if (!codeLesen(code, adresse, bytes)) continue;
    const int32_t a = static_cast<int32_t>(adresse);
    if (anzahl == 0) satzAdresse = a;
    if (satzAdresse + anzahl != a) {
      HexZeileAusgeben(anzahl, satzAdresse, puffer, text);
      satzAdresse = a;
    }
    for (uint8_t b : bytes) {
      puffer[anzahl++] = b;
      if (anzahl > 31) {
        HexZeileAusgeben(anzahl, satzAdresse, puffer, text);
        satzAdresse += 32;
      }
    }
  }
  if (anzahl > 0) HexZeileAusgeben(anzahl, satzAdresse, puffer, text);
  text += std::string(":00000001FF") + kCrLf;
  schreiben(pfad, text);
}

bool Assembler::AusgabenSchreiben(const std::string& baseName, const RunOptions& options) {
  std::vector<runtime::Error> fehler;
  auto schreiben = [&](bool angekreuzt, Endung endung, void (Assembler::*schreiber)(const std::string&, const RunOptions&)) {
    // A copy an ended run left beside an output goes with the next run, written or
    // not; a written one takes its own away.
    if (!angekreuzt) {
      runtime::removeLeftCopies(baseName + "." + options.Endungen[endung]);
      return;
    }
    try {
      (this->*schreiber)(baseName, options);
    } catch (const std::exception& ex) {
      runtime::Error e = alsFehler(ex);
      // Failed files name themselves; anything else gets the name here.
      if (!dynamic_cast<const runtime::Error*>(&ex)) e.Description += ": " + baseName + "." + options.Endungen[endung];
      fehler.push_back(std::move(e));
    }
  };
  schreiben(options.listing, Listing, &Assembler::ListingSchreiben);
  for (auto& c : Codezeile) runtime::TabTrim(c);
  schreiben(options.binary, Binaer, &Assembler::BinaerdateiSchreiben);
  schreiben(options.hex, Hex, &Assembler::HexDateiSchreiben);
  schreiben(options.symbols, Symbol, &Assembler::SymboldateiSchreiben);
  if (fehler.empty()) return true;

  // An output not written keeps its older file, if any: the report says so for each,
  // as does the failure message, so that no older file passes for this run's.
  std::string zeilen;
  std::string text;
  for (size_t i = 0; i < fehler.size(); ++i) {
    const runtime::Error& e = fehler[i];
    zeilen += meldung::kAusgabeFehler + e.Description + kCrLf;
    const bool wieDavor = i > 0 && e.Number == fehler[i - 1].Number && e.Source == fehler[i - 1].Source;
    text += wieDavor ? kCrLf + e.Description : (i > 0 ? kCrLf : "") + runtime::standardErrorText(e);
  }
  berichtAnfuegen(zeilen);
  host_.messageBox(text + "\r\nSub: Kolbex", "Fehler");
  return false;
}

void Assembler::SymboldateiSchreiben(const std::string& baseName, const RunOptions& options) {
  const std::string pfad = ausgabePfad(baseName, options, Symbol);
  if (pfad.empty()) return;
  std::string text;
  for (size_t i = 0; i < SymbolListe.size(); ++i)
    text += "\"" + SymbolListe[i][0] + "\",\"" + SymbolListe[i][1] + "\",\"" + SymbolListe[i][2] +
            "\"" + kCrLf;
  schreiben(pfad, text);
}

}  // namespace tavrin::asm51
