// The generator frame of wizards that guard their run with a running flag (`Laeuft`)
// instead of holding the lock at 99: the run returns at once while a handler holds
// the lock or a run is in progress; otherwise it sets the flag, builds the program,
// writes `Text1` once and clears the flag. The lock itself is never written, so the
// events that the run's own write-backs raise reach their handlers with the lock free
// and their generator calls return at once.
#pragma once
#include <string>

#include "wizards/framework/assistent.h"

namespace tavrin::wizards {

// Sets a running flag for one scope and clears it on every way out, a failure included.
class LaufHalter {
 public:
  explicit LaufHalter(bool& flag) : flag_(flag) { flag_ = true; }
  ~LaufHalter() { flag_ = false; }
  LaufHalter(const LaufHalter&) = delete;
  LaufHalter& operator=(const LaufHalter&) = delete;

 private:
  bool& flag_;
};

class LaufflagAssistent : public AssistentBasis {
  Q_OBJECT
 public:
  using AssistentBasis::AssistentBasis;

  // A failure ends the run with the preview as it was and the flag cleared, and goes
  // to the caller.
  void aktualisiere() override {
    if (sperre.wert() > 0 || laeuft_) return;
    LaufHalter halter(laeuft_);
    const std::string text = erzeugeProgramm();
    ++laeufe_;
    Text1->setText(text);
  }

  bool laeuft() const { return laeuft_; }
  // How many runs built a program (tests and benchmarks).
  long laeufe() const { return laeufe_; }

 private:
  bool laeuft_ = false;  // `Laeuft`
  long laeufe_ = 0;
};

}  // namespace tavrin::wizards
