// The German texts of the disassembler's windows (UTF-8), kept together per window.
#pragma once

namespace tavrin::disasm::gui::texte {

// frmDisassKonfig
inline constexpr const char* KonfigTitel = "Disassembler Konfiguration";
inline constexpr const char* KonfigHinweis = "Mit diesen Optionen bestimmen Sie das Verhalten des Disassemblers.";
inline constexpr const char* MitAdressen = "Disassembling mit Adressen, mit OpCodes, ohne Labels";
inline constexpr const char* MitLabels = "Disassembling ohne Adressen, ohne OpCodes, mit Labels";
inline constexpr const char* AdressenSortieren = "Adressen im Hex-File sortieren";
inline constexpr const char* SortierHinweis = "Kann bei Hex-Files erforderlich sein, die mit C erzeugt wurden.";
inline constexpr const char* Hilfe = "&Hilfe";
inline constexpr const char* Schliessen = "&Schließen";
inline constexpr int KonfigHilfekontext = 1830;

// frmHexDump, frmBinDump
inline constexpr const char* HexdateienFilter = "Hexdateien (*.";
inline constexpr const char* BinaerdateienFilter = "Binärdateien (*.";
inline constexpr const char* AlleDateienFilter = "Alle Dateien (*.*)|*.*";
inline constexpr const char* Ansi = "Ansi";

// frmDateivergleich
inline constexpr const char* VergleichTitel = "Dateivergleich";
inline constexpr const char* ErsteDatei = "1. Datei wählen";
inline constexpr const char* ZweiteDatei = "2. Datei wählen";
inline constexpr const char* Bytes = "Bytes";
inline constexpr const char* Datum = "Datum";
inline constexpr const char* HexBehandlung = "Behandlung von Hex-Dateien";
inline constexpr const char* HexUmwandlung = "Bei Hexdateien Binärvergleich durchführen";
inline constexpr const char* HexUmwandlungTipp = "wandelt Hexdateien vor dem Vergleich in Binärdateien um";
inline constexpr const char* FuellenMit = "Nicht belegte Adressen füllen mit";
inline constexpr const char* FuellTipp = "Hexzahl von 00 bis FF eingeben";
inline constexpr const char* Vergleiche = "&Vergleiche";
inline constexpr const char* Differenzen = "Differenzen";
inline constexpr const char* AbbruchNach = "Abbruch nach";
inline constexpr const char* DifferenzenPunkt = "Differenzen.";
inline constexpr const char* DateiOeffnen = "Datei öffnen";

// Menu entries and toolbar tips the shell shows for these windows.
inline constexpr const char* MenueDisassembler = "&Disassembler...";
inline constexpr const char* MenueHexdatei = "&Hexdatei öffnen...";
inline constexpr const char* MenueBinaerdatei = "Binärd&atei öffnen...";
inline constexpr const char* MenueVergleich = "Dateien &vergleichen...";
inline constexpr const char* MenueKonfig = "Dis&assembler konfigurieren...";

}  // namespace tavrin::disasm::gui::texte
