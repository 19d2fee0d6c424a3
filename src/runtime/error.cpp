// Error numbers and their German descriptions.
#include "runtime/error.h"

#include <cerrno>

namespace tavrin::runtime {

std::string errorDescription(int number) {
  switch (number) {
    case ErrInvalidCall: return "Ung\374ltiger Prozeduraufruf oder ung\374ltiges Argument";
    case ErrOverflow: return "\334berlauf";
    case ErrOutOfMemory: return "Nicht gen\374gend Speicher";
    case ErrSubscript: return "Index au\337erhalb des g\374ltigen Bereichs";
    case ErrDivisionByZero: return "Division durch Null";
    case ErrTypeMismatch: return "Typen unvertr\344glich";
    case ErrFileNotFound: return "Datei nicht gefunden";
    case ErrDeviceIo: return "Fehler bei Ger\344te-E/A";
    case ErrDiskFull: return "Datentr\344ger voll";
    case ErrInputPastEnd: return "Einlesen hinter Dateiende";
    case ErrPermissionDenied: return "Zugriff verweigert";
    case ErrPathFileAccess: return "Fehler beim Zugriff auf Pfad/Datei";
    case ErrPathNotFound: return "Pfad nicht gefunden";
    case ErrCancelled: return "Abbruch durch den Benutzer";
    default: return "Anwendungs- oder objektdefinierter Fehler";
  }
}

Error fileError(int errnum, const std::string& source) {
  if (errnum == kNotRegularFile)
    return Error(ErrPathFileAccess, source, "Keine gew\366hnliche Datei (Verzeichnis, Ger\344t oder Pipe)");
  int number = ErrPathFileAccess;
  switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: number = ErrDiskFull; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: number = ErrPermissionDenied; break;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: number = ErrPathNotFound; break;
    // A link loop: the name is there, its path cannot be followed.
    case ELOOP: number = ErrPathFileAccess; break;
    case EIO: number = ErrDeviceIo; break;
    case ENOMEM: number = ErrOutOfMemory; break;
    default: break;
  }
  return Error(number, source, errorDescription(number));
}

void raise(int number, const std::string& source) {
  throw Error(number, source, errorDescription(number));
}

std::string standardErrorText(const Error& e) {
  return "Fehler Nummer " + std::to_string(e.Number) + " wurde ausgel\366st von " + e.Source +
         "\r\n" + e.Description;
}

}  // namespace tavrin::runtime
