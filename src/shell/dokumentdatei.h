// A document apart from its window: what its caption says about it, its backup
// copy, and the bytes that reach the disk when it is written.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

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

// Writes plain text bytes as a text file: CR runs reduced, the file replaced.
// Raises runtime::Error (75 path/file access, 76 path not found) when it cannot.
void TextBytesSchreiben(const QByteArray& bytes, const QString& pfad);

// Copies an existing file to its backup name, replacing an older backup; nothing when
// the file does not exist. Raises runtime::Error when the copy fails.
void SicherungAnlegen(const QString& pfad);

// The message of a failed save: "Fehler Nummer <n> wurde ausgelöst von <source>",
// CR LF, the description, ": " and the path.
QString SpeicherFehlerText(const runtime::Error& e, const QString& pfad);

}  // namespace tavrin::shell
