// The German texts of the settings, extensions, label finder, controller and insert
// dialogs (UTF-8; the windows take them with QString::fromUtf8).
#pragma once

namespace tavrin::shell::dialogtexte {

inline constexpr const char* Disassembling = "Disassembling ";  // caption prefix, 14 characters

// ---- settings dialog
inline constexpr const char* EinstellungenTitel = "Einstellungen";
inline constexpr const char* TabToolbar = "&Toolbar";
inline constexpr const char* TabFarben = "&Farben";
inline constexpr const char* TabEditor = "&Editor";
inline constexpr const char* Stil3D = "&3D";
inline constexpr const char* StilFlach = "flach";
inline constexpr const char* Sichtbar = "sichtbar";
inline constexpr const char* Positionen[4] = {" oben ", " unten ", " links ", " rechts "};
inline constexpr const char* Position = "Position";
inline constexpr const char* Aussehen = "Aussehen";
inline constexpr const char* Farbzeilen[11] = {
    "Assembler Hintergrund", "Editor Hintergrund", "Compiler Hintergrund",
    "Disassembler/Notizen Hintergrund", "Listing Hintergrund", "Hexdatei Rand", "Hexdatei Inhalt",
    "Binärdatei Rand", "Binärdatei Inhalt", "Dateivergleich", "Kommentare"};
inline constexpr const char* Standardfarben = "Standard&farben wählen";
inline constexpr const char* TextfensterBeimStart = "Textfenster beim Start";
inline constexpr const char* EinFenster = "Ein Fenster";
inline constexpr const char* ZweiFenster = "Zwei Fenster";
inline constexpr const char* Absatzformat = "Absatzformat";
inline constexpr const char* NichtEinruecken = "Lange Absätze beim Umbruch nicht einrücken";
inline constexpr const char* Einruecken = "Lange Absätze beim Umbruch           einrücken";
inline constexpr const char* KeinUmbruch = "Keinen Absatzumbruch rechts vornejmen";
inline constexpr const char* Lesezeichen = "Lesezeichen";
inline constexpr const char* Verwenden = "Verwenden";
inline constexpr const char* NichtVerwenden = "Nicht verwenden";
inline constexpr const char* Hilfe = "Hilfe";
inline constexpr const char* Uebernehmen = "Ü&bernehmen";
inline constexpr const char* Abbrechen = "&Abbrechen";

// ---- file extensions dialog
inline constexpr const char* EndungenTitel = "Dateiendungen";
// In the index order of Endungen.
inline constexpr const char* EndungenBeschriftung[6] = {"&Programmcode", "&Listing", "&Binärcode",
                                                        "Hex&code", "&Disassembling", "Sy&mboldatei"};
inline constexpr const char* Ok = "&Ok";
inline constexpr const char* Standard = "&Standard";
inline constexpr const char* HilfeKnopf = "&Hilfe";

// ---- label finder
inline constexpr const char* LabelfinderTitel = "Labelfinder";
inline constexpr const char* LabelFormat = ">Nr.|<Label";
inline constexpr const char* Anzeigen = "&Anzeigen";
inline constexpr const char* Sortieren = "S&ortieren";
inline constexpr const char* Resortieren = "Res&ortieren";
inline constexpr const char* Schliessen = "&Schließen";
inline constexpr const char* OkKurz = "OK";
inline constexpr const char* Esc = "ESC";
inline constexpr const char* KeineLabel = "keine Label vorhanden";

// ---- controller choice and CPU-file view
inline constexpr const char* ControllerwahlTitel = "Controllerwahl";
inline constexpr const char* ControllerHinweis =
    "Die Information des Controllertyps wird für das Hilfesystem und den Disassembler benötigt.";
inline constexpr const char* KeineCpuDatei = "Keine CPU-Datei im Programmverzeichnis vorhanden.";
inline constexpr const char* KannDatei = "Kann Datei ";
inline constexpr const char* CpuNichtOeffnen = ".cpu nicht öfnnen.";
inline constexpr const char* CpuDateiTitel = "CPU-Datei: ";

// ---- insert dialogs
struct EinfuegeTexte {
  const char* formName;
  const char* titel;
  const char* anfang;        // Text1 when opened
  const char* ueberschrift;  // Label4
  const char* feld;          // Label3
  const char* hinweis;       // Label1
  const char* dialogTitel;   // file dialog
  const char* zeileVorne;    // the line: zeileVorne & path & "'"
  int hilfekontext;
};
inline constexpr EinfuegeTexte IncludeTexte{
    "IncludeFrm",
    "Include-Datei einfügen",
    "#Include",
    "Fügt den Namen einer Include-Datei ein.",
    "Include-Datei",
    "Nach der Auswahl der Datei bewegen Sie den Cursor an die Stelle, wo die Include-Datei "
    "eingefügt werden soll und klicken Sie auf Einfügen.",
    "Include-Datei öffnen",
    "#Include '",
    1790};
inline constexpr EinfuegeTexte PartOfTexte{
    "Partoffrm",
    "Projektdatei einfügen",
    "#Part of ",
    "Fügt den Projektnamen in Include-Dateien ein.",
    "Projektdatei",
    "Nach der Auswahl der Datei bewegen Sie den Cursor an die Stelle, wo die 'Part of'-Datei "
    "eingefügt werden soll und klicken Sie auf Einfügen.",
    "Main-Datei öffnen",
    "#Part of '",
    1795};
inline constexpr const char* Auswaehlen = "&Auswählen";
inline constexpr const char* Einfuegen = "&Einfügen";
inline constexpr const char* FilterProgramm = "Programmdateien (*.";
inline constexpr const char* FilterAlle = "Alle Dateien (*.*)|*.*";
// A path the source's code page cannot spell would name another file in the line.
inline constexpr const char* PfadNichtDarstellbar = "Der Pfad\r\n";
inline constexpr const char* PfadNichtDarstellbar2 =
    "\r\nenthält Zeichen, die eine Quelldatei (Zeichensatz Windows-1252) nicht schreiben kann. "
    "Bitte benennen Sie die Datei oder ihren Ordner um.";

}  // namespace tavrin::shell::dialogtexte
