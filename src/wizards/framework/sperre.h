// The refresh lock of a wizard window: 0 when free, else the owner's code (99 while
// the generator runs). A handler that changes several controls takes it with its own
// code only when it is free and gives it back only when it still holds that code, so
// only the outermost owner's final generator call builds the program.
#pragma once
#include <cstdint>

namespace tavrin::wizards {

class Sperre {
 public:
  static constexpr int16_t Generator = 99;

  int16_t wert() const { return wert_; }
  // Sets the value whatever it held (Form_Load, and handlers that set it outright).
  void setze(int16_t wert) { wert_ = wert; }
  bool frei() const { return wert_ == 0; }
  // Takes the lock with `code` when it is free; true when taken.
  bool nimm(int16_t code) {
    if (wert_ != 0) return false;
    wert_ = code;
    return true;
  }
  // Frees the lock when it still holds `code`.
  void gib(int16_t code) {
    if (wert_ == code) wert_ = 0;
  }

 private:
  int16_t wert_ = 0;
};

// Takes the lock with a code for one scope: freigeben() gives it back early (before
// the handler's generator call); the destructor gives it back on every other exit.
class SperreHalter {
 public:
  SperreHalter(Sperre& sperre, int16_t code) : sperre_(sperre), code_(code) { sperre_.nimm(code_); }
  ~SperreHalter() { sperre_.gib(code_); }
  void freigeben() { sperre_.gib(code_); }
  SperreHalter(const SperreHalter&) = delete;
  SperreHalter& operator=(const SperreHalter&) = delete;

 private:
  Sperre& sperre_;
  int16_t code_;
};

}  // namespace tavrin::wizards
