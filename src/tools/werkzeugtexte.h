// The German texts of the reference, notes, puzzle, calendar and about windows.
#pragma once

namespace tavrin::tools::texte {

// Reference window.
inline constexpr const char* BefehleTitel = "Tavrin Befehle";
// Umlauts stand here as plain letters, so the texts have to be decoded as UTF-8, the way the
// puzzle does with QString::fromUtf8; reading them as Latin-1 would turn "ü" into two characters.
inline constexpr const char* BefehleSeiten[] = {"Arithmetik", "Logik", "Transfer", "Bit", "Sprünge", "Kontrolle"};

// Notes window: key, tooltip and description of each toolbar button.
inline constexpr const char* NotizenTitel = "Notizen";
// Being inline, these constants are one object for the whole program, however many sources include
// the header.
inline constexpr const char* Ausschneiden = "Ausschneiden";
inline constexpr const char* AllesLoeschen = "Alles löschen";
inline constexpr const char* AuswahlLoeschen = "Auswahl löschen";
inline constexpr const char* Loeschen = "Löschen";
inline constexpr const char* Kopieren = "Kopieren";
inline constexpr const char* Einfuegen = "Einfügen";
inline constexpr const char* Rueckgaengig = "Rückgängig";
inline constexpr const char* Drucken = "Drucken";
inline constexpr const char* ImmerSichtbar = "Fenster immer sichtbar";
inline constexpr const char* ImVordergrund = "Fenster im Vordergrund";
inline constexpr const char* Verbergen = "Schließt das Fenster ohne den Inhalt zu löschen";
inline constexpr const char* FensterSchliessen = "Fenster schließen";

// Puzzle.
inline constexpr const char* PuzzleTitel = "Puzzle";
// Shown by the puzzle once the last tile is home.
inline constexpr const char* Prima = "Prima";

// Calendar.
inline constexpr const char* KalenderTitel = "Kalender";

// About box.
inline constexpr const char* InfoZu = "Info zu ";
// Ends in a blank, like InfoZu, so text joined to it needs no separator.
inline constexpr const char* Version = "Version ";
inline constexpr const char* Beschreibung = "Tavrin Assembler, Compiler, Decompiler mit Betriebssystem-Assistenten";
inline constexpr const char* Ok = "OK";
// The "&" marks the S as the keyboard shortcut and is not displayed.
inline constexpr const char* Systeminfo = "&Systeminfo...";
inline constexpr const char* KeineSysteminfo = "Systeminformationen sind momentan nicht verfügbar";

}  // namespace tavrin::tools::texte
