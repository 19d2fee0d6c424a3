// The direct ";>err" messages that declarations, tables, macros, includes and
// the output writers put into rows and the report (Windows-1252 text).
#pragma once

namespace tavrin::asm51::meldung {

// DB and DW items.
inline constexpr const char* kItemNichtErkannt = ";>err7 ";          // + item
inline constexpr const char* kItemNichtErkanntEnde = " nicht erkannt.";
inline constexpr const char* kDbZuGross = "; Fehler: ";              // + item + kDbZuGrossEnde
inline constexpr const char* kDbZuGrossEnde = " > FFh";
inline constexpr const char* kDwZuGross = "; ";                      // + item + kDwZuGrossEnde
inline constexpr const char* kDwZuGrossEnde = " > FFFFh";

// Declarations.
inline constexpr const char* kErr50 = ";>err50 ung\374ltige Bitbezeichnung ";
inline constexpr const char* kErr51 = ";>err51 Zahl nicht erkannt: ";
inline constexpr const char* kErr52 = ";>err52 Konstante '";
inline constexpr const char* kBereitsDefiniert = "' ist bereits definiert";
inline constexpr const char* kErr53 = ";>err53 falsche Konstantendeklaration (= fehlt)";
inline constexpr const char* kErr54 = ";>err54 Bit '";
inline constexpr const char* kErr55 = ";>err55 keine freie Bitadresse mehr vorhanden.";
inline constexpr const char* kErr56 = ";>err56 Bit '";
inline constexpr const char* kErr57 = ";>err57 '";
inline constexpr const char* kErr57Ende = "' ist ein Spezialfunktionsregister.";
inline constexpr const char* kErr58 = ";>err58 Mehrfachdefinition von '";
inline constexpr const char* kErr59 = ";>err59 Mehrfachdefinition von '";
inline constexpr const char* kErr60 = ";>err60 SFR '";
inline constexpr const char* kErr60Ende = "' hat denselben Namen.";
inline constexpr const char* kErr61 = ";>err61 Word '";

// Text macros.
inline constexpr const char* kErr64 = ";>err64 doppelte Definition";
inline constexpr const char* kErr65 = ";>err65 es fehlen {}";
inline constexpr const char* kErr67 = ";>err67 Argumente fehlen";
// A line whose macros never settle (a macro that contains itself).
inline constexpr const char* kErr70 =
    ";>err70 Makro ersetzt sich endlos selbst, Zeile nicht \374bersetzt";
// "#DEF" without a name.
inline constexpr const char* kErr73 = ";>err73 Makroname fehlt";

// Include files.
inline constexpr const char* kErr66 = ";>err66 Include-Datei nicht gefunden: ";  // + path
// A file that is being read already (it includes itself, directly or through others).
inline constexpr const char* kErr69 = ";>err69 Include-Datei schlie\337t sich selbst ein: ";
inline constexpr const char* kErr71 =
    ";>err71 Include-Dateien zu tief verschachtelt (h\366chstens 1000): ";
inline constexpr const char* kErr72 = ";>err72 Include-Datei kann nicht gelesen werden: ";
// A folder, FIFO, device or socket at the name: refused without waiting on it.
inline constexpr const char* kErr75 =
    ";>err75 Include-Datei ist keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe): ";
// Progress lines of the compile dialog.
inline constexpr const char* kKannNicht = "kann ";
inline constexpr const char* kNichtFinden = " nicht finden.";
inline constexpr const char* kNichtLesen = " nicht lesen.";
inline constexpr const char* kLese = "Lese ";

// A row whose code would lie past the end of the 64 KiB code space.
inline constexpr const char* kErr74 = ";>err74 Code \374berschreitet die Adresse FFFFh";

// Output files.
inline constexpr const char* kAusgabeIstQuelle =
    "Ausgabedatei nicht geschrieben, sie ist die Quelldatei: ";  // + path
inline constexpr const char* kAusgabeIstEingabe =
    "Ausgabedatei nicht geschrieben, sie wird beim Assemblieren gelesen: ";  // + path
// On a statement behind a CPU statement or directive whose file could not be read.
inline constexpr const char* kCpuNichtGelesen = "CPU-Datei nicht gelesen";
inline constexpr const char* kAusgabeFehler = "Ausgabedatei nicht geschrieben, ";  // + cause ": " path
// Written, but the old file it replaced stays under a hidden name.
inline constexpr const char* kAusgabeAltBleibt = "Ausgabedatei geschrieben: ";  // + path and where the old one stays

}  // namespace tavrin::asm51::meldung
