// A document apart from its window: what its caption says about it, its backup
// copy, and the bytes that reach the disk when it is written.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "runtime/error.h"

namespace tavrin::shell {

// The kind of a document, told by its window caption.
struct Dokumentname {
  QString caption;
  // "Unbenannt 3": new, never saved (first 9 characters compared).
  bool unbenannt() const;
  // "Disassembling <path>" (first 13 characters compared).
  bool disassembling() const;
  // The file behind the caption: for a disassembly the caption from its 15th character.
  QString datei() const;
};

// The backup copy of a file: its extension replaced by "sik51" in the same directory,
// ".sik51" appended when the file name has none.
QString SicherungsName(const QString& pfad);

// True when "{\rtf1\ansi" stands in the first 20 bytes.
bool IstRtfAnfang(const QByteArray& ersteBytes);

// Reduces every run of CR characters to one; true when something changed.
bool CrCrReduzieren(QByteArray& bytes);

// The extension after the path's last "." (the whole path when there is none), and
// the directory up to and including its last "/" (empty when there is none).
QString EndungVon(const QString& pfad);
QString VerzeichnisVon(const QString& pfad);

// Index 0..5 of the extension among Endungen, compared without regard to case; -1.
int DateiArtVon(const QString& pfad);

// A failed file operation and the file it failed on.
struct DateiFehler : runtime::Error {
  DateiFehler(const runtime::Error& e, QString datei) : runtime::Error(e), Datei(std::move(datei)) {}
  QString Datei;
};

// The file named on the command line (its arguments joined by blanks, as bytes),
// without quotes, made absolute against the directory the program was started
// from: the program changes its working directory before it opens the file.
QString BefehlszeilenDatei(const std::string& zeile, const std::string& startVerzeichnis);
// The working directory the program was started in. A folder removed while a shell
// stood in it has no name any more: the name it had, so that a file named relative
// to it is a file in a missing folder, not one at the root.
std::string StartVerzeichnis();

// Writes plain text bytes as a text file: CR runs reduced, the file replaced whole
// (written beside it, then renamed over it). Raises DateiFehler when it cannot
// (61 disk full, 70 access denied, 76 path not found ...); the file is then as it was.
void TextBytesSchreiben(const QByteArray& bytes, const QString& pfad);

// Copies an existing file to its backup name. The older backup is replaced only by a
// complete new one; nothing when the file does not exist. Raises DateiFehler naming
// the file that failed (the file read or the backup written).
void SicherungAnlegen(const QString& pfad);

// The message of a failed save: "Fehler Nummer <n> wurde ausgelöst von <source>",
// CR LF, the description, ": " and the path.
QString SpeicherFehlerText(const runtime::Error& e, const QString& pfad);

}  // namespace tavrin::shell
