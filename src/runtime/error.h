// The one error type of the program: number, source and description, as the
// failure messages show them.
#pragma once
#include <stdexcept>
#include <string>

namespace tavrin::runtime {

enum ErrorNumber : int {
  ErrOverflow = 6,
  ErrTypeMismatch = 13,
  ErrFileNotFound = 53,
  ErrInputPastEnd = 62,
  ErrPathNotFound = 76,
  ErrCancelled = 32755,
};

class Error : public std::runtime_error {
 public:
  Error(int number, std::string source, std::string description)
      : std::runtime_error(description), Number(number), Source(std::move(source)),
        Description(std::move(description)) {}
  int Number;
  std::string Source;
  std::string Description;
};

// The standard German description of a platform error number.
std::string errorDescription(int number);

[[noreturn]] void raise(int number, const std::string& source = "Tavrin");

// "Fehler Nummer 6 wurde ausgelöst von <source>" + CR LF + description (Windows-1252).
std::string standardErrorText(const Error& e);

}  // namespace tavrin::runtime
