// The German texts the platform layer shows itself (buttons, dialog labels, help and
// calculator messages), kept together.
#pragma once

namespace tavrin::platform::texts {

inline constexpr const char* ApplicationTitle = "Tavrin Assembler V4";
// The program's version: major, minor, revision.
inline constexpr int VersionMajor = 4, VersionMinor = 1, VersionRevision = 44;

inline constexpr const char* Ok = "OK";
inline constexpr const char* Cancel = "Abbrechen";
inline constexpr const char* Yes = "Ja";
inline constexpr const char* No = "Nein";
inline constexpr const char* Abort = "Abbrechen";
inline constexpr const char* Retry = "Wiederholen";
inline constexpr const char* Ignore = "Ignorieren";

inline constexpr const char* FileOpen = "\xC3\x96" "ffnen";  // Öffnen
inline constexpr const char* FileSave = "Speichern";
inline constexpr const char* FileSaveAs = "Speichern unter";
inline constexpr const char* FileNameLabel = "Dateiname:";
inline constexpr const char* FileTypeLabel = "Dateityp:";
inline constexpr const char* LookInLabel = "Suchen in:";
inline constexpr const char* AllFiles = "Alle Dateien";
inline constexpr const char* OverwritePrompt = " existiert bereits.\nSoll die Datei ersetzt werden?";
// Names that look alike in one folder (other bytes behind the same letters).
inline constexpr const char* SpeltUtf8 = " (Name in UTF-8)";
inline constexpr const char* SpeltAnsi1 = " (Name mit Windows-1252-Byte ";
inline constexpr const char* SpeltAnsiN = " (Name mit Windows-1252-Bytes ";
inline constexpr const char* NewBesideTwin = " wird neu angelegt.\nSoll die Datei angelegt werden?";
inline constexpr const char* TwinsUntouched = "Gleich aussehend im selben Ordner, bleibt unber\xC3\xBC" "hrt: ";
inline constexpr const char* TwinsHeading = "Gleich aussehende Namen in diesem Ordner:";
inline constexpr const char* TwinMeant = " \xE2\x80\x93 gemeint";
inline constexpr const char* TwinNew = ", neu";
inline constexpr const char* TwinNotListed = " \xE2\x80\x93 nicht in der Liste";
inline constexpr const char* TwinIsFolder = " \xE2\x80\x93 ein Ordner";
inline constexpr const char* PathMustExist =
    "Der Pfad existiert nicht.\nBitte pr\xC3\xBC" "fen Sie den Pfad.";
inline constexpr const char* FileMustExist =
    "Die Datei wurde nicht gefunden.\nBitte pr\xC3\xBC" "fen Sie den Dateinamen.";
inline constexpr const char* Print = "Drucken";
inline constexpr const char* Font = "Schriftart";
inline constexpr const char* Color = "Farbe";

inline constexpr const char* HelpTitle = "Hilfe";
inline constexpr const char* HelpContents = "Inhalt";
inline constexpr const char* HelpBack = "Zur\xC3\xBC" "ck";
inline constexpr const char* HelpSearch = "Suchen:";
inline constexpr const char* HelpFileMissing = "Die Hilfedatei wurde nicht gefunden: ";
inline constexpr const char* HelpFileUnreadable = "Die Hilfedatei kann nicht gelesen werden: ";
inline constexpr const char* HelpTopicMissing = "Zu diesem Hilfekontext gibt es kein Thema: ";
inline constexpr const char* HelpKeywordMissing = "Zu diesem Stichwort gibt es kein Thema: ";

// %1 the settings file, %2 its section, %3 the key: the settings dialog has no field
// for the calculator, so the message names the place in the file.
inline constexpr const char* CalculatorNotFound =
    "Es wurde kein Taschenrechner gefunden.\nInstallieren Sie einen Rechner "
    "(zum Beispiel gnome-calculator, kcalc oder galculator) oder tragen Sie das "
    "Programm in die Einstellungsdatei\n%1\nim Abschnitt [%2] ein, zum Beispiel:\n"
    "%3=gnome-calculator";
inline constexpr const char* ProgramStartFailed = "Das Programm kann nicht gestartet werden: ";

}  // namespace tavrin::platform::texts
