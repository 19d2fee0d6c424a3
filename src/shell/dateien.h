// Opening, loading and saving source files.
#pragma once
#include <QString>
#include <cstdint>

namespace tavrin::platform {
class RichTextBox;
}

namespace tavrin::shell {

// The open dialog for source files, then the chosen file is loaded.
void QuelldateiOeffnen();
// Asks for a file with this filter; loads it, remembers its directory and enters it
// in the recent-file list.
void DateiOeffnenDialog(const QString& filter);
// Puts a file into a document window: activates the window that shows it, reuses an
// empty new window, or creates one.
void DateiLaden(const QString& pfad);
// A text file with a line longer than this (characters) opens without wrapping and
// read-only, with a message: longer lines are too slow to lay out and edit.
inline constexpr size_t LangeZeileGrenze = 10000;
// The largest file a document window opens: laying out a text costs about half a
// second a megabyte, so a larger one would keep the program busy far too long.
inline constexpr size_t DokumentGrenze = 8u * 1024 * 1024;
// Remembers the file's directory in the slot of its kind; nothing for other kinds.
void VerzeichnisMerken(const QString& pfad);
// 1 when the file can be opened for reading, else 0 after a message.
int16_t DateiPruefen(const QString& pfad);

// Asks for a file name to save under; "" when cancelled.
QString SpeichernUnterDialog(const QString& vorschlag);
// Saves the main window's active document window under the path: backup copy,
// bookmarks removed, plain text. True when it was saved.
bool DateiSpeichern(const QString& pfad);
// Writes a rich-text control's text as a plain text file. Raises runtime::Error.
void TextDateiSchreiben(platform::RichTextBox& box, const QString& pfad);

// The document window commands "Speichern" and "Speichern unter".
void mnuFSave_Click();
void mnuFSaveAs_Click();

}  // namespace tavrin::shell
