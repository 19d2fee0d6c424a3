// The recent-file list: the eight source files opened or saved last, newest first,
// kept in the settings store and shown at the end of every "Datei" menu.
#pragma once
#include <QString>

namespace tavrin::shell {

inline constexpr const char* ZuletztAbschnitt = "Recent Files";

// Enters a file that was opened or saved (source files only).
void ZuletztAktualisieren(const QString& pfad);
// Whether the main window's entries show the path (case included).
bool IstInZuletztListe(const QString& pfad);
// Puts the path at the top of the stored list; the oldest of eight drops out. The
// list is read, changed and written whole under the store's lock, so that IDEs
// sharing it neither double nor lose an entry.
void ZuletztHinzufuegen(const QString& pfad);
// Moves the entry at list position 1..8 to the top and reloads the menus. The path
// decides, wherever it stands in the store by now; position 1 changes nothing.
void ZuletztNachOben(const QString& pfad, int position);
// Fills the menus of the main window and of every open document window.
void ZuletztMenueLaden();

}  // namespace tavrin::shell
