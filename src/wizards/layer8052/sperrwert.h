// Handlers that set the refresh lock outright for a few steps (whatever it held) and
// free it afterwards; the lock is freed on every way out, a failure included.
#pragma once
#include <cstdint>

#include "wizards/framework/sperre.h"

namespace tavrin::wizards {

class SperrwertSetzen {
 public:
  SperrwertSetzen(Sperre& sperre, int16_t wert) : sperre_(sperre) { sperre_.setze(wert); }
  ~SperrwertSetzen() { sperre_.setze(0); }
  SperrwertSetzen(const SperrwertSetzen&) = delete;
  SperrwertSetzen& operator=(const SperrwertSetzen&) = delete;

 private:
  Sperre& sperre_;
};

// The same for a step inside another handler's run: the lock gets its former value back.
class SperrwertLeihen {
 public:
  SperrwertLeihen(Sperre& sperre, int16_t wert) : sperre_(sperre), vorher_(sperre.wert()) { sperre_.setze(wert); }
  ~SperrwertLeihen() { sperre_.setze(vorher_); }
  SperrwertLeihen(const SperrwertLeihen&) = delete;
  SperrwertLeihen& operator=(const SperrwertLeihen&) = delete;

 private:
  Sperre& sperre_;
  int16_t vorher_;
};

}  // namespace tavrin::wizards
