// The user's settings and the configuration file kolbex.cfg that keeps them between runs.
// Plain C++: the main window applies the values to its windows and toolbar.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/error.h"

namespace tavrin::shell {

inline constexpr const char* Konfigurationsdatei = "kolbex.cfg";

// Indexes of Endungen and LetzteVerzeichnisse.
enum DateiArt : int { Quelltext = 0, Listing = 1, Binaer = 2, Hex = 3, Disassembling = 4, Symbole = 5 };

struct Schrift {
  std::string Name = "MS Sans Serif";
  int16_t Groesse = 10;  // points
  bool Fett = false;
  bool Kursiv = false;
  bool operator==(const Schrift&) const = default;
};

// The main window's toolbar as the file keeps it.
struct ToolbarZustand {
  int16_t Position = 1;  // Align: 1 top, 2 bottom, 3 left, 4 right
  int16_t Stil = 0;      // 0 standard ("3D"), 1 flat
  bool Sichtbar = true;
  bool operator==(const ToolbarZustand&) const = default;
};

// Bits 0-2 position (a value outside 1..4 is clamped), bit 3 style, bit 4 visible.
int32_t toolbarFlags(const ToolbarZustand& t);
ToolbarZustand toolbarAusFlags(int16_t flags);

// Colours as the platform stores them: low byte red, then green, then blue;
// top bit set: a system colour, its index in the low byte.
inline constexpr std::array<int32_t, 11> StandardFarben{
    static_cast<int32_t>(0x8000000Cu),  // 0 main window background (application workspace)
    static_cast<int32_t>(0x80000005u),  // 1 document background (window background)
    0xC0FFFF,                           // 2 compile report
    0xF0F9FF,                           // 3 disassembly documents, notes window
    0xFFF9F0,                           // 4 listing window
    0x80C0AF,                           // 5 HEX viewer, fixed cells
    0xD0FFFF,                           // 6 HEX viewer, cells
    0xB6CAB3,                           // 7 binary viewer, fixed cells
    0xF4FFFC,                           // 8 binary viewer, cells
    0xC2CDBA,                           // 9 dialogs and file compare
    0x8000,                             // 10 comments
};

inline constexpr std::array<const char*, 6> StandardEndungen{"a51", "l51", "b51", "z51", "d51", "s51"};

// Everything the configuration file holds. Members without a table default
// start at 0 / False; the toolbar starts as the main window creates it.
struct Einstellungen {
  std::array<std::string, 6> Endungen{"a51", "l51", "b51", "z51", "d51", "s51"};
  std::array<std::string, 6> LetzteVerzeichnisse;  // each with a trailing "/"
  // 0/1 binary viewer width/height, 2/3 HEX viewer width/height, twips.
  std::array<int16_t, 4> DumpFensterGroesse{9460, 4000, 9460, 4000};
  // Compile dialog left, top, width, height, twips.
  std::array<int16_t, 4> CompileFensterPos{600, 600, 5910, 4890};
  std::string CpuTyp = "8032";
  int32_t BefehleLinks = 0;  // instruction reference window, twips
  int32_t BefehleOben = 0;
  int16_t BefehleTab = 0;    // last page shown, 0 = never shown
  Schrift EditorSchrift;
  std::array<int32_t, 11> Farben = StandardFarben;
  ToolbarZustand Toolbar;
  int16_t OptZweiFenster = 0;  // not 0: two documents side by side at start
  bool OptLesezeichen = false;
  bool OptHaengenderEinzug = false;
  bool OptKeinUmbruch = false;

  bool operator==(const Einstellungen&) const = default;
};

// A fresh set: the defaults, every last directory = appPfad.
Einstellungen standardEinstellungen(const std::string& appPfad);

// Sets the values that a failed reading puts back to their defaults:
// extensions, controller type, last directories, window sizes, font, colours.
void tabellenStandardSetzen(Einstellungen& e, const std::string& appPfad);

// The settings of this run, owned by the main window and shared by every part.
Einstellungen& einstellungen();

// ---- Reading ----------------------------------------------------------------

enum class LeseStatus {
  Gelesen,         // every field came from the file
  Standardwerte,   // no file or a short file: defaults, nothing to show
  Fehler,          // any other failure: defaults set; ask fehlerFrage(), end on No
};

struct LeseErgebnis {
  LeseStatus Status = LeseStatus::Gelesen;
  std::optional<runtime::Error> Fehler;  // set unless Gelesen
};

// Reads appPfad + "kolbex.cfg" into e, field by field in file order. On a
// failure the fields read so far keep their values, then the table groups get
// their defaults (tabellenStandardSetzen); the instruction window's position
// and page, the toolbar and the options keep what was read or what e held.
LeseErgebnis KonfigurationLesen(Einstellungen& e, const std::string& appPfad);
// The same, from the file's bytes.
LeseErgebnis KonfigurationAusText(std::string_view bytes, Einstellungen& e,
                                  const std::string& appPfad);

// The question after a failed reading (title FehlerTitel, buttons Yes and No).
inline constexpr const char* FehlerTitel = "Fehler";
std::string fehlerFrage(const runtime::Error& e);

// ---- Writing ----------------------------------------------------------------

// A double quote cannot stand inside a quoted field of the file. Returns the
// message a dialog shows to refuse such a value, or nothing when it can be kept.
std::optional<std::string> pruefeKonfigurationsWert(std::string_view wert);

struct SchreibErgebnis {
  bool Geschrieben = true;  // false: the file is as it was before
  std::string Fehlertext;   // why it could not be written
  // Values that held a double quote and were written without it (German labels).
  std::vector<std::string> BereinigteFelder;
  bool ok() const { return Geschrieben && BereinigteFelder.empty(); }
  // One message for the user, empty when all went well.
  std::string meldung() const;
};

// The whole file, records 1 to 14, each ending in CR LF. Double quotes are
// dropped from string values so the file always reads back; the fields so
// changed are listed in bereinigt when given.
std::string KonfigurationAlsText(const Einstellungen& e,
                                 std::vector<std::string>* bereinigt = nullptr);

// Replaces appPfad + "kolbex.cfg" with the settings. The new file is created
// beside the old one and renamed over it, so a failure leaves the old file; its
// permission bits stay, and a symbolic link stays a link to the replaced file.
SchreibErgebnis KonfigurationSchreiben(const Einstellungen& e, const std::string& appPfad);

}  // namespace tavrin::shell
