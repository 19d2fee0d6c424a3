// The one error type of the program: number, source and description, as the
// failure messages show them.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace tavrin::runtime {

enum ErrorNumber : int {
  ErrInvalidCall = 5,
  ErrOverflow = 6,
  ErrOutOfMemory = 7,
  ErrSubscript = 9,
  ErrDivisionByZero = 11,
  ErrTypeMismatch = 13,
  ErrFileNotFound = 53,
  ErrDeviceIo = 57,
  ErrDiskFull = 61,
  ErrInputPastEnd = 62,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,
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
// Exact match for the named numbers, so that a call never picks the C library's
// raise(int) (a signal) where both are visible.
[[noreturn]] inline void raise(ErrorNumber number) { raise(static_cast<int>(number), "Tavrin"); }

// Not an errno: a folder, FIFO, device or socket stands where a file is read or
// written, and is refused without waiting on it or writing into it.
inline constexpr int kNotRegularFile = 0x7E00;

// The error of a failed file operation, from the errno of the failing call (or
// kNotRegularFile): disk full, access denied, path not found and so on, each with
// its own text.
Error fileError(int errnum, const std::string& source = "Tavrin");

// "Fehler Nummer 6 wurde ausgelöst von <source>" + CR LF + description (Windows-1252).
std::string standardErrorText(const Error& e);

}  // namespace tavrin::runtime
