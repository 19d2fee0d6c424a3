// The disassembler's German texts (Windows-1252), kept together.
#pragma once

namespace tavrin::disasm::texts {

// Many of these constants are fragments that are joined with a name, a number or an extension at
// run time. The blanks and colons at their ends belong to the finished sentence, so trimming one
// would run two words together.
inline constexpr const char* kAnwendungstitel = "Tavrin Assembler V4";
inline constexpr const char* kFehlerTitel = "Fehler";

// Umlauts are octal escapes of one Windows-1252 byte each. An octal escape ends after three
// digits, so the letters behind it are never swallowed; re-saving the file in another encoding
// leaves the bytes as they are.
inline constexpr const char* kDialogTitel = "Hex/Bin\344rdatei \366ffnen";
// Filled with the HEX and binary extensions: hex, hex, bin, bin.
inline constexpr const char* kFilterHexdateien = "Hexdateien (*.";
inline constexpr const char* kFilterHex = "Hexdateien (*.hex)|*.hex|";
inline constexpr const char* kFilterBinaerdateien = "Bin\344rdateien (*.";
// Has no closing bar, unlike kFilterHex, so it can only stand last in a filter.
inline constexpr const char* kFilterAlle = "Alle Dateien (*.*)|*.*";

inline constexpr const char* kNichtOeffnen = "Datei kann nicht ge\366ffnet werden: ";
inline constexpr const char* kLeereDatei = " : Leere Datei";
inline constexpr const char* kDateigroesse = "Dateigr\366\337e ";
inline constexpr const char* kByte = " Byte.";
inline constexpr const char* kDateiIst = "Datei ist ";
inline constexpr const char* kGrossMaximal = " gro\337. Kann maximal 300000 Byte verarbeiten.";
// Repeats the limit spelled out in kGrossMaximal; the two numbers have to change together.
inline constexpr const char* kZuGross = "Datei ist zu gro\337. Kann maximal 300000 Byte verarbeiten.";
inline constexpr const char* kSortiere = "Sortiere Daten...";
inline constexpr const char* kHexFehlerhaft = "Die Hexdatei ist fehlerhaft, ";  // + "Zeile n: ..."
inline constexpr const char* kKeineDatei = " : Keine gew\366hnliche Datei";
inline constexpr const char* kDateiZuGross = " : Datei ist zu gro\337.";
inline constexpr const char* kErzeugeLabels = "Erzeuge Labels...";
// With title "test.hex" and extension "d51" the caption reads "Disassembling test.d51".
inline constexpr const char* kDisassembling = "Disassembling ";
inline constexpr const char* kFehlerNummer = "Fehler # ";
inline constexpr const char* kAusgeloestVon = " wurde ausgel\366st von ";

// The dump viewers.
inline constexpr const char* kHexdateiOeffnen = "Hexdatei \366ffnen";
inline constexpr const char* kBinaerdateiOeffnen = "Bin\344rdatei \366ffnen";
inline constexpr const char* kHexdateiTitel = "Hexdatei: ";
inline constexpr const char* kBinaerdateiTitel = "Bin\344rdatei: ";
inline constexpr const char* kLeereHexdatei = " : Leere oder ung\374ltige Hexdatei";
inline constexpr const char* kUngueltigesHexformat = " : Ung\374ltiges Hexformat";
inline constexpr const char* kLeereBinaerdatei = " : Leere Bin\344rdatei";

// The file compare.
inline constexpr const char* kVergleichAbgebrochen = " Differenzen, Vergleich abgebrochen.";
// Files of different lengths, after the list:
// "L\344ngen verschieden:", "Datei 1 endet bei 0000A6h.", "Datei 2 ist leer."
inline constexpr const char* kLaengenVerschieden = "L\344ngen verschieden:";
// "Datei " + "1" + kEndetBei + "0000A6h" + "." gives the line shown above; the full stop is not
// part of any fragment.
inline constexpr const char* kDatei = "Datei ";
inline constexpr const char* kEndetBei = " endet bei ";
inline constexpr const char* kIstLeer = " ist leer";

}  // namespace tavrin::disasm::texts
