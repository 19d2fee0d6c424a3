// Error numbers and their German descriptions.
#include "runtime/error.h"

namespace tavrin::runtime {

std::string errorDescription(int number) {
  switch (number) {
    case ErrInvalidCall: return "Ung\374ltiger Prozeduraufruf oder ung\374ltiges Argument";
    case ErrOverflow: return "\334berlauf";
    case ErrSubscript: return "Index au\337erhalb des g\374ltigen Bereichs";
    case ErrDivisionByZero: return "Division durch Null";
    case ErrTypeMismatch: return "Typen unvertr\344glich";
    case ErrFileNotFound: return "Datei nicht gefunden";
    case ErrInputPastEnd: return "Einlesen hinter Dateiende";
    case ErrPathNotFound: return "Pfad nicht gefunden";
    case ErrCancelled: return "Abbruch durch den Benutzer";
    default: return "Anwendungs- oder objektdefinierter Fehler";
  }
}

void raise(int number, const std::string& source) {
  throw Error(number, source, errorDescription(number));
}

std::string standardErrorText(const Error& e) {
  return "Fehler Nummer " + std::to_string(e.Number) + " wurde ausgel\366st von " + e.Source +
         "\r\n" + e.Description;
}

}  // namespace tavrin::runtime
