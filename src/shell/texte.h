// The German texts of the main window, the document windows and the file commands.
#pragma once

namespace tavrin::shell::texte {

// ---- main window
inline constexpr const char* HauptTitel = "Tavrin Assembler";
inline constexpr const char* ControllerTipp = " Controllertyp für Disassembler und Hilfesystem ";
inline constexpr const char* ComPort = "COM 1";
inline constexpr const char* ComPortTipp = " COM-Port wählen ";

// ---- document windows
inline constexpr const char* Unbenannt = "Unbenannt";     // 9 characters, the kind test
inline constexpr const char* UnbenanntNr = "Unbenannt ";  // followed by the index
inline constexpr const char* Disassembling = "Disassembling ";
inline constexpr const char* ListingPrefix = "Listing: ";
inline constexpr const char* Zeile = "Zeile ";
inline constexpr const char* Einfuegemodus = "INS";
inline constexpr const char* EinfuegemodusTipp = "Zeigt den Einfüge/Überschreibmodus an";
inline constexpr const char* TextGeaendert1 = "Der Text in ";
inline constexpr const char* TextGeaendert2 = " wurde geändert.";
inline constexpr const char* AenderungenSpeichern = "Änderungen speichern?";

// ---- files
inline constexpr const char* DateiOeffnen = "Datei öffnen";
inline constexpr const char* NichtZuOeffnen = "Datei kann nicht geöffnet werden: ";
inline constexpr const char* ZuGross1 = "Die Datei ist ";
inline constexpr const char* ZuGross2 = " Bytes groß; geöffnet werden Dateien bis ";
inline constexpr const char* LangeZeilen1 = "Die Datei enthält Zeilen mit mehr als ";
inline constexpr const char* LangeZeilen2 =
    " Zeichen. Sie wird ohne Zeilenumbruch und schreibgeschützt angezeigt.";
inline constexpr const char* Quelldateien = "Quelldateien (*.";
inline constexpr const char* SpeichernUnter = "Speichern unter";
inline constexpr const char* FilterDisassembling = "Disassembling (*.";
inline constexpr const char* FilterDisassemblingdatei = "Disassemblingdatei (*.";
inline constexpr const char* FilterProgrammdatei = "Programmdatei (*.";
inline constexpr const char* FilterListingdatei = "Listingdatei (*.";
inline constexpr const char* FilterAlle = "Alle Dateien (*.*)|*.*";
inline constexpr const char* FehlerNummer = "Fehler Nummer";
inline constexpr const char* AusgeloestVon = " wurde ausgelöst von ";
// A save whose backup failed: the text is on the disk all the same.
inline constexpr const char* GespeichertOhneSicherung = "Der Text wurde gespeichert, die Sicherungskopie nicht:";
inline constexpr const char* Sicherungsendung = "sik51";

// ---- go to line
inline constexpr const char* NeueZeilennummer = "Neue Zeilennummer eingeben";
inline constexpr const char* GeheZuZeile = "Gehe zu Zeile";

}  // namespace tavrin::shell::texte
