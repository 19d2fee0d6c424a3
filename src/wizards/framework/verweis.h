// A page's reference to another page of its window, set once when the window wires
// its pages (`verknuepfen`). Pages never look each other's controls up by name: a
// reference left unset fails `AssistentBasis::laden()` before the window is used, and
// using one unset is a logic error, never a silent skip.
#pragma once
#include <stdexcept>
#include <string>

namespace tavrin::wizards {

template <class T>
class Verweis {
 public:
  void setze(T& seite) { p_ = &seite; }
  bool gesetzt() const { return p_ != nullptr; }
  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }
  T& get() const {
    if (!p_) throw std::logic_error("wizard page used before it was wired to the others");
    return *p_;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace tavrin::wizards
